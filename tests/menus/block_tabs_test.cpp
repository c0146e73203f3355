// The block tabs' and transfer lists' own behaviour: the entries and fetches of the upload and
// download lists for each value that matters, their action lists and shared end, the output-unit text
// entry of the output tabs, the collection-member entries of the alarm overview and the output group,
// the step order of each family, the twin rules with their exceptions as whole-table checks, and a
// host that throws at any call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "menus/menu_model.h"
#include "tests/items/item_fixture.h"
#include "tests/menus/menu_host.h"

namespace {

using namespace itemtest;
using namespace unlock;
using Names = std::vector<std::string>;

std::string nameOf(std::int32_t id) { return g_catalogue[id].name; }

// A value that is none of the unlock codes.
int noCode() {
  int value = 0;
  while (value == U1 || value == U2 || value == U3 || value == U4 || value == U5 || value == U6) ++value;
  return value;
}

// The menus of the block tabs and transfer lists, by family.
std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}
std::vector<std::int32_t> offlineTabs() {
  std::vector<std::int32_t> ids = {item::Tab_m_ident, item::Tab_m_ident_opunit, item::Tab_m_ident_device};
  for (std::int32_t id : range(item::Tab_s_func1, item::Tab_s_func1_interface)) ids.push_back(id);
  for (std::int32_t id : range(item::Tab_s_PA_Profil, item::Tab_s_certificates_RO)) ids.push_back(id);
  return ids;
}
std::vector<std::int32_t> allTabMenus() {
  std::vector<std::int32_t> ids = offlineTabs();
  for (std::int32_t id : range(item::Val_func1_out_display, item::Group_simulate_output_func1)) ids.push_back(id);
  ids.push_back(item::WriteToDevice);
  ids.push_back(item::ReadFromDevice);
  for (std::int32_t id : range(item::Tab_s_PA_Profil_offline, item::Tab_s_certificates_RO_offline)) ids.push_back(id);
  for (std::int32_t id : range(item::Tab_s_PA_Profil_online, item::Tab_s_certificates_RO_online)) ids.push_back(id);
  return ids;
}

const MenuRow& rowOf(std::int32_t id) {
  for (const MenuRow& row : menuRows()) {
    if (row.menu == id) return row;
  }
  throw std::logic_error(std::string(g_catalogue[id].name) + " has no row");
}

// The entries of a row, without guards and actions.
std::vector<MenuEntry> entriesOf(const MenuRow& row) {
  std::vector<MenuEntry> entries;
  for (const MenuEntry& entry : row.entries) {
    if (entry.isEntry()) entries.push_back(entry);
  }
  return entries;
}

bool isMenu(std::int32_t id) { return g_catalogue[id].kind == DDKindMenu; }

// The collections of the analog-input block, as that block gives them.
const std::vector<menutest::MenuHost::Member> kBlankMembers = {
    {"actual_mode", item::func1_AI_actual_mode, "Actual Mode  |de|Aktueller Modus  |fr|Mode actuel  |it|Modo attuale  |es|Modo actual", ""},
    {"simulation_enabled", item::func1_AI_simulation_enabled,
     "Simulation  |de|Simulation  |fr|Simulation  |it|Simulazione  |es|Simulación", ""},
    {"out", item::func1_AI_out_value,
     "Output Value  |de|Ausgangswert  |fr|Valeur de sortie  |it|Valore di uscita  |es|Valor de salida", ""},
    {"lo_lo_alm_state", item::func1_AI_lo_lo_alm_state,
     "Status Lower Limit Alarm  |de|Status Unterer Alarmgrenzwert  |fr|Etat Limite d'alarme inférieure  |it|Stato "
     "Valore limite inferiore allarme  |es|Status Valor límite inferior de la alarma",
     ""},
    {"lo_alm_state", item::func1_AI_lo_alm_state,
     "Status Lower Limit Warning  |de|Status Unterer Warngrenzwert  |fr|Etat Limite d'avertissement inférieure  "
     "|it|Stato Valore limite inferiore avviso  |es|Status Valor límite inferior de advertencia",
     ""},
    {"hi_alm_state", item::func1_AI_hi_alm_state,
     "Status Upper Limit Warning  |de|Status Oberer Warngrenzwert  |fr|Etat Limite d'avertissement supérieure  "
     "|it|Stato Valore limite superiore avviso  |es|Status Valor límite superior de advertencia",
     ""},
    {"hi_hi_alm_state", item::func1_AI_hi_hi_alm_state,
     "Status Upper Limit Alarm  |de|Status Oberer Alarmgrenzwert  |fr|Etat Limite d'alarme supérieure  |it|Stato "
     "Valore limite superiore allarme  |es|Status Valor límite superior de la alarma",
     ""},
    {"lo_lo_alm_value", item::func1_AI_lo_lo_alm_value,
     "Output Value Lower Alarm  |de|Ausgangswert Alarm Unten  |fr|Valeur de sortie d'alarme inférieure  |it|Valore "
     "di uscita inferiore allarme  |es|Valor de salida inferior de la alarma",
     ""},
    {"lo_alm_value", item::func1_AI_lo_alm_value,
     "Output Value Lower Warning  |de|Ausgangswert Warnung Unten  |fr|Valeur de sortie d'avertissement inférieure  "
     "|it|Valore di uscita inferiore avviso  |es|Valor de salida inferior de advertencia",
     ""},
    {"hi_alm_value", item::func1_AI_hi_alm_value,
     "Output Value Upper Warning  |de|Ausgangswert Warnung Oben  |fr|Valeur de sortie d'avertissement supérieure  "
     "|it|Valore di uscita superiore  avviso  |es|Valor de salida superior de advertencia",
     ""},
    {"hi_hi_alm_value", item::func1_AI_hi_hi_alm_value,
     "Output Value Upper Alarm  |de|Ausgangswert Alarm Oben  |fr|Valeur de sortie d'alarme supérieure  |it|Valore "
     "di uscita superiore allarme  |es|Valor de salida superior de la alarma",
     ""},
};
const char kAlarmSum[] = "Alarm Summary  |de|Summenalarm  |fr|Alarme groupée  |it|Allarme cumulativo  |es|Alarma agrupada";

