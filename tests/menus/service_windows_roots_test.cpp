// The service dialog and groups, the online windows and value displays, the host's root menus and
// the communication-error menus: their conditional entries and fetches, their label quirks, what the
// menus share with one another, and a host that fails or has no answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "menus/menu_model.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;
using Names = std::vector<std::string>;

// A value that is none of the unlock codes.
int noUnlockCode() {
  int value = 0;
  while (value == U1 || value == U2 || value == U3 || value == U4 || value == U5 || value == U6) ++value;
  return value;
}

class ServiceWindowsRoots : public ::testing::Test, protected ItemFixture {
 protected:
  static CDDMenu& menuOf(const Request& answer) { return dynamic_cast<CDDMenu&>(*answer.object); }

  // The entry names of the answered menu, read-only ones marked "ro:", DDQual3 ones "q3:".
  static Names entries(const Request& answer) {
    Names names;
    for (const CDDMenuItem& entry : menuOf(answer).getMenuItems()->items()) {
      std::string prefix;
      if (entry.hasQualification(DDQualReadOnly)) prefix += "ro:";
      if (entry.hasQualification(DDQual3)) prefix += "q3:";
      names.push_back(prefix + (entry.getDefinition() ? entry.getDefinition()->name().str() : "?"));
    }
    return names;
  }

  // The texts put by one call ("CDDMenu::putLabel"), in order.
  static Names texts(const Request& answer, const std::string& call) {
    Names out;
    for (const std::string& made : answer.matching(call + "(\"")) {
      out.push_back(made.substr(call.size() + 2, made.size() - call.size() - 4));
    }
    return out;
  }

  static std::string nameOf(item::Id id) { return g_catalogue[id].name; }

  // Entry names without their qualification marks.
  static Names bare(Names names) {
    for (std::string& name : names) {
      if (name.rfind("ro:", 0) == 0 || name.rfind("q3:", 0) == 0) name.erase(0, 3);
    }
    return names;
  }
};

// Every menu of these dialogs, windows and roots: its access, whether the access is put before the
// label, and its number of entries with every conditional entry present.
struct MenuShape {
  item::Id menu;
  enumDDAccessType access;
  bool accessFirst;
  std::size_t entries;
};
const std::vector<MenuShape> kShapes = {
    {item::OnlineDialog_Adjust_Service, DDAccessOnline, false, 12},
    {item::page_Service_1_11, DDAccessOnline, false, 8},
    {item::page_Service_2_11, DDAccessOnline, false, 7},
    {item::page_Service_3_11, DDAccessOnline, false, 3},
    {item::page_Service_4_11, DDAccessOnline, false, 7},
    {item::page_Service_5_11, DDAccessOnline, false, 3},
    {item::page_Service_6_11, DDAccessOnline, false, 9},
    {item::page_Service_7_11, DDAccessOnline, false, 4},
    {item::page_Service_8_11, DDAccessOnline, false, 4},
    {item::page_Service_9_11, DDAccessOnline, false, 7},
    {item::page_Service_10_11, DDAccessOnline, false, 3},
    {item::page_Service_11_11, DDAccessOnline, false, 4},
    {item::page_Service_12_11, DDAccessOnline, false, 5},
    {item::pardService0, DDAccessOffline, true, 8},
    {item::pardService1, DDAccessOffline, true, 7},
    {item::pardService2, DDAccessOffline, true, 3},
    {item::pardService3, DDAccessOffline, true, 7},
    {item::pardService4, DDAccessOffline, true, 3},
    {item::pardService5, DDAccessOffline, true, 9},
    {item::pardService6, DDAccessOffline, true, 4},
    {item::pardService7, DDAccessOffline, true, 4},
    {item::pardService8, DDAccessOffline, true, 7},
    {item::pardService9, DDAccessOffline, true, 3},
    {item::pardService12, DDAccessOffline, true, 4},
    {item::pardService15, DDAccessOffline, true, 5},
    {item::OnlineWindow_display, DDAccessOnline, false, 3},
    {item::Page_display_measure, DDAccessOnline, false, 2},
    {item::BarVal_measuredValue, DDAccessOnline, false, 3},
    {item::group_1, DDAccessOnline, false, 5},
    {item::Val_parMeasuredValue, DDAccessOnline, false, 1},
    {item::Val_parMeasuredDistance, DDAccessOnline, false, 1},
    {item::Val_parMeasuredLevel, DDAccessOnline, false, 1},
    {item::Val_parEchoQuality, DDAccessOnline, false, 1},
    {item::Val_parActualError, DDAccessOnline, false, 1},
    {item::Page_display_value, DDAccessOnline, false, 1},
    {item::Val_parPADisplayValue, DDAccessOnline, false, 3},
    {item::OnlineWindow_diagnosis, DDAccessOnline, false, 3},
    {item::Page_diagnosis_general, DDAccessOnline, false, 8},
    {item::Page_diagnosis_phys_block, DDAccessOnline, false, 9},
    {item::DTM_online_root_menu, DDAccessOnline, false, 3},
    {item::DTM_offline_root_menu, DDAccessOffline, false, 3},
    {item::DTM_observe_menu, DDAccessOnline, false, 3},
    {item::DTM_Observe_MeasuredValue, DDAccessOnline, false, 5},
    {item::DTM_Observe_AIBlock, DDAccessOnline, false, 5},
    {item::DTM_Observe_DisplayValue, DDAccessOnline, false, 3},
    {item::DTM_trend_menu, DDAccessOnline, false, 5},
    {item::DTM_diagnosis_menu, DDAccessOnline, false, 2},
    {item::DTM_Simulation_menu, DDAccessOnline, false, 3},
    {item::Page_simulation_input_func1_online, DDAccessOnline, false, 4},
    {item::Page_simulation_output_func1_online, DDAccessOnline, false, 5},
    {item::Page_Simulation_online, DDAccessOnline, false, 3},
    {item::DTM_write_locking, DDAccessOnline, false, 3},
    {item::DTM_reset, DDAccessOnline, false, 1},
    {item::Menu_CommError, DDAccessOffline, true, 26},
    {item::Menu_CommError_Delay, DDAccessOffline, true, 2},
    {item::OfflineDialog_CommErrorHandling, DDAccessOffline, true, 5},
    {item::Page_CommError_General, DDAccessOffline, true, 4},
    {item::Page_CommError_Application, DDAccessOffline, true, 7},
    {item::Page_CommError_Access, DDAccessOffline, true, 11},
    {item::Page_CommError_Resource, DDAccessOffline, true, 6},
    {item::Page_CommError_Other, DDAccessOffline, true, 2},
};

