// The first-echo edge, the largest amplitude over the FAC, the tank-bottom detection and the level
// speed.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

class TankBottomDetection : public ::testing::Test, public ItemFixture {};

// Operation code U3 and distance unit 1013 (Millimeter in the unit table) are set first. The float
// 7250.0F given to parEditRangeMaxSampleDist comes back unchanged, still of float kind, as the
// "float:7250.0" maximum of the bottom-detection level.
TEST_F(TankBottomDetection, Profiles) {
  set(item::parOperationCode, U3);
  set(item::parDistanceUnit, 1013);
  set(item::parEditRangeMaxSampleDist, CDDCommonVariant(7250.0F));
  // Builds the profile shared by the two one-byte unsigned dB items, limited to 0..255; only label
  // and default differ, so "FEF edge" with 20 expects "int:20".
  const auto decibels = [](const char* label, int defaultValue) {
    return Profile{.label = label, .unit = "dB", .classWord = kContained, .handling = "read write", .type = DDTypeUnsigned,
                   .size = 1, .scaling = 1.0, .display = "3.1u", .edit = "3.1u", .maxRange = 0, .min = "int:0",
                   .max = "int:255", .defaultValue = "int:" + std::to_string(defaultValue)};
  };
  // The read-only items (max.ampl.o.FAC, fill/drain speed) declare maxRange -1 and no limits,
  // while the writable ones declare range 0 with a minimum and a maximum; only the level speed is
  // kDynamic.
  expectProfiles(
      *this,
      {{item::parFefEdge, decibels("FEF edge", 20)},
       {item::parMaxEchoSN,
        {.label = "max.ampl.o.FAC", .unit = "dB", .classWord = kContained, .handling = "read", .type = DDTypeFloat,
         .scaling = 1.0, .display = "3.0f", .edit = "3.0f", .maxRange = -1, .defaultValue = "int:0"}},
       {item::parDishBottomDetection,
        {.label = "Tank Bottom Det.", .classWord = kContained, .handling = "read write", .type = DDTypeEnumerated, .size = 1,
         .defaultValue = "int:1", .maxEnumIndex = 0, .enumerators = {"0 off", "1 on"}}},
       {item::parAmplLevelBottomDetection, decibels("min. ampl. TBD", 70)},
       {item::parMinLevelBottomDetection,
        {.label = "max. level TBD", .unit = "mm", .classWord = kContained, .handling = "read write", .type = DDTypeFloat,
         .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = 0, .min = dbl(0.0), .max = "float:7250.0",
         .defaultValue = dbl(500.0), .postRead = {"setReadDevice", "setReadDevice_online"}}},
       {item::parLevelSpeed,
        {.label = "fill/drain speed", .unit = "mm/s", .classWord = kDynamic, .handling = "read", .type = DDTypeFloat,
         .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = -1}}});
}

// 500 mm or 19.685 in, compared in the order m, ft, in, mm; any other unit code gives 0.0, not 500.0.
TEST_F(TankBottomDetection, BottomLevelDefaultByUnit) {
  // Pairs a distance unit code with the default text expected for the bottom-detection level.
  struct Case {
    int unit;
    std::string value;
  };
  // Meter (1010) and Millimeter (1013) both expect 500.0, feet (1018) and inch (1019) both expect
  // 19.685, and the percent code 1342 expects 0.0.
  for (const Case& c : {Case{1010, dbl(500.0)}, Case{1018, dbl(19.685)}, Case{1019, dbl(19.685)},
                        Case{1013, dbl(500.0)}, Case{1342, dbl(0.0)}}) {
    set(item::parDistanceUnit, c.unit);
    // The default is compared as the text that toString gives, so dbl must produce the same form;
    // the unit code labels a failing case.
    EXPECT_EQ(request(item::parMinLevelBottomDetection).type().getDefaultValue()->toString(), c.value) << c.unit;
  }
}

}  // namespace
