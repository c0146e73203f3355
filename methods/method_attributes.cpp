// Attributes of the 55 method items: class (cleared, then one bit), label, access, help where the
// method has one, then validity and the availability mark. Nothing is fetched but what the validity
// rule of the method asks.
#include "frame/attr_calc.h"

namespace {

// The fixed attributes of one method item, so that every calc_ callback below differs only in
// these four values.
struct MethodAttributes {
  // Whether the method is marked online or offline; the entries below use only kOnline and
  // kOffline.
  enumDDAccessType access;
  // The class bit that is set after the class is cleared; only kBit2 and kBit14 occur below.
  enumDDMethodClass bit;
  // Label text, wrapped in a CStrPP for putLabel. Many labels hold text for several languages in
  // one string, each text after a |xx| marker. An empty string is put as an empty label; it is not
  // skipped.
  const char* label;
  const char* help;  // null: the method has no help
};

// Puts the attributes on the method object in a fixed order and returns the same pointer as a
// CDDObject, which each calc_ callback hands back unchanged. Validity is computed only after
// class, label, access and help are on the object. The availability mark is put last, once every
// other attribute is in place.
CDDObject* describeMethod(CAttrCalc& calc, int context, CDDMethod* method, const MethodAttributes& attributes) {
  CAttrCalc::ResetMethodClass(method->getClass());
  // putClassInfo turns on the one bit. Because of the reset before it, a repeated call of the same
  // callback leaves the same single-bit class rather than adding bits.
  method->getClass()->putClassInfo(attributes.bit, true);
  method->putLabel(CStrPP(attributes.label));
  method->putAccess(attributes.access);
  // A null help leaves the help attribute unput instead of putting an empty text; of the entries
  // below, only method_set passes help.
  if (attributes.help != nullptr) method->putHelp(CStrPP(attributes.help));
  // This is the one attribute that is computed rather than fixed: the calculator's methodValidity
  // decides it from the callback's context and the method object.
  method->putValidity(calc.methodValidity(context, method));
  method->putAttributesAvailable(true);
  return method;
}

// Short names for the access and class values that the table of entries below uses.
constexpr enumDDAccessType kOnline = DDAccessOnline;
constexpr enumDDAccessType kOffline = DDAccessOffline;
constexpr enumDDMethodClass kBit2 = DDMethodClassBit2;
constexpr enumDDMethodClass kBit14 = DDMethodClassBit14;

// Label of the factory reset entry, with the text for each language after its |xx| marker in a
// single string.
const char* const kFactoryReset =
    "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d "
    "fornitura  |es|Reposición al estado original de suministro";
// Help text of method_set, the only entry that passes help.
const char* const kTransferHelp =
    "Transfer: Transfers the inputs to the field device  |de|Übertragen: Überträgt Eingaben zum Feldgerät.  "
    "|fr|Transférer : transfère les entrées à l'appareil de terrain.  |it|Trasferisci: Trasferisce dati "
    "all'apparecchio di campo.  |es|Transferir: transfiere entradas al aparato de campo.";
// Labels shared by the offline and the _online entry of the same method, so both entries of each
// pair show one text.
const char* const kCopyOperationCode = "Copy value of preOperationCode onto parOperationCode";
const char* const kUpdateShowAccess = "Update parShowAccess after preOperationCode gets modified";
// Label shared by the two ReadFromDevice action entries.
const char* const kUploadActions = "downloadVariablesPreReadActions";
// Label shared by the two set_unit_to_bus post-edit entries.
const char* const kSetUnitToBus = "Set unit to bus  |de|Setze Einheit";

}  // namespace

// Expands to the definition of CAttrCalc::calc_<method>. It packs access, bit, label and help into
// a MethodAttributes and passes it with the callback's context and object to describeMethod, so
// each line below defines one complete callback.
#define DD_METHOD_ATTRIBUTES(method, access, bit, label, help)                               \
  CDDObject* CAttrCalc::calc_##method(int context, CDDMethod* object) {                      \
    return describeMethod(*this, context, object, MethodAttributes{access, bit, label, help}); \
  }

