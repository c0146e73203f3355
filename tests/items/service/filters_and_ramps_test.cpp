// The low-pass filter, the hysteresis, the echo-loss ramps and the raw unfiltered distance.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Checks the profiles of the low-pass filter, the hysteresis, the echo-loss ramps and the raw
// distance, then checks how the hysteresis maximum follows the distance unit. The fixture fixes
// the maximum sample distance, and the ramp maximum is derived from it. Profiles runs under U2
// with the unit code 1010. HysteresisMaximumByUnit sets the unit and U4 again for each of five
// unit codes.
class FiltersAndRamps : public ::testing::Test, public ItemFixture {
 protected:
  // Set in the constructor so the sample distance is already in place before each test body sets
  // its own operation code and unit.
  FiltersAndRamps() { set(item::parEditRangeMaxSampleDist, CDDCommonVariant(8.5F)); }
};

TEST_F(FiltersAndRamps, Profiles) {
  set(item::parOperationCode, U2);
  set(item::parDistanceUnit, 1010);
  // The 8.5 sample distance comes back as a maximum of 8500.0 in "mm/s" under the unit 1010, a
  // factor of 1000. Both ramps also expect a default of 0.0 and the setReadDevice post-read hooks.
  const auto ramp = [](const char* label) {
    return Profile{.label = label, .unit = "mm/s", .classWord = kContained, .handling = "read write", .type = DDTypeFloat,
                   .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = 0, .min = dbl(0.0),
                   .max = dbl(8500.0), .defaultValue = dbl(0.0), .postRead = {"setReadDevice", "setReadDevice_online"}};
  };
  // Under 1010 the hysteresis expects "mm" with a maximum of 1000.0. The low-pass filter is in
  // seconds, so the unit code does not change its 255.0 maximum.
  expectProfiles(
      *this,
      {{item::parLowPassFilter,
        {.label = "low pass filter", .unit = "s", .classWord = kContained, .handling = "read write", .type = DDTypeFloat,
         .scaling = 1.0, .display = "5.1f", .edit = "5.1f", .maxRange = 0, .min = dbl(0.0), .max = dbl(255.0),
         .defaultValue = dbl(5.0)}},
       {item::parHystereseWidth,
        {.label = "hysterese width", .unit = "mm", .classWord = kContained, .handling = "read write", .type = DDTypeFloat,
         .scaling = 1.0, .display = "8.3f", .edit = "8.3f", .maxRange = 0, .min = dbl(0.0), .max = dbl(1000.0),
         .defaultValue = dbl(0.0)}},
       {item::parEchoLostRampUp, ramp("max. fill. speed")},
       {item::parEchoLostRampDown, ramp("max. drain speed")},
       {item::parUnfilteredDistanceRaw,
        {.label = "unflt. dist. raw", .unit = "mm", .classWord = kDynamic, .handling = "read", .type = DDTypeFloat,
         .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = -1}}});
}

// One metre or as many inches; any other unit code counts as metric.
TEST_F(FiltersAndRamps, HysteresisMaximumByUnit) {
  struct Case {
    int unit;
    std::string max;
  };
  for (const Case& c : {Case{1010, dbl(1000.0)}, Case{1018, dbl(39.37)}, Case{1019, dbl(39.37)},
                        Case{1013, dbl(1000.0)}, Case{1342, dbl(1000.0)}}) {
    set(item::parDistanceUnit, c.unit);
    set(item::parOperationCode, U4);
    const Request r = request(item::parHystereseWidth);
    EXPECT_EQ(r.type().getMaxValues().at(0).toString(), c.max) << c.unit;
    // Each hysteresis request fetches the operation code twice and the distance unit twice.
    EXPECT_EQ(r.fetches(), times(2, "parOperationCode") + times(2, "parDistanceUnit")) << c.unit;
  }
}

}  // namespace
