// Every item of the sensor, noise-filling, version, reset, diagnostic-memory, limit, show-access,
// set-unit-to-bus and device-name parameters: the frame of its callback, its type and class as
// registered, the address and data items of its commands, and its behaviour when the host throws
// or hands back nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "items/command_model.h"
#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Returns every id from parSensorType through ECHQUAL_UPPER_LIMIT by enum value, plus thirteen
// listed ids outside that span. The reference-host test relies on this order matching the output
// lines.
std::vector<item::Id> settingsItems() {
  std::vector<item::Id> ids;
  // Counts through the span as int and casts back, so it assumes every value in that span is an
  // item::Id.
  for (int id = item::parSensorType; id <= item::ECHQUAL_UPPER_LIMIT; ++id) ids.push_back(static_cast<item::Id>(id));
  for (item::Id id : {item::parBarLowerRange, item::preOperationCode, item::parShowAccess, item::parWriteLocking,
                      item::parSoftwareVersion, item::parPASetUnitToBus, item::read_parPASetUnitToBus,
                      item::write_parPASetUnitToBus, item::phys_pa_set_unit_to_bus_offline,
                      item::phys_pa_set_unit_to_bus_online, item::parDeviceNameNotEditable,
                      item::read_parDeviceNameNotEditable, item::write_parDeviceNameNotEditable}) {
    ids.push_back(id);
  }
  return ids;
}

class SettingsItems : public ::testing::Test, public ItemFixture {
 protected:
  // The code is set before each test body runs, so every request in this fixture sees U4.
  SettingsItems() { set(item::parOperationCode, U4); }  // every unlock test runs to its end
};

// Each item must be a variable or a command. Its last logged call must be
// putAttributesAvailable(true), made exactly once. A variable's type and class word must match the
// catalogue.
TEST_F(SettingsItems, CountsAndFrame) {
  std::size_t variables = 0;
  std::size_t commands = 0;
  for (item::Id id : settingsItems()) {
    const enumDDObjectKind kind = g_catalogue[id].kind;
    ASSERT_TRUE(kind == DDKindVariable || kind == DDKindCommand) << g_catalogue[id].name;
    (kind == DDKindVariable ? variables : commands) += 1;
    const Request r = request(id);
    ASSERT_FALSE(r.calls.empty()) << g_catalogue[id].name;
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)") << g_catalogue[id].name;
    EXPECT_EQ(r.matching("CDDObject::putAttributesAvailable").size(), 1U) << g_catalogue[id].name;
    if (kind == DDKindVariable) {
      EXPECT_EQ(r.type().getType(), g_catalogue[id].type) << g_catalogue[id].name;
      EXPECT_EQ(r.variable().getcClass().word(), g_catalogue[id].classWord) << g_catalogue[id].name;
    }
  }
  // 37 variables and 32 commands make 69 ids, so changing settingsItems() changes these counts.
  EXPECT_EQ(variables, 37U);
  EXPECT_EQ(commands, 32U);
}

