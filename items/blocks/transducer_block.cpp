// The transducer block item and its standard parameters: the family's rows with the transducer
// block's differences written over them. Every member sets its handling before its type.
#include "frame/attr_calc.h"
#include "items/blocks/block_item.h"
#include "items/blocks/standard_parameters.h"

using blocks::Member;

namespace {

constexpr EnumeratorRow kTransducerBlockObject[] = {
    {3, "Transducer Block  |de|Transducer Block  |fr|Bloc transducteur  |it|Blocco trasduttore  |es|Bloque transductor"},
};
constexpr EnumeratorRow kLevelParentClass[] = {
    {240, "Level  |de|Füllstand  |fr|Niveau  |it|Livello di riempimento  |es|Nivel"},
};

constexpr int kLevel = 240;
constexpr int kProfileRevision295 = 0x025F;

constexpr blocks::StandardParameters kTransducer = [] {
  blocks::StandardParameters p = blocks::kStandardParameters;
  for (blocks::StandardParameter& row : p.rows) row.steps = blocks::kHandlingThenType;

  p[Member::blk_object].enumerators = kTransducerBlockObject;
  p[Member::blk_parent_class].help = block_texts::kTransducerParentClassHelp;
  p[Member::blk_parent_class].enumerators = kLevelParentClass;
  p[Member::blk_parent_class].defaultValue = kLevel;
  p[Member::blk_class].help = block_texts::kTransducerClassHelp;
  p[Member::blk_class].enumerators = block_texts::kTransducerClasses;
  p[Member::blk_class].defaultValue = block_texts::kUnknownTransducerClass;
  p[Member::blk_profile_rev].defaultValue = kProfileRevision295;
  p[Member::tag_desc].tagPostEdit = false;
  // The modes without a default; the actual mode a bit enumeration of the mode values.
  for (Member mode : {Member::target_mode, Member::actual_mode, Member::permitted_mode, Member::normal_mode}) {
    p[mode].defaultValue = std::nullopt;
  }
  p[Member::actual_mode].type = DDTypeBitEnumerated;
  return p;
}();

}  // namespace

CDDObject* CAttrCalc::calc_transducer_block_1(int, CDDBlock* object) {
  return blocks::answerBlockItem(object, DDBlockTransducer);
}

#define DD_STANDARD_PARAMETER(suffix) DD_MEMBER_CALLBACK(trans1_##suffix, kTransducer[Member::suffix])
#include "items/blocks/standard_parameters.def"
#undef DD_STANDARD_PARAMETER
