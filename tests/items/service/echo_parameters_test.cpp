// Every item of the echo processing and service parameters (items 561 to 724): the frame of its
// callback, its type and class as registered, write access, unit texts and format order, every
// command's address, and what a failing or empty-handed host gets back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "items/command_model.h"
#include "tests/items/host_without_answers.h"
#include "tests/items/level/expected_calls.h"
#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Walks every catalogue id from parClearLastError to write_parClearMaxMeasTemp inclusive, keeping
// those of the given kind in id order. The ids are walked as a contiguous int range of item::Id.
std::vector<item::Id> echoItems(enumDDObjectKind kind) {
  std::vector<item::Id> ids;
  for (int id = item::parClearLastError; id <= item::write_parClearMaxMeasTemp; ++id) {
    if (g_catalogue[id].kind == kind) ids.push_back(static_cast<item::Id>(id));
  }
  return ids;
}

// Variables come first, then commands, so loops over this list check all variables before any
// command.
std::vector<item::Id> allEchoItems() {
  std::vector<item::Id> all = echoItems(DDKindVariable);
  for (item::Id id : echoItems(DDKindCommand)) all.push_back(id);
  return all;
}

class EchoParameters : public ::testing::Test, public ItemFixture {
 protected:
  // These values hold for every test in the fixture unless a test calls set() again, as
  // WriteAccessAndItsFetches does for the mode.
  EchoParameters() {
    // Values under which every callback takes its longest path.
    set(item::parOperationCode, U3);
    set(item::parLevelUllageMode, 3);
    set(item::parMaxAbs, 1);
    set(item::parDistanceUnit, 1010);
    set(item::parEditRangeMaxSampleDist, CDDCommonVariant(8.5F));
    set(item::parAbsMaxMessDist, CDDCommonVariant(19.5F));
  }
};

// 64 variables and 100 commands make the 164 items. Any item added to or removed from the id range
// changes these counts.
TEST_F(EchoParameters, CountsOfTheItems) {
  EXPECT_EQ(echoItems(DDKindVariable).size(), 64U);
  EXPECT_EQ(echoItems(DDKindCommand).size(), 100U);
  EXPECT_EQ(allEchoItems().size(), 164U);
}

// Each item answers from its own callback: marked complete once, as its last call; a variable has
// the type and class under which it is registered.
TEST_F(EchoParameters, EveryItemAnswersAsRegistered) {
  for (item::Id id : allEchoItems()) {
    const Request r = request(id);
    const std::string name = g_catalogue[id].name;
    // Guards calls.back() below, which is undefined on an empty list.
    ASSERT_FALSE(r.calls.empty()) << name;
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)") << name;
    // There is exactly one completion mark and it is the last call, so nothing is put after the
    // object is marked complete.
    EXPECT_EQ(r.matching("CDDObject::putAttributesAvailable").size(), 1U) << name;
    // Commands have no type or class, so only variables go on to the registration checks.
    if (g_catalogue[id].kind != DDKindVariable) continue;
    // Type and class must match what the catalogue registered for that id.
    EXPECT_EQ(r.type().getType(), g_catalogue[id].type) << name;
    EXPECT_EQ(r.variable().getcClass().word(), g_catalogue[id].classWord) << name;
    EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true) << name;
  }
}

// How write access depends on the unlock code: never, under U1 to U3, under U2 or U3, or
// regardless of the code.
enum class Rule { ReadOnly, U1U2U3, U2U3, Always };