// The three menus that read current values.
bool readsValues(item::Id menu) {
  return menu == item::page_Service_9_11 || menu == item::pardService8 || menu == item::Page_display_measure;
}

// Access, order of the settings and number of entries; no help; every one of them answered from a
// row, and the menus without a condition the same under every context without asking the host.
TEST_F(ServiceWindowsRoots, EveryMenuHasItsAccessOrderAndEntries) {
  EXPECT_EQ(kShapes.size(), 61U);
  set(item::parOperationCode, CDDCommonVariant(U4));
  set(item::parLevelUllageMode, CDDCommonVariant(0));
  set(item::parLinearisation, CDDCommonVariant(0));
  for (const MenuShape& shape : kShapes) {
    const std::string name = nameOf(shape.menu);
    const Request answer = request(shape.menu);
    CDDMenu& menu = menuOf(answer);
    EXPECT_EQ(menu.getAccess(), shape.access) << name;
    EXPECT_EQ(answer.matching("CDDMenu::putAccess").size(), 1U) << name;
    EXPECT_EQ(entries(answer).size(), shape.entries) << name;
    EXPECT_TRUE(answer.matching("CDDMenu::putHelp").empty()) << name;
    EXPECT_TRUE(menu.getAttributesAvailable()) << name;
    const auto at = [&answer](const std::string& prefix) {
      return std::find_if(answer.calls.begin(), answer.calls.end(),
                          [&prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; }) -
             answer.calls.begin();
    };
    EXPECT_EQ(at("CDDMenu::putAccess") < at("CDDMenu::putLabel"), shape.accessFirst) << name;
    EXPECT_LT(at("CDDMenu::putAccess"), at("CDDMenu::setMenuItems")) << name;
    if (!readsValues(shape.menu)) {
      EXPECT_TRUE(answer.matching("Host").empty()) << name;
      EXPECT_EQ(request(shape.menu, 7).calls, answer.calls) << name;
    }
  }
}

