// The operating menus' own behaviour: the entries and fetches of the conditional menus for each value
// that matters, the label and help quirks, the qualification of the software revision, and the menu
// with no entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "menus/menu_model.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;
using Names = std::vector<std::string>;

// A value that is none of the unlock codes.
int noCode() {
  int value = 0;
  while (value == U1 || value == U2 || value == U3 || value == U4 || value == U5 || value == U6) ++value;
  return value;
}

class OperatingMenus : public ::testing::Test, protected ItemFixture {
 protected:
  // The entry names of the menu answered for the item, read-only ones marked "ro:", DDQual3 ones "q3:".
  static Names entries(const Request& answer) {
    Names names;
    for (const CDDMenuItem& entry : dynamic_cast<CDDMenu&>(*answer.object).getMenuItems()->items()) {
      std::string prefix;
      if (entry.hasQualification(DDQualReadOnly)) prefix += "ro:";
      if (entry.hasQualification(DDQual3)) prefix += "q3:";
      names.push_back(prefix + (entry.getDefinition() ? entry.getDefinition()->name().str() : "?"));
    }
    return names;
  }
};

const Names kDeviceMenu = {"std_NodeAddress",
                           "std_LoadinDevice",
                           "std_LoadinPC",
                           "OnlineDialog_Simulation",
                           "OnlineDialog_Reset",
                           "OnlineDialog_SetUnitToBus",
                           "OnlineDialog_Adjust_BasicSetup",
                           "OnlineDialog_Adjust_SafetySettings",
                           "OnlineDialog_Adjust_Temperature",
                           "OnlineDialog_Adjust_Linearisation",
                           "OnlineDialog_Adjust_ExtendedCalibration",
                           "OnlineDialog_Adjust_ProfibusParam",
                           "OnlineDialog_Adjust_Display",
                           "OnlineDialog_Adjust_Diagnostics",
                           "OnlineDialog_Adjust_SystemParam"};

Names withService(bool service) {
  Names names = kDeviceMenu;
  if (service) names.push_back("OnlineDialog_Adjust_Service");
  names.push_back("OnlineDialog_write_locking");
  return names;
}

// The device menu lists the service dialog for U4, U5, U2 and U3, tried in that order.
TEST_F(OperatingMenus, DeviceMenuListsTheServiceDialogForTheServiceCodes) {
  struct Case {
    int code;
    bool service;
    int fetches;
  };
  const std::vector<Case> cases = {{U4, true, 1}, {U5, true, 2}, {U2, true, 3},      {U3, true, 4},
                                   {U1, false, 4}, {U6, false, 4}, {noCode(), false, 4}};
  for (const Case& c : cases) {
    set(item::parOperationCode, CDDCommonVariant(c.code));
    const Request answer = request(item::Menu_S_Device);
    EXPECT_EQ(entries(answer), withService(c.service)) << c.code;
    EXPECT_EQ(answer.fetches(), times(c.fetches, "parOperationCode")) << c.code;
  }
}

// The specialist table lists exactly one of the two profile tabs: the writable one for U2, U3 and U1,
// each alternative's condition fetching anew.
TEST_F(OperatingMenus, SpecialistTableListsOneOfTheProfileTabs) {
  struct Case {
    int code;
    const char* tab;
    int fetches;
  };
  const std::vector<Case> cases = {{U2, "Tab_s_PA_Profil", 2},    {U3, "Tab_s_PA_Profil", 4},
                                   {U1, "Tab_s_PA_Profil", 6},    {U4, "Tab_s_PA_Profil_RO", 6},
                                   {U5, "Tab_s_PA_Profil_RO", 6}, {U6, "Tab_s_PA_Profil_RO", 6},
                                   {noCode(), "Tab_s_PA_Profil_RO", 6}};
  for (const Case& c : cases) {
    set(item::parOperationCode, CDDCommonVariant(c.code));
    const Request answer = request(item::Table_Main_Specialist);
    EXPECT_EQ(entries(answer), (Names{"KV_S_Matrix", c.tab})) << c.code;
    EXPECT_EQ(answer.fetches(), times(c.fetches, "parOperationCode")) << c.code;
  }
}

TEST_F(OperatingMenus, MaintenanceTableListsTheWritableTabWithoutFetching) {
  set(item::parOperationCode, CDDCommonVariant(noCode()));
  const Request answer = request(item::Table_Main_Maintenance);
  EXPECT_EQ(entries(answer), (Names{"KV_S_Matrix", "Tab_s_PA_Profil"}));
  EXPECT_TRUE(answer.fetches().empty());
}

