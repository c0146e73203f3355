// The envelope-curve statistics, smoothing and energy and the mapping parameters.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Checks the envelope-curve and mapping profiles, then checks how two float widths take their unit
// text and their maximum from the distance unit code. Two free helpers build the repeated shapes:
// byteParameter builds writable one-byte values from 0 to 255 whose unit and default may be
// absent, and width builds writable floats from 0.0 up to a given maximum. Profiles runs under U3
// with the unit 1019. WidthMaximaByUnit runs under U2 and sets each of five unit codes in turn
// before requesting the two widths.
class EnvelopeAndMapping : public ::testing::Test, public ItemFixture {};

// An empty optional, written {} at the call site, leaves that field of the Profile unset. env.
// statistics leaves both the unit and the default unset this way.
Profile byteParameter(const char* label, std::optional<std::string> unit, std::optional<std::string> defaultValue) {
  return {.label = label, .unit = std::move(unit), .classWord = kContained, .handling = "read write", .type = DDTypeUnsigned,
          .size = 1, .scaling = 1.0, .display = "3.1u", .edit = "3.1u", .maxRange = 0, .min = "int:0", .max = "int:255",
          .defaultValue = std::move(defaultValue)};
}

// Sets no default, so only the label, the unit and the maximum vary. The maximum comes as dbl
// text, such as dbl(196.85) for the smoothing width in inches.
Profile width(const char* label, const char* unit, const std::string& max) {
  return {.label = label, .unit = unit, .classWord = kContained, .handling = "read write", .type = DDTypeFloat,
          .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = 0, .min = dbl(0.0), .max = max};
}

TEST_F(EnvelopeAndMapping, Profiles) {
  set(item::parOperationCode, U3);
  set(item::parDistanceUnit, 1019);
  // With 1019 both widths expect "in": the smoothing goes up to 196.85 and the mapping scan rate
  // up to 393.66063. The envelope energy is the only read-only dynamic row here, and it has no
  // range or default.
  expectProfiles(*this, {{item::parHKStatistik, byteParameter("env. statistics", {}, {})},
                         {item::parFilterBreite, width("env. smoothing", "in", dbl(196.85))},
                         {item::parEnvelopeEnergy,
                          {.label = "envel. energy", .unit = "dB", .classWord = kDynamic, .handling = "read",
                           .type = DDTypeFloat, .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = -1}},
                         {item::parMappingAdder, byteParameter("mapping adder", "dB", "int:5")},
                         {item::parMappingWidth, width("mapping scanrate", "in", dbl(393.66063))},
                         {item::parMappingAverage, byteParameter("mapping average", {}, "int:6")}});
}

// The maxima compare the units in the order mm, in, m, ft, and are 0.0 for any other unit code,
// while the unit text for it is "mm"; the unit and the maximum each fetch the unit once.
TEST_F(EnvelopeAndMapping, WidthMaximaByUnit) {
  // Each row holds one unit code with the unit text it should give and the maxima expected for the
  // smoothing width and the scan width.
  struct Case {
    int unit;
    const char* text;
    std::string smoothing;
    std::string scanWidth;
  };
  set(item::parOperationCode, U2);
  // 1013 and 1010 give the same results, as do 1019 and 1018. The code 1342 falls through to 0.0
  // for both maxima.
  for (const Case& c : {Case{1013, "mm", dbl(5000.0), dbl(9999.0)}, Case{1019, "in", dbl(196.85), dbl(393.66063)},
                        Case{1010, "mm", dbl(5000.0), dbl(9999.0)}, Case{1018, "in", dbl(196.85), dbl(393.66063)},
                        Case{1342, "mm", dbl(0.0), dbl(0.0)}}) {
    set(item::parDistanceUnit, c.unit);
    const Request smoothing = request(item::parFilterBreite);
    const Request scanWidth = request(item::parMappingWidth);
    EXPECT_EQ(*smoothing.variable().getConstantUnit(), c.text) << c.unit;
    EXPECT_EQ(smoothing.type().getMaxValues().at(0).toString(), c.smoothing) << c.unit;
    EXPECT_EQ(scanWidth.type().getMaxValues().at(0).toString(), c.scanWidth) << c.unit;
    // The fetches are counted on the scan width only: one operation-code read per request next to
    // the two unit reads.
    EXPECT_EQ(scanWidth.fetches(), times(1, "parOperationCode") + times(2, "parDistanceUnit")) << c.unit;
  }
}

}  // namespace