// Labels: the empty text first; the empty text twice for group_1; the empty text then one blank for
// the two communication-error lists; the empty text alone for the trend and diagnosis roots; every
// other text as it stands, blanks included.
TEST_F(ServiceWindowsRoots, LabelQuirks) {
  struct Case {
    item::Id menu;
    Names labels;
  };
  const std::vector<Case> cases = {
      {item::group_1, {"", ""}},
      {item::Menu_CommError, {"", " "}},
      {item::Menu_CommError_Delay, {"", " "}},
      {item::DTM_trend_menu, {""}},
      {item::DTM_diagnosis_menu, {""}},
      {item::Page_display_measure,
       {"", "Measured Value  |de|Messwert  |fr|Valeur de mesure   |it|Valore di misura  |es|Valor medido"}},
      {item::Val_parMeasuredLevel,
       {"", "measured level|de|gemess. Fuellst.|fr|niveau mesure|es|gemess. Fuellst.|it|Livello mis.|nl|gemeten niveau"}},
      {item::Page_display_value, {"", "display value"}},
      {item::Val_parPADisplayValue, {"", "display value"}},
      {item::page_Service_12_11, {"", "debug"}},
      {item::pardService15, {"", "debug"}},
      {item::OnlineDialog_Adjust_Service, {"", "Service"}},
      {item::DTM_observe_menu, {"", "Observe|de|Beobachten"}},
      {item::Page_CommError_Access, {"", "Access  |de|Zugriff  |fr|Accès  |it|Accesso  |es|Acceso"}},
  };
  for (const Case& c : cases) {
    const Request answer = request(c.menu);
    EXPECT_EQ(texts(answer, "CDDMenu::putLabel"), c.labels) << nameOf(c.menu);
  }
}

// The sensor-table topic lists the maximum measuring distance third while the unlock parameter holds
// U4, U6, U5, U2 or U3 (tried in that order) or the print flag is above 0: one to six fetches.
TEST_F(ServiceWindowsRoots, SensorTableTopicFollowsTheExtendedServiceCondition) {
  struct Case {
    int code;
    int print;
    bool shown;
    int codeFetches;
    bool printFetched;
  };
  const std::vector<Case> cases = {
      {U4, 0, true, 1, false},  {U6, 0, true, 2, false},  {U5, 0, true, 3, false},
      {U2, 0, true, 4, false},  {U3, 0, true, 5, false},  {U1, 0, false, 5, true},
      {U1, 1, true, 5, true},   {noUnlockCode(), 7, true, 5, true}, {noUnlockCode(), 0, false, 5, true},
      {noUnlockCode(), -1, false, 5, true}, {U6, 1, true, 2, false},
  };
  struct Topic {
    item::Id menu;
    const char* mark;  // the qualification of every entry but the first two
  };
  for (const Topic& topic : {Topic{item::page_Service_9_11, ""}, Topic{item::pardService8, "ro:"}}) {
    for (const Case& c : cases) {
      set(item::parOperationCode, CDDCommonVariant(c.code));
      set(item::PrintActivate, CDDCommonVariant(c.print));
      const std::string mark = topic.mark;
      Names expected = {"q3:phys_software_rev", "parSensorType"};
      if (c.shown) expected.push_back(mark + "parAbsMaxMessDist");
      for (const char* rest : {"parSensorDetection", "parSensorTableIndex", "parSensorTableValue",
                               "parEditRangeMaxSampleDist"}) {
        expected.push_back(mark + rest);
      }
      const Request answer = request(topic.menu);
      const std::string name = nameOf(topic.menu) + " " + std::to_string(c.code) + "/" + std::to_string(c.print);
      EXPECT_EQ(entries(answer), expected) << name;
      EXPECT_EQ(answer.fetches(),
                times(c.codeFetches, "parOperationCode") + times(c.printFetched ? 1 : 0, "PrintActivate"))
          << name;
      // The condition is evaluated after the first two entries are appended.
      const auto firstFetch = std::find_if(answer.calls.begin(), answer.calls.end(), [](const std::string& call) {
        return call.rfind("HostRegistry::getCurrentValue", 0) == 0;
      });
      EXPECT_EQ(std::count_if(answer.calls.begin(), firstFetch,
                              [](const std::string& call) { return call.rfind("CDDMenuItemList::Add", 0) == 0; }),
                2)
          << name;
    }
  }
}

