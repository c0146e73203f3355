// The show-access level, the local unlock entry, the write-locking state, the software version
// and the lower range of the value display.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

class ShowAccess : public ::testing::Test, public ItemFixture {
 protected:
  // Collects (value, description) pairs and, as it goes, checks that each help text is empty.
  // Value and description are dereferenced, so both must be present.
  static std::vector<std::pair<int, std::string>> enumerators(const Request& r) {
    std::vector<std::pair<int, std::string>> out;
    for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) {
      out.emplace_back(*e.getValue(), e.getDescription()->str());
      EXPECT_EQ(e.getHelp()->str(), "");
    }
    return out;
  }
};

// Writable under every value but U4, decided anew on every request with one fetch.
TEST_F(ShowAccess, UnlockEntryIsReadOnlyUnderU4Only) {
  // U4 comes first and last, so access must close again after the other codes. One fetch per
  // request shows nothing is cached between requests.
  for (int code : {U4, U1, U2, U3, U5, U6, 0, U4}) {
    set(item::parOperationCode, code);
    const Request r = request(item::preOperationCode);
    EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), code != U4) << code;
    EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true) << code;
    EXPECT_EQ(r.fetches(), times(1, "parOperationCode")) << code;
  }
}

TEST_F(ShowAccess, UnlockEntryRangesUpToU2AndStartsAtU1) {
  const Request r = request(item::preOperationCode);
  EXPECT_EQ(*r.type().getSize(), 2);
  EXPECT_EQ(r.type().getDisplayFormat()->str(), "5.1u");
  EXPECT_EQ(r.type().getEditFormat()->str(), "5.1u");
  EXPECT_EQ(r.type().getMinValues().at(0).toString(), "int:0");
  // The maximum is compared as a variant equal to U2, and its kind is checked separately as Int,
  // so equality alone is not relied on for the kind.
  EXPECT_EQ(r.type().getMaxValues().at(0), CDDCommonVariant(U2));
  EXPECT_EQ(r.type().getMaxValues().at(0).getKind(), DDVariantKind::Int);
  // Default and initial value are both U1.
  EXPECT_EQ(r.type().getDefaultValue(), CDDCommonVariant(U1));
  EXPECT_EQ(r.type().getInitialValue(), CDDCommonVariant(U1));
  // Two methods are added, the offline name first and its "_online" form second.
  EXPECT_EQ(r.matching("CDDDefinitionList::Add"),
            (std::vector<std::string>{R"(CDDDefinitionList::Add("preOperationCodeModified", -1, -1))",
                                      R"(CDDDefinitionList::Add("preOperationCodeModified_online", -1, -1))"}));
}

// Neither item calls putHandling or fetches anything.
TEST_F(ShowAccess, LowerRangeAndWriteLockingSetNoHandling) {
  for (item::Id id : {item::parBarLowerRange, item::parWriteLocking}) {
    const Request r = request(id);
    EXPECT_TRUE(r.matching("CDDVariable::putHandling").empty()) << g_catalogue[id].name;
    EXPECT_TRUE(r.fetches().empty()) << g_catalogue[id].name;
  }
  const Request lower = request(item::parBarLowerRange);
  EXPECT_EQ(lower.type().getDefaultValue()->toString(), "double:0.0");
  EXPECT_FALSE(lower.type().getInitialValue().has_value());
  // The lower range has a default of 0.0 but no initial value and no range (range number -1).
  EXPECT_EQ(*lower.type().getMaxRangeNo(), -1);
}

// The values are 0 and 2 to 7, with no 1. Default and initial are both 4, which is Customer, and
// the level is read-only.
TEST_F(ShowAccess, LevelsHaveNoOneAndStartAtCustomer) {
  const Request r = request(item::parShowAccess);
  EXPECT_EQ(enumerators(r), (std::vector<std::pair<int, std::string>>{
                                {0, "Locked|de|Verriegelt|fr|Verrouillé"},
                                {2, "Service (View only)|de|Service (nur Ansicht)|fr|Service (Consultation)"},
                                {3, "Service|de|Service|fr|Service"},
                                {4, "Customer|de|Kunde|fr|Client"},
                                {5, "WHG|de|WHG|fr|WHG"},
                                {6, "Debug unlock|de|Debug unlock|fr|Debug unlock"},
                                {7, "Hard lock|de|Hard lock|fr|Hard lock"}}));
  EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:4");
  EXPECT_EQ(r.type().getInitialValue()->toString(), "int:4");
  EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), false);
  EXPECT_EQ(r.variable().getLabel()->str(), "Access rights|de|Zugriff|fr|Droits d'accès");
}

// The help keeps its runs of blanks and its final blank: 561 characters.
TEST_F(ShowAccess, WriteLockingTexts) {
  const Request r = request(item::parWriteLocking);
  // The label keeps two blanks before its "|de|" section.
  EXPECT_EQ(r.variable().getLabel()->str(), "write locking  |de|Schreibschutz");
  const std::string help = r.variable().getHelp()->str();
  EXPECT_EQ(help,
            "Storage location for a password used by the host software to check   if the device parameters are "
            "accessible.  |de|Speicherstelle für ein Paßwort zur Verwendung für den Host, dient   zur Überprüfung der "
            "Zugriffsrechte.  |fr|Emplacement de mémoire pour le mot de passe utilisé par le logiciel   hôte pour "
            "vérifier les droits d'accès.  |it|Luogo di memoria per una parola d'ordine per l'uso in un host, serve   "
            "per il controllo dei diritti di accesso.  |es|Posición de memoria para una contraseña destinada al host; "
            "sirve   para verificar los derechos de acceso. ");
  // Counts characters by skipping UTF-8 continuation bytes (top bits 10), so a two-byte letter
  // such as "ü" counts once. 561 is therefore characters, not bytes.
  const auto characters = std::count_if(help.begin(), help.end(), [](char c) { return (c & 0xC0) != 0x80; });
  EXPECT_EQ(characters, 561);
  // Value 0 is On and 1 is Off, and the default selects On.
  EXPECT_EQ(enumerators(r), (std::vector<std::pair<int, std::string>>{{0, "On|de|Ein|fr|On"}, {1, "Off|de|Aus|fr|Off"}}));
  EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0");
  EXPECT_FALSE(r.type().getInitialValue().has_value());
}

TEST_F(ShowAccess, SoftwareVersionChoices) {
  const Request r = request(item::parSoftwareVersion);
  // Three choices with no language sections. The default is Unknown, and the item is read-only.
  EXPECT_EQ(enumerators(r),
            (std::vector<std::pair<int, std::string>>{{0, "Unknown"}, {1, "V01.01.XX"}, {2, "V01.02.XX"}}));
  EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0");
  EXPECT_FALSE(r.type().getInitialValue().has_value());
  EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), false);
}

}  // namespace
