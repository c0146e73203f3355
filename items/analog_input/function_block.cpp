// The analog-input function block item and its standard parameters: the family's rows with the
// function block's differences written over them.
#include "frame/attr_calc.h"
#include "items/analog_input/texts.h"
#include "items/blocks/block_item.h"
#include "items/blocks/standard_parameters.h"

using blocks::Member;

namespace {

// These are one-entry lists, so the object offers only value 2 and each class list only value 1.
// Each text carries its languages after |de|, |fr|, |it| and |es| markers.
constexpr EnumeratorRow kFunctionBlockObject[] = {
    {2, "Function Block  |de|Function Block  |fr|Bloc fonctionnel  |it|Blocco funzionale  |es|Bloque de función"},
};
constexpr EnumeratorRow kInputParentClass[] = {
    {1, "Input  |de|Eingang  |fr|Entrée  |it|Ingresso  |es|Entrada"},
};
constexpr EnumeratorRow kAnalogInputClass[] = {
    {1, "Analog Input  |de|Analogeingang  |fr|Entrée analogique  |it|Ingresso analogico  |es|Entrada analógica"},
};
// AUTO, MAN and out of service; the permitted mode takes them as bit masks.
constexpr EnumeratorRow kFunctionBlockModes[] = {blocks::kModes[1], blocks::kModes[2], blocks::kModes[4]};
// One bit per limit and the parameter modification; no entry for "no alarm".
constexpr EnumeratorRow kLimitAlarmBits[] = {
    {0x0200, analog_input::kUpperLimitAlarm},
    {0x0400, analog_input::kUpperLimitWarning},
    {0x0800, analog_input::kLowerLimitAlarm},
    {0x1000, analog_input::kLowerLimitWarning},
    blocks::kAlarmSummaryBits[1],
};
// The alarm sums open with the empty label and the contained class, then take the family's steps.
constexpr blocks::Step kAlarmSumSteps[] = {blocks::Step::EmptyLabel, blocks::Step::ContainedClass,
                                           blocks::Step::Label,      blocks::Step::Help,
                                           blocks::Step::Class,      blocks::Step::Type,
                                           blocks::Step::Handling,   blocks::Step::PostEdit};

// Built once as a constant by copying the family's standard parameters and writing only this
// block's differences over the copy. Any member not named below keeps the family's row unchanged.
constexpr blocks::StandardParameters kFunctionBlock = [] {
  // The lambda works on a copy, so the family's table itself is left as it is.
  blocks::StandardParameters p = blocks::kStandardParameters;
  p[Member::blk_object].enumerators = kFunctionBlockObject;
  // The parent-class help and its single enumerator replace the family's, so the parent class can
  // only be Input.
  p[Member::blk_parent_class].help =
      "Parent Class: Defines the function block parent class (Input, Output,   Control etc.)."
      "  |de|Hauptklasse: Bestimmt die Hauptklasse des Funktionsblocks (Eingang,   Ausgang, Regelung usw.)."
      "  |fr|Catégorie principale : définit la catégorie principale du bloc de fonction   (entrée, sortie, régulation, "
      "etc.)."
      "  |it|Classe principale: determina la classe principale del blocco funzione   (ingresso, uscita, regolazione "
      "etc.)."
      "  |es|Clase principal: define la clase principal del bloque de función   (entrada, salida, control, etc.).";
  p[Member::blk_parent_class].enumerators = kInputParentClass;
  // The class text names the function-block classes in general, while its enumerator list offers
  // only Analog Input.
  p[Member::blk_class].help =
      "Class: Defines the function block class (Analog Input, Discrete Input etc.)."
      "  |de|Klasse: Bestimmt die Klasse des Funktionsblocks (Analogeingang,   Digitaleingang usw.)."
      "  |fr|Catégorie : définit la catégorie du bloc de fonction (entrée analogique,   entrée discrète, etc.)."
      "  |it|Classe: determina la classe del blocco funzione (ingresso analogico,   ingresso digitale etc.)."
      "  |es|Clase: define la clase del bloque de función (entrada analógica,   entrada discreta, etc.).";
  p[Member::blk_class].enumerators = kAnalogInputClass;
  // Clearing the default leaves the class with no default value, whatever the family's row held.
  p[Member::blk_class].defaultValue = std::nullopt;
  // All four modes take the same three-entry list. Each of target, actual, permitted and normal
  // mode therefore offers only AUTO, MAN and out of service.
  for (Member mode : {Member::target_mode, Member::actual_mode, Member::permitted_mode, Member::normal_mode}) {
    p[mode].enumerators = kFunctionBlockModes;
  }
  // Each alarm sum gets the same three changes: the limit bit list, no default, and the step order
  // that opens with the empty label and the contained class.
  for (Member sum : {Member::current_state_alarm_sum, Member::unacknowledged_state_alarm_sum,
                     Member::unreported_state_alarm_sum, Member::disabled_state_alarm_sum}) {
    p[sum].enumerators = kLimitAlarmBits;
    p[sum].defaultValue = std::nullopt;
    p[sum].steps = kAlarmSumSteps;
  }
  // The finished copy is what every func1_AI_ standard-parameter callback below reads.
  return p;
}();

}  // namespace

// Answers the function-block item itself through the shared block helper, typed as
// DDBlockFunction; the context argument is not used.
CDDObject* CAttrCalc::calc_function_block_1(int, CDDBlock* object) {
  return blocks::answerBlockItem(object, DDBlockFunction);
}

// For each member listed in the .def file, this defines the callback of item func1_AI_ plus that
// name, answering from kFunctionBlock's row of the same name. For example, blk_class gives the
// callback of func1_AI_blk_class, which reads kFunctionBlock[Member::blk_class]. A name in the
// .def file therefore needs both an item and a Member enumerator of that name.
#define DD_STANDARD_PARAMETER(suffix) DD_MEMBER_CALLBACK(func1_AI_##suffix, kFunctionBlock[Member::suffix])
#include "items/blocks/standard_parameters.def"
#undef DD_STANDARD_PARAMETER