// The set-unit-to-bus page hands over its list all the same, with nothing in it.
TEST_F(OperatingMenus, SetUnitToBusPageGetsAnEmptyList) {
  const Request answer = request(item::Page_SetUnitToBus_1_1);
  EXPECT_EQ(answer.matching("CDDMenu::setMenuItems"), (Names{"CDDMenu::setMenuItems(0)"}));
  EXPECT_TRUE(entries(answer).empty());
}

// Label and help calls: the empty text alone where a menu has no label, the empty text before every
// text, and help only on the menus that have one.
TEST_F(OperatingMenus, LabelAndHelpTexts) {
  const std::string resetLabel = "Master Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset maestro";
  const std::string resetHelp =
      "Commands the field device electronics to reset.  |de|Bewirkt ein Rücksetzen der Feldgeräte-Elektronik.  "
      "|fr|Commande la remise à zéro du système électronique de l'appareil de terrain.  |it|Genera un reset della "
      "parte elettronica degli apparecchi di campo.  |es|Efectúa un reset de la electrónica del aparato de campo.";
  struct Case {
    item::Id menu;
    Names labels;
    Names helps;
  };
  const std::vector<Case> cases = {
      {item::__menu_Observe, {""}, {}},
      {item::OnlineDialog_reset, {"", resetLabel}, {"", resetHelp}},
      {item::Page_reset, {"", resetLabel}, {"", resetHelp}},
      {item::Menu_S_View, {"", "View  |de|Ansicht  |fr|Affichage  |it|Visualizza  |es|Ver"}, {}},
      {item::page_Linearisation_2_3, {"", "Step 2/3"}, {}},
  };
  const auto texts = [](const Request& answer, const std::string& call) {
    Names out;
    for (const std::string& made : answer.matching(call + "(\"")) out.push_back(made.substr(call.size() + 2, made.size() - call.size() - 4));
    return out;
  };
  for (const Case& c : cases) {
    const Request answer = request(c.menu);
    EXPECT_EQ(texts(answer, "CDDMenu::putLabel"), c.labels) << g_catalogue[c.menu].name;
    EXPECT_EQ(texts(answer, "CDDMenu::putHelp"), c.helps) << g_catalogue[c.menu].name;
  }
}

// Every row that lists the software revision qualifies it as its own list says: DDQual3 on six
// menus, read-only on the read-only identification tabs, and nothing else carries DDQual3.
TEST_F(OperatingMenus, SoftwareRevisionQualifications) {
  const Names qual3Menus = {"page_Extended_Calibration_3_3", "page_Service_6_11", "page_Service_9_11",
                            "pardService5", "pardService8", "var_extended_calibration_offline"};
  for (const MenuRow& row : menuRows()) {
    const std::string name = g_catalogue[row.menu].name;
    const bool isQual3Menu = std::find(qual3Menus.begin(), qual3Menus.end(), name) != qual3Menus.end();
    bool first = true;
    for (const MenuEntry& entry : row.entries) {
      if (!entry.isEntry()) continue;
      if (entry.kind == MenuEntry::Kind::Qualified && entry.qualification == DDQual3) {
        EXPECT_TRUE(isQual3Menu && first && entry.item == item::phys_software_rev) << name;
      }
      if (isQual3Menu && first) {
        EXPECT_TRUE(entry.item == item::phys_software_rev && entry.kind == MenuEntry::Kind::Qualified &&
                    entry.qualification == DDQual3)
            << name;
      }
      first = false;
    }
  }
}


Names groups(const char* suffix) {
  Names names;
  for (const char* group : {"var_basic_setup", "var_safety_settings", "var_temperature", "var_linearisation",
                            "var_extended_calibration", "var_profibus_parameter", "var_display", "var_diagnostics",
                            "var_system_parameter"}) {
    names.push_back(std::string(group) + suffix);
  }
  return names;
}

