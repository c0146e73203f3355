// The previous distance unit, the measured maximum, the present echo's values, the device name and
// order code, and the MAM filter.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Checks the profiles of the previous unit, the measured maximum distance, the live echo values,
// the device name, the order code and the MAM filter items, all in one table handed to
// expectProfiles. The operation code U2 and the distance unit code 1018 are set first, and 1018 is
// why the unfiltered distance expects the unit "in". Two lambdas build the repeated shapes:
// echoValue builds read-only dynamic values, and filter builds writable one-byte ranges.
class EchoValuesAndNaming : public ::testing::Test, public ItemFixture {};

TEST_F(EchoValuesAndNaming, Profiles) {
  set(item::parOperationCode, U2);
  set(item::parDistanceUnit, 1018);
  // Uses the same text for the display and the edit format, and always gives the default "int:0".
  // Only non-float types get a size of 1, so the two float rows (unfiltered distance and present
  // FEF) expect no size.
  const auto echoValue = [](const char* label, int type, const char* unit, const char* format) {
    Profile p = {.label = label, .unit = unit, .classWord = kDynamic, .handling = "read", .type = type, .scaling = 1.0,
                 .display = format, .edit = format, .maxRange = -1, .defaultValue = "int:0"};
    if (type != DDTypeFloat) p.size = 1;
    return p;
  };
  // Turns the integer bounds and the default into the "int:" texts that the profile compares. For
  // example, filter("MAM filt. length", 1, 32, 20) expects min "int:1", max "int:32" and default
  // "int:20".
  const auto filter = [](const char* label, int min, int max, int defaultValue) {
    return Profile{.label = label, .classWord = kContained, .handling = "read write", .type = DDTypeUnsigned, .size = 1,
                   .scaling = 1.0, .display = "2.1u", .edit = "2.1u", .maxRange = 0,
                   .min = "int:" + std::to_string(min), .max = "int:" + std::to_string(max),
                   .defaultValue = "int:" + std::to_string(defaultValue)};
  };
  // preDistanceUnit expects 1010 as both its default and its initial value, even though 1018 was
  // set just above. The maximum distance is the only row here with post-read hooks. The device
  // name has a default text, but the order code has none.
  expectProfiles(
      *this,
      {{item::preDistanceUnit,
        {.label = " ", .classWord = kLocal, .handling = "read write", .type = DDTypeUnsigned, .size = 2, .scaling = 1.0,
         .display = kUnsignedBase, .edit = kUnsignedBase, .maxRange = -1, .defaultValue = "int:1010", .initial = "int:1010"}},
       {item::parAbsMaxMessDist,
        {.label = "max. meas. dist.", .classWord = kDynamic, .handling = "read", .type = DDTypeFloat, .scaling = 1.0,
         .display = "9.3f", .edit = "9.3f", .maxRange = -1, .defaultValue = dbl(19.0),
         .postRead = {"setAbsMax", "setAbsMax_online"}}},
       {item::parCurrentAmplitude, echoValue("pres. amplitude", DDTypeInteger, "dB", "3.1i")},
       {item::parAmplitudeOverSuppression, echoValue("ampl. over map.", DDTypeInteger, "dB", "3.1i")},
       {item::parAmplitudeOverFAC, echoValue("ampl. over FAC", DDTypeInteger, "dB", "4.1i")},
       {item::parUnfilteredDistance, echoValue("unfilt. distance", DDTypeFloat, "in", "8.2f")},
       {item::parCalcEdgeParameter, echoValue("pres. edge param", DDTypeUnsigned, "dB", "4.1u")},
       {item::parCurrentFirstEchoFactor, echoValue("present FEF", DDTypeFloat, "dB", "5.2f")},
       {item::parDeviceName,
        {.label = "Device Name", .classWord = kContained, .handling = "read write", .type = DDTypeString, .size = 16,
         .defaultValue = "text:\"ARDIMO M\""}},
       {item::parOrderCode,
        {.label = "order code", .classWord = kContained, .handling = "read write", .type = DDTypeString, .size = 16}},
       {item::parMamFilterLength, filter("MAM filt. length", 1, 32, 20)},
       {item::parMamFilterBorder, filter("MAM filt. border", 0, 15, 3)}});
}

}  // namespace