const std::map<item::Id, Rule>& writeRules() {
  // The lambda builds the map once on the first call, and a function-local static keeps it. It
  // holds 6 U1U2U3 entries, 32 U2U3 entries and 2 Always entries. A duplicate id would shrink the
  // map and fail the size check of 40.
  static const std::map<item::Id, Rule> rules = [] {
    std::map<item::Id, Rule> r;
    for (item::Id id : {item::parClearLastError, item::parTagNumber, item::parTemperatureUnit, item::parPAIdentNumberSelector,
                        item::parPA2ndCyclicValue, item::parPASelectMainValue}) {
      r[id] = Rule::U1U2U3;
    }
    for (item::Id id :
         {item::parSerialNumber,     item::parDeviceName,         item::parOrderCode,          item::parMamFilterLength,
          item::parMamFilterBorder,  item::parLowPassFilter,      item::parHystereseWidth,     item::parEchoLostRampUp,
          item::parEchoLostRampDown, item::parHKStatistik,        item::parFilterBreite,       item::parMappingAdder,
          item::parMappingWidth,     item::parMappingAverage,     item::parFacAdder,           item::parFACWidth,
          item::parFACRising,        item::parEdgeDetectionMode,  item::parEdgeParameter,      item::parFirstEchoFactor,
          item::parFefThreshold,     item::parFefNearFactor,      item::parFefDistanceNear,    item::parFefDistanceFar,
          item::parFefEdge,          item::parDishBottomDetection, item::parAmplLevelBottomDetection,
          item::parMinLevelBottomDetection, item::parZeroDistance, item::parSonicSpeed, item::parTempCoefficient,
          item::parClearMaxMeasTemp}) {
      r[id] = Rule::U2U3;
    }
    r[item::parSimulationValueVolume] = Rule::Always;
    r[item::preDistanceUnit] = Rule::Always;
    return r;
  }();
  return rules;
}

// U1 to U3 open six parameters, U2 and U3 alone thirty-two; each comparison fetches the unlock
// parameter anew and the first match ends the test, before anything else is fetched. Two variables
// are always writable, the others never, and neither kind asks for the unlock parameter.
TEST_F(EchoParameters, WriteAccessAndItsFetches) {
  set(item::parLevelUllageMode, 0);
  EXPECT_EQ(writeRules().size(), 40U);
  // 1234 is expected to match none of the listed codes, so every unlock rule must deny writing
  // under it.
  for (int code : {U1, U2, U3, U4, U5, U6, 1234}) {
    set(item::parOperationCode, code);
    for (item::Id id : echoItems(DDKindVariable)) {
      const auto found = writeRules().find(id);
      // Variables absent from the table are read-only.
      const Rule rule = found == writeRules().end() ? Rule::ReadOnly : found->second;
      const Request r = request(id);
      const std::string at = std::string(g_catalogue[id].name) + " " + std::to_string(code);
      const auto fetches = r.fetches();
      switch (rule) {
        case Rule::ReadOnly:
        case Rule::Always:
          // value_or(false) accepts a write handling that was never set. The unlock rules below
          // dereference it, so there it must be set.
          EXPECT_EQ(r.variable().getHandling(DDHandlingWrite).value_or(false), rule == Rule::Always) << at;
          EXPECT_EQ(std::count(fetches.begin(), fetches.end(), "parOperationCode"), 0) << at;
          break;
        case Rule::U1U2U3:
        case Rule::U2U3: {
          // The codes in the order the callback is expected to compare them; the position of the
          // match decides the fetch count.
          const std::vector<int> codes = rule == Rule::U1U2U3 ? std::vector<int>{U1, U2, U3} : std::vector<int>{U2, U3};
          const auto match = std::find(codes.begin(), codes.end(), code);
          EXPECT_EQ(*r.variable().getHandling(DDHandlingWrite), match != codes.end()) << at;
          // One comparison per code up to the first match.
          const auto n = static_cast<std::size_t>(match - codes.begin()) + (match != codes.end() ? 1 : 0);
          ASSERT_GE(fetches.size(), n) << at;
          EXPECT_EQ(std::vector<std::string>(fetches.begin(), fetches.begin() + n), times(n, "parOperationCode")) << at;
          // When more is fetched, the next fetch must not be the code again, which shows the
          // comparisons stopped after n.
          if (fetches.size() > n) {
            EXPECT_NE(fetches[n], "parOperationCode") << at;
          }
          break;
        }
      }
    }
  }
}