// The matrix and its offline and online variants list the service group (online: the service dialog) for U4, U5, U2, U3 or a print flag above
// 0, tried in that order.
TEST_F(OperatingMenus, MatricesListTheServiceGroupWhileTheServiceConditionHolds) {
  struct Matrix {
    item::Id menu;
    const char* suffix;
    const char* service;
  };
  struct Case {
    int code;
    int print;
    bool service;
    int codeFetches;
  };
  const std::vector<Matrix> matrices = {{item::KV_S_Matrix, "", "var_service"},
                                        {item::KV_S_Matrix_offline, "_offline", "var_service_offline"},
                                        {item::KV_S_Matrix_online, "_online", "OnlineDialog_Adjust_Service"}};
  const std::vector<Case> cases = {{U4, 0, true, 1},       {U5, 0, true, 2},         {U2, 0, true, 3},
                                   {U3, 0, true, 4},       {U1, 0, false, 4},        {U6, 0, false, 4},
                                   {noCode(), 1, true, 4}, {noCode(), -1, false, 4}, {U1, 1, true, 4}};
  for (const Matrix& m : matrices) {
    for (const Case& c : cases) {
      set(item::parOperationCode, CDDCommonVariant(c.code));
      set(item::PrintActivate, CDDCommonVariant(c.print));
      const Request answer = request(m.menu);
      Names expected = groups(m.suffix);
      if (c.service) expected.push_back(m.service);
      const std::string name = std::string(g_catalogue[m.menu].name) + " " + std::to_string(c.code) + " " +
                               std::to_string(c.print);
      EXPECT_EQ(entries(answer), expected) << name;
      // The print flag is fetched only when no code holds.
      const bool codeHolds = c.code == U4 || c.code == U5 || c.code == U2 || c.code == U3;
      const Names print = codeHolds ? Names{} : Names{"PrintActivate"};
      EXPECT_EQ(answer.fetches(), times(c.codeFetches, "parOperationCode") + print) << name;
    }
  }
}

// Each heading: its label, read-only local, an enumeration of size 1 with the one enumerator 0.
TEST_F(OperatingMenus, HeadingsAnswerTheirLabelAndPointer) {
  struct Case {
    item::Id heading;
    const char* label;
    const char* pointer;
  };
  const std::vector<Case> cases = {
      {item::TitleDiagnosticsReset, "reset  |de|Rücksetzen.", "See Menu Device, Reset  |de|siehe Menu Gerät, Rücksetzen"},
      {item::TitleBasicSetup, "Basic Configuration  |de|Konfiguration Grundabgleich",
       "See Menu Device, Basic Setup  |de|siehe Menu Gerät, Grundabgleich"},
      {item::TitleSafetySettings, "Safety Settings Configuration  |de|Konfiguration Sicherheitseinstellungen",
       "See Menu Device, Safety Settings  |de|siehe Menu Gerät, Sicherheitseinstellungen"},
      {item::TitleTemperature, "Temperaturparameter Configuration  |de|Konfiguration Temperaturparameter",
       "See Menu Device, Temperature Parameter  |de|siehe Menu Gerät, Temperatur Parameter"},
      {item::TitleLinearisation, "Linearisation Configuration  |de|Konfiguration Linearisierung",
       "See Menu Device, Linearisation  |de|siehe Menu Gerät, Linearisierung"},
      {item::TitleExtendedCalibration, "Extended Calibration Configuration  |de|Konfiguration erweit. Abgleich",
       "See Menu Device, Extended Calibration  |de|siehe Menu Gerät, erweit. Abgleich"},
      {item::TitleProfibusParameter, "Profibus Parameters Configuration  |de|Konfiguration Profibus Parameter",
       "See Menu Device, Profibus Parameters  |de|siehe Menu Gerät, Profibus Parameter"},
      {item::TitleDisplay, "Display Configuration  |de|Konfiguration Anzeige",
       "See Menu Device, Display  |de|siehe Menu Gerät, Anzeige"},
      {item::TitleDiagnostics, "Diagnostics Configuration  |de|Konfiguration Diagnose",
       "See Menu Device, Diagnostics  |de|siehe Menu Gerät, Diagnose"},
      {item::TitleSystemParameter, "Systemparameter Configuration  |de|Konfiguration Systemparameter",
       "See Menu Device, System Parameter  |de|siehe Menu Gerät, System Parameter"},
      {item::TitleOperationCode, "Unlock parameter  |de|Freigabecode",
       "See Menu Device, Write Locking  |de|siehe Menu Gerät, Schreibschutz"},
  };
  for (const Case& c : cases) {
    const Request answer = request(c.heading);
    const std::string name = g_catalogue[c.heading].name;
    EXPECT_EQ(answer.matching("CDDVariable::putLabel"),
              (Names{"CDDVariable::putLabel(\"\")", "CDDVariable::putLabel(\"" + std::string(c.label) + "\")"}))
        << name;
    EXPECT_EQ(answer.matching("CDDEnumerator::putDescription"),
              (Names{"CDDEnumerator::putDescription(\"" + std::string(c.pointer) + "\")"}))
        << name;
    EXPECT_EQ(answer.matching("CDDEnumerator::putValue"), (Names{"CDDEnumerator::putValue(0)"})) << name;
    EXPECT_EQ(answer.type().getEnumeratorSet()->size(), 1U) << name;
    EXPECT_TRUE(answer.fetches().empty()) << name;
  }
}

}  // namespace
