// The communication-error settings: the 26 ranges of error-code bytes, the show flag, the two
// delays and the overall choice with its copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/items/identification/expected_variable.h"

namespace {

using namespace itemtest;

// Each test gets gtest's fixture together with ItemFixture, which supplies request(), the recorded
// calls and the g_catalogue lookups used below.
class CommErrorSettings : public ::testing::Test, public ItemFixture {};

// Read as ranges, the 26 names cover the bytes 0x00 to 0xFF once each, in ascending order.
TEST_F(CommErrorSettings, RangesCoverEveryErrorCodeByteOnce) {
  int next = 0x00;
  // The loop walks the item ids from CommError_0000_009F to CommError_00D0_00FF, so it only sees
  // all 26 ranges while those ids stay consecutive and in ascending byte order.
  for (int id = item::CommError_0000_009F; id <= item::CommError_00D0_00FF; ++id) {
    unsigned first = 0;
    unsigned last = 0;
    // %4X reads the two hexadecimal bounds out of the catalogue name, for example 0x00A3 and
    // 0x00A7 from CommError_00A3_00A7; the ASSERT stops the test on a malformed name because first
    // and last would be meaningless.
    ASSERT_EQ(std::sscanf(g_catalogue[id].name, "CommError_%4X_%4X", &first, &last), 2) << g_catalogue[id].name;
    // A range must start one past the previous end: after CommError_0000_009F, next is 0xA0, so
    // the following name must begin 00A0; a gap or an overlap fails here.
    EXPECT_EQ(static_cast<int>(first), next) << g_catalogue[id].name;
    // A range whose bounds are the same, such as 00A0_00A0, is one code and still passes.
    EXPECT_LE(first, last);
    next = static_cast<int>(last) + 1;
  }
  // After the last range ends at 0xFF, next is 0xFF + 1 = 0x100, which proves nothing above the
  // top byte is left uncovered.
  EXPECT_EQ(next, 0x100);
  EXPECT_STREQ(g_catalogue[item::CommError_00A3_00A7].name, "CommError_00A3_00A7");  // five codes
  EXPECT_STREQ(g_catalogue[item::CommError_00D0_00FF].name, "CommError_00D0_00FF");  // 48 codes
}

// Each range: its label, the empty help text twice, ignore or check, no default and no handling.
TEST_F(CommErrorSettings, Ranges) {
  // The 26 English labels are in range order and are indexed by id - 1, so they line up only while
  // the first range has item id 1.
  const char* const english[] = {
      "Error Reserved", "Read Error", "Write Error", "Module Failure", "Application Reserved", "Version Conflict",
      "Feature Not Supported", "Application User Specific", "Invalid Index", "Write Length Error", "Invalid Slot",
      "Type Conflict", "Invalid Area", "State Conflict", "Access Denied", "Invalid Range", "Invalid Parameter",
      "Invalid Type", "Access User Specific", "Read Constrain Conflict", "Write Constrain Conflict", "Resource Busy",
      "Resource Unavailable", "Resource Reserved", "Resource User Specific", "User Specific"};
  for (int id = item::CommError_0000_009F; id <= item::CommError_00D0_00FF; ++id) {
    const Request r = request(static_cast<item::Id>(id));
    const std::string label = r.variable().getLabel()->str();
    // No German section: the English text goes straight on to the French one.
    EXPECT_EQ(label.rfind(std::string(english[id - 1]) + "  |fr|", 0), 0U) << label;
    // The German marker must be absent anywhere in the label, not just right after the English
    // text.
    EXPECT_EQ(label.find("|de|"), std::string::npos) << label;
    // The Italian and Spanish sections must still be there, each opened by two spaces like the
    // French one.
    EXPECT_NE(label.find("  |it|"), std::string::npos) << label;
    EXPECT_NE(label.find("  |es|"), std::string::npos) << label;
    // The help is the empty text rather than none, so expectVariable wants putHelp twice, both
    // empty; there are two enumerators, 0 and 1, with maximum index 1, class bit 12 and no
    // handling.
    expectVariable(*this, {static_cast<item::Id>(id), label, "", 12, DDTypeEnumerated, 1, {}, {}, 1, {0, 1}, Handling::None});
    const auto& enumerators = r.type().getcEnumeratorSet().items();
    // The ASSERT guards the indexing of both enumerators below.
    ASSERT_EQ(enumerators.size(), 2U);
    // Value 0 is Ignore and value 1 is Check, following the order expectVariable checked.
    EXPECT_EQ(enumerators[0].getDescription()->str(), "Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar");
    EXPECT_EQ(enumerators[1].getDescription()->str(), "Check  |de|Prüfen  |fr|Contrôler  |it|Verifica  |es|Comprobar");
  }
  // One full label, showing French and Italian keeping the English term with a translation in
  // parentheses.
  EXPECT_EQ(request(item::CommError_00A0_00A0).variable().getLabel()->str(),
            "Read Error  |fr|Read Error (erreur de lecture)  |it|Read Error (Errore di lettura)  |es|Error de lectura");
  const std::string featureNotSupported = request(item::CommError_00A9_00A9).variable().getLabel()->str();
  const std::string spanish = "  |es|Función no asistida:";
  // Only the tail is compared: the label must end with the Spanish section, colon included.
  EXPECT_EQ(featureNotSupported.substr(featureNotSupported.size() - spanish.size()), spanish);
}

TEST_F(CommErrorSettings, ShowIgnoredErrors) {
  const Request r = request(item::CommError_ShowIgnoredErrors);
  // The help is read back here so that the same text can go into the expectVariable row below.
  const std::string help = r.variable().getHelp()->str();
  // characters() counts UTF-8 code points, so each accented letter counts once, not as two bytes.
  EXPECT_EQ(characters(help), 326U);
  EXPECT_EQ(help.rfind("Parameter defines whether ignored errors are displayed.  |de|", 0), 0U);
  // The last ten bytes are plain ASCII, trailing space included, so bytes and characters agree
  // here.
  EXPECT_EQ(help.substr(help.size() - 10), "ignorados ");
  // This is the only row in the file with a default, CDDCommonVariant(1), that is, the second
  // enumerator "show". Its maximum enumerator index is 0, although there are two enumerators.
  expectVariable(*this, {item::CommError_ShowIgnoredErrors,
                         "Ignored Errors  |de|Ignorierte Fehler  |fr|Erreurs ignorées  |it|Errori ignorati  |es|Errores ignorados",
                         help, 12, DDTypeEnumerated, 1, {}, CDDCommonVariant(1), 0, {0, 1}, Handling::None});
  const auto& enumerators = r.type().getcEnumeratorSet().items();
  EXPECT_EQ(enumerators[0].getDescription()->str(),
            "don't show  |de|nicht anzeigen  |fr|Ne pas afficher  |it|Non visualizzare  |es|no visualizar");
  EXPECT_EQ(enumerators[1].getDescription()->str(), "show  |de|anzeigen  |fr|Afficher  |it|Visualizza  |es|visualizar");
}

// Milliseconds, default 0, bounded only by the 4-byte unsigned type.
TEST_F(CommErrorSettings, Delays) {
  // One row per delay item, with its exact label and help; these items do not go through
  // expectVariable because that requires no constant unit.
  struct Case {
    item::Id id;
    std::string label;
    std::string help;
  };
  for (const Case& c : {
           Case{item::CommError_Delay_Read,
                "Delay Read  |de|Lese-Verzögerung  |fr|Retard de lecture  |it|Delay Read (Ritardo di lettura)  |es|Retardo de lectura",
                "Delay after every Read Command  |de|Verzögerung nach jedem Lesebefehl.  |fr|Retard après chaque commande de "
                "lecture.  |it|Delay after every Read Command (Ritardo dopo ogni ordine di lettura).  |es|Retardo tras cada "
                "comando de lectura."},
           Case{item::CommError_Delay_Write,
                "Delay Write  |de|Schreib-Verzögerung  |fr|Retard d'écriture  |it|Delay Write (Ritardo di scrittura)  |es|Retardo de "
                "escritura",
                "Delay after every Write Command  |de|Verzögerung nach jedem Schreibbefehl.  |fr|Retard après chaque commande "
                "d'écriture.  |it|Delay after every Write Command (Ritardo dopo ogni ordine di scrittura).  |es|Retardo tras "
                "cada comando de escritura"}}) {
    const Request r = request(c.id);
    // The unit is put twice, first empty and then "ms", in that order.
    EXPECT_EQ(r.matching("CDDVariable::putConstantUnit"),
              (std::vector<std::string>{R"(CDDVariable::putConstantUnit(""))", R"(CDDVariable::putConstantUnit("ms"))"}));
    // The unit must come after the default value in the recorded calls.
    EXPECT_GT(position(r.calls, "CDDVariable::putConstantUnit"), position(r.calls, "CDDType::putDefaultValue"));
    EXPECT_EQ(r.variable().getLabel()->str(), c.label);
    EXPECT_EQ(r.variable().getHelp()->str(), c.help);
    // The delay is a 4-byte unsigned value shown with %u; a maximum range number of -1 means no
    // range is set.
    EXPECT_EQ(r.type().getSize(), 4);
    EXPECT_EQ(r.type().getDisplayFormat(), CStrPP("%u"));
    EXPECT_EQ(r.type().getMaxRangeNo(), -1);
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0");
    // Delays carry no handling calls at all.
    EXPECT_TRUE(r.matching("CDDVariable::putHandling").empty());
    // 4096 is 1 << 12, the same class bit 12 as the other constant settings.
    EXPECT_EQ(r.variable().getcClass().word(), 4096U);
  }
}

// The overall choice sets its class after its four enumerators and names its two edit methods; its
// copy has the same choices, the empty label once and no actions.
TEST_F(CommErrorSettings, OverallChoiceAndItsCopy) {
  // These are the enumerator descriptions in the order added, matching the values 0 to 3.
  const std::vector<std::string> choices = {
      "Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  |it|Ignora tutti gli errori  |es|Ignorar todos los errores",
      "Check all Errors  |de|Alle Fehler prüfen  |fr|Vérifier toutes les erreurs  |it|Controlla tutti gli errori  |es|Comprobar todos los errores",
      "Default Handling  |de|Standardbehandlung  |fr|Traitement standard  |it|Trattamento standard  |es|Tratamiento estándar",
      "user specific  |de|benutzerspezifisch  |fr|Spécifique à l'utilisateur  |it|Personalizzato  |es|Personalizado"};
  // The help is none, so no putHelp is expected. The maximum enumerator index is 3, the last
  // value.
  expectVariable(*this, {item::CommErrorSetting,
                         "Error Handling  |de|Fehlerbehandlung  |fr|Traitement des erreurs  |it|Trattamento errore  |es|Tratamiento de errores",
                         {}, 12, DDTypeEnumerated, 1, {}, {}, 3, {0, 1, 2, 3}, Handling::None});
  // The copy's label is none, so only the single empty putLabel is expected.
  expectVariable(*this, {item::CommErrorSettingSav, {}, {}, 12, DDTypeEnumerated, 1, {}, {}, 3, {0, 1, 2, 3}, Handling::None});
  for (item::Id id : {item::CommErrorSetting, item::CommErrorSettingSav}) {
    const Request r = request(id);
    std::vector<std::string> descriptions;
    for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) descriptions.push_back(e.getDescription()->str());
    EXPECT_EQ(descriptions, choices);
    // position() returns the index of the first call that starts with the prefix. The class info
    // must follow the Add call recorded as Add(3).
    EXPECT_GT(position(r.calls, "CDDVariableClass::putClassInfo"), position(r.calls, "CDDEnumeratorSet::Add(3)"));
  }
  const Request setting = request(item::CommErrorSetting);
  // Exactly two definition-list entries are added, pre-edit before post-edit, each with -1 for
  // both numbers.
  EXPECT_EQ(setting.matching("CDDDefinitionList::Add"),
            (std::vector<std::string>{R"(CDDDefinitionList::Add("pre_edit_CommErrorSetting", -1, -1))",
                                      R"(CDDDefinitionList::Add("post_edit_CommErrorSetting", -1, -1))"}));
  // The ASSERT guards the dereference on the next lines.
  ASSERT_NE(setting.variable().getPreEditActions(), nullptr);
  // Each action list's first entry carries the item id of its edit method.
  EXPECT_EQ(setting.variable().getPreEditActions()->items()[0].getID(), item::pre_edit_CommErrorSetting);
  EXPECT_EQ(setting.variable().getPostEditActions()->items()[0].getID(), item::post_edit_CommErrorSetting);
  // Setting the post-edit actions is the last of the variable's set calls.
  EXPECT_EQ(setting.matching("CDDVariable::set").back(), "CDDVariable::setPostEditActions(1)");
  const Request copy = request(item::CommErrorSettingSav);
  // The copy has the same enumerators but no edit actions at all.
  EXPECT_EQ(copy.variable().getPreEditActions(), nullptr);
  EXPECT_EQ(copy.variable().getPostEditActions(), nullptr);
}

}  // namespace
