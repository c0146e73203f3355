// Distance unit and unit conversion methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/codes/enumerations.h"
#include "items/codes/units.h"
#include "tests/method_test_support.h"

namespace {

using methodtest::MethodTest;

class UnitMethods : public MethodTest {};

// The thirteen length items converted by each method. With parSonicSpeed and parTempCoefficient
// they make up the fifteen items whose read-and-write pairs the call count below expects.
const item::Id kLengths[] = {item::parUnfilteredDistance, item::parHystereseWidth,     item::parEchoLostRampUp,
                             item::parEchoLostRampDown,   item::parUnfilteredDistanceRaw, item::parFilterBreite,
                             item::parMappingWidth,       item::parFACWidth,             item::parFefDistanceNear,
                             item::parFefDistanceFar,     item::parMinLevelBottomDetection, item::parLevelSpeed,
                             item::parZeroDistance};

// Describes one conversion run: each item of kLengths starts at length and must end at
// lengthResult, and both speed items start at sonic and must end at sonicResult.
struct ConversionCase {
  item::Id method;
  float length;
  float lengthResult;
  float sonic;
  float sonicResult;
};

// Float in, double arithmetic, one rounding to float.
TEST_F(UnitMethods, ConversionsRoundOnceToFloat) {
  // The lengths follow a factor of 25.4: 1 gives the float nearest 25.4, and 2540 gives 100. The
  // speed items follow a factor of 3.2808: 1125 / 3.2808 ≈ 342.904, and 343 × 3.2808 ≈ 1125.314.
  const ConversionCase cases[] = {
      {item::nonMetricToMetricUnits, 1.0F, 25.399999618530273F, 1125.0F, 342.9041748046875F},
      {item::nonMetricToMetricUnits_online, 100.0F, 2540.0F, 1125.0F, 342.9041748046875F},
      {item::metricToNonMetricUnits, 2540.0F, 100.0F, 343.0F, 1125.314453125F},
      {item::metricToNonMetricUnits_online, 2540.0F, 100.0F, 343.0F, 1125.314453125F},
  };
  for (const ConversionCase& c : cases) {
    for (const item::Id length : kLengths) set(length, c.length);
    set(item::parSonicSpeed, c.sonic);
    set(item::parTempCoefficient, c.sonic);
    run(c.method);
    for (const item::Id length : kLengths) {
      EXPECT_EQ(value(length).getKind(), DDVariantKind::Float);
      EXPECT_EQ(value(length).getDouble(), static_cast<double>(c.lengthResult)) << name(length);
    }
    EXPECT_EQ(value(item::parSonicSpeed).getDouble(), static_cast<double>(c.sonicResult));
    EXPECT_EQ(value(item::parTempCoefficient).getDouble(), static_cast<double>(c.sonicResult));
    const auto calls = contextCalls();
    ASSERT_EQ(calls.size(), 1U + 30U + 1U + 2U);  // begin, 15 reads and writes, commit, result, deletion
    // Index 0 is begin, and after it the reads and writes alternate. Index 1 is the first item's
    // read and index 2 its write, matched by prefix because the written number's text is not
    // pinned. Index 29 = 2 × 15 − 1 is the fifteenth item's read, and index 31 is the commit.
    EXPECT_EQ(calls[1], "getFloatValue(\"parUnfilteredDistance\")");
    EXPECT_EQ(calls[2].rfind("putFloatValue(\"parUnfilteredDistance\"", 0), 0U);
    EXPECT_EQ(calls[29], "getFloatValue(\"parTempCoefficient\")");
    EXPECT_EQ(calls[31], "saveValues()");
  }
}

// Both variants read parDistanceUnit as a long, write the same number to preDistanceUnit and
// commit once. The whole call list is compared, so any extra call fails.
TEST_F(UnitMethods, AssignDistanceUnit) {
  for (const item::Id method : {item::assignDistanceUnit, item::assignDistanceUnit_online}) {
    set(item::parDistanceUnit, unit::inch);
    run(method);
    EXPECT_EQ(contextCalls(), (std::vector<std::string>{"begin(3, \"" + name(method) + "\", 0)",
                                                         "getLongValue(\"parDistanceUnit\")",
                                                         "putLongValue(\"preDistanceUnit\", " + std::to_string(unit::inch) + ")",
                                                         "saveValues()",
                                                         "getResult()", "~MethodContext()"}));
  }
}

struct OfflineCase {
  int online;
  int mode;
  bool acts;
  std::size_t modeReads;
};

// Offline, modes 1 and 3 copy foot into parCustomerUnit and save once; other modes keep percent
// and save nothing. The mode is read once for 1 and twice otherwise, which fits a test against 1
// followed by a test against 3. Online, the mode is never read.
TEST_F(UnitMethods, DistanceUnitOfflineCopiesTheUnitInDistanceUnitModes) {
  const OfflineCase cases[] = {{0, 1, true, 1},  {0, 3, true, 2},  {0, 0, false, 2},
                               {0, 2, false, 2}, {0, 7, false, 2}, {1, 1, false, 0}};
  for (const OfflineCase& c : cases) {
    set(item::isOnline, c.online);
    set(item::parLevelUllageMode, c.mode);
    set(item::parDistanceUnit, unit::foot);
    set(item::parCustomerUnit, unit::percent);
    run(item::method_parDistanceUnit_offline);
    EXPECT_EQ(value(item::parCustomerUnit).getInt(), c.acts ? unit::foot : unit::percent) << c.mode;
    EXPECT_EQ(callsOf("saveValues").size(), c.acts ? 1U : 0U);
    EXPECT_EQ(callsOf("getIntValue(\"parLevelUllageMode\")").size(), c.modeReads);
  }
}

struct UllageCase {
  int online;
  int mode;
  int customerUnit;  // -1: untouched
};

// Offline, every mode clears parLinearisation from tableOn and saves once. Modes 0 and 2 write
// percent by putLongValue. Modes 1, 3 and 5 end with the distance unit, inch, in place of metre,
// without that put.
TEST_F(UnitMethods, LevelUllageModeOffline) {
  const UllageCase cases[] = {{0, 0, unit::percent}, {0, 2, unit::percent}, {0, 1, unit::inch}, {0, 3, unit::inch}, {0, 5, unit::inch}, {1, 2, -1}};
  for (const UllageCase& c : cases) {
    set(item::isOnline, c.online);
    set(item::parLevelUllageMode, c.mode);
    set(item::parDistanceUnit, unit::inch);
    set(item::parCustomerUnit, unit::metre);
    set(item::parLinearisation, linearisationMode::tableOn);
    run(item::post_edit_parLevelUllageMode_offline);
    if (c.customerUnit < 0) {
      EXPECT_EQ(contextCalls().size(), 4U);  // begin, isOnline, getResult, delete
      EXPECT_EQ(value(item::parLinearisation).getInt(), 1);
      continue;
    }
    EXPECT_EQ(value(item::parLinearisation).getInt(), 0) << c.mode;
    EXPECT_EQ(value(item::parCustomerUnit).getInt(), c.customerUnit) << c.mode;
    EXPECT_EQ(callsOf("putLongValue(\"parCustomerUnit\"").size(), c.customerUnit == unit::percent ? 1U : 0U);
    EXPECT_EQ(callsOf("saveValues").size(), 1U);
  }
}

// Condition 1 gives 20, conditions 4 to 8 give 0, and 0, 2, 3, 9 and -1 give 5, so the
// out-of-range -1 is treated like 0.
TEST_F(UnitMethods, ProcessConditionSetsTheDamping) {
  const struct {
    int condition;
    float damping;
  } cases[] = {{0, 5}, {1, 20}, {2, 5}, {3, 5}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 5}, {-1, 5}};
  for (const auto& c : cases) {
    for (const item::Id method : {item::synchronizeParProcessConditionToParOutputDamping,
                                  item::synchronizeParProcessConditionToParOutputDamping_online}) {
      set(item::parProcessCondition, c.condition);
      run(method);
      EXPECT_EQ(value(item::parOutputDamping).getFloat(), c.damping) << c.condition;
      EXPECT_TRUE(callsOf("saveValues").empty());
    }
  }
}

}  // namespace
