// The bus configuration: the GSD values with their defaults and no handling, and the module of each
// slot, writable only while its own slot's protection value equals 0.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/items/host_without_answers.h"
#include "tests/items/identification/expected_variable.h"

namespace {

using namespace itemtest;

// Adds no members of its own; every helper called below, such as request, set and expectVariable,
// comes in through ItemFixture or the itemtest namespace.
class BusConfiguration : public ::testing::Test, public ItemFixture {};

// One-letter aliases keep each row of the table below on one line.
TEST_F(BusConfiguration, ValuesWithTheirDefaults) {
  const auto i = DDTypeInteger;
  const auto s = DDTypeString;
  const auto none = Handling::None;
  // Every row shares the 12 and Handling::None and differs only in label, kind, size, format and
  // default; integer rows carry the "%d" format, while string rows carry no format and a string
  // default.
  const ExpectedVariable cases[] = {
      {item::_VNTGSD_SIFlag, "SIFlag", {}, 12, i, 1, "%d", 0, {}, {}, none},
      {item::_VNTGSD_SlaveType, "Slave Type", {}, 12, i, 1, "%d", 0, {}, {}, none},
      {item::_VNTGSD_OctetReserved, "Reserved", {}, 12, s, 24, {}, CDDCommonVariant("000000000000000000000000"), {}, {}, none},
      {item::_VNTGSD_AddTab, "AddTab", {}, 12, s, 12, {}, CDDCommonVariant("050000000000"), {}, {}, none},
      {item::_VNTGSD_SlaveUserData, "SlaveUserData", {}, 12, s, 1, {}, CDDCommonVariant(""), {}, {}, none},
      {item::_VNTGSD_ParamFlags, "ParamFlags", {}, 12, i, 1, "%d", 8, {}, {}, none},
      {item::_VNTGSD_WatchDogZeit, "WatchDogZeit", {}, 12, i, 2, "%d", 29697, {}, {}, none},
      {item::_VNTGSD_minTsdr, "minTsdr", {}, 12, i, 1, "%d", 11, {}, {}, none},
      {item::_VNTGSD_groupIdent, "groupIdent", {}, 12, i, 1, "%d", 0, {}, {}, none},
      {item::_VNTGSD_userPrm, "userPrm", {}, 12, i, 3, "%d", 0, {}, {}, none},
      {item::_VNTGSD_identNumber, "identNumber", {}, 12, i, 2, "%d", 5420, {}, {}, none},
      {item::_VNTGSD_Modular_Station, "Modular Station", {}, 12, i, 1, "%d", 1, {}, {}, none},
      {item::_VNTGSD_MaxModule, "Max Module", {}, 12, i, 1, "%d", 3, {}, {}, none},
      {item::_VNTGSD_ChannelProtectionSlot01, "Protection 01", {}, 12, i, 1, "%d", 0, {}, {}, none},
      {item::_VNTGSD_ChannelProtectionSlot02, "Protection 02", {}, 12, i, 1, "%d", 0, {}, {}, none},
      {item::_VNTGSD_C2_Timeout, "C2_Timeout", {}, 12, i, 2, "%d", 100, {}, {}, none},
      {item::_VNTGSD_ChannelProtectionSlot03, "Protection 03", {}, 12, i, 1, "%d", 0, {}, {}, none},
      {item::_VNTGSD_C1_Timeout, "C1_Timeout", {}, 12, i, 2, "%d", 0, {}, {}, none},
  };
  // expectVariable is handed the fixture itself, through which it requests the item, and checks
  // one row per call, so one failing row does not hide the others.
  for (const ExpectedVariable& c : cases) expectVariable(*this, c);
}

// Each slot offers its own module (slot 1 no free place), the largest code as maximum enumerator
// index, its own module as default after the enumerators; each enumerator's help is its
// configuration identifier.
TEST_F(BusConfiguration, ModuleChoices) {
  // One expected enumerator: its code, its description and its help text.
  struct Module {
    std::int32_t value;
    std::string description;
    std::string help;
  };
  // One slot's choice item: its label, the maximum enumerator index it must report and its
  // enumerators in order.
  struct Case {
    item::Id id;
    std::string label;
    std::int32_t maxEnumIndex;
    std::vector<Module> modules;
  };
  // Shared by slots 2 and 3. Its code 4 is their largest code, so both expect maxEnumIndex 4,
  // while slot 1 offers only code 1 and expects 1.
  const Module freePlace{4, "Free Place", "00"};
  const Case cases[] = {
      {item::_VNTGSD_ChannelSetup01, "Main Process Value", 1, {{1, "Main Process Value", "42840805"}}},
      {item::_VNTGSD_ChannelSetup02, "2nd Cyclic Value", 4, {{2, "2nd Cyclic Value", "42840805"}, freePlace}},
      {item::_VNTGSD_ChannelSetup03, "Display Value", 4, {{3, "Display Value", "82840805"}, freePlace}},
  };
  for (const Case& c : cases) {
    const Request r = request(c.id);
    // Tags every failure in the loop body with the catalogue name of the slot being checked.
    SCOPED_TRACE(g_catalogue[c.id].name);
    // The label is put twice, first empty and then the slot's text; comparing the whole vector
    // also fails on a missing reset or an extra put.
    EXPECT_EQ(r.matching("CDDVariable::putLabel"),
              (std::vector<std::string>{R"(CDDVariable::putLabel(""))", "CDDVariable::putLabel(\"" + c.label + "\")"}));
    EXPECT_TRUE(r.matching("CDDVariable::putHelp").empty());
    EXPECT_EQ(r.variable().getcClass().word(), 4096U);
    EXPECT_EQ(r.type().getSize(), 1);
    EXPECT_EQ(r.type().getMaxEnumIndex(), c.maxEnumIndex);
    const auto& enumerators = r.type().getcEnumeratorSet().items();
    // ASSERT ends the test here, so the loop below never indexes past the enumerators that were
    // actually built.
    ASSERT_EQ(enumerators.size(), c.modules.size());
    for (std::size_t m = 0; m < c.modules.size(); ++m) {
      EXPECT_EQ(enumerators[m].getValue(), c.modules[m].value);
      EXPECT_EQ(enumerators[m].getDescription()->str(), c.modules[m].description);
      EXPECT_EQ(enumerators[m].getHelp()->str(), c.modules[m].help);
    }
    // The default must be the first module's own code; both sides are compared through their
    // toString text.
    EXPECT_EQ(r.type().getDefaultValue()->toString(), CDDCommonVariant(c.modules[0].value).toString());
    // The default is put only after the enumerator set has been filled.
    EXPECT_GT(position(r.calls, "CDDType::putDefaultValue"), position(r.calls, "CDDEnumeratorSet::Add"));
  }
}

// Only equality with the int 0 opens a slot; the reset comes first, then the one fetch of the slot's
// own protection value, then write and read, or read alone.
TEST_F(BusConfiguration, WriteAccessFollowsTheSlotsOwnProtection) {
  // One protection value and whether it is expected to open the slot for writing.
  struct Case {
    CDDCommonVariant protection;
    bool writable;
  };
  // Pairs each choice item with the protection item of its own slot.
  const item::Id slots[][2] = {{item::_VNTGSD_ChannelSetup01, item::_VNTGSD_ChannelProtectionSlot01},
                               {item::_VNTGSD_ChannelSetup02, item::_VNTGSD_ChannelProtectionSlot02},
                               {item::_VNTGSD_ChannelSetup03, item::_VNTGSD_ChannelProtectionSlot03}};
  // Only the int 0 and the double 0.0 open a slot; 1, 2, -1 and the string "0" all leave it
  // read-only.
  for (const Case& c : {Case{0, true}, Case{CDDCommonVariant(0.0), true}, Case{1, false}, Case{2, false}, Case{-1, false},
                        Case{CDDCommonVariant("0"), false}}) {
    for (const auto& [choice, protection] : slots) {
      // Every slot's protection is first set to the value that gives the opposite answer, and only
      // then is the slot's own value put in. A slot that read another slot's protection would
      // therefore show the wrong handling.
      for (const auto& [other, otherProtection] : slots) set(otherProtection, c.writable ? 1 : 0);
      set(protection, c.protection);
      const Request r = request(choice);
      SCOPED_TRACE(std::string(g_catalogue[choice].name) + " " + c.protection.toString());
      // Exactly one value is fetched, the protection of the requested slot.
      EXPECT_EQ(r.fetches(), (std::vector<std::string>{g_catalogue[protection].name}));
      // The expected tail of the call list: both handlings reset to false, the registry lookup and
      // the fetch, then write opened only when writable, read opened always, and attributes marked
      // available. That is 7 calls when writable and 6 when not.
      std::vector<std::string> expected = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                           "HostContext::getRegistry()",
                                           "HostRegistry::getCurrentValue(0, \"" + std::string(g_catalogue[protection].name) + "\")"};
      if (c.writable) expected.push_back("CDDVariable::putHandling(0, true)");
      expected.push_back("CDDVariable::putHandling(1, true)");
      expected.push_back("CDDObject::putAttributesAvailable(true)");
      // Only the last expected.size() calls are compared, so whatever the request records before
      // the reset is left unchecked.
      EXPECT_EQ(std::vector<std::string>(r.calls.end() - static_cast<std::ptrdiff_t>(expected.size()), r.calls.end()), expected);
    }
  }
}

