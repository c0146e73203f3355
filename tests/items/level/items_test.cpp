// Every item of the level measurement parameters: the frame of its callback, its texts, class and
// type as registered, its commands, and its behaviour when the host throws.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "items/codes/enumerations.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Scans the catalogue ids from 424 through 560 inclusive in ascending order and keeps those of the
// given kind, so each list comes out in id order. The exact counts in CountsOfTheSubsystem depend
// on this range: adding an item inside it, or changing an item's kind, changes one of those
// counts.
std::vector<item::Id> levelItems(enumDDObjectKind kind) {
  std::vector<item::Id> ids;
  for (int id = 424; id <= 560; ++id) {
    if (g_catalogue[id].kind == kind) ids.push_back(static_cast<item::Id>(id));
  }
  return ids;
}

// Combines the gtest fixture with ItemFixture, which supplies set() for current values and
// request() for running an item's attribute callback and recording its calls.
class LevelItems : public ::testing::Test, public ItemFixture {
 protected:
  // Every test in this fixture calls request() under these same presets and none of them calls
  // set() again. The call traces checked below are therefore those of this single combination of
  // values.
  LevelItems() {
    // Values under which every callback takes its longest path.
    set(item::parOperationCode, U3);
    set(item::parMaxAbs, 1);
    set(item::parReadDevice, 1);
    set(item::parLevelUllageMode, levelUllageMode::ullageCU);
    set(item::parLinearisation, linearisationMode::horizontalCylinder);
    set(item::parCheckDistance, distanceCheck::manual);
    set(item::parFormatDisplay_ft, 0);
    set(item::parNoOfDecimals, 7);
    set(item::isOnline, 1);
  }
};

// These counts cover the variables and the commands found in the scanned range, 49 + 85 = 134
// items, and both loops that follow iterate over exactly these items.
TEST_F(LevelItems, CountsOfTheSubsystem) {
  EXPECT_EQ(levelItems(DDKindVariable).size(), 49U);
  EXPECT_EQ(levelItems(DDKindCommand).size(), 85U);
}

// The traces of the variables and the commands are checked together. Each trace must be non-empty,
// must end with putAttributesAvailable(true) and must contain that call exactly once. A callback
// that sets the mark before its last put, or sets it twice, fails here.
TEST_F(LevelItems, EveryItemEndsWithItsAttributesAvailable) {
  std::vector<item::Id> all = levelItems(DDKindVariable);
  for (item::Id id : levelItems(DDKindCommand)) all.push_back(id);
  for (item::Id id : all) {
    const Request r = request(id);
    // ASSERT returns from the whole test on the first empty trace, so the items after it in the
    // list are not checked in that run.
    ASSERT_FALSE(r.calls.empty()) << g_catalogue[id].name;
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)") << g_catalogue[id].name;
    EXPECT_EQ(r.matching("CDDObject::putAttributesAvailable").size(), 1U) << g_catalogue[id].name;
  }
}

// Registration and attributes agree on the type and the class of every variable.
TEST_F(LevelItems, TypeAndClassAsRegistered) {
  // Two checks per variable: the type the callback built must match the catalogue's registered
  // type, and the class word of the variable must match the registered class word. The item name
  // is streamed into every failure message so the failing variable can be identified.
  for (item::Id id : levelItems(DDKindVariable)) {
    const Request r = request(id);
    EXPECT_EQ(r.type().getType(), g_catalogue[id].type) << g_catalogue[id].name;
    EXPECT_EQ(r.variable().getcClass().word(), g_catalogue[id].classWord) << g_catalogue[id].name;
  }
}

