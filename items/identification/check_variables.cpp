// The variables of the device identification check: its result, option, status and block number,
// the filler variables that take the record fields the check does not keep, the block counts of the
// device directory, and copies of identification parameters of the physical and the first transducer
// block. The check's reads fill them; the host keeps their values. The static revision counters are
// in revision_counters.cpp.
#include <optional>

#include "frame/attr_calc.h"
#include "items/blocks/standard_parameters.h"
#include "items/blocks/texts.h"
#include "items/variable_model.h"

using namespace block_texts;

namespace {

// An unsigned variable of the check: read only, unscaled, without range; a default where given. An
// empty label is put as the empty text twice.
struct UnsignedRow {
  const char* label;
  int size;
  std::optional<int> defaultValue;
};

CDDObject* unsignedVariable(CAttrCalc& calc, int context, CDDVariable* object, const UnsignedRow& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassLocal});
  v.unsignedType(row.size, Ranges::None);
  if (row.defaultValue) v.defaultValue(*row.defaultValue);
  v.handlingRead();
  return v.done();
}

// A text the check reads from the device: read only, no default.
CDDObject* textVariable(CAttrCalc& calc, int context, CDDVariable* object, const char* label, const char* help,
                        int length) {
  VariableCall v(calc, context, object);
  v.label(label);
  if (help != nullptr) v.help(help);
  v.classBits({DDVarClassLocal});
  v.stringType(length);
  v.handlingRead();
  return v.done();
}

const EnumeratorRow kNoYes[] = {
    {0, "No  |de|Nein  |fr|Non  |it|No  |es|No"},
    {1, "Yes  |de|Ja  |fr|Oui  |it|Sì  |es|Sí"},
};
const EnumeratorRow kPhysicalParentClasses[] = {
    {1, "Transmitter  |de|Meßumformer  |fr|Transmetteur  |it|Trasduttore di misura  |es|Transductor de medida"},
    {2, "Actuator  |de|Stellungsregler  |fr|Actionneur  |it|Attuatore  |es|Actuador"},
    {3, "Binary I/O  |de|Binäre Ein-/Ausgabe  |fr|Entrée/sortie binaire  |it|Ingresso / uscita digitale  |es|Entrada/Salida binaria"},
};
const EnumeratorRow kTransducerParentClasses[] = {
    {1, "Pressure  |de|Druck  |fr|Pression  |it|Pressione  |es|Presión"},
    {2, "Temperature  |de|Temperatur  |fr|Température  |it|Temperatura  |es|Temperatura"},
    {3, "Flow  |de|Durchfluß  |fr|Débit  |it|Portata  |es|Caudal"},
    {4, "Level  |de|Füllstand  |fr|Niveau  |it|Livello di riempimento  |es|Nivel"},
    {7, "Analyser  |de|Analysentechnik  |fr|Technique d'analyse  |it|Tecnica di analisi  |es|Analizadores"},
};

}  // namespace

#define DD_UNSIGNED(name, label, size, defaultValue)                              \
  CDDObject* CAttrCalc::calc_##name(int context, CDDVariable* object) {            \
    return unsignedVariable(*this, context, object, {label, size, defaultValue}); \
  }
DD_UNSIGNED(ret_CheckDeviceIdentification, "ret_CheckDeviceIdentification", 1, 0)
DD_UNSIGNED(ret_CheckWriteProtection, "Write Protection Result", 1, 0)
DD_UNSIGNED(id_firstCheck, "id_firstCheck", 1, 1)
DD_UNSIGNED(id_status, "", 1, 0)
DD_UNSIGNED(id_dummy_dword, "", 4, std::nullopt)
DD_UNSIGNED(id_dummy_word, "", 2, std::nullopt)
DD_UNSIGNED(id_dummy_byte, "", 1, std::nullopt)
DD_UNSIGNED(id_block_num, "", 4, 1)
DD_UNSIGNED(id_num_of_phys_blocks, "Number of Physical Blocks", 2, 0)
DD_UNSIGNED(id_num_of_trans_blocks, "Number of Transducer Blocks", 2, 0)
DD_UNSIGNED(id_num_of_func_blocks, "Number of Function Blocks", 2, 0)
#undef DD_UNSIGNED

CDDObject* CAttrCalc::calc_id_dummy_array(int context, CDDVariable* object) {
  return textVariable(*this, context, object, "", nullptr, 200);
}

CDDObject* CAttrCalc::calc_id_phys_device_id(int context, CDDVariable* object) {
  return textVariable(*this, context, object, "Device ID  |de|Gerätebezeichnung  |fr|Désignation de l'appareil  |it|Denominazione apparecchio  |es|Identificador del aparato", nullptr, 16);
}

CDDObject* CAttrCalc::calc_id_phys_serial_num(int context, CDDVariable* object) {
  return textVariable(*this, context, object, "Serial Number  |de|Seriennummer  |fr|Numéro de série  |it|Numero di serie  |es|Número de serie",
                      kSerialNumberHelp, 16);
}

CDDObject* CAttrCalc::calc_id_Method_In_SilentMode(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Method in Silent Mode");
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kNoYes);
  v.handlingRead();
  return v.done();
}

CDDObject* CAttrCalc::calc_id_phys_blk_parent_class(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kParentClassLabel);
  v.help(kPhysicalParentClassHelp);
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, 3);
  v.enumerators(kPhysicalParentClasses);
  v.handlingRead();
  return v.done();
}

CDDObject* CAttrCalc::calc_id_phys_blk_profile_rev(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kProfileRevisionLabel);
  v.help(kProfileRevisionHelp);
  v.classBits({DDVarClassLocal});
  v.enumeratedType(2, 0);
  v.defaultValue(blocks::kProfileRevision30);
  v.enumerators(blocks::kProfileRevisions);
  v.handlingRead();
  return v.done();
}

// The software revision sets its handling before its type; after a read it tells the module's
// software-version parameter which revision the device has.
CDDObject* CAttrCalc::calc_id_phys_software_rev(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kSoftwareRevisionLabel);
  v.help(kSoftwareRevisionHelp);
  v.classBits({DDVarClassLocal});
  v.handlingRead();
  v.stringType(16);
  v.defaultValue("01.02.00");
  v.postReadActions({item::PostReadId_phys_software_rev, item::PostReadId_phys_software_rev_online});
  return v.done();
}

// The only variable of the check that the user may write; an edit copies the block's tag into the
// module's tag number.
CDDObject* CAttrCalc::calc_id_phys_tag_desc(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kTagLabel);
  v.help(kTagHelp);
  v.classBits({DDVarClassLocal});
  v.stringType(32);
  v.handlingReadWrite();
  v.postEditActions({item::post_edit_phys_tag_desc});
  return v.done();
}

// The transducer block's parent class and class set their handling before their type.
CDDObject* CAttrCalc::calc_id_trans_blk_parent_class(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kParentClassLabel);
  v.help(kTransducerParentClassHelp);
  v.classBits({DDVarClassLocal});
  v.handlingRead();
  v.enumeratedType(1, 7);
  v.enumerators(kTransducerParentClasses);
  return v.done();
}

CDDObject* CAttrCalc::calc_id_trans_blk_class(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kClassLabel);
  v.help(kTransducerClassHelp);
  v.classBits({DDVarClassLocal});
  v.handlingRead();
  v.enumeratedType(1, 0);
  v.defaultValue(kUnknownTransducerClass);
  v.enumerators(kTransducerClasses);
  return v.done();
}