class BlockTabs : public ::testing::Test {
 protected:
  BlockTabs() {
    calc.Initialize(&host);
    calc.RegisterDictionary();
    host.definitions = calc.definitions;
    host.addCollection(*calc.definitions[item::func1_blank], kBlankMembers);
    host.addCollection(*calc.definitions[item::func1_short],
                       {{"alarm_sum", item::func1_AI_current_state_alarm_sum, kAlarmSum, ""}});
  }

  struct Answer {
    std::unique_ptr<CDDMenu> menu;
    CDDObject* returned = nullptr;
    Names calls;

    // The entry names, read-only ones marked "ro:", any other qualification "other:".
    Names entries() const {
      Names names;
      for (const CDDMenuItem& entry : menu->getMenuItems()->items()) {
        const bool readOnly = entry.getQualifications() == std::map<int, bool>{{DDQualReadOnly, true}};
        const std::string prefix = readOnly ? "ro:" : entry.getQualifications().empty() ? "" : "other:";
        names.push_back(prefix + (entry.getDefinition() ? entry.getDefinition()->name().str() : "?"));
      }
      return names;
    }
    Names fetches() const {
      Request request;
      request.calls = calls;
      return request.fetches();
    }
    Names matching(const std::string& prefix) const {
      Request request;
      request.calls = calls;
      return request.matching(prefix);
    }
    // For each fetch, the number of entries added before it.
    std::vector<int> entriesBeforeFetches() const {
      std::vector<int> out;
      int added = 0;
      for (const std::string& call : calls) {
        if (call.rfind("CDDMenuItemList::Add", 0) == 0) ++added;
        if (call.rfind("HostRegistry::getCurrentValue", 0) == 0) out.push_back(added);
      }
      return out;
    }
  };

  // One attribute request for the menu, through the module's dispatch.
  Answer request(std::int32_t id, int context = 0) {
    Answer result;
    result.menu = std::make_unique<CDDMenu>(*calc.definitions[id]);
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      result.returned = calc.CalculateAttributes05(context, result.menu.get());
    }
    result.calls = recorder.calls;
    return result;
  }

  void set(item::Id variable, int value) { host.setValue(0, g_catalogue[variable].name, CDDCommonVariant(value)); }

  menutest::MenuHost host;
  CAttrCalc calc;
};

Names actionNames(const CDDDefinitionList* list) {
  if (list == nullptr) return {"(none)"};
  Names names;
  for (const CDDDefinition& definition : list->items()) names.push_back(definition.name().str());
  return names;
}

Names without(Names names, const std::string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  return names;
}

// The position (from 1) of every occurrence of the name.
std::vector<std::size_t> positionsOf(const Names& names, const std::string& name) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) out.push_back(i + 1);
  }
  return out;
}

// The name right after the first occurrence of `name`.
std::string after(const Names& names, const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() || found + 1 == names.end() ? "(none)" : *(found + 1);
}

// ---------------------------------------------------------------------------------------------
// The upload list

// The maximum measuring distance for U4, U6, U5, U2 and U3, the 59 service parameters for U4, U5, U2
// and U3, each condition tried code by code until one holds, each test fetching anew.
TEST_F(BlockTabs, UploadListFollowsTheUnlockCode) {
  struct Case {
    const char* name;
    int code;
    bool missing;  // the host has no value
    std::size_t entries;
    int firstFetches;   // of the maximum-distance condition
    int secondFetches;  // of the service block's condition
  };
  const std::vector<Case> cases = {
      {"U4", U4, false, 219, 1, 1},       {"U5", U5, false, 219, 3, 2},       {"U2", U2, false, 219, 4, 3},
      {"U3", U3, false, 219, 5, 4},       {"U6", U6, false, 160, 2, 4},       {"U1", U1, false, 159, 5, 4},
      {"no code", noCode(), false, 159, 5, 4}, {"no value", 0, true, 159, 5, 4},
  };
  for (const Case& c : cases) {
    set(item::parOperationCode, c.code);
    if (c.missing) host.missing.insert("parOperationCode");
    const long before = ddrt::liveObjects();
    {
      const Answer got = request(item::ReadFromDevice);
      const Names names = got.entries();
      EXPECT_EQ(names.size(), c.entries) << c.name;
      EXPECT_EQ(got.fetches(), times(c.firstFetches + c.secondFetches, "parOperationCode")) << c.name;
      // The first condition after entry 6, the second after entry 66 (65 while entry 7 is left out).
      std::vector<int> expected(c.firstFetches, 6);
      expected.insert(expected.end(), c.secondFetches, c.entries == 159 ? 65 : 66);
      EXPECT_EQ(got.entriesBeforeFetches(), expected) << c.name;
      const bool maxDistance = c.entries != 159;
      const bool service = c.entries == 219;
      EXPECT_EQ(after(names, "parTemperatureUnit"), maxDistance ? "parAbsMaxMessDist" : "parEditRangeMaxSampleDist")
          << c.name;
      EXPECT_EQ(after(names, "parSimulationValueVolume"), service ? "parCurrentAmplitude" : "phys_device_man_id")
          << c.name;
      EXPECT_EQ(after(names, "parDaaRdWrValue"), service ? "phys_device_man_id" : "(none)") << c.name;
      // The four variables listed twice stay twice; nothing is read-only.
      for (const char* twice : {"parLevelUllageMode", "parLinearisation", "parCustomerUnit", "parActualError"}) {
        EXPECT_EQ(positionsOf(names, twice).size(), 2U) << c.name << " " << twice;
      }
      EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.rfind("ro:", 0) == 0; }))
          << c.name;
      EXPECT_EQ(actionNames(got.menu->getPreReadActions()), (Names{"ReadFromDevicePreReadActions"})) << c.name;
      EXPECT_EQ(actionNames(got.menu->getPostReadActions()), (Names{"ReadFromDevicePostReadActions"})) << c.name;
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << c.name;
    host.missing.clear();
  }
}

