// The edge detection and the first-echo-factor parameters.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Checks the edge-detection and first-echo-factor profiles after setting U4, the unit code 1018
// and a maximum sample distance of 20.0. Two lambdas build the repeated shapes: decibels builds
// one-byte values from 0 to 255 with a chosen default, and distance builds float distances whose
// maximum comes from the sample distance. The edge mode is written out in full because it is the
// only enumerated item.
class EdgeDetectionAndFirstEcho : public ::testing::Test, public ItemFixture {};

// Under U4 the parameters are read only, yet the FEF distances reach the sample distance.
TEST_F(EdgeDetectionAndFirstEcho, Profiles) {
  set(item::parOperationCode, U4);
  set(item::parDistanceUnit, 1018);
  set(item::parEditRangeMaxSampleDist, CDDCommonVariant(20.0F));
  // Every decibel item shares the range "int:0" to "int:255" and the format "3.1u"; only the label
  // and the default differ. For example, the edge parameter defaults to 4 and the First Echo Fact.
  // defaults to 20.
  const auto decibels = [](const char* label, int defaultValue) {
    return Profile{.label = label, .unit = "dB", .classWord = kContained, .handling = "read", .type = DDTypeUnsigned,
                   .size = 1, .scaling = 1.0, .display = "3.1u", .edit = "3.1u", .maxRange = 0, .min = "int:0",
                   .max = "int:255", .defaultValue = "int:" + std::to_string(defaultValue)};
  };
  // The 20.0 set as the maximum sample distance comes back as a maximum of 240.0 with the unit
  // "in", twelve times as large. Both distances also expect a minimum and a default of 0.0 and the
  // setReadDevice hooks.
  const auto distance = [](const char* label) {
    return Profile{.label = label, .unit = "in", .classWord = kContained, .handling = "read", .type = DDTypeFloat,
                   .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = 0, .min = dbl(0.0),
                   .max = dbl(240.0), .defaultValue = dbl(0.0), .postRead = {"setReadDevice", "setReadDevice_online"}};
  };
  // The edge mode lists three enumerators, yet it expects maxEnumIndex 0 together with its default
  // "int:0".
  expectProfiles(*this, {{item::parEdgeDetectionMode,
                          {.label = "edge detec. mode", .classWord = kContained, .handling = "read", .type = DDTypeEnumerated,
                           .size = 1, .defaultValue = "int:0", .maxEnumIndex = 0,
                           .enumerators = {"0 front of echo", "1 behind echo", "2 middle of echo"}}},
                         {item::parEdgeParameter, decibels("edge parameter", 4)},
                         {item::parFirstEchoFactor, decibels("First Echo Fact.", 20)},
                         {item::parFefThreshold, decibels("FEF threshold", 0)},
                         {item::parFefNearFactor, decibels("FEF at near dist", 0)},
                         {item::parFefDistanceNear, distance("FEF dist. near")},
                         {item::parFefDistanceFar, distance("FEF dist. far")}});
}

}  // namespace