// Where each command addresses the device and which variable it carries (none: the constant 0).
TEST_F(SettingsItems, CommandAddressesAndDataItems) {
  // -1 marks a command addressed through a block rather than a slot.
  constexpr int kBlock = -1;
  struct Case {
    item::Id command;
    int slot;  // kBlock: relative to transducer_block_1
    int index;
    const char* variable;
  };
  const Case cases[] = {
      {item::read_parSensorType, 2, 72, "parSensorType"},
      {item::read_parSensorDetection, 2, 76, "parSensorDetection"},
      {item::write_parSensorDetection, 2, 76, "parSensorDetection"},
      {item::read_parSensorTableIndex, 2, 77, "parSensorTableIndex"},
      {item::write_parSensorTableIndex, 2, 77, "parSensorTableIndex"},
      {item::read_parSensorTableValue, 2, 78, "parSensorTableValue"},
      {item::write_parSensorTableValue, 2, 78, "parSensorTableValue"},
      {item::read_parEditRangeMaxSampleDist, 2, 79, "parEditRangeMaxSampleDist"},
      {item::read_parNoiseFillingRamp, 2, 81, "parNoiseFillingRamp"},
      {item::write_parNoiseFillingRamp, 2, 81, "parNoiseFillingRamp"},
      {item::read_parNoiseFillingBorder, 2, 82, "parNoiseFillingBorder"},
      {item::write_parNoiseFillingBorder, 2, 82, "parNoiseFillingBorder"},
      {item::read_parNoiseFillingSwitch, 2, 83, "parNoiseFillingSwitch"},
      {item::write_parNoiseFillingSwitch, 2, 83, "parNoiseFillingSwitch"},
      {item::read_parDisplayVersion, 2, 112, "parDisplayVersion"},
      {item::read_parCalculatedCycleTime, 2, 113, "parCalculatedCycleTime"},
      {item::read_parSwVersion, 2, 115, "parSwVersion"},
      {item::read_parParamVersion, 2, 116, "parParamVersion"},
      {item::read_parErrorStateOfAlgorithm, 2, 141, "parErrorStateOfAlgorithm"},
      {item::read_parStateOfAlgorithm, 2, 142, "parStateOfAlgorithm"},
      {item::read_parReset, 1, 231, "parReset"},
      {item::write_parReset, 1, 231, "parReset"},
      {item::read_parDaaIndex1, 2, 135, "parDaaIndex1"},
      {item::write_parDaaIndex1, 2, 135, "parDaaIndex1"},
      {item::read_parDaaIndex2, 2, 136, "parDaaIndex2"},
      {item::write_parDaaIndex2, 2, 136, "parDaaIndex2"},
      {item::read_parDaaRdWrValue, 2, 137, "parDaaRdWrValue"},
      {item::write_parDaaRdWrValue, 2, 137, "parDaaRdWrValue"},
      {item::read_parPASetUnitToBus, kBlock, 60, "parPASetUnitToBus"},
      {item::write_parPASetUnitToBus, kBlock, 60, nullptr},
      {item::read_parDeviceNameNotEditable, 2, 7, "parDeviceNameNotEditable"},
      {item::write_parDeviceNameNotEditable, 2, 7, "parDeviceNameNotEditable"},
  };
  std::set<item::Id> listed;
  for (const Case& c : cases) {
    listed.insert(c.command);
    const std::string name = g_catalogue[c.command].name;
    const Request r = request(c.command);
    const CDDCommand& command = r.command();
    // A block command has no slot and names transducer_block_1. A slot command has no block and no
    // logged call that matching() picks out for "Host".
    if (c.slot == kBlock) {
      EXPECT_EQ(command.getSlot(), nullptr) << name;
      ASSERT_NE(command.getBlock(), nullptr) << name;
      EXPECT_EQ(command.getBlock()->getcDefinition()->getName().str(), "transducer_block_1") << name;
    } else {
      EXPECT_EQ(command.getBlock(), nullptr) << name;
      EXPECT_TRUE(r.matching("Host").empty()) << name;
      ASSERT_NE(command.getSlot(), nullptr) << name;
      EXPECT_EQ(command.getSlot()->getSlot(), c.slot) << name;
    }
    EXPECT_EQ(command.getIndex()->getIndex(), c.index) << name;
    // A name starting with "read_" means a read operation; any other name means a write.
    const bool read = name.rfind("read_", 0) == 0;
    EXPECT_EQ(*command.getOperation(), read ? DDOperationRead : DDOperationWrite) << name;
    ASSERT_EQ(command.getTransactionSet()->size(), 1U) << name;
    const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
    EXPECT_EQ(transaction.getNumber(), 0) << name;
    // A read carries its variable in the reply and sends an empty request, and a write does the
    // reverse. Either way the carried list holds exactly one item, in transaction number 0.
    const CDDDataItemList& carried = read ? *transaction.getReply() : *transaction.getRequest();
    EXPECT_EQ((read ? transaction.getRequest() : transaction.getReply())->size(), 0U) << name;
    ASSERT_EQ(carried.size(), 1U) << name;
    const CDDDataItem& data = carried.items()[0];
    // A case with nullptr skips the reference checks on the data item.
    if (c.variable != nullptr) {
      EXPECT_EQ(*data.getKind(), DDDataItemReference) << name;
      EXPECT_EQ(data.getcReference().getDefinition()->getName().str(), c.variable) << name;
      EXPECT_EQ(*data.getMask(), 0) << name;
    }
  }
  // Every command in settingsItems() must have a case above, so a new command needs a new row.
  for (item::Id id : settingsItems()) {
    if (g_catalogue[id].kind == DDKindCommand) {
      EXPECT_EQ(listed.count(id), 1U) << g_catalogue[id].name;
    }
  }
}

// A host that throws at any of its calls gets its exception back; everything the call obtained is
// deleted once, and the object is left without its attributes-available mark.
TEST_F(SettingsItems, NothingLeaksWhenTheHostThrowsAtAnyCall) {
  // The helper's per-item counts are summed. Requiring more than zero proves at least one throwing
  // run took place.
  std::size_t runs = 0;
  for (item::Id id : settingsItems()) {
    runs += expectNothingLeaksWhenTheHostThrows(id);
  }
  EXPECT_GT(runs, 0U);
}