// Arguments of each entry, in order: method name, access, class bit, label, help. A label constant
// may be shared by several entries, and help is null everywhere except method_set.
DD_METHOD_ATTRIBUTES(pre_edit_CommErrorSetting, kOffline, kBit14, "pre_edit_CommErrorSetting", nullptr)
DD_METHOD_ATTRIBUTES(post_edit_CommErrorSetting, kOffline, kBit14, "post_edit_CommErrorSetting", nullptr)
DD_METHOD_ATTRIBUTES(std_LoadRevisionCounters, kOffline, kBit2, "std_LoadRevisionCounters", nullptr)
DD_METHOD_ATTRIBUTES(method_phys_factory_reset_params, kOnline, kBit14, kFactoryReset, nullptr)
DD_METHOD_ATTRIBUTES(method_phys_factory_reset_warm, kOnline, kBit14,
                     "Warm start  |de|Warmstart  |fr|Démarrage à chaud  |it|Avvio a caldo  |es|Arranque en caliente",
                     nullptr)
DD_METHOD_ATTRIBUTES(method_phys_factory_reset_address, kOnline, kBit14,
                     "Reset Address to '126'  |de|Rücksetzen der Adresse auf '126'  |fr|Remise de l'adresse à '126'  "
                     "|it|Riportare l'indirizzo su '126'  |es|Reponer dirección a '126'",
                     nullptr)
DD_METHOD_ATTRIBUTES(method_phys_factory_reset_device_specific, kOnline, kBit14,
                     "Reset (device specific)  |de|Rücksetzen (Gerätespezifisch)  |fr|Remise à zéro (spécifique à "
                     "l'appareil)  |it|Reset (specifico per il tipo di dispositivo)  |es|Reset (específ. aparato)",
                     nullptr)
DD_METHOD_ATTRIBUTES(GetNumericSoftwareRevision, kOffline, kBit14, "GetNumericSoftwareRevision", nullptr)
DD_METHOD_ATTRIBUTES(method_check_func1_AI_alarm_hys, kOffline, kBit2, "", nullptr)
DD_METHOD_ATTRIBUTES(method_check_func1_AI_alarm_hys_online, kOnline, kBit2, "", nullptr)
DD_METHOD_ATTRIBUTES(method_set_status_limit_1, kOnline, kBit2, "", nullptr)
DD_METHOD_ATTRIBUTES(method_set_status_limit_1_offline, kOffline, kBit2, "", nullptr)
DD_METHOD_ATTRIBUTES(method_set, kOnline, kBit14,
                     "Transfer  |de|Übertragen  |fr|Transférer  |it|Trasferisci  |es|Transferir", kTransferHelp)
