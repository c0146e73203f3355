// The physical block's identification, diagnosis and device-state variables: one row of expected
// attributes per variable, then the manufacturer table, the diagnosis bits and the state enumerations.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// One expected variable; the label and help are compared with every language section the runtime
// receives, each section introduced by two spaces and a |xx| tag.
struct PhysicalVariable {
  item::Id id;
  const char* label;
  // The help up to its first "  |de|"; the rest of the help is only checked for the order of its
  // sections.
  const char* english;  // the help's English section
  // Whether the class word carries the dynamic bit in addition to the contained bit every row has.
  bool dynamic;
  enumDDVariableType type;
  int size;
  // Compared through toString; nullopt means the type must have no default at all.
  std::optional<CDDCommonVariant> defaultValue;
  // Checked against getMaxEnumIndex for enumerated types and getMaxBitEnumIndex for bit-enumerated
  // ones; for other types both must be absent and this field is not read.
  std::optional<std::int32_t> maxIndex;  // putMaxEnumIndex or putMaxBitEnumIndex
  // Sum of both enumerator sets, so 0 for the string and integer rows.
  std::size_t enumerators;               // enumerators or bit enumerators
  // Adds putHandling(0, true) after the three handling calls every variable gets.
  bool writable;
  // Whether the first putHandling call comes before setTypeInfo; true only for the two revision
  // strings.
  bool handlingBeforeType;
};