// The bar display stands first while the mode is in customer units (0 or 2) and the linearisation
// is linear (0) or a horizontal cylinder (20); the linearisation is not fetched when the mode fails.
TEST_F(ServiceWindowsRoots, BarDisplayFollowsModeAndLinearisation) {
  const std::string mode = "parLevelUllageMode";
  const std::string lin = "parLinearisation";
  struct Case {
    int mode;
    int linearisation;
    bool bar;
    Names fetches;
  };
  const std::vector<Case> cases = {
      {0, 0, true, {mode, lin}},           {0, 20, true, {mode, lin, lin}},
      {2, 0, true, {mode, mode, lin}},     {2, 20, true, {mode, mode, lin, lin}},
      {1, 0, false, {mode, mode}},         {3, 20, false, {mode, mode}},
      {0, 1, false, {mode, lin, lin}},     {2, 240, false, {mode, mode, lin, lin}},
      {0, 241, false, {mode, lin, lin}},   {2, 242, false, {mode, mode, lin, lin}},
  };
  for (const Case& c : cases) {
    set(item::parLevelUllageMode, CDDCommonVariant(c.mode));
    set(item::parLinearisation, CDDCommonVariant(c.linearisation));
    const Request answer = request(item::Page_display_measure);
    const std::string name = std::to_string(c.mode) + "/" + std::to_string(c.linearisation);
    EXPECT_EQ(entries(answer), (c.bar ? Names{"BarVal_measuredValue", "group_1"} : Names{"group_1"})) << name;
    EXPECT_EQ(answer.fetches(), c.fetches) << name;
  }
}

// The bar display follows the values of the request's own context.
TEST_F(ServiceWindowsRoots, BarDisplayFollowsTheContextAsked) {
  set(item::parLevelUllageMode, CDDCommonVariant(1), 0);
  set(item::parLevelUllageMode, CDDCommonVariant(2), 3);
  set(item::parLinearisation, CDDCommonVariant(20), 0);
  set(item::parLinearisation, CDDCommonVariant(20), 3);
  EXPECT_EQ(entries(request(item::Page_display_measure, 0)), (Names{"group_1"}));
  EXPECT_EQ(entries(request(item::Page_display_measure, 3)), (Names{"BarVal_measuredValue", "group_1"}));
}