DD_METHOD_ATTRIBUTES(WriteToDevicePreWriteActions, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(WriteToDevicePostWriteActions, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(ReadFromDevicePostReadActions, kOnline, kBit14, kUploadActions, nullptr)
DD_METHOD_ATTRIBUTES(ReadFromDevicePreReadActions, kOnline, kBit14, kUploadActions, nullptr)
DD_METHOD_ATTRIBUTES(std_NodeAddress, kOnline, kBit14,
                     "Set Address...  |de|Adresse vergeben...  |fr|Attribuer adresse...  |it|Assegna indirizzo ...  "
                     "|es|&Asignar dirección...",
                     nullptr)
DD_METHOD_ATTRIBUTES(std_LoadinDevice, kOnline, kBit14,
                     "Load to &Device  |de|Laden in &Gerät  |fr|Charger dans l'&appareil  |it|&Carica nel dispositivo  "
                     "|es|Cargar en &aparato",
                     nullptr)
DD_METHOD_ATTRIBUTES(std_LoadinPC, kOnline, kBit14,
                     "Load to &PG/PC  |de|Laden in &PG/PC  |fr|Charger dans &PG/PC  |it|Carica &nel PG/PC  "
                     "|es|Cargar en &PG/PC",
                     nullptr)
DD_METHOD_ATTRIBUTES(std_Funktionsleiste, kOnline, kBit14,
                     "&Toolbar  |de|&Funktionsleiste  |fr|Barre d'o&utils  |it|&Barra degli strumenti  "
                     "|es|Barra de &herramientas",
                     nullptr)
DD_METHOD_ATTRIBUTES(std_Statuszeile, kOnline, kBit14,
                     "&Status Bar  |de|&Statuszeile  |fr|Ba&rre d'état  |it|Barra di st&ato  |es|Barra de &estado",
                     nullptr)
DD_METHOD_ATTRIBUTES(std_Update, kOnline, kBit14,
                     "&Update\tF5  |de|A&ktualisieren\tF5  |fr|A&ctualiser\tF5  |it|&Aggiorna\tF5  |es|A&ctualizar\tF5",
                     nullptr)
DD_METHOD_ATTRIBUTES(assignDistanceUnit, kOffline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(assignDistanceUnit_online, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(nonMetricToMetricUnits, kOffline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(nonMetricToMetricUnits_online, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(metricToNonMetricUnits, kOffline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(metricToNonMetricUnits_online, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(preOperationCodeModified, kOffline, kBit14, kCopyOperationCode, nullptr)
DD_METHOD_ATTRIBUTES(preOperationCodeModified_online, kOnline, kBit14, kCopyOperationCode, nullptr)
DD_METHOD_ATTRIBUTES(updateParShowAccess, kOffline, kBit14, kUpdateShowAccess, nullptr)
DD_METHOD_ATTRIBUTES(updateParShowAccess_online, kOnline, kBit14, kUpdateShowAccess, nullptr)
DD_METHOD_ATTRIBUTES(setAbsMax, kOffline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(setAbsMax_online, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(setReadDevice, kOffline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(setReadDevice_online, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(synchronizeParProcessConditionToParOutputDamping, kOffline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(synchronizeParProcessConditionToParOutputDamping_online, kOnline, kBit14, "", nullptr)
DD_METHOD_ATTRIBUTES(PostReadId_phys_software_rev, kOffline, kBit14, "PostReadId_phys_software_rev", nullptr)
DD_METHOD_ATTRIBUTES(PostReadId_phys_software_rev_online, kOnline, kBit14, "PostReadId_phys_software_rev", nullptr)
DD_METHOD_ATTRIBUTES(method_parDistanceUnit_offline, kOffline, kBit14, "method_parDistanceUnit_offline", nullptr)
DD_METHOD_ATTRIBUTES(post_edit_parLevelUllageMode_offline, kOffline, kBit14, "post_edit_parLevelUllageMode_offline",
                     nullptr)
DD_METHOD_ATTRIBUTES(set_isOnline, kOnline, kBit14, "set_isOnline", nullptr)
DD_METHOD_ATTRIBUTES(set_unit_to_bus_offline_post_edit, kOffline, kBit14, kSetUnitToBus, nullptr)
DD_METHOD_ATTRIBUTES(set_unit_to_bus_online_post_edit, kOffline, kBit14, kSetUnitToBus, nullptr)
DD_METHOD_ATTRIBUTES(m_CopyLocalToDevice_CustomerUnit, kOffline, kBit14, "m_CopyLocalToDevice_CustomerUnit", nullptr)
DD_METHOD_ATTRIBUTES(m_CustomerUnit_CopyLocalToDevice, kOffline, kBit14, "m_CustomerUnit_CopyLocalToDevice", nullptr)
DD_METHOD_ATTRIBUTES(abort_ReadTableFromDevice_StdLin, kOnline, kBit14, "abort_ReadTableFromDevice_StdLin", nullptr)
DD_METHOD_ATTRIBUTES(ReadTableFromDevice_StdLin, kOnline, kBit14, "ReadTableFromDevice_StdLin", nullptr)
DD_METHOD_ATTRIBUTES(abort_WriteTableToDevice_StdLin, kOnline, kBit14, "WriteTableToDevice_00", nullptr)
DD_METHOD_ATTRIBUTES(WriteTableToDevice_StdLin, kOnline, kBit14, "WriteTableToDevice_StdLin", nullptr)
DD_METHOD_ATTRIBUTES(method_table_modified_lin, kOnline, kBit14, "method_table_modified_lin", nullptr)
DD_METHOD_ATTRIBUTES(method_table_modified, kOnline, kBit14, "method_table_modified", nullptr)
DD_METHOD_ATTRIBUTES(post_edit_phys_tag_desc, kOffline, kBit14, "", nullptr)
