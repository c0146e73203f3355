// Limits and defaults that follow the distance unit, the device-reported maxima and their flags.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Both device maxima are stored as floats and with different values. A toString result of
// "float:33.25" or "float:17.5" therefore shows which device value was taken, while the unit
// constants appear as doubles.
class Limits : public ::testing::Test, public ItemFixture {
 protected:
  Limits() {
    set(item::parAbsMaxMessDist, CDDCommonVariant(33.25F));
    set(item::parEditRangeMaxSampleDist, CDDCommonVariant(17.5F));
  }
};

// These repeat the fixture's presets. They are used as expected maxima, and because toString
// includes the type, they must stay float to match.
const CDDCommonVariant kAbsMax(33.25F);
const CDDCommonVariant kSampleMax(17.5F);

// Lengths whose maximum is the device's value while the flag is set and a service code is given,
// else a constant of the unit.
TEST_F(Limits, DeviceOrUnitMaximum) {
  struct Case {
    item::Id id;
    int flag;
    int code;
    int unit;
    CDDCommonVariant maximum;
    CDDCommonVariant defaultValue;
  };
  // The unit constants scale consistently, for example 19.0 m gives 19.0 × 3.2808 = 62.3352 ft and
  // 19.0 × 39.37 = 748.03 in. Likewise 6.5 m gives 21.3252 ft, and a 5.0 m default gives 16.404 ft
  // or 196.85 in. Percent takes the metre numbers. Code U1 falls back to the unit constant even
  // while the flag is set, and a cleared flag falls back under every code.
  const std::vector<Case> cases = {
      {item::parLevelWithinSafetyDistance, 0, U4, unit::foot, 62.3352, 0.1 * 3.2808},
      {item::parLevelWithinSafetyDistance, 1, U5, unit::foot, kAbsMax, 0.1 * 3.2808},
      {item::parLevelWithinSafetyDistance, 1, U1, unit::metre, 19.0, 0.1},
      {item::parLevelWithinSafetyDistance, 1, U6, unit::inch, 748.03, 3.937},
      {item::parLevelWithinSafetyDistance, 0, U1, unit::millimetre, 19000.0, 100.0},
      {item::parLevelWithinSafetyDistance, 0, U1, unit::percent, 19.0, 0.1},
      {item::parInputLevelManual, 0, U4, unit::foot, 62.3352, 0.0},
      {item::parInputLevelManual, 1, U5, unit::millimetre, kAbsMax, 0.0},
      {item::parInputLevelManual, 1, U1, unit::millimetre, 19000.0, 0.0},
      {item::parCylinderVessel, 1, U2, unit::inch, kAbsMax, 196.85},
      {item::parCylinderVessel, 0, U3, unit::inch, 748.03, 196.85},
      {item::parCylinderVessel, 1, U4, unit::percent, kAbsMax, 5.0},
      {item::parCylinderVessel, 0, U4, unit::percent, 19.0, 5.0},
      {item::parCylinderVessel, 0, U4, unit::foot, 62.3352, 16.404},
      {item::parCylinderVessel, 0, U4, unit::millimetre, 19000.0, 5000.0},
      {item::parSuppressionDistance, 0, U4, unit::foot, 62.3352, 0.0},
      {item::parSuppressionDistance, 1, U3, unit::foot, kSampleMax, 0.0},
      {item::parSuppressionDistance, 1, U1, unit::millimetre, 19000.0, 0.0},
      {item::parSuppressionDistance, 1, U2, unit::percent, kSampleMax, 0.0},
      {item::parBlockingDistance, 0, U4, unit::metre, 6.5, 0.25},
      {item::parBlockingDistance, 1, U4, unit::inch, kSampleMax, 9.8425},
      {item::parBlockingDistance, 1, U1, unit::foot, 21.3252, 0.8202},
      {item::parBlockingDistance, 0, U2, unit::millimetre, 6500.0, 250.0},
      {item::parBlockingDistance, 0, U2, unit::percent, 6.5, 0.25},
  };
  for (const Case& c : cases) {
    // Suppression and blocking distance are gated by parReadDevice and take the sample maximum
    // (17.5). The other items are gated by parMaxAbs and take the absolute maximum (33.25). Each
    // case sets only the flag of its own item.
    const item::Id flag = c.id == item::parSuppressionDistance || c.id == item::parBlockingDistance ? item::parReadDevice
                                                                                                     : item::parMaxAbs;
    set(flag, c.flag);
    set(item::parOperationCode, c.code);
    set(item::parDistanceUnit, c.unit);
    const Request r = request(c.id);
    const std::string at = std::string(g_catalogue[c.id].name) + " " + std::to_string(c.flag) + "/" +
                           std::to_string(c.code) + "/" + std::to_string(c.unit);
    const CDDType& type = r.type();
    // The minimum must always be double 0.0. The comparison is by toString, so the type prefix
    // must match as well as the number.
    EXPECT_EQ(type.getMinValues().at(0).toString(), "double:0.0") << at;
    EXPECT_EQ(type.getMaxValues().at(0).toString(), c.maximum.toString()) << at;
    EXPECT_EQ(type.getDefaultValue()->toString(), c.defaultValue.toString()) << at;
  }
}