// Units chosen by the distance unit, in the order m, ft, in, mm and for another code; constant
// units; and no unit text at all for the others.
TEST_F(EchoParameters, UnitTexts) {
  using Texts = std::vector<std::string>;
  // Each table lists its texts in the order of codes below, so index u picks the text for
  // codes[u].
  const Texts length = {"mm", "in", "in", "mm", "mm"};
  const Texts speed = {"mm/s", "inch/s", "inch/s", "mm/s", "mm/s"};
  const Texts decibels(5, "dB");
  const std::map<item::Id, Texts> units = {
      {item::parUnfilteredDistance, length},      {item::parHystereseWidth, length},
      {item::parUnfilteredDistanceRaw, length},   {item::parFilterBreite, length},
      {item::parMappingWidth, length},            {item::parFACWidth, length},
      {item::parFefDistanceNear, length},         {item::parFefDistanceFar, length},
      {item::parMinLevelBottomDetection, length}, {item::parZeroDistance, length},
      {item::parEchoLostRampUp, speed},           {item::parEchoLostRampDown, speed},
      {item::parLevelSpeed, speed},
      {item::parSonicSpeed, {"m/s", "ft/s", "ft/s", "m/s", "m/s"}},
      {item::parTempCoefficient, {"m/s/°C", "ft/s/F", "ft/s/F", "m/s/°C", "m/s/°C"}},
      {item::parLowPassFilter, Texts(5, "s")},
      {item::parCurrentAmplitude, decibels},      {item::parAmplitudeOverSuppression, decibels},
      {item::parAmplitudeOverFAC, decibels},      {item::parCalcEdgeParameter, decibels},
      {item::parCurrentFirstEchoFactor, decibels}, {item::parEnvelopeEnergy, decibels},
      {item::parMappingAdder, decibels},          {item::parFacAdder, decibels},
      {item::parEdgeParameter, decibels},         {item::parFirstEchoFactor, decibels},
      {item::parFefThreshold, decibels},          {item::parFefNearFactor, decibels},
      {item::parFefEdge, decibels},               {item::parMaxEchoSN, decibels},
      {item::parAmplLevelBottomDetection, decibels},
  };
  // Guards against an item dropped from the table, which would otherwise be expected to put no
  // unit at all.
  EXPECT_EQ(units.size(), 31U);
  const int codes[] = {1010, 1018, 1019, 1013, 1342};
  for (std::size_t u = 0; u < std::size(codes); ++u) {
    set(item::parDistanceUnit, codes[u]);
    for (item::Id id : echoItems(DDKindVariable)) {
      const auto puts = request(id).matching("CDDVariable::putConstantUnit");
      const auto unit = units.find(id);
      const std::string at = std::string(g_catalogue[id].name) + " " + std::to_string(codes[u]);
      if (unit == units.end()) {
        EXPECT_TRUE(puts.empty()) << at;
      } else {
        // A unit item puts an empty unit first and then the chosen text, so exactly two puts are
        // expected.
        EXPECT_EQ(puts, (std::vector<std::string>{R"(CDDVariable::putConstantUnit(""))",
                                                  "CDDVariable::putConstantUnit(\"" + unit->second[u] + "\")"}))
            << at;
      }
    }
  }
}