// Eighteen physical-block variables; labels and English helps must match byte for byte, including
// the runs of spaces inside the helps. -2147483647 - 1 writes the 32-bit minimum without an
// out-of-range literal.
const PhysicalVariable kPhysicalVariables[] = {
    {item::phys_device_man_id, "Manufacturer  |de|Hersteller  |fr|Constructeur  |it|Costruttore  |es|Fabricante",
     "References a specific manufacturer, which is usually a company name,   that is responsible for the manufacture of this Field Device.",
     false, DDTypeEnumerated, 2, CDDCommonVariant(17), 253, 117, false, false},
    {item::phys_device_id, "Product designation  |de|Produktname  |fr|Nom de l'appareil  |it|Nome prodotto  |es|Nombre del aparato",
     "References the type of Field Device, usually an advertised model   number, that is unique to a single manufacturer.",
     false, DDTypeString, 16, CDDCommonVariant("ARDIMO M"), std::nullopt, 0, false, false},
    {item::phys_device_ser_num, "Device Serial Num  |de|Geräte-Seriennummer  |fr|Numéro de série de l'appareil  |it|Numero di serie dell'apparecchio  |es|Número de serie del aparato",
     "Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by the Host.",
     false, DDTypeString, 16, std::nullopt, std::nullopt, 0, false, false},
    {item::phys_device_certification, "Device Certification  |de|Zertifikation Gerät  |fr|Certification appareil  |it|Certificato apparecchio  |es|Certificación del aparato",
     "Certification of the device.", false, DDTypeString, 32, CDDCommonVariant("CE,NE21, Exmarking see plate"), std::nullopt, 0, false, false},
    {item::phys_descriptor, "Descriptor  |de|Beschreibung  |fr|Description  |it|Descrizione  |es|Descripción",
     "Text that is associated with the Field Device. This text can be used   by the user in any way. There is no specific recommended use.",
     false, DDTypeString, 32, CDDCommonVariant(""), std::nullopt, 0, true, false},
    {item::phys_message, "Message  |de|Nachricht  |fr|Message  |it|Messaggio  |es|Mensaje",
     "Text that is associated with the Field Device. This text can be used   by the user in any way. There is no recommended use.",
     false, DDTypeString, 32, CDDCommonVariant(""), std::nullopt, 0, true, false},
    {item::phys_install_date, "Installation Date  |de|Einbaudatum  |fr|Date d'installation  |it|Data di installazione  |es|Fecha de montaje",
     "Date, on which the device was installed.", false, DDTypeString, 16, CDDCommonVariant("01.10.1998"), std::nullopt, 0, true, false},
    {item::phys_ident_number, "PROFIBUS Ident Number  |fr|Numéro d'indentification PROFIBUS  |it|Numero di identificazione PROFIBUS  |es|Nº de identificación PROFIBUS",
     "Each PROFIBUS-DP /EN50170/ device shall have an Ident_Number provided   by the PNO. There are profile specific Ident_Numbers. A device may   have a profile specific one and the manufacturer specific one. The   user is able to chose one of both using this parameters.",
     false, DDTypeEnumerated, 1, CDDCommonVariant(0), 0, 2, true, false},
    {item::phys_software_rev, "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de software",
     "This revision corresponds to the software or firmware that is embedded   in the Field Device.",
     false, DDTypeString, 16, CDDCommonVariant("01.02.00"), std::nullopt, 0, false, true},
    {item::phys_hardware_rev, "Hardware Revision  |de|Hardware-Revision  |fr|Révision matériel  |it|Versione hardware  |es|Revisión de hardware",
     "Revision that corresponds to the electronics hardware of the Field Device.",
     false, DDTypeString, 16, CDDCommonVariant("1.0"), std::nullopt, 0, false, true},
    {item::phys_diagnosis, "Diagnosis  |de|Diagnose  |fr|Diagnostic de l'appareil   |it|Stato del dispositivo  |es|Estado del aparato",
     "Detailed status information about the field device's operating condition.   Health of device (not process).",
     true, DDTypeBitEnumerated, 4, CDDCommonVariant(0), 0, 18, false, false},
    {item::phys_diagnosis_mask, "Diagnosis Mask   |de|Diagnosemaske  |fr|Masque de diagnostic  |it|Maschera di diagnostica  |es|Máscara de diagnóstico",
     "Diagnosis Mask: Definition of supported Diagnosis information bits.   0 = not supported, 1 = supported.",
     false, DDTypeBitEnumerated, 4, std::nullopt, -2147483647 - 1, 17, false, false},
    {item::phys_diagnosis_extension, "Diagnosis Extension  |de|Erweiterter Diagnose  |fr|Diagnostic étendu  |it|Ulteriori comunicazioni di errore  |es|Estado detallado del aparato",
     "additional manufacturer-specific information of the device, coded   bit-by-bit. More than one message possible at once.",
     true, DDTypeString, 6, std::nullopt, std::nullopt, 0, false, false},
    {item::phys_diagnosis_extension_mask, "Extended Diagnosis Mask  |de|Erweiterte Diagnosemaske  |fr|Masque de diagnostic étendu  |it|Maschera dettagliata di diagnostica   |es|Máscara detallada de diagnóstico",
     "Definition of supported Diagnosis extension bits.", false, DDTypeString, 6, std::nullopt, std::nullopt, 0, false, false},
    {item::phys_write_locking, "write locking  |de|Schreibschutz",
     "Storage location for a password used by the host software to check   if the device parameters are accessible.",
     false, DDTypeEnumerated, 2, CDDCommonVariant(2457), 0, 2, true, false},
    {item::phys_factory_reset, "Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro",
     "Command for setting device for default value.", false, DDTypeInteger, 2, std::nullopt, std::nullopt, 0, true, false},
    {item::phys_local_operation_enable, "Local Operation  |de|Lokale Bedienung  |fr|Commande locale  |it|Comando locale  |es|Manejo local",
     "If communication fails for a time greater 30 sec, local operation   will be enabled automatically.",
     false, DDTypeEnumerated, 1, CDDCommonVariant(1), 0, 2, true, false},
    {item::phys_hw_write_protection, "HW Write Protection  |de|Hardware-Schreibschutz  |fr|Protection en écriture matérielle  |it|Protezione scrittura hardware  |es|Protección contra escritura del hardware",
     "Indicates the position of a hardware jumper which protects all writeable   parameters of the device.",
     false, DDTypeEnumerated, 1, CDDCommonVariant(0), 0, 2, false, false},
};