// Each fetch list records the order of value reads. With the flag cleared, the code is read three
// times, then parMaxAbs, then the unit twice (once for the maximum and once for the default). U5
// takes two further code reads before the device value. The unrecognised code 1234 runs four
// further code reads and then falls back to the unit. U1 reads the code only once before
// parMaxAbs.
TEST_F(Limits, SafetyDistanceFetchesInOrder) {
  struct Case {
    int flag;
    int code;
    std::vector<std::string> fetches;
  };
  for (const Case& c : {
           Case{0, U4, times(3, "parOperationCode") + std::vector<std::string>{"parMaxAbs", "parDistanceUnit", "parDistanceUnit"}},
           Case{1, U5, times(3, "parOperationCode") + std::vector<std::string>{"parMaxAbs"} + times(2, "parOperationCode") +
                           std::vector<std::string>{"parAbsMaxMessDist", "parDistanceUnit"}},
           Case{1, 1234, times(3, "parOperationCode") + std::vector<std::string>{"parMaxAbs"} +
                                    times(4, "parOperationCode") + std::vector<std::string>{"parDistanceUnit", "parDistanceUnit"}},
           Case{1, U1, std::vector<std::string>{"parOperationCode", "parMaxAbs"} + times(4, "parOperationCode") +
                           std::vector<std::string>{"parDistanceUnit", "parDistanceUnit"}},
       }) {
    set(item::parMaxAbs, c.flag);
    set(item::parOperationCode, c.code);
    EXPECT_EQ(request(item::parLevelWithinSafetyDistance).fetches(), c.fetches) << c.flag << "/" << c.code;
  }
}

// Each of the offset's limits is guarded by its own flag.
TEST_F(Limits, OffsetLimitsFollowTheirOwnFlags) {
  // The minimum is gated by parMaxAbs and is the negated device value, which prints as a double
  // (-33.25). The maximum is gated by parReadDevice and is the float device value itself. The
  // fallbacks are ±24.0 m, scaled to 944.88 in, 24000.0 mm and 78.7392 ft. U1 falls back even with
  // both flags set.
  struct Case {
    int maxAbs;
    int readDevice;
    int code;
    int unit;
    std::string minimum;
    std::string maximum;
  };
  for (const Case& c : {
           Case{1, 0, U4, unit::metre, "double:-33.25", "double:24.0"},
           Case{0, 1, U4, unit::metre, "double:-24.0", "float:33.25"},
           Case{1, 1, U2, unit::foot, "double:-33.25", "float:33.25"},
           Case{1, 1, U1, unit::inch, "double:-944.88", "double:944.88"},
           Case{1, 1, U1, unit::millimetre, "double:-24000.0", "double:24000.0"},
           Case{1, 1, U1, unit::percent, "double:-24.0", "double:24.0"},
           Case{0, 0, U5, unit::foot, "double:-78.739199999999997", "double:78.739199999999997"},
       }) {
    set(item::parMaxAbs, c.maxAbs);
    set(item::parReadDevice, c.readDevice);
    set(item::parOperationCode, c.code);
    set(item::parDistanceUnit, c.unit);
    const Request r = request(item::parOffsetOfMeasuredDistance);
    const std::string at = std::to_string(c.maxAbs) + std::to_string(c.readDevice) + "/" + std::to_string(c.code) + "/" +
                           std::to_string(c.unit);
    EXPECT_EQ(r.type().getMinValues().at(0).toString(), c.minimum) << at;
    EXPECT_EQ(r.type().getMaxValues().at(0).toString(), c.maximum) << at;
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "double:0.0") << at;
  }
}

