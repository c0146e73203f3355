// The echo-loss ramps, the FEF distances and the tank-bottom level: their maximum follows the sample
// distance the device reports while a service or write code is entered.
#include <gtest/gtest.h>

#include "tests/items/level/expected_calls.h"
#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

class SampleDistanceLimits : public ::testing::Test, public ItemFixture {};

const item::Id kSampled[] = {item::parEchoLostRampUp, item::parEchoLostRampDown, item::parFefDistanceNear,
                             item::parFefDistanceFar, item::parMinLevelBottomDetection};

// The order of the fetches: the write rule, the unit text, the codes of the maximum, then only where
// one matched the unit once more and at most one sample distance, and last the unit of the default.
TEST_F(SampleDistanceLimits, MaximumAndItsFetches) {
  struct Case {
    int code;
    int unit;
    CDDCommonVariant sample;
    std::string max;
    bool unitFetched;
    bool sampleFetched;
  };
  const std::vector<Case> cases = {
      {U4, 1010, CDDCommonVariant(8.5F), dbl(8500.0), true, true},
      {U5, 1018, CDDCommonVariant(20.0F), dbl(240.0), true, true},
      {U2, 1019, CDDCommonVariant(20.0F), "float:20.0", true, true},
      {U3, 1013, CDDCommonVariant(7250.0F), "float:7250.0", true, true},
      {U2, 1342, CDDCommonVariant(20.0F), dbl(6500.0), true, false},
      {U1, 1019, CDDCommonVariant(20.0F), dbl(6500.0), false, false},
      {U6, 1010, CDDCommonVariant(20.0F), dbl(6500.0), false, false},
      {1234, 1013, CDDCommonVariant(20.0F), dbl(6500.0), false, false},
  };
  for (const Case& c : cases) {
    set(item::parOperationCode, c.code);
    set(item::parDistanceUnit, c.unit);
    set(item::parEditRangeMaxSampleDist, c.sample);
    std::vector<std::string> fetches = times(comparisons(c.code, {U2, U3}), "parOperationCode") +
                                       times(1, "parDistanceUnit") +
                                       times(comparisons(c.code, {U4, U5, U2, U3}), "parOperationCode");
    if (c.unitFetched) fetches = fetches + times(1, "parDistanceUnit");
    if (c.sampleFetched) fetches = fetches + times(1, "parEditRangeMaxSampleDist");
    fetches = fetches + times(1, "parDistanceUnit");
    for (item::Id id : kSampled) {
      const Request r = request(id);
      const std::string at = std::string(g_catalogue[id].name) + " " + std::to_string(c.code) + "/" + std::to_string(c.unit);
      EXPECT_EQ(r.type().getMinValues().at(0).toString(), dbl(0.0)) << at;
      EXPECT_EQ(r.type().getMaxValues().at(0).toString(), c.max) << at;
      EXPECT_EQ(r.fetches(), fetches) << at;
    }
  }
}

// The distance default of the ramps and FEF distances is 0.0 in every unit, fetched all the same.
TEST_F(SampleDistanceLimits, ZeroDefaultInEveryUnit) {
  for (int unit : {1010, 1018, 1019, 1013, 1342}) {
    set(item::parDistanceUnit, unit);
    for (item::Id id : {item::parEchoLostRampUp, item::parEchoLostRampDown, item::parFefDistanceNear, item::parFefDistanceFar}) {
      const Request r = request(id);
      EXPECT_EQ(r.type().getDefaultValue()->toString(), dbl(0.0)) << g_catalogue[id].name << " " << unit;
      EXPECT_EQ(r.fetches().back(), "parDistanceUnit") << g_catalogue[id].name;
    }
  }
}

}  // namespace