// A format of the item's own follows the range count, display and edit alike; ten floats put the
// edit format first. The minimum comes before the maximum.
TEST_F(EchoParameters, OwnFormatsAndLimitsInTheirOrder) {
  // Besides the simulation volume, these are nine parameters from the U2U3 write table.
  const std::set<item::Id> editFirst = {item::parSimulationValueVolume, item::parHystereseWidth, item::parEchoLostRampUp,
                                        item::parEchoLostRampDown,      item::parFefDistanceNear, item::parFefDistanceFar,
                                        item::parMinLevelBottomDetection, item::parZeroDistance, item::parSonicSpeed,
                                        item::parTempCoefficient};
  for (item::Id id : echoItems(DDKindVariable)) {
    const auto puts = request(id).matching("CDDType::put");
    // Only the first limit call is checked. It must be the minimum, so an item that puts a maximum
    // alone fails.
    const auto limit = std::find_if(puts.begin(), puts.end(), [](const std::string& call) {
      return call.rfind("CDDType::putMinValues", 0) == 0 || call.rfind("CDDType::putMaxValues", 0) == 0;
    });
    if (limit != puts.end()) {
      EXPECT_EQ(limit->rfind("CDDType::putMinValues", 0), 0U) << g_catalogue[id].name;
    }
    // Format calls after putMaxRangeNo count as the item's own; format calls before it are ignored
    // here.
    const auto range = std::find_if(puts.begin(), puts.end(), [](const std::string& call) {
      return call.rfind("CDDType::putMaxRangeNo", 0) == 0;
    });
    // Items with no range call, or with no call after it, are skipped.
    if (range == puts.end() || std::next(range) == puts.end()) continue;
    std::vector<std::string> own;
    for (auto call = std::next(range); call != puts.end(); ++call) {
      // Keeps only the call name, cutting the argument list at the first '('.
      if (call->find("Format(") != std::string::npos) own.push_back(call->substr(0, call->find('(')));
    }
    // Items without formats of their own are skipped.
    if (own.empty()) continue;
    const std::vector<std::string> expected =
        editFirst.count(id) != 0 ? std::vector<std::string>{"CDDType::putEditFormat", "CDDType::putDisplayFormat"}
                                 : std::vector<std::string>{"CDDType::putDisplayFormat", "CDDType::putEditFormat"};
    EXPECT_EQ(own, expected) << g_catalogue[id].name;
    // The final display and edit formats must be the same text. Two further requests are made just
    // to read them.
    EXPECT_EQ(request(id).type().getDisplayFormat()->str(), request(id).type().getEditFormat()->str()) << g_catalogue[id].name;
  }
}