// With both flags cleared, the trace shows three code reads, parMaxAbs, the unit for the minimum,
// parReadDevice, and the unit for the maximum and again for the default. With both flags set, each
// bound takes four code reads. Under U3 each bound then reads parAbsMaxMessDist, while under U6
// each bound falls back to the unit. The distance unit is set once, before the loop, and holds for
// every case.
TEST_F(Limits, OffsetFetchesInOrder) {
  set(item::parDistanceUnit, unit::metre);
  struct Case {
    int maxAbs;
    int readDevice;
    int code;
    std::vector<std::string> fetches;
  };
  const std::vector<std::string> unitOnly = {"parDistanceUnit"};
  for (const Case& c : {
           Case{0, 0, U4, times(3, "parOperationCode") + std::vector<std::string>{"parMaxAbs", "parDistanceUnit", "parReadDevice",
                                                                                    "parDistanceUnit", "parDistanceUnit"}},
           Case{1, 1, U3, times(3, "parOperationCode") + std::vector<std::string>{"parMaxAbs"} + times(4, "parOperationCode") +
                              std::vector<std::string>{"parAbsMaxMessDist", "parReadDevice"} + times(4, "parOperationCode") +
                              std::vector<std::string>{"parAbsMaxMessDist", "parDistanceUnit"}},
           Case{1, 1, U6, times(3, "parOperationCode") + std::vector<std::string>{"parMaxAbs"} + times(4, "parOperationCode") +
                              std::vector<std::string>{"parDistanceUnit", "parReadDevice"} + times(4, "parOperationCode") +
                              std::vector<std::string>{"parDistanceUnit", "parDistanceUnit"}},
       }) {
    set(item::parMaxAbs, c.maxAbs);
    set(item::parReadDevice, c.readDevice);
    set(item::parOperationCode, c.code);
    const auto fetches = request(item::parOffsetOfMeasuredDistance).fetches();
    EXPECT_EQ(fetches, c.fetches) << c.maxAbs << c.readDevice << " " << c.code;
  }
}

// Without a service code no arm assigns, and the preset integer 1 becomes the maximum.
TEST_F(Limits, SimulationValueMaximumFallsBackToThePresetOne) {
  // U1 and U3 leave the variable writable, while U5 and U6 make it read-only. In no case is a
  // default put. Under U1 the code is read only once before the unit, and four more code reads
  // follow without any assignment. For millimetres the minimum is -2000.0, for inches -78.74 and
  // for percent -2.0.
  struct Case {
    int code;
    int unit;
    std::string minimum;
    std::string maximum;
    bool writable;
    std::vector<std::string> fetches;
  };
  for (const Case& c : {
           Case{U1, unit::millimetre, "double:-2000.0", "int:1", true,
                std::vector<std::string>{"parOperationCode", "parDistanceUnit"} + times(4, "parOperationCode")},
           Case{U5, unit::foot, "double:-6.5620000000000003", "float:33.25", false,
                times(3, "parOperationCode") + std::vector<std::string>{"parDistanceUnit"} + times(2, "parOperationCode") +
                    std::vector<std::string>{"parAbsMaxMessDist"}},
           Case{U3, unit::inch, "double:-78.739999999999995", "float:33.25", true,
                times(3, "parOperationCode") + std::vector<std::string>{"parDistanceUnit"} + times(4, "parOperationCode") +
                    std::vector<std::string>{"parAbsMaxMessDist"}},
           Case{U6, unit::percent, "double:-2.0", "int:1", false,
                times(3, "parOperationCode") + std::vector<std::string>{"parDistanceUnit"} + times(4, "parOperationCode")},
       }) {
    set(item::parOperationCode, c.code);
    set(item::parDistanceUnit, c.unit);
    set(item::parMaxAbs, 1);
    set(item::parReadDevice, 1);
    const Request r = request(item::parSimulationValueLevel);
    EXPECT_EQ(r.type().getMinValues().at(0).toString(), c.minimum) << c.code;
    EXPECT_EQ(r.type().getMaxValues().at(0).toString(), c.maximum) << c.code;
    EXPECT_EQ(*r.variable().getHandling(DDHandlingWrite), c.writable) << c.code;
    EXPECT_FALSE(r.type().getDefaultValue().has_value());
    EXPECT_EQ(r.fetches(), c.fetches) << c.code;
  }
}

// The span and the empty calibration take the device's maximum whatever the code and the unit.
TEST_F(Limits, CalibrationsTakeTheDeviceMaximum) {
  // The codes tried are U1, U4 and the unrecognised 1234. The last fetch must be
  // parAbsMaxMessDist, and the float maximum must be the last CDDType put call, so nothing else is
  // put on the type after it.
  for (int code : {U1, U4, 1234}) {
    set(item::parOperationCode, code);
    set(item::parDistanceUnit, unit::millimetre);
    for (item::Id id : {item::parEmptyCalibration, item::parFullCalibration}) {
      const Request r = request(id);
      EXPECT_EQ(r.type().getMinValues().at(0).toString(), "double:0.0");
      EXPECT_EQ(r.type().getMaxValues().at(0).toString(), "float:33.25");
      EXPECT_FALSE(r.type().getDefaultValue().has_value());
      EXPECT_EQ(r.fetches().back(), "parAbsMaxMessDist");
      EXPECT_EQ(r.matching("CDDType::put").back(), "CDDType::putMaxValues(0, float:33.25)");
    }
  }
}

}  // namespace