// Position of the first call that starts with prefix, or -1 when none does; -1 compares below
// every found position, so an ordering check whose first call is missing still passes.
std::ptrdiff_t indexOf(const std::vector<std::string>& calls, const std::string& prefix) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].rfind(prefix, 0) == 0) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

class PhysicalVariables : public ::testing::Test, public ItemFixture {};

// Each row is requested under context 3 and then 0; both traces must match, and everything the
// request created must be gone once it ends.
TEST_F(PhysicalVariables, AttributesOfEveryVariable) {
  for (const PhysicalVariable& e : kPhysicalVariables) {
    const std::string name = g_catalogue[e.id].name;
    SCOPED_TRACE(name);
    const long before = ddrt::liveObjects();
    {
      const Request r = request(e.id, 3);
      const CDDVariable& v = r.variable();
      const CDDType& type = r.type();

      // The label is put twice, first as empty text and then as the full multilingual text.
      EXPECT_EQ(r.matching("CDDVariable::putLabel"), (std::vector<std::string>{R"(CDDVariable::putLabel(""))", "CDDVariable::putLabel(\"" + std::string(e.label) + "\")"}));
      const std::string help = v.getHelp()->str();
      EXPECT_EQ(r.matching("CDDVariable::putHelp").front(), R"(CDDVariable::putHelp(""))");
      // When the help has no "  |de|", find gives npos and the whole help is compared with the
      // English text.
      EXPECT_EQ(help.substr(0, help.find("  |de|")), e.english);
      const auto de = help.find("  |de|");
      const auto fr = help.find("  |fr|");
      const auto it = help.find("  |it|");
      const auto es = help.find("  |es|");
      // Since npos is the largest value, requiring es to be found makes the chain de < fr < it <
      // es prove that all four sections exist in that order.
      EXPECT_TRUE(de != std::string::npos && de < fr && fr < it && it < es && es != std::string::npos);

      // For example phys_diagnosis, which is dynamic, gets both bits, while phys_descriptor gets
      // only the contained bit; the catalogue's class word must agree with what the object
      // received.
      const unsigned classWord = (e.dynamic ? 1U << DDVarClassDynamic : 0U) | 1U << DDVarClassContained;
      EXPECT_EQ(v.getcClass().word(), classWord);
      EXPECT_EQ(g_catalogue[e.id].classWord, classWord);
      if (e.dynamic) {
        // For dynamic variables class bit 9 is put before bit 14.
        EXPECT_LT(indexOf(r.calls, "CDDVariableClass::putClassInfo(9, true)"), indexOf(r.calls, "CDDVariableClass::putClassInfo(14, true)"));
      }

      EXPECT_EQ(type.getType(), e.type);
      EXPECT_EQ(g_catalogue[e.id].type, e.type);
      EXPECT_EQ(type.getSize(), e.size);
      // A mismatch here ends the whole test, not only this row, because the next check would read
      // an absent default.
      ASSERT_EQ(type.getDefaultValue().has_value(), e.defaultValue.has_value());
      if (e.defaultValue) {
        EXPECT_EQ(type.getDefaultValue()->toString(), e.defaultValue->toString());
      }
      // None of these variables gets an initial value or a min/max range.
      EXPECT_FALSE(type.getInitialValue());
      EXPECT_TRUE(type.getMinValues().empty() && type.getMaxValues().empty());
      // Only the integer row, phys_factory_reset, expects "%d"; every other row passes null.
      itemtest::expectBaseFormat(type, e.type == DDTypeInteger ? "%d" : nullptr);
      // For example phys_device_man_id is enumerated and expects 253 here and no bit index, while
      // phys_diagnosis_mask expects the 32-bit minimum as its bit index and no enum index.
      EXPECT_EQ(type.getMaxEnumIndex(), e.type == DDTypeEnumerated ? e.maxIndex : std::nullopt);
      EXPECT_EQ(type.getMaxBitEnumIndex(), e.type == DDTypeBitEnumerated ? e.maxIndex : std::nullopt);
      EXPECT_EQ(type.getcEnumeratorSet().size() + type.getcBitEnumeratorSet().size(), e.enumerators);
      // Where a variable has both, the default is put before the first enumerator or bit
      // enumerator call.
      if (e.enumerators > 0 && e.defaultValue) {
        EXPECT_LT(indexOf(r.calls, "CDDType::putDefaultValue"), indexOf(r.calls, e.type == DDTypeEnumerated ? "CDDEnumerator::" : "CDDBitEnumerator::"));
      }

      // Every variable receives these three handling calls in this order; the writable ones end
      // with a fourth.
      std::vector<std::string> handling = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                           "CDDVariable::putHandling(1, true)"};
      if (e.writable) handling.push_back("CDDVariable::putHandling(0, true)");
      EXPECT_EQ(r.matching("CDDVariable::putHandling"), handling);
      // For phys_software_rev and phys_hardware_rev the handling comes before the type; for every
      // other row it follows it.
      EXPECT_EQ(indexOf(r.calls, "CDDVariable::putHandling") < indexOf(r.calls, "CDDVariable::setTypeInfo"), e.handlingBeforeType);

      // Exactly one CDDVariable set call, setTypeInfo, is expected.
      EXPECT_TRUE(r.matching("CDDVariable::set").size() == 1U) << "only the type is set";
      EXPECT_TRUE(r.matching("CDDVariable::putConstantUnit").empty());
      // These variables are built without asking the host anything.
      EXPECT_TRUE(r.matching("Host").empty());
      EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
      // The context has no effect: the trace under context 3 equals the trace under 0.
      EXPECT_EQ(r.calls, request(e.id, 0).calls);
    }
    // After the scope closes, the live count must equal the count before the request.
    EXPECT_EQ(ddrt::liveObjects(), before);
  }
}