// Labels always; help and unit texts as a pair, and only where the item has them.
TEST_F(LevelItems, TextsArePutAsTheItemHasThem) {
  // Only these variables put help texts. Each of them puts help twice, an empty text first, and
  // every other variable puts no help at all.
  const std::set<item::Id> withHelp = {item::parEmptyCalibration,  item::parFullCalibration,     item::parDelayTimeOnLostEcho,
                                       item::parLevelWithinSafetyDistance, item::parActualError, item::parLastError,
                                       item::parTableNumber,       item::parInputLevelManual,    item::parInputVolume,
                                       item::parSuppressionDistance, item::parOffsetOfMeasuredDistance};
  // Variables that put a constant unit, mapped to the unit text expected in their second put. For
  // example, parEchoQuality must put "" first and then "dB".
  const std::map<item::Id, std::string> units = {{item::parRampInPercentPerMin, "%/min"}, {item::parDelayTimeOnLostEcho, "s"},
                                                 {item::parEchoQuality, "dB"},           {item::parOutputDamping, "s"},
                                                 {item::parBackToHome, "s"}};
  // These two variables put only the empty label. Every other variable puts the empty label first
  // and then a second, non-empty label.
  const std::set<item::Id> unlabelled = {item::parOperationCode_BACKUP, item::parOperationCode_DIAGNOSTIC};
  for (item::Id id : levelItems(DDKindVariable)) {
    const Request r = request(id);
    const std::string name = g_catalogue[id].name;
    const auto labels = r.matching("CDDVariable::putLabel");
    if (unlabelled.count(id) != 0) {
      EXPECT_EQ(labels, (std::vector<std::string>{R"(CDDVariable::putLabel(""))"})) << name;
    } else {
      // A wrong number of labels stops the whole test, not just this item, because ASSERT returns
      // from the test body.
      ASSERT_EQ(labels.size(), 2U) << name;
      EXPECT_EQ(labels[0], R"(CDDVariable::putLabel(""))") << name;
      EXPECT_NE(labels[1], R"(CDDVariable::putLabel(""))") << name;
    }
    const auto helps = r.matching("CDDVariable::putHelp");
    // The help count must be 2 or 0 depending on membership in withHelp. Only the first, empty put
    // is compared to a fixed text; the content of the second help text is not checked.
    EXPECT_EQ(helps.size(), withHelp.count(id) != 0 ? 2U : 0U) << name;
    if (!helps.empty()) {
      EXPECT_EQ(helps[0], R"(CDDVariable::putHelp(""))") << name;
    }
    const auto unitPuts = r.matching("CDDVariable::putConstantUnit");
    const auto unit = units.find(id);
    // A variable without an entry in units must not call putConstantUnit at all. A variable with
    // an entry must call it exactly twice, with the empty text first and the unit text second.
    if (unit == units.end()) {
      EXPECT_TRUE(unitPuts.empty()) << name;
    } else {
      EXPECT_EQ(unitPuts, (std::vector<std::string>{R"(CDDVariable::putConstantUnit(""))",
                                                    "CDDVariable::putConstantUnit(\"" + unit->second + "\")"}))
          << name;
    }
  }
}

// Language sections follow the compact layout: no blank before a marker, in the order de, fr, es,
// it, nl.
TEST_F(LevelItems, CompactLanguageLayout) {
  // The expected markers in the order they must appear within one multilingual text.
  const std::vector<std::string> markers = {"|de|", "|fr|", "|es|", "|it|", "|nl|"};
  for (item::Id id : levelItems(DDKindVariable)) {
    // The two error variables are left out of the layout check.
    if (id == item::parActualError || id == item::parLastError) continue;
    const Request r = request(id);
    std::vector<std::string> texts;
    // Collects the label, the help and, only when the variable has type info, the description of
    // each enumerator. Each of these texts is checked on its own below.
    if (r.variable().getLabel()) texts.push_back(r.variable().getLabel()->str());
    if (r.variable().getHelp()) texts.push_back(r.variable().getHelp()->str());
    if (r.variable().getTypeInfo() != nullptr) {
      for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) texts.push_back(e.getDescription()->str());
    }
    for (const std::string& text : texts) {
      // A text without any '|' has no language sections and is exempt from the check.
      if (text.find('|') == std::string::npos) continue;
      // Because previous starts at 0 and EXPECT_GT is strict, the first marker must come after
      // position 0, and each later marker must come after the one before it.
      std::size_t previous = 0;
      for (const std::string& marker : markers) {
        const std::size_t at = text.find(marker);
        ASSERT_NE(at, std::string::npos) << g_catalogue[id].name << ": " << text;
        EXPECT_GT(at, previous) << text;
        // The character before a marker must not be a space. The character after it must not be
        // '|', which would mean an empty section. A marker at the very end of a text reads the
        // string's terminating null, which passes this check.
        EXPECT_NE(text[at - 1], ' ') << text;
        EXPECT_NE(text[at + marker.size()], '|') << text;
        previous = at;
      }
    }
  }
}