// Protection values 1, 0, 0 leave slot 1 read-only and slots 2 and 3 writable.
TEST_F(BusConfiguration, EachSlotReadsOnlyItsOwnProtection) {
  set(item::_VNTGSD_ChannelProtectionSlot01, 1);
  set(item::_VNTGSD_ChannelProtectionSlot02, 0);
  set(item::_VNTGSD_ChannelProtectionSlot03, 0);
  // Slot 1's protection is 1 while the other two are 0, so any slot that read a protection other
  // than its own would show up here.
  EXPECT_EQ(request(item::_VNTGSD_ChannelSetup01).variable().getHandling(DDHandlingWrite), false);
  EXPECT_EQ(request(item::_VNTGSD_ChannelSetup02).variable().getHandling(DDHandlingWrite), true);
  EXPECT_EQ(request(item::_VNTGSD_ChannelSetup03).variable().getHandling(DDHandlingWrite), true);
}

// A protection value the host does not have leaves the slot read-only.
TEST(BusConfigurationWithoutValues, TheSlotStaysReadOnly) {
  // Built without the fixture: this host records each request but returns nullptr for every
  // current value.
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  // The live-object count taken here must come back unchanged at the end, so every object made
  // while calculating is released.
  const long before = ddrt::liveObjects();
  for (item::Id id : {item::_VNTGSD_ChannelSetup01, item::_VNTGSD_ChannelSetup02, item::_VNTGSD_ChannelSetup03}) {
    // The calculator is driven directly on a variable built from the item's definition, with no
    // request helper in between.
    CDDVariable variable(*calc.definitions[id]);
    calc.CalculateAttributes05(0, &variable);
    // A missing protection value must leave write closed and read open.
    EXPECT_EQ(variable.getHandling(DDHandlingWrite), false) << g_catalogue[id].name;
    EXPECT_EQ(variable.getHandling(DDHandlingRead), true) << g_catalogue[id].name;
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// The module-setup menu: its label, offline access, then the three module choices in slot order,
// none qualified; no help.
TEST_F(BusConfiguration, ModuleSetupMenu) {
  const Request r = request(item::_VNTGSD_channel_module_setup);
  // The whole call sequence is compared. It holds one label reset, one access put, the item list
  // and three additions, each with -1, -1, in slot order.
  EXPECT_EQ(r.calls, (std::vector<std::string>{
                         R"(CDDMenu::putLabel(""))", R"(CDDMenu::putLabel("Channel Module Setup"))", "CDDMenu::putAccess(1)",
                         "CDDMenu::setMenuItems(0)", R"(CDDMenuItemList::Add("_VNTGSD_ChannelSetup01", -1, -1))",
                         R"(CDDMenuItemList::Add("_VNTGSD_ChannelSetup02", -1, -1))",
                         R"(CDDMenuItemList::Add("_VNTGSD_ChannelSetup03", -1, -1))", "CDDObject::putAttributesAvailable(true)"}));
  // A dynamic_cast to a reference throws std::bad_cast if the object is not a CDDMenu, which fails
  // the test.
  const auto& menu = dynamic_cast<const CDDMenu&>(*r.object);
  for (const CDDMenuItem& entry : menu.getMenuItems()->items()) EXPECT_TRUE(entry.getQualifications().empty());
  // No help text is set on the menu.
  EXPECT_FALSE(menu.getHelp());
}

}  // namespace