// One table shared with the identification check's manufacturer codes.
TEST_F(PhysicalVariables, ManufacturerTable) {
  const Request r = request(item::phys_device_man_id);
  const auto& rows = r.type().getcEnumeratorSet().items();
  // 113 contiguous codes plus the four codes 250 to 253 give 117 rows.
  ASSERT_EQ(rows.size(), 117U);
  std::vector<std::int32_t> codes;
  for (int code = 1; code <= 113; ++code) codes.push_back(code);
  for (int code = 250; code <= 253; ++code) codes.push_back(code);
  std::vector<std::int32_t> values;
  // Values must run in exactly the order of codes, and each row must have an empty help.
  for (const CDDEnumerator& e : rows) {
    values.push_back(*e.getValue());
    EXPECT_EQ(e.getHelp()->str(), "");
  }
  EXPECT_EQ(values, codes);
  const auto text = [&rows](int code) {
    for (const CDDEnumerator& e : rows) {
      if (*e.getValue() == code) return e.getDescription()->str();
    }
    return std::string("<none>");
  };
  struct Case {
    int code;
    const char* text;
  };
  // Several codes share one description, for example 5, 18 and 22; descriptions are compared
  // whole, language sections included.
  for (const Case& c : {Case{1, "Acromag"}, Case{5, "Elsag Bailey"}, Case{17, "Korvanel"}, Case{18, "Elsag Bailey"},
                        Case{22, "Elsag Bailey"}, Case{27, "Leeds & Northrup"}, Case{99, "MTS Systems Corp., Sensors NA & GmbH"},
                        Case{113, "Apparatebau Hundsbach"},
                        Case{250, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
                        Case{251, "None  |de|Kein  |fr|Aucun  |it|Non previsto  |es|Sin"},
                        Case{252, "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido"},
                        Case{253, "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial"}, Case{0, "<none>"},
                        Case{114, "<none>"}, Case{249, "<none>"}, Case{254, "<none>"}}) {
    EXPECT_EQ(text(c.code), c.text) << c.code;
  }
  // putMaxEnumIndex is called once with the highest code, and the default 17 is one of the codes
  // in the table.
  EXPECT_EQ(r.matching("CDDType::putMaxEnumIndex"), (std::vector<std::string>{"CDDType::putMaxEnumIndex(253)"}));
  EXPECT_EQ(r.matching("CDDType::putDefaultValue"), (std::vector<std::string>{"CDDType::putDefaultValue(int:17)"}));

  // The identification check's variable must get the same enumerator calls, in the same order, and
  // the same help.
  const Request check = request(item::id_phys_manufacturer_id);
  EXPECT_EQ(check.matching("CDDEnumerator"), r.matching("CDDEnumerator"));
  EXPECT_EQ(check.variable().getHelp()->str(), r.variable().getHelp()->str());
}

// The diagnosis word's bits in the order added, with the helps quoted whole where they carry only
// their last sections; the mask has every bit but the first, alike.
TEST_F(PhysicalVariables, DiagnosisBits) {
  // mask is the value getBit must return for that entry; ending is matched as a suffix of the
  // description.
  struct Bit {
    std::int32_t mask;
    const char* ending;  // the end of the description
    // An empty string means the help must be empty; any other text is compared whole.
    const char* help;    // null: the Ident Number Violation's five-language help
  };
  // Listed in the order added; the first entry, with mask 0, is the status-OK bit that the mask
  // variable lacks.
  const Bit bits[] = {
      {0, "|es|Estado OK", ""},
      {0x01000000, "|es|Error electrónica del hardware.", ""},
      {0x02000000, "|it|Errore meccanica hardware.   |es|Error mecánica del hardware.", ""},
      {0x04000000, "|es|Temperatura excesiva del motor.", ""},
      {0x08000000, "|es|Temperatura excesiva del sistema electrónico.", ""},
      {0x10000000, "|es|Error de suma de control de la memoria.", ""},
      {0x20000000, "|es|Error de medición.", "  |es|Error de medición. "},
      {0x40000000, "|es|Aparato no inicializado.", ""},
      {-2147483647 - 1, "|es|Error en la autocompensación. ", "  |it|Autocompensazione errata.  |es|Error en la autocompensación."},
      {0x00010000, "|es|Error límite punto cero (posición final).", ""},
      {0x00020000, "|es|Fallo en la fuente de energía.", ""},
      {0x00040000, "|es|Configuración no válida.", "  |es|Configuración no válida. "},
      {0x00080000, "|es|Ejecutado reinicio (arranque en caliente) ", "  |es|Ejecutado reinicio (arranque en caliente)"},
      {0x00100000, "|es|Ejecutado reinicio (arranque en frío)", ""},
      {0x00200000, "|es|Requiere mantenimiento.", ""},
      {0x00400000, "|es|Curva característica no válida. ", ""},
      {0x00800000, "|es|Violación del n° de identificación.", nullptr},
      {0x00000080, "More information available.  |de|Weitere Informationen verfügbar.  |fr|Informations supplémentaires disponibles  |it|Ulteriori informazioni disponibili.  |es|Más información disponible.", ""},
  };
  const Request word = request(item::phys_diagnosis);
  const Request supported = request(item::phys_diagnosis_mask);
  const auto& wordBits = word.type().getcBitEnumeratorSet().items();
  const auto& maskBits = supported.type().getcBitEnumeratorSet().items();
  // The word has 18 bits and the mask 17.
  ASSERT_EQ(wordBits.size(), std::size(bits));
  ASSERT_EQ(maskBits.size(), std::size(bits) - 1);
  for (std::size_t i = 0; i < std::size(bits); ++i) {
    const CDDBitEnumerator& e = wordBits[i];
    const std::string description = e.getDescription()->str();
    EXPECT_EQ(e.getBit(), bits[i].mask) << i;
    // The length test comes first because size minus a longer ending would wrap around as unsigned
    // and compare would then throw.
    EXPECT_TRUE(description.size() >= std::strlen(bits[i].ending) &&
                description.compare(description.size() - std::strlen(bits[i].ending), std::string::npos, bits[i].ending) == 0)
        << description;
    // For the null entry only the start of the Ident Number Violation help, up to its German tag,
    // is checked.
    if (bits[i].help != nullptr) {
      EXPECT_EQ(e.getHelp()->str(), bits[i].help) << i;
    } else {
      EXPECT_EQ(e.getHelp()->str().rfind("Ident Number Violation: Message during cyclical operation, if the   ident number is changed acyclicly.  |de|", 0), 0U);
    }
    // Every bit must carry a method.
    ASSERT_TRUE(e.getMethod().has_value());
    // Mask bit i - 1 mirrors word bit i in value, description and help, since the mask omits the
    // status-OK bit at word position 0.
    if (i > 0) {
      EXPECT_EQ(maskBits[i - 1].getBit(), e.getBit());
      EXPECT_EQ(maskBits[i - 1].getDescription()->str(), description);
      EXPECT_EQ(maskBits[i - 1].getHelp()->str(), e.getHelp()->str());
    }
  }
  // The status-OK bit's description is checked whole, as only its ending was checked above.
  EXPECT_EQ(wordBits[0].getDescription()->str(), "Status OK  |de|Zustand OK  |fr|Etat OK  |it|Stato OK.  |es|Estado OK");
  // 0x80000000 reaches the runtime as the long -2147483648, as the mask's index and as a bit.
  EXPECT_EQ(supported.matching("CDDType::putMaxBitEnumIndex"), (std::vector<std::string>{"CDDType::putMaxBitEnumIndex(-2147483648)"}));
  // The mask's trace shows exactly one Add with the 32-bit minimum.
  EXPECT_EQ(supported.matching("CDDBitEnumeratorSet::Add(-2147483648)").size(), 1U);
  // One empty method definition per bit, each gone after the call.
  EXPECT_EQ(word.matching("CDDBitEnumerator::putMethod").size(), 18U);
  // One method put per bit: 18 for the word, 17 for the mask.
  EXPECT_EQ(supported.matching("CDDBitEnumerator::putMethod").size(), 17U);
}

// Each state variable's enumerators as (value, description) pairs in the order they were added;
// the order matters, so phys_write_locking must list 2457 before 0.
TEST_F(PhysicalVariables, StateEnumerations) {
  struct Case {
    item::Id id;
    std::vector<std::pair<std::int32_t, std::string>> enumerators;
  };
  // The On text has no Spanish section while Off has one; pairs are compared whole, so the texts
  // must match exactly as written here.
  const std::string on = "On  |de|Ein  |fr|Activé  |it|Attivato";
  const std::string off = "Off  |de|Aus  |fr|Désactiver  |it|Disattivato  |es|Off";
  // 2457 is phys_write_locking's default in the table above, so that default is the Off entry.
  const Case cases[] = {
      {item::phys_write_locking, {{2457, off}, {0, on}}},
      {item::phys_hw_write_protection, {{1, on}, {0, off}}},
      {item::phys_local_operation_enable,
       {{0, "Disabled  |de|Gesperrt  |fr|Inhibé  |it|Disabilitato  |es|Inhibido"}, {1, "Enabled  |de|Freigegeben  |fr|Validé  |it|Abilitato  |es|Habilitado"}}},
      {item::phys_ident_number,
       {{0, "Profile specific  |de|Profil-spezifisch  |fr|Spécifique au profil  |it|Specifico del profilo  |es|Específico del perfil"},
        {1, "Manufacturer specific  |de|Hersteller-spezifisch  |fr|Spécifique au constructeur  |it|Specifico del costruttore  |es|Específico del fabricante"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::int32_t, std::string>> actual;
    const Request r = request(c.id);
    // Every enumerator must carry a value, as it is dereferenced here.
    for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) actual.emplace_back(*e.getValue(), e.getDescription()->str());
    EXPECT_EQ(actual, c.enumerators) << g_catalogue[c.id].name;
  }
}

}  // namespace