// A host with no value for the unlock parameter: the service-code rules answer as for a code that
// opens nothing, the local unlock entry stays writable (its rule is "not U4"), and the block
// commands come back unfilled. Nothing leaks.
TEST(SettingsItemsWithoutValues, DefinedAnswers) {
  // This test drives CAttrCalc directly with a host that answers nothing, not the fixture. The
  // live-object count is taken before and after to catch leaks.
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  const long before = ddrt::liveObjects();
  for (item::Id id : settingsItems()) {
    // The unique_ptr deletes each object at the end of its iteration, which is what lets the live
    // count return to its start.
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    calc.CalculateAttributes05(0, object.get());
    const std::string name = g_catalogue[id].name;
    const bool blockCommand = id == item::read_parPASetUnitToBus || id == item::write_parPASetUnitToBus;
    // Every item except the two block commands still gets the attributes-available mark.
    EXPECT_EQ(object->wasAttributesAvailablePut(), !blockCommand) << name;
    if (g_catalogue[id].kind != DDKindVariable) continue;
    // dynamic_cast on a reference throws std::bad_cast for a non-variable. The kind check above
    // keeps only variables.
    const auto write = dynamic_cast<CDDVariable&>(*object).getHandling(DDHandlingWrite);
    const bool alwaysWritable = id == item::parMaxAbs || id == item::parReadDevice ||
                                id == item::phys_pa_set_unit_to_bus_offline || id == item::phys_pa_set_unit_to_bus_online;
    // A missing write handling counts as false. Only the four always-writable items and
    // preOperationCode may end up writable.
    EXPECT_EQ(write.value_or(false), alwaysWritable || id == item::preOperationCode) << name;
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// The reference host shows every item with each attribute it puts.
TEST(SettingsItemsOnTheReferenceHost, ShowAnswersEveryAttribute) {
  using Json = nlohmann::ordered_json;
  // The host path is quoted and stderr is discarded. Every item name is passed in settingsItems()
  // order, and stdout is read whole in 4096-byte chunks.
  std::string command = std::string("'") + DDHOST_PATH + "' show";
  for (item::Id id : settingsItems()) command += std::string(" ") + g_catalogue[id].name;
  command += " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  // The status must show a normal exit with code 0; a signal or any other code stops the test.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::set<item::Id> withHelp = {item::parReset, item::parWriteLocking, item::phys_pa_set_unit_to_bus_offline,
                                       item::phys_pa_set_unit_to_bus_online};
  const std::set<item::Id> withUnit = {item::parNoiseFillingRamp, item::parNoiseFillingBorder, item::parCalculatedCycleTime,
                                       item::ECHQUAL_LOWER_LIMIT, item::ECHQUAL_UPPER_LIMIT};
  const std::set<item::Id> withActions = {item::parEditRangeMaxSampleDist, item::parReset, item::preOperationCode,
                                          item::phys_pa_set_unit_to_bus_offline, item::phys_pa_set_unit_to_bus_online};
  const std::set<item::Id> withoutHandling = {item::parBarLowerRange, item::parWriteLocking};
  std::size_t shown = 0;
  std::size_t from = 0;
  // The output holds one JSON object per line, in the order of the names. from moves past each
  // newline, and a missing line ends the test through ASSERT.
  for (item::Id id : settingsItems()) {
    const std::size_t end = out.find('\n', from);
    ASSERT_NE(end, std::string::npos);
    const Json item = Json::parse(out.substr(from, end - from));
    from = end + 1;
    ++shown;
    std::set<std::string> keys;
    for (const auto& [key, value] : item.items()) keys.insert(key);
    // "valid" is dropped, so whether it is present does not affect the comparison.
    keys.erase("valid");
    // Every item needs these four keys. Variables add label, class and type, the keys of whichever
    // sets they belong to, and handling unless they are in withoutHandling. Commands add block
    // keys or a slot, and then index, operation and transactions.
    std::set<std::string> expected = {"id", "name", "kind", "available"};
    if (g_catalogue[id].kind == DDKindVariable) {
      expected.insert({"label", "class", "type"});
      if (withHelp.count(id) != 0) expected.insert("help");
      if (withUnit.count(id) != 0) expected.insert("unit");
      if (withActions.count(id) != 0) expected.insert("actions");
      if (withoutHandling.count(id) == 0) expected.insert("handling");
    } else {
      const bool block = id == item::read_parPASetUnitToBus || id == item::write_parPASetUnitToBus;
      if (block) {
        expected.insert({"block", "blockType", "blockNumber", "blockKind"});
      } else {
        expected.insert("slot");
      }
      expected.insert({"index", "operation", "transactions"});
    }
    EXPECT_EQ(keys, expected) << g_catalogue[id].name;
    // Every item must report itself as available.
    EXPECT_EQ(item["available"], true) << g_catalogue[id].name;
  }
  EXPECT_EQ(shown, settingsItems().size());
}

}  // namespace