// rfind(prefix, 0) == 0 is a prefix test, so the first recorded call must be some putClassInfo
// call. parTankShape serves as the contrasting case, where the first call is the empty label.
TEST_F(LevelItems, ClassBeforeLabelForTheTemperatureReactions) {
  for (item::Id id : {item::parOnHighTemperature, item::parDefectTemperatureSensor}) {
    const Request r = request(id);
    EXPECT_EQ(r.calls.front().rfind("CDDVariableClass::putClassInfo", 0), 0U) << g_catalogue[id].name;
  }
  const Request other = request(item::parTankShape);
  EXPECT_EQ(other.calls.front(), R"(CDDVariable::putLabel(""))");
}

TEST_F(LevelItems, CommandsCarryTheirVariable) {
  for (item::Id id : levelItems(DDKindCommand)) {
    const Request r = request(id);
    const std::string name = g_catalogue[id].name;
    const CDDCommand& command = r.command();
    // The direction comes from the name alone: names starting with "read_" must be read operations
    // and all others write operations.
    const bool read = name.rfind("read_", 0) == 0;
    EXPECT_EQ(*command.getOperation(), read ? DDOperationRead : DDOperationWrite) << name;
    ASSERT_EQ(command.getTransactionSet()->size(), 1U);
    const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
    // A read command carries its variable in the reply and must leave the request empty; a write
    // command does the reverse. Exactly one data item is carried, with mask 0.
    const CDDDataItemList& carried = read ? *transaction.getReply() : *transaction.getRequest();
    EXPECT_EQ((read ? transaction.getRequest() : transaction.getReply())->size(), 0U) << name;
    ASSERT_EQ(carried.size(), 1U) << name;
    const std::string variable = carried.items()[0].getcReference().getDefinition()->getName().str();
    // The carried variable's name must appear inside the command's name. For example,
    // read_parTableNumber must carry parTableNumber.
    EXPECT_NE(name.find(variable), std::string::npos) << name << " carries " << variable;
    EXPECT_EQ(*carried.items()[0].getMask(), 0);
    // The temperature commands are picked by id range, so this test relies on those commands lying
    // contiguously in item::Id. They must address slot 1, have no block and never ask the host for
    // one. Every other command must have no slot and must address transducer_block_1.
    const bool temperature = id >= item::read_parMeasuredTemperature && id <= item::write_parDefectTemperatureSensor;
    if (temperature) {
      EXPECT_EQ(command.getSlot()->getSlot(), 1) << name;
      EXPECT_EQ(command.getBlock(), nullptr) << name;
      EXPECT_TRUE(r.matching("HostRegistry::getBlock").empty()) << name;
    } else {
      EXPECT_EQ(command.getSlot(), nullptr) << name;
      EXPECT_EQ(command.getBlock()->getcDefinition()->getName().str(), "transducer_block_1") << name;
    }
  }
  // Spot checks of indices: write_parOperationCode and read_parOperationCode_DIAGNOSTIC must share
  // index 102.
  EXPECT_EQ(request(item::read_parInputLevelManual).command().getIndex()->getIndex(), 119);
  EXPECT_EQ(request(item::read_parMaxMeasuredTemperature).command().getIndex()->getIndex(), 160);
  EXPECT_EQ(request(item::write_parOperationCode).command().getIndex()->getIndex(), 102);
  EXPECT_EQ(request(item::read_parOperationCode_DIAGNOSTIC).command().getIndex()->getIndex(), 102);
}

// A host that throws at any of its calls gets its exception back; everything the call obtained is
// deleted once, and the object is left without its attributes-available mark.
TEST_F(LevelItems, NothingLeaksWhenTheHostThrowsAtAnyCall) {
  // Variables come first and then commands, as in the attributes-available test. Each item goes
  // through the fixture's throwing-host check on its own.
  std::vector<item::Id> all = levelItems(DDKindVariable);
  for (item::Id id : levelItems(DDKindCommand)) all.push_back(id);
  for (item::Id id : all) {
    expectNothingLeaksWhenTheHostThrows(id);
  }
}

}  // namespace