// Every command's address and direction: relative to the transducer block, or absolute in a slot.
TEST_F(EchoParameters, CommandAddresses) {
  // Each command with its expected slot, or kBlock, and its index.
  struct Case {
    item::Id command;
    int slot;  // -1: relative to transducer_block_1
    int index;
  };
  constexpr int kBlock = -1;
  const Case cases[] = {
      {item::read_parClearLastError, kBlock, 100},        {item::write_parClearLastError, kBlock, 100},
      {item::read_parMeasuredDistance, kBlock, 103},      {item::read_parMeasuredLevel, kBlock, 104},
      {item::read_parApplicationParameter, kBlock, 106},  {item::read_parTagNumber, kBlock, 108},
      {item::write_parTagNumber, kBlock, 108},            {item::read_parProtSoftVersionString, kBlock, 110},
      {item::read_parSerialNumber, kBlock, 112},          {item::write_parSerialNumber, kBlock, 112},
      {item::read_parTemperatureUnitPA, kBlock, 114},     {item::write_parTemperatureUnitPA, kBlock, 114},
      {item::read_parPADeviceBusAddress, kBlock, 58},     {item::read_parPAIdentNumberSelector, kBlock, 59},
      {item::write_parPAIdentNumberSelector, kBlock, 59}, {item::read_parPAAIOutValue, kBlock, 61},
      {item::read_parPAAIOutStatus, kBlock, 62},          {item::read_parPA2ndCyclicValue, kBlock, 65},
      {item::write_parPA2ndCyclicValue, kBlock, 65},      {item::read_parPASelectMainValue, kBlock, 66},
      {item::write_parPASelectMainValue, kBlock, 66},     {item::read_parPADisplayValue, 0, 62},
      {item::read_parPAProfileRevision, 1, 239},          {item::read_parInputLevelHalfAutomatic, kBlock, 118},
      {item::read_parSimulationValueVolume, kBlock, 121}, {item::write_parSimulationValueVolume, kBlock, 121},
      {item::read_parAbsMaxMessDist, 2, 75},              {item::read_parCurrentAmplitude, 2, 0},
      {item::read_parAmplitudeOverSuppression, 2, 1},     {item::read_parAmplitudeOverFAC, 2, 2},
      {item::read_parUnfilteredDistance, 2, 3},           {item::read_parCalcEdgeParameter, 2, 4},
      {item::read_parCurrentFirstEchoFactor, 2, 5},       {item::read_parDeviceName, 2, 7},
      {item::write_parDeviceName, 2, 7},                  {item::read_parOrderCode, 2, 8},
      {item::write_parOrderCode, 2, 8},                   {item::read_parMamFilterLength, 2, 9},
      {item::write_parMamFilterLength, 2, 9},             {item::read_parMamFilterBorder, 2, 10},
      {item::write_parMamFilterBorder, 2, 10},            {item::read_parLowPassFilter, 2, 11},
      {item::write_parLowPassFilter, 2, 11},              {item::read_parHystereseWidth, 2, 12},
      {item::write_parHystereseWidth, 2, 12},             {item::read_parEchoLostRampUp, 2, 13},
      {item::write_parEchoLostRampUp, 2, 13},             {item::read_parEchoLostRampDown, 2, 14},
      {item::write_parEchoLostRampDown, 2, 14},           {item::read_parUnfilteredDistanceRaw, 2, 15},
      {item::read_parHKStatistik, 2, 18},                 {item::write_parHKStatistik, 2, 18},
      {item::read_parFilterBreite, 2, 19},                {item::write_parFilterBreite, 2, 19},
      {item::read_parEnvelopeEnergy, 2, 26},              {item::read_parMappingAdder, 2, 27},
      {item::write_parMappingAdder, 2, 27},               {item::read_parMappingWidth, 2, 28},
      {item::write_parMappingWidth, 2, 28},               {item::read_parMappingAverage, 2, 29},
      {item::write_parMappingAverage, 2, 29},             {item::read_parFacAdder, 2, 31},
      {item::write_parFacAdder, 2, 31},                   {item::read_parFACWidth, 2, 32},
      {item::write_parFACWidth, 2, 32},                   {item::read_parFACRising, 2, 33},
      {item::write_parFACRising, 2, 33},                  {item::read_parCustomerMappingValid, 2, 35},
      {item::read_parEdgeDetectionMode, 2, 36},           {item::write_parEdgeDetectionMode, 2, 36},
      {item::read_parEdgeParameter, 2, 37},               {item::write_parEdgeParameter, 2, 37},
      {item::read_parFirstEchoFactor, 2, 45},             {item::write_parFirstEchoFactor, 2, 45},
      {item::read_parFefThreshold, 2, 46},                {item::write_parFefThreshold, 2, 46},
      {item::read_parFefNearFactor, 2, 47},               {item::write_parFefNearFactor, 2, 47},
      {item::read_parFefDistanceNear, 2, 48},             {item::write_parFefDistanceNear, 2, 48},
      {item::read_parFefDistanceFar, 2, 49},              {item::write_parFefDistanceFar, 2, 49},
      {item::read_parFefEdge, 2, 50},                     {item::write_parFefEdge, 2, 50},
      {item::read_parMaxEchoSN, 2, 53},                   {item::read_parDishBottomDetection, 2, 54},
      {item::write_parDishBottomDetection, 2, 54},        {item::read_parAmplLevelBottomDetection, 2, 55},
      {item::write_parAmplLevelBottomDetection, 2, 55},   {item::read_parMinLevelBottomDetection, 2, 56},
      {item::write_parMinLevelBottomDetection, 2, 56},    {item::read_parLevelSpeed, 2, 62},
      {item::read_parZeroDistance, 2, 64},                {item::write_parZeroDistance, 2, 64},
      {item::read_parSonicSpeed, 2, 65},                  {item::write_parSonicSpeed, 2, 65},
      {item::read_parTempCoefficient, 2, 66},             {item::write_parTempCoefficient, 2, 66},
      {item::read_parClearMaxMeasTemp, 2, 67},            {item::write_parClearMaxMeasTemp, 2, 67},
  };
  // The row count must equal the number of commands in the id range.
  EXPECT_EQ(std::size(cases), echoItems(DDKindCommand).size());
  for (const Case& c : cases) {
    const Request r = request(c.command);
    const std::string name = g_catalogue[c.command].name;
    // Operation 2 is expected for names starting with read_, and 3 for all others.
    const bool read = name.rfind("read_", 0) == 0;
    std::vector<std::string> address;
    if (c.slot == kBlock) {
      address = {R"(CDDCommand::putBlock("transducer_block_1"))"};
    } else {
      address = {"CDDCommand::setSlot(" + std::to_string(c.slot) + ")"};
    }
    address.push_back("CDDCommand::setIndex(" + std::to_string(c.index) + ")");
    address.push_back(std::string("CDDCommand::putOperation(") + (read ? "2" : "3") + ")");
    // The exact sequence is block or slot, then index, then operation, then the transaction set,
    // with no other CDDCommand call.
    EXPECT_EQ(r.matching("CDDCommand::"), address + std::vector<std::string>{"CDDCommand::setTransactionSet()"}) << name;
    // Only block-addressed commands look up the block.
    EXPECT_EQ(r.matching("HostRegistry::getBlock").size(), c.slot == kBlock ? 1U : 0U) << name;
    const CDDTransaction& transaction = *r.command().getTransactionSet()->items()[0];
    // The request side of a read and the reply side of a write are expected to be empty.
    EXPECT_EQ((read ? transaction.getRequest() : transaction.getReply())->size(), 0U) << name;
  }
}