// The full list, at the places it gives its entries.
TEST_F(BlockTabs, UploadListPlaces) {
  set(item::parOperationCode, U4);
  const Answer got = request(item::ReadFromDevice);
  const Names names = got.entries();
  ASSERT_EQ(names.size(), 219U);
  const std::map<std::size_t, std::string> places = {
      {1, "parOperationCode"},        {7, "parAbsMaxMessDist"},       {8, "parEditRangeMaxSampleDist"},
      {66, "parSimulationValueVolume"}, {67, "parCurrentAmplitude"},  {99, "parMaxEchoSN"},
      {100, "parFefEdge"},            {125, "parDaaRdWrValue"},       {126, "phys_device_man_id"},
      {140, "phys_software_rev"},     {150, "phys_tag_desc"},         {155, "parLocalCustomerUnit_StdLin"},
      {156, "LEInputLevelManual_1_0"}, {219, "LE_InputVolume_1_31"},
  };
  for (const auto& [place, name] : places) EXPECT_EQ(names[place - 1], name) << place;
  EXPECT_EQ(positionsOf(names, "parLevelUllageMode"), (std::vector<std::size_t>{2, 151}));
  EXPECT_EQ(positionsOf(names, "parLinearisation"), (std::vector<std::size_t>{3, 152}));
  EXPECT_EQ(positionsOf(names, "parCustomerUnit"), (std::vector<std::size_t>{5, 153}));
  EXPECT_EQ(positionsOf(names, "parActualError"), (std::vector<std::size_t>{50, 154}));
  EXPECT_EQ(positionsOf(names, "parDistanceUnit"), (std::vector<std::size_t>{4}));
  EXPECT_EQ(got.matching("CDDMenu::putLabel"),
            (Names{"CDDMenu::putLabel(\"\")",
                   "CDDMenu::putLabel(\"&Upload Menu  |de|&Uploadmenü  |fr|Menu &Upload  |it|Menu Cari&ca  "
                   "|es|&Menú Cargar\")"}));
  EXPECT_TRUE(got.matching("CDDMenu::putHelp").empty());
  EXPECT_EQ(got.menu->getAccess().value_or(DDAccessOffline), DDAccessOnline);
  EXPECT_EQ(got.menu->getPreWriteActions(), nullptr);
  EXPECT_EQ(got.menu->getPostWriteActions(), nullptr);
  EXPECT_EQ(got.returned, got.menu.get());
}

// ---------------------------------------------------------------------------------------------
// The download list

