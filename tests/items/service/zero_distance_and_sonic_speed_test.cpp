// The zero distance, the sonic speed, its temperature coefficient and the clearing of the largest
// measured temperature.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

class ZeroDistanceAndSonicSpeed : public ::testing::Test, public ItemFixture {};

// Operation code U2 with Meter (1010) gives the metric texts and limits listed below.
TEST_F(ZeroDistanceAndSonicSpeed, Profiles) {
  set(item::parOperationCode, U2);
  set(item::parDistanceUnit, 1010);
  // Builds the profile shared by the sonic speed and its coefficient: writable, of the kService
  // class, range 0 and no default.
  const auto service = [](const char* label, const char* unit, const char* format, const std::string& min, const std::string& max) {
    return Profile{.label = label, .unit = unit, .classWord = kService, .handling = "read write", .type = DDTypeFloat,
                   .scaling = 1.0, .display = format, .edit = format, .maxRange = 0, .min = min, .max = max};
  };
  // Only the zero distance belongs to the kContained class and has a default (700 mm); clearing
  // the largest temperature is a one-byte enumeration with "keep" and "erase".
  expectProfiles(*this, {{item::parZeroDistance,
                          {.label = "zero distance", .unit = "mm", .classWord = kContained, .handling = "read write",
                           .type = DDTypeFloat, .scaling = 1.0, .display = "8.3f", .edit = "8.3f", .maxRange = 0,
                           .min = dbl(-200.0), .max = dbl(2000.0), .defaultValue = dbl(700.0)}},
                         {item::parSonicSpeed, service("sonic speed", "m/s", "6.3f", dbl(0.0), dbl(1500.0))},
                         {item::parTempCoefficient, service("temp.coefficient", "m/s/°C", "5.3f", dbl(0.0), dbl(10.0))},
                         {item::parClearMaxMeasTemp,
                          {.label = "clear maxim.temp", .classWord = kService, .handling = "read write",
                           .type = DDTypeEnumerated, .size = 1, .defaultValue = "int:0", .maxEnumIndex = 0,
                           .enumerators = {"0 keep", "1 erase"}}}});
}

// Inches and feet share the non-metric limits, texts and default; any other unit code takes the
// metric ones. The inch limits are the stored doubles, one unit in the last place off -7.874 and 78.74.
TEST_F(ZeroDistanceAndSonicSpeed, UnitDependentLimitsAndTexts) {
  struct Expected {
    const char* unit;
    std::string min;
    std::string max;
    // Left empty for the sonic items, which expect no default.
    std::optional<std::string> defaultValue;
  };
  struct Case {
    int unit;
    Expected zero;
    Expected sonic;
    Expected coefficient;
  };
  // Each metric value comes out divided by 25.4 in inches: -200 / 25.4 = -7.874, 2000 / 25.4 =
  // 78.74 and 700 / 25.4 = 27.559.
  const Expected zeroMetric{"mm", dbl(-200.0), dbl(2000.0), dbl(700.0)};
  const Expected zeroInch{"in", dbl(-7.8740000000000006), dbl(78.74000000000001), dbl(27.559)};
  const Expected sonicMetric{"m/s", dbl(0.0), dbl(1500.0), {}};
  // 1500 m/s becomes 4921.26 ft/s.
  const Expected sonicFeet{"ft/s", dbl(0.0), dbl(4921.26), {}};
  const Expected coefficientMetric{"m/s/°C", dbl(0.0), dbl(10.0), {}};
  const Expected coefficientFeet{"ft/s/F", dbl(32.0), dbl(91.055), {}};
  // These guards keep the inch expectations on the stored doubles; the rounded decimals print
  // differently.
  ASSERT_NE(zeroInch.min, dbl(-7.874));
  ASSERT_NE(zeroInch.max, dbl(78.74));
  // Meter and Millimeter (1010, 1013) and the percent code 1342 all take the metric expectations;
  // only feet and inch take the others.
  for (const Case& c : {Case{1010, zeroMetric, sonicMetric, coefficientMetric}, Case{1013, zeroMetric, sonicMetric, coefficientMetric},
                        Case{1018, zeroInch, sonicFeet, coefficientFeet}, Case{1019, zeroInch, sonicFeet, coefficientFeet},
                        Case{1342, zeroMetric, sonicMetric, coefficientMetric}}) {
    set(item::parDistanceUnit, c.unit);
    // Under each unit code, all three items are checked.
    for (const auto& [id, expected] : {std::pair{item::parZeroDistance, c.zero}, std::pair{item::parSonicSpeed, c.sonic},
                                       std::pair{item::parTempCoefficient, c.coefficient}}) {
      const Request r = request(id);
      // The item name and the unit code together label a failure.
      const std::string at = std::string(g_catalogue[id].name) + " " + std::to_string(c.unit);
      EXPECT_EQ(*r.variable().getConstantUnit(), expected.unit) << at;
      EXPECT_EQ(r.type().getMinValues().at(0).toString(), expected.min) << at;
      EXPECT_EQ(r.type().getMaxValues().at(0).toString(), expected.max) << at;
      EXPECT_EQ(shown(r.type().getDefaultValue()), expected.defaultValue) << at;
    }
  }
}

// The zero distance puts its unit before the type; the sonic speed and its coefficient put theirs
// last, after the range. Each SELECT fetches the unit anew.
TEST_F(ZeroDistanceAndSonicSpeed, UnitPositionAndFetches) {
  struct Case {
    item::Id id;
    bool unitAfterRange;
    int unitFetches;
  };
  set(item::parOperationCode, U3);
  // The zero distance fetches the unit 4 times, the sonic speed 2 times and its coefficient 3
  // times.
  for (const Case& c : {Case{item::parZeroDistance, false, 4}, Case{item::parSonicSpeed, true, 2},
                        Case{item::parTempCoefficient, true, 3}}) {
    const Request r = request(c.id);
    // Gives the index of the first matching call, or the call count if the call is absent.
    const auto at = [&r](const std::string& call) { return std::find(r.calls.begin(), r.calls.end(), call) - r.calls.begin(); };
    const auto unit = at(R"(CDDVariable::putConstantUnit(""))");
    // The unit is put with an empty text here, and its position is compared with setTypeInfo(0).
    EXPECT_EQ(unit > at("CDDVariable::setTypeInfo(0)"), c.unitAfterRange) << g_catalogue[c.id].name;
    if (c.unitAfterRange) {
      // For the sonic items the unit comes exactly five calls before the end, after the range.
      EXPECT_EQ(unit, static_cast<std::ptrdiff_t>(r.calls.size()) - 5) << g_catalogue[c.id].name;
    }
    // Every item fetches the operation code twice, plus its own number of unit fetches.
    EXPECT_EQ(r.fetches(), times(2, "parOperationCode") + times(c.unitFetches, "parDistanceUnit")) << g_catalogue[c.id].name;
  }
}

}  // namespace