// A host that throws at any one of its calls gets its exception back; everything the request
// obtained is deleted once, and the object is left without its attributes-available mark.
TEST_F(EchoParameters, NothingLeaksWhenTheHostThrowsAtAnyCall) {
  // Each of the 164 items goes through the shared throwing-host check.
  for (item::Id id : allEchoItems()) {
    expectNothingLeaksWhenTheHostThrows(id);
  }
}

// A host with no current value and no block object: variables take their otherwise arms and are
// complete, writable only where always; block-addressed commands come back as they came; nothing
// leaks.
TEST(EchoParametersWithoutAnswers, DefinedResults) {
  // A plain test with its own host and CAttrCalc instead of the fixture, so no call gets an
  // answer. calc is initialised and its dictionary registered before the first calculation.
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  // Read before and after the loop; equal counts mean every object created during the requests was
  // destroyed.
  const long before = ddrt::liveObjects();
  for (item::Id id : allEchoItems()) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    // The object passed in must come back as the result.
    EXPECT_EQ(calc.CalculateAttributes05(0, object.get()), object.get());
    const std::string name = g_catalogue[id].name;
    if (g_catalogue[id].kind == DDKindCommand) {
      // Block-addressed commands get no block from this host, so only slot-addressed ones are
      // expected to be marked.
      const bool slotted = findCommandRow(id)->addressing == Addressing::Slot;
      EXPECT_EQ(object->wasAttributesAvailablePut(), slotted) << name;
      continue;
    }
    const auto& variable = dynamic_cast<const CDDVariable&>(*object);
    EXPECT_TRUE(variable.getAttributesAvailable()) << name;
    // The same two variables that writeRules marks Always.
    const bool always = id == item::parSimulationValueVolume || id == item::preDistanceUnit;
    EXPECT_EQ(variable.getHandling(DDHandlingWrite).value_or(false), always) << name;
  }
  EXPECT_EQ(ddrt::liveObjects(), before);

  // Builds a variable on the stack and formats its limits as "min .. max", plus the unit text if
  // one was set.
  const auto range = [&calc](item::Id id) {
    CDDVariable variable(*calc.definitions[id]);
    calc.CalculateAttributes05(0, &variable);
    const CDDType& type = *variable.getTypeInfo();
    const auto& unit = variable.getConstantUnit();
    return type.getMinValues().at(0).toString() + " .. " + type.getMaxValues().at(0).toString() +
           (unit ? " " + unit->str() : std::string());
  };
  // Both limits are int:1, the same result as the mode 7 case of SimulationRange.
  EXPECT_EQ(range(item::parSimulationValueVolume), "int:1 .. int:1");
  // mm and m/s/°C are also the texts the unit tables in UnitTexts give for codes 1010, 1013 and
  // 1342.
  EXPECT_EQ(range(item::parFefDistanceNear), "double:0.0 .. double:6500.0 mm");
  EXPECT_EQ(range(item::parMappingWidth), "double:0.0 .. double:0.0 mm");
  EXPECT_EQ(range(item::parTempCoefficient), "double:0.0 .. double:10.0 m/s/°C");
}

}  // namespace