// A host without a value for a tested variable: the value counts as equal to nothing and greater than
// nothing, so the conditional entry is left out, and every fetch is still made.
TEST_F(ServiceWindowsRoots, MissingValuesLeaveTheConditionalEntriesOut) {
  struct Case {
    item::Id menu;
    std::set<std::string> missing;
    std::size_t entries;
    std::size_t fetches;
  };
  set(item::parOperationCode, CDDCommonVariant(noUnlockCode()));
  set(item::PrintActivate, CDDCommonVariant(1));
  set(item::parLevelUllageMode, CDDCommonVariant(0));
  set(item::parLinearisation, CDDCommonVariant(0));
  const std::vector<Case> cases = {
      {item::page_Service_9_11, {"parOperationCode", "PrintActivate"}, 6, 6},
      {item::pardService8, {"PrintActivate"}, 6, 6},
      {item::page_Service_9_11, {"parOperationCode"}, 7, 6},
      {item::Page_display_measure, {"parLevelUllageMode"}, 1, 2},
      {item::Page_display_measure, {"parLinearisation"}, 1, 3},
  };
  for (const Case& c : cases) {
    host.missing = c.missing;
    const long before = ddrt::liveObjects();
    {
      const Request answer = request(c.menu);
      EXPECT_EQ(entries(answer).size(), c.entries) << nameOf(c.menu);
      EXPECT_EQ(answer.fetches().size(), c.fetches) << nameOf(c.menu);
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << nameOf(c.menu);
  }
  host.missing.clear();
}

// Page and group of one service topic share the label and the items in order; the pages qualify
// only the software revision (DDQual3), the groups qualify every entry read-only but for the
// software revision (DDQual3), the sensor type and the two algorithm states.
TEST_F(ServiceWindowsRoots, ServicePagesAndGroupsShareTheirTopics) {
  set(item::parOperationCode, CDDCommonVariant(U3));
  const std::vector<std::pair<item::Id, item::Id>> topics = {
      {item::page_Service_1_11, item::pardService0},   {item::page_Service_2_11, item::pardService1},
      {item::page_Service_3_11, item::pardService2},   {item::page_Service_4_11, item::pardService3},
      {item::page_Service_5_11, item::pardService4},   {item::page_Service_6_11, item::pardService5},
      {item::page_Service_7_11, item::pardService6},   {item::page_Service_8_11, item::pardService7},
      {item::page_Service_9_11, item::pardService8},   {item::page_Service_10_11, item::pardService9},
      {item::page_Service_11_11, item::pardService12}, {item::page_Service_12_11, item::pardService15},
  };
  const std::set<std::string> unqualifiedInGroups = {"parSensorType", "parErrorStateOfAlgorithm",
                                                     "parStateOfAlgorithm"};
  Names pages;
  for (const auto& [page, group] : topics) {
    pages.push_back(nameOf(page));
    const Request onPage = request(page);
    const Request inGroup = request(group);
    const std::string name = nameOf(page) + " / " + nameOf(group);
    EXPECT_EQ(texts(onPage, "CDDMenu::putLabel"), texts(inGroup, "CDDMenu::putLabel")) << name;
    EXPECT_EQ(bare(entries(onPage)), bare(entries(inGroup))) << name;
    for (const std::string& entry : entries(onPage)) {
      EXPECT_TRUE(entry.rfind("ro:", 0) != 0 && (entry.rfind("q3:", 0) != 0 || entry == "q3:phys_software_rev"))
          << name << " " << entry;
    }
    for (const std::string& entry : entries(inGroup)) {
      const std::string item = bare({entry})[0];
      if (item == "phys_software_rev") {
        EXPECT_EQ(entry, "q3:phys_software_rev") << name;
      } else if (unqualifiedInGroups.count(item) != 0) {
        EXPECT_EQ(entry, item) << name;
      } else {
        EXPECT_EQ(entry, "ro:" + item) << name;
      }
    }
  }
  // The dialog lists the twelve pages in order, whatever the values.
  for (int code : {U3, noUnlockCode()}) {
    set(item::parOperationCode, CDDCommonVariant(code));
    const Request dialog = request(item::OnlineDialog_Adjust_Service);
    EXPECT_EQ(entries(dialog), pages) << code;
    EXPECT_TRUE(dialog.fetches().empty()) << code;
  }
  // The debug group: the index and value entries read-only, the two algorithm states unqualified.
  EXPECT_EQ(entries(request(item::pardService15)),
            (Names{"ro:parDaaIndex1", "ro:parDaaIndex2", "ro:parDaaRdWrValue", "parErrorStateOfAlgorithm",
                   "parStateOfAlgorithm"}));
}

// The communication-error menus: the list holds the 26 ranges in identifier order; the four class
// pages together hold each range once, grouped by the high four bits of the error code (0xA
// application, 0xB access, 0xC resource, the rest other); the two delays in their list and on the
// general page.
TEST_F(ServiceWindowsRoots, CommunicationErrorMenusGroupTheRanges) {
  Names ranges;
  for (int id = item::CommError_0000_009F; id <= item::CommError_00D0_00FF; ++id) {
    ranges.push_back(nameOf(static_cast<item::Id>(id)));
  }
  ASSERT_EQ(ranges.size(), 26U);
  EXPECT_EQ(entries(request(item::Menu_CommError)), ranges);
  const auto classOf = [](const std::string& range) {
    const char high = range.at(std::string("CommError_00").size());  // the high digit of the first code
    return high == 'A' ? "Application" : high == 'B' ? "Access" : high == 'C' ? "Resource" : "Other";
  };
  const std::vector<std::pair<item::Id, std::string>> pages = {{item::Page_CommError_Application, "Application"},
                                                               {item::Page_CommError_Access, "Access"},
                                                               {item::Page_CommError_Resource, "Resource"},
                                                               {item::Page_CommError_Other, "Other"}};
  Names seen;
  for (const auto& [page, group] : pages) {
    Names expected;
    for (const std::string& range : ranges) {
      if (classOf(range) == group) expected.push_back(range);
    }
    const Names got = entries(request(page));
    EXPECT_EQ(got, expected) << group;
    seen.insert(seen.end(), got.begin(), got.end());
  }
  std::sort(seen.begin(), seen.end());
  Names sortedRanges = ranges;
  std::sort(sortedRanges.begin(), sortedRanges.end());
  EXPECT_EQ(seen, sortedRanges);
  EXPECT_EQ(entries(request(item::Page_CommError_Other)), (Names{"CommError_0000_009F", "CommError_00D0_00FF"}));
  EXPECT_EQ(entries(request(item::Menu_CommError_Delay)), (Names{"CommError_Delay_Read", "CommError_Delay_Write"}));
  EXPECT_EQ(entries(request(item::Page_CommError_General)),
            (Names{"CommErrorSetting", "CommError_Delay_Read", "CommError_Delay_Write", "CommError_ShowIgnoredErrors"}));
  EXPECT_EQ(entries(request(item::OfflineDialog_CommErrorHandling)),
            (Names{"Page_CommError_General", "Page_CommError_Application", "Page_CommError_Access",
                   "Page_CommError_Resource", "Page_CommError_Other"}));
}

// The root menus that repeat dialogs list what those dialogs list, with their own qualifications.
TEST_F(ServiceWindowsRoots, RootMenusRepeatTheirDialogs) {
  set(item::parOperationCode, CDDCommonVariant(U2));
  EXPECT_EQ(texts(request(item::DTM_Simulation_menu), "CDDMenu::putLabel"),
            texts(request(item::OnlineDialog_Simulation), "CDDMenu::putLabel"));
  EXPECT_EQ(texts(request(item::Page_Simulation_online), "CDDMenu::putLabel"),
            texts(request(item::Page_Simulation), "CDDMenu::putLabel"));
  EXPECT_EQ(entries(request(item::Page_Simulation_online)), entries(request(item::Page_Simulation)));
  EXPECT_EQ(entries(request(item::DTM_reset)), entries(request(item::Page_Reset_1_1)));
  Names writeLocking = entries(request(item::page_phys_write_locking_user));
  ASSERT_GE(writeLocking.size(), 3U);
  writeLocking.resize(3);
  EXPECT_EQ(entries(request(item::DTM_write_locking)), writeLocking);
  EXPECT_EQ(entries(request(item::DTM_write_locking)), (Names{"parShowAccess", "parOperationCode", "ro:parWriteLocking"}));
  EXPECT_EQ(entries(request(item::DTM_Observe_AIBlock)),
            (Names{"ro:func1_AI_out_value", "ro:func1_AI_actual_mode", "ro:func1_AI_out_status_quality",
                   "ro:func1_AI_out_status_limit", "ro:func1_AI_simulation_enabled"}));
  EXPECT_EQ(entries(request(item::DTM_trend_menu)), (Names{"parMeasuredValue", "parMeasuredLevel",
                                                           "parMeasuredDistance", "parEchoQuality",
                                                           "func1_AI_out_value"}));
  EXPECT_EQ(entries(request(item::DTM_diagnosis_menu)), (Names{"OnlineWindow_diagnosis", "OnlineWindow_S_alarm_func1"}));
  EXPECT_EQ(entries(request(item::DTM_online_root_menu)),
            (Names{"KV_S_Matrix_online", "Tab_s_PA_Profil_online", "Tab_s_PA_Profil_RO_online"}));
  EXPECT_EQ(entries(request(item::DTM_offline_root_menu)),
            (Names{"KV_S_Matrix_offline", "Tab_s_PA_Profil_offline", "Tab_s_PA_Profil_RO_offline"}));
}

// A host that throws at any one of its calls: the exception stays in the module, the menu comes back
// as for an item the module does not serve, and nothing the request obtained is left behind, for
// every menu and every call it makes.
TEST_F(ServiceWindowsRoots, AHostThatThrowsAtAnyCallLeavesNothingBehind) {
  struct Values {
    int code, print, mode, linearisation;
  };
  // The most fetches, then fewer.
  const std::vector<Values> settings = {{U1, 1, 2, 20}, {U6, 0, 0, 0}, {noUnlockCode(), 0, 3, 1}};
  int withCalls = 0;
  for (const Values& v : settings) {
    set(item::parOperationCode, CDDCommonVariant(v.code));
    set(item::PrintActivate, CDDCommonVariant(v.print));
    set(item::parLevelUllageMode, CDDCommonVariant(v.mode));
    set(item::parLinearisation, CDDCommonVariant(v.linearisation));
    for (const MenuShape& shape : kShapes) {
      int calls = 0;
      host.beforeCall = [&calls](const std::string&) { ++calls; };
      request(shape.menu);
      host.beforeCall = nullptr;
      if (calls > 0) ++withCalls;
      for (int k = 1; k <= calls; ++k) {
        const long before = ddrt::liveObjects();
        {
          CDDMenu menu(*calc.definitions[shape.menu]);
          int seen = 0;
          host.beforeCall = [&seen, k](const std::string&) {
            if (++seen == k) throw std::runtime_error("host failed");
          };
          EXPECT_EQ(calc.CalculateAttributes05(0, &menu), &menu) << nameOf(shape.menu) << " " << k;
          EXPECT_EQ(seen, k) << nameOf(shape.menu) << " " << k;
          host.beforeCall = nullptr;
        }
        EXPECT_EQ(ddrt::liveObjects(), before) << nameOf(shape.menu) << " " << k;
      }
    }
  }
  EXPECT_EQ(withCalls, 3 * 3);  // the two sensor-table menus and the measured-value page, each time
}

}  // namespace