TEST_F(BlockTabs, DownloadListFollowsTheDisplayFormatAndTheLostEchoReaction) {
  struct Case {
    int format;
    int reaction;
    std::size_t entries;
    bool decimals;  // entries 14 and 31
    bool ramp;      // entry 23
  };
  const std::vector<Case> cases = {
      {0, 2, 118, true, true}, {1, 0, 115, false, false}, {1, 2, 116, false, true}, {0, 0, 117, true, false},
      {-1, 3, 115, false, false}, {2, 1, 115, false, false},
  };
  for (const Case& c : cases) {
    set(item::parFormatDisplay_ft, c.format);
    set(item::parReactionLostEcho, c.reaction);
    const std::string name = std::to_string(c.format) + "/" + std::to_string(c.reaction);
    const long before = ddrt::liveObjects();
    {
      const Answer got = request(item::WriteToDevice);
      const Names names = got.entries();
      EXPECT_EQ(names.size(), c.entries) << name;
      EXPECT_EQ(got.fetches(), (Names{"parFormatDisplay_ft", "parReactionLostEcho", "parFormatDisplay_ft"})) << name;
      EXPECT_EQ(positionsOf(names, "parDistanceUnit"), (std::vector<std::size_t>{3, 7})) << name;
      EXPECT_EQ(after(names, "parPASelectMainValue"), c.decimals ? "parNoOfDecimals" : "parTankShape") << name;
      EXPECT_EQ(after(names, "parReactionLostEcho"), c.ramp ? "parRampInPercentPerMin" : "parDelayTimeOnLostEcho")
          << name;
      EXPECT_EQ(after(names, "parBackToHome"), c.decimals ? "parSeparationCharacter" : "parClearLastError") << name;
      // Each condition is tested at its place: after entries 13, 22 and 30 (fewer where one before failed).
      const int first = 13;
      const int second = first + (c.decimals ? 1 : 0) + 8;
      const int third = second + (c.ramp ? 1 : 0) + 7;
      EXPECT_EQ(got.entriesBeforeFetches(), (std::vector<int>{first, second, third})) << name;
      EXPECT_EQ(actionNames(got.menu->getPreWriteActions()), (Names{"WriteToDevicePreWriteActions"})) << name;
      EXPECT_EQ(actionNames(got.menu->getPostWriteActions()), (Names{"WriteToDevicePostWriteActions"})) << name;
      EXPECT_EQ(got.menu->getPreReadActions(), nullptr) << name;
      EXPECT_EQ(got.menu->getPostReadActions(), nullptr) << name;
      EXPECT_EQ(names.back(), "LE_InputVolume_1_31") << name;
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << name;
  }
}

TEST_F(BlockTabs, DownloadListTextsAndEnd) {
  set(item::parFormatDisplay_ft, 0);
  set(item::parReactionLostEcho, 2);
  const Answer got = request(item::WriteToDevice);
  EXPECT_EQ(got.matching("CDDMenu::putLabel"), (Names{"CDDMenu::putLabel(\"\")", "CDDMenu::putLabel(\"Upload variables\")"}));
  EXPECT_TRUE(got.matching("CDDMenu::putHelp").empty());
  EXPECT_EQ(got.menu->getAccess().value_or(DDAccessOffline), DDAccessOnline);
  const Names names = got.entries();
  ASSERT_EQ(names.size(), 118U);
  EXPECT_EQ(names[53], "parLocalCustomerUnit_StdLin");
  // The last 64 alternate level and volume of the points 0 to 31, level first.
  for (int point = 0; point < 32; ++point) {
    EXPECT_EQ(names[54 + 2 * point], "LEInputLevelManual_1_" + std::to_string(point));
    EXPECT_EQ(names[55 + 2 * point], "LE_InputVolume_1_" + std::to_string(point));
  }
  EXPECT_EQ(positionsOf(names, "parActualError"), (std::vector<std::size_t>{5}));
}

// Every variable of the download list also stands in the upload list, both end with the same 65
// entries, and the upload list has 98 variables more.
TEST_F(BlockTabs, TransferListsShareTheirEnd) {
  set(item::parOperationCode, U4);
  set(item::parFormatDisplay_ft, 0);
  set(item::parReactionLostEcho, 2);
  const Names upload = request(item::ReadFromDevice).entries();
  const Names download = request(item::WriteToDevice).entries();
  ASSERT_GE(upload.size(), 65U);
  ASSERT_GE(download.size(), 65U);
  EXPECT_EQ(Names(upload.end() - 65, upload.end()), Names(download.end() - 65, download.end()));
  const std::set<std::string> up(upload.begin(), upload.end());
  const std::set<std::string> down(download.begin(), download.end());
  for (const std::string& name : down) EXPECT_EQ(up.count(name), 1U) << name;
  EXPECT_EQ(down.size(), 117U);
  EXPECT_EQ(up.size(), down.size() + 98);
}

// ---------------------------------------------------------------------------------------------
// The output unit's text

// The tabs that list the output unit show its text only while the unit is the text unit, at the
// place after the unit, with that tab's qualification; one fetch per request.
TEST_F(BlockTabs, OutputTabsListTheUnitTextOnlyForTheTextUnit) {
  const Names signal = {"func1_AI_out_lower_range_value", "func1_AI_out_upper_range_value", "func1_AI_out_unit",
                        "func1_AI_out_unit_text", "func1_AI_pv_ftime", "func1_AI_out_decimal_point"};
  Names signalReadOnly;
  for (const std::string& name : signal) signalReadOnly.push_back("ro:" + name);
  const Names func1 = {"func1_AI_st_rev",      "func1_AI_out_unit",     "func1_AI_out_unit_text", "func1_AI_pv_ftime",
                       "Tab_s_func1_batch",    "Tab_s_func1_pv_range",  "Tab_s_func1_outscale",   "Tab_s_func1_limits",
                       "Tab_s_func1_FSafe",    "Tab_s_func1_interface"};
  const Names mFunc1 = {"func1_AI_st_rev",      "ro:func1_AI_out_unit",  "ro:func1_AI_out_unit_text",
                        "ro:func1_AI_pv_ftime", "Tab_s_func1_batch",     "Tab_m_func1_pv_range",
                        "Tab_m_func1_outscale", "Tab_m_func1_limits",    "Tab_m_func1_FSafe",
                        "Tab_s_func1_interface"};
  struct Menu {
    item::Id id;
    const Names* withText;
    const char* text;
  };
  const std::vector<Menu> menus = {
      {item::Tab_s_output_signal, &signal, "func1_AI_out_unit_text"},
      {item::Tab_s_output_signal_RO, &signalReadOnly, "ro:func1_AI_out_unit_text"},
      {item::Tab_s_output_signal_offline, &signal, "func1_AI_out_unit_text"},
      {item::Tab_s_output_signal_RO_offline, &signalReadOnly, "ro:func1_AI_out_unit_text"},
      {item::Tab_s_output_signal_online, &signal, "func1_AI_out_unit_text"},
      {item::Tab_s_output_signal_RO_online, &signalReadOnly, "ro:func1_AI_out_unit_text"},
      {item::Tab_s_func1, &func1, "func1_AI_out_unit_text"},
      {item::Tab_m_func1, &mFunc1, "ro:func1_AI_out_unit_text"},
  };
  struct Value {
    int unit;
    bool missing;
    bool text;
  };
  for (const Menu& m : menus) {
    for (const Value v : {Value{1995, false, true}, Value{1342, false, false}, Value{1994, false, false},
                          Value{1996, false, false}, Value{0, true, false}}) {
      set(item::func1_AI_out_unit, v.unit);
      if (v.missing) host.missing.insert("func1_AI_out_unit");
      const std::string name = nameOf(m.id) + " " + std::to_string(v.unit) + (v.missing ? " missing" : "");
      const Answer got = request(m.id);
      EXPECT_EQ(got.entries(), v.text ? *m.withText : without(*m.withText, m.text)) << name;
      EXPECT_EQ(got.fetches(), (Names{"func1_AI_out_unit"})) << name;
      host.missing.clear();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Collection members

// The overview's limits, then the alarm states and the alarm values, each member by itself: two
// collection fetches and one member fetch each, nothing alive after the call.
TEST_F(BlockTabs, AlarmOverviewTakesItsStatesAndValuesFromTheCollection) {
  const long before = ddrt::liveObjects();
  {
    const Answer got = request(item::Page_alarm_overview_func1);
    EXPECT_EQ(got.entries(),
              (Names{"ro:func1_AI_hi_hi_lim", "ro:func1_AI_hi_lim", "ro:func1_AI_lo_lim", "ro:func1_AI_lo_lo_lim",
                     "func1_AI_hi_hi_alm_state", "func1_AI_hi_alm_state", "func1_AI_lo_alm_state",
                     "func1_AI_lo_lo_alm_state", "func1_AI_hi_hi_alm_value", "func1_AI_hi_alm_value",
                     "func1_AI_lo_alm_value", "func1_AI_lo_lo_alm_value"}));
    EXPECT_EQ(got.matching("HostRegistry::getObject(0, \"func1_blank\")").size(), 16U);
    const Names keys = {"hi_hi_alm_state", "hi_alm_state", "lo_alm_state", "lo_lo_alm_state",
                        "hi_hi_alm_value", "hi_alm_value", "lo_alm_value", "lo_lo_alm_value"};
    Names memberCalls;
    for (const std::string& key : keys) {
      memberCalls.push_back("HostRegistry::getCollectionMember(0, \"func1_blank\", \"" + key + "\")");
    }
    EXPECT_EQ(got.matching("HostRegistry::getCollectionMember"), memberCalls);
    const auto& items = got.menu->getMenuItems()->items();
    ASSERT_EQ(items.size(), 12U);
    std::map<std::string, std::string> descriptions;
    for (const auto& member : kBlankMembers) descriptions[member.key] = member.description;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const CDDMenuItem& entry = items[4 + i];
      EXPECT_EQ(entry.getDescription(), CStrPP(descriptions[keys[i]].c_str())) << keys[i];
      EXPECT_EQ(entry.getHelp(), CStrPP("")) << keys[i];
      EXPECT_TRUE(entry.getQualifications().empty()) << keys[i];
    }
    EXPECT_EQ(items[5].getDescription(),
              CStrPP("Status Upper Limit Warning  |de|Status Oberer Warngrenzwert  |fr|Etat Limite d'avertissement "
                     "supérieure  |it|Stato Valore limite superiore avviso  |es|Status Valor límite superior de "
                     "advertencia"));
    // Every collection and member fetched is deleted by the end, the held ones most recent first.
    EXPECT_EQ(got.matching("~collection").size(), 16U);
    EXPECT_EQ(got.matching("~member"), (Names{"~member(8)", "~member(7)", "~member(6)", "~member(5)", "~member(4)",
                                              "~member(3)", "~member(2)", "~member(1)"}));
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

TEST_F(BlockTabs, OutputGroupTakesTheAlarmSummaryFromTheCollection) {
  const long before = ddrt::liveObjects();
  {
    const Answer got = request(item::Group_display_func1_out);
    EXPECT_EQ(got.entries(), (Names{"func1_AI_actual_mode", "ro:func1_AI_out_status_quality",
                                    "ro:func1_AI_out_status_limit", "func1_AI_current_state_alarm_sum"}));
    EXPECT_EQ(got.matching("HostRegistry::getObject"),
              (Names{"HostRegistry::getObject(0, \"func1_short\")", "HostRegistry::getObject(0, \"func1_short\")"}));
    EXPECT_EQ(got.matching("HostRegistry::getCollectionMember"),
              (Names{"HostRegistry::getCollectionMember(0, \"func1_short\", \"alarm_sum\")"}));
    const CDDMenuItem& entry = got.menu->getMenuItems()->items().at(3);
    EXPECT_EQ(entry.getDescription(), CStrPP(kAlarmSum));
    EXPECT_EQ(entry.getHelp(), CStrPP(""));
    EXPECT_TRUE(entry.getQualifications().empty());
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// Where the host gives no member object or no collection, each member entry stays in its place with
// what the host gave, and nothing is left behind.
TEST_F(BlockTabs, MemberEntriesWithoutAnAnswerKeepTheirPlaces) {
  struct Case {
    const char* name;
    bool noMember;
    bool notACollection;
  };
  for (const Case& c : {Case{"no member", true, false}, Case{"no collection", false, true}}) {
    host.noMember = c.noMember;
    host.notACollection = c.notACollection;
    const long before = ddrt::liveObjects();
    {
      const Answer overview = request(item::Page_alarm_overview_func1);
      const Answer group = request(item::Group_display_func1_out);
      EXPECT_EQ(overview.entries(), (Names{"ro:func1_AI_hi_hi_lim", "ro:func1_AI_hi_lim", "ro:func1_AI_lo_lim",
                                           "ro:func1_AI_lo_lo_lim", "?", "?", "?", "?", "?", "?", "?", "?"}))
          << c.name;
      EXPECT_EQ(group.entries(), (Names{"func1_AI_actual_mode", "ro:func1_AI_out_status_quality",
                                        "ro:func1_AI_out_status_limit", "?"}))
          << c.name;
      EXPECT_EQ(group.menu->getMenuItems()->items().at(3).getDescription().has_value(), c.noMember) << c.name;
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Whole-table checks

// Every menu has its row, in the order and with the access of its family; help only where given.
TEST(BlockTabRows, EachFamilyHasItsOrderAndAccess) {
  struct Family {
    const char* name;
    std::vector<std::int32_t> menus;
    MenuOrder order;
    enumDDAccessType access;
  };
  const std::vector<Family> families = {
      {"tabs", offlineTabs(), MenuOrder::AccessLabelEntries, DDAccessOffline},
      {"analog-input views", range(item::Val_func1_out_display, item::Group_simulate_output_func1),
       MenuOrder::LabelAccessHelpEntries, DDAccessOnline},
      {"transfer lists", {item::WriteToDevice, item::ReadFromDevice}, MenuOrder::LabelAccessEntries, DDAccessOnline},
      {"offline tabs", range(item::Tab_s_PA_Profil_offline, item::Tab_s_certificates_RO_offline),
       MenuOrder::LabelEntriesAccess, DDAccessOffline},
      {"online tabs", range(item::Tab_s_PA_Profil_online, item::Tab_s_certificates_RO_online),
       MenuOrder::LabelEntriesAccess, DDAccessOnline},
  };
  std::size_t menus = 0;
  for (const Family& family : families) {
    for (std::int32_t id : family.menus) {
      ++menus;
      const MenuRow* row = &rowOf(id);
      EXPECT_EQ(row->order, family.order) << family.name << " " << nameOf(id);
      EXPECT_EQ(row->access, family.access) << family.name << " " << nameOf(id);
      EXPECT_NE(row->label, nullptr) << nameOf(id);
      const bool help = id == item::Val_func1_out_display || id == item::BarVal_out_display_func1 ||
                        id == item::Page_alarm_overview_func1;
      EXPECT_EQ(row->help != nullptr, help) << nameOf(id);
      // No action lists but on the transfer lists.
      const bool transfer = id == item::WriteToDevice || id == item::ReadFromDevice;
      for (const MenuEntry& entry : row->entries) EXPECT_TRUE(!entry.isAction() || transfer) << nameOf(id);
    }
  }
  EXPECT_EQ(menus, 102U);
}

// A read-only twin (base tab n, twin n + 11) has the base tab's label and entries: each tab's twin in
// place of the tab, unqualified; each variable read-only, except the tag on the operation-unit tab;
// the same guards.
TEST(BlockTabRows, ReadOnlyTwinsFollowTheirBaseTabs) {
  const std::int32_t offset = item::Tab_s_PA_Profil_RO - item::Tab_s_PA_Profil;
  ASSERT_EQ(offset, 11);
  for (std::int32_t base = item::Tab_s_PA_Profil; base <= item::Tab_s_certificates; ++base) {
    const MenuRow& tab = rowOf(base);
    const MenuRow& twin = rowOf(base + offset);
    const std::string name = nameOf(twin.menu);
    EXPECT_STREQ(twin.label, tab.label) << name;
    ASSERT_EQ(twin.entries.size(), tab.entries.size()) << name;
    for (std::size_t i = 0; i < tab.entries.size(); ++i) {
      const MenuEntry& from = tab.entries[i];
      const MenuEntry& to = twin.entries[i];
      EXPECT_NE(from.kind, MenuEntry::Kind::Qualified) << nameOf(base) << " " << i;
      if (from.kind == MenuEntry::Kind::When) {
        EXPECT_EQ(to.kind, MenuEntry::Kind::When) << name;
        EXPECT_EQ(to.run, from.run) << name;
        continue;
      }
      if (isMenu(from.item)) {
        EXPECT_EQ(to.kind, MenuEntry::Kind::Plain) << name << " " << i;
        EXPECT_EQ(to.item, from.item + offset) << name << " " << i;
        continue;
      }
      EXPECT_EQ(to.item, from.item) << name << " " << i;
      const bool tag = twin.menu == item::Tab_s_ident_opunit_RO && from.item == item::phys_tag_desc;
      EXPECT_EQ(to.kind, tag ? MenuEntry::Kind::Plain : MenuEntry::Kind::Qualified) << name << " " << i;
      if (!tag) {
        EXPECT_EQ(to.qualification, DDQualReadOnly) << name << " " << i;
      }
    }
  }
}

// The offline (n + 34) and online (n + 67) twins of the base and read-only tabs: the same label and
// variable entries, qualifications and guards; each tab's twin of their own set in place of the
// tab, except on the writable output tab, which lists the three base tabs.
TEST(BlockTabRows, OfflineAndOnlineTwinsFollowTheirTabs) {
  struct Set {
    const char* name;
    std::int32_t offset;
    std::int32_t output;
  };
  const std::vector<Set> sets = {{"offline", item::Tab_s_PA_Profil_offline - item::Tab_s_PA_Profil, item::Tab_s_output_offline},
                                 {"online", item::Tab_s_PA_Profil_online - item::Tab_s_PA_Profil, item::Tab_s_output_online}};
  ASSERT_EQ(sets[0].offset, 34);
  ASSERT_EQ(sets[1].offset, 67);
  for (const Set& set : sets) {
    for (std::int32_t base = item::Tab_s_PA_Profil; base <= item::Tab_s_certificates_RO; ++base) {
      const MenuRow& tab = rowOf(base);
      const MenuRow& twin = rowOf(base + set.offset);
      const std::string name = nameOf(twin.menu);
      EXPECT_EQ(name, nameOf(base) + "_" + set.name);
      EXPECT_STREQ(twin.label, tab.label) << name;
      ASSERT_EQ(twin.entries.size(), tab.entries.size()) << name;
      for (std::size_t i = 0; i < tab.entries.size(); ++i) {
        const MenuEntry& from = tab.entries[i];
        const MenuEntry& to = twin.entries[i];
        EXPECT_EQ(to.kind, from.kind) << name << " " << i;
        EXPECT_EQ(to.qualification, from.qualification) << name << " " << i;
        EXPECT_EQ(to.run, from.run) << name << " " << i;
        if (from.kind == MenuEntry::Kind::When) continue;
        const bool listsBaseTabs = twin.menu == set.output;
        const std::int32_t expected = isMenu(from.item) && !listsBaseTabs ? from.item + set.offset : from.item;
        EXPECT_EQ(to.item, expected) << name << " " << i;
      }
    }
  }
  for (std::int32_t output : {item::Tab_s_output_offline, item::Tab_s_output_online}) {
    const std::vector<MenuEntry> entries = entriesOf(rowOf(output));
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].item, item::Tab_s_output_signal);
    EXPECT_EQ(entries[1].item, item::Tab_s_output_limits);
    EXPECT_EQ(entries[2].item, item::Tab_s_func1_FSafe);
  }
}

// The guards of every row the same condition: that of the output unit's text (the transfer lists
// aside), and the same as their twins'.
TEST(BlockTabRows, TabGuardsTestOnlyTheOutputUnit) {
  for (std::int32_t id : allTabMenus()) {
    if (id == item::WriteToDevice || id == item::ReadFromDevice) continue;
    for (const MenuEntry& entry : rowOf(id).entries) {
      if (entry.kind != MenuEntry::Kind::When) continue;
      ASSERT_EQ(entry.condition.size(), 1U) << nameOf(id);
      EXPECT_EQ(entry.condition[0].test, Condition::Test::Equal) << nameOf(id);
      EXPECT_EQ(entry.condition[0].variable, item::func1_AI_out_unit) << nameOf(id);
      EXPECT_EQ(entry.condition[0].constant, 1995) << nameOf(id);
      EXPECT_EQ(entry.run, 1) << nameOf(id);
    }
  }
}

// The m-tabs of the analog-input block: the label of their s counterpart, the same entries in the
// same places with m-tabs in place of the s-tabs that have one, the sub-tabs' variables read-only.
TEST(BlockTabRows, AnalogInputMTabsPairWithTheirSTabs) {
  const std::map<std::int32_t, std::int32_t> mFor = {
      {item::Tab_s_func1, item::Tab_m_func1},
      {item::Tab_s_func1_pv_range, item::Tab_m_func1_pv_range},
      {item::Tab_s_func1_outscale, item::Tab_m_func1_outscale},
      {item::Tab_s_func1_limits, item::Tab_m_func1_limits},
      {item::Tab_s_func1_FSafe, item::Tab_m_func1_FSafe},
  };
  for (const auto& [s, m] : mFor) {
    const MenuRow& sTab = rowOf(s);
    const MenuRow& mTab = rowOf(m);
    const std::string name = nameOf(m);
    EXPECT_STREQ(mTab.label, sTab.label) << name;
    ASSERT_EQ(mTab.entries.size(), sTab.entries.size()) << name;
    for (std::size_t i = 0; i < sTab.entries.size(); ++i) {
      const MenuEntry& from = sTab.entries[i];
      const MenuEntry& to = mTab.entries[i];
      EXPECT_NE(from.kind, MenuEntry::Kind::Qualified) << nameOf(s) << " " << i;
      if (from.kind == MenuEntry::Kind::When) {
        EXPECT_EQ(to.kind, MenuEntry::Kind::When) << name;
        continue;
      }
      if (isMenu(from.item)) {
        const auto found = mFor.find(from.item);
        EXPECT_EQ(to.item, found != mFor.end() ? found->second : from.item) << name << " " << i;
        EXPECT_EQ(to.kind, MenuEntry::Kind::Plain) << name << " " << i;
        continue;
      }
      EXPECT_EQ(to.item, from.item) << name << " " << i;
      // The block's static revision stays writable on the m root.
      const bool revision = from.item == item::func1_AI_st_rev;
      EXPECT_EQ(to.kind, revision ? MenuEntry::Kind::Plain : MenuEntry::Kind::Qualified) << name << " " << i;
    }
  }
}

// The read-only marks of the menus that no twin rule derives, by entry position (from 1); every
// other such menu marks nothing. The identification tab marks the tag that its profile twin leaves
// writable.
TEST(BlockTabRows, ReadOnlyMarksOfTheMenusOfTheirOwn) {
  const std::map<std::int32_t, std::vector<std::size_t>> marks = {
      {item::Tab_m_ident_opunit, {1}},
      {item::Tab_m_ident_device, {8, 9}},
      {item::BarVal_out_display_func1, {1, 2, 3}},
      {item::Page_diagnosis_func1, {10}},
      {item::Group_display_func1, {2, 3}},
      {item::Group_display_func1_out, {2, 3}},
      {item::Group_display_func1_in, {1}},
      {item::Page_alarm_overview_func1, {1, 2, 3, 4}},
      {item::Page_alarm_hi_hi_alm_func1, {4}},
      {item::Page_alarm_hi_alm_func1, {4}},
      {item::Page_alarm_lo_alm_func1, {4}},
      {item::Page_alarm_lo_lo_alm_func1, {4}},
  };
  const auto derived = [](std::int32_t id) {
    return (id >= item::Tab_s_PA_Profil_RO && id <= item::Tab_s_certificates_RO) ||
           (id >= item::Tab_s_PA_Profil_RO_offline && id <= item::Tab_s_certificates_RO_offline) ||
           (id >= item::Tab_s_PA_Profil_RO_online && id <= item::Tab_s_certificates_RO_online) ||
           id == item::Tab_m_func1 || id == item::Tab_m_func1_pv_range || id == item::Tab_m_func1_outscale ||
           id == item::Tab_m_func1_FSafe || id == item::Tab_m_func1_limits;
  };
  for (std::int32_t id : allTabMenus()) {
    if (derived(id)) continue;
    std::vector<std::size_t> got;
    const std::vector<MenuEntry> entries = entriesOf(rowOf(id));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].kind == MenuEntry::Kind::Qualified) {
        EXPECT_EQ(entries[i].qualification, DDQualReadOnly) << nameOf(id);
        got.push_back(i + 1);
      }
    }
    const auto found = marks.find(id);
    EXPECT_EQ(got, found != marks.end() ? found->second : std::vector<std::size_t>{}) << nameOf(id);
  }
}

// The identification tabs carry the labels of the base tabs of the same role.
TEST(BlockTabRows, IdentificationTabsCarryTheBaseLabels) {
  EXPECT_STREQ(rowOf(item::Tab_m_ident).label, rowOf(item::Tab_s_ident).label);
  EXPECT_STREQ(rowOf(item::Tab_m_ident_opunit).label, rowOf(item::Tab_s_ident_opunit).label);
  EXPECT_STREQ(rowOf(item::Tab_m_ident_device).label, rowOf(item::Tab_s_ident_device).label);
  EXPECT_STREQ(rowOf(item::OnlineWindow_M_alarm_func1).label, rowOf(item::OnlineWindow_S_alarm_func1).label);
}

// The display help text: 804 characters, the last a blank, the same on both displays.
TEST(BlockTabRows, OutputValueHelpText) {
  const char* help = rowOf(item::Val_func1_out_display).help;
  ASSERT_NE(help, nullptr);
  EXPECT_STREQ(rowOf(item::BarVal_out_display_func1).help, help);
  std::size_t characters = 0;
  for (const char* c = help; *c != '\0'; ++c) characters += (static_cast<unsigned char>(*c) & 0xC0) != 0x80 ? 1 : 0;
  EXPECT_EQ(characters, 804U);
  EXPECT_EQ(std::string(help).back(), ' ');
}

// ---------------------------------------------------------------------------------------------
// Faults

// A host that throws at any one of its calls during any of these requests gets the menu back as for
// an item the module does not serve, and nothing fetched is left alive; the conditions set so that
// every guard opens and fetches.
TEST_F(BlockTabs, AHostThatThrowsAtAnyCallLeavesNothingBehind) {
  for (const int code : {U3, U4}) {
    set(item::parOperationCode, code);
    set(item::parFormatDisplay_ft, 0);
    set(item::parReactionLostEcho, 2);
    set(item::func1_AI_out_unit, 1995);
    for (std::int32_t id : allTabMenus()) {
      int calls = 0;
      host.beforeCall = [&calls](const std::string&) { ++calls; };
      request(id);
      host.beforeCall = nullptr;
      for (int k = 1; k <= calls; ++k) {
        const long before = ddrt::liveObjects();
        {
          CDDMenu menu(*calc.definitions[id]);
          int seen = 0;
          host.beforeCall = [&seen, k](const std::string&) {
            if (++seen == k) throw std::runtime_error("host failed");
          };
          EXPECT_EQ(calc.CalculateAttributes05(0, &menu), &menu) << nameOf(id) << " " << k;
          EXPECT_EQ(seen, k) << nameOf(id) << " " << k;
          host.beforeCall = nullptr;
        }
        EXPECT_EQ(ddrt::liveObjects(), before) << nameOf(id) << " " << k;
      }
      // Every registry call follows its own getRegistry: the overview's 16 + 8 and the group's 2 + 1
      // collection calls, the upload list's 9 or 2 fetches, the download list's 3.
      const std::map<std::int32_t, int> expected = {{item::Page_alarm_overview_func1, 48},
                                                    {item::Group_display_func1_out, 6},
                                                    {item::ReadFromDevice, code == U3 ? 18 : 4},
                                                    {item::WriteToDevice, 6}};
      const auto found = expected.find(id);
      if (found != expected.end()) {
        EXPECT_EQ(calls, found->second) << nameOf(id);
      }
    }
  }
}

}  // namespace
