// The FAC parameters and the customer-mapping state.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Checks the FAC and customer-mapping profiles under U2 with the unit code 1013, then checks how
// the unit and the bounds of the FAC scan rate follow the distance unit. Profiles compares one
// table through expectProfiles. ScanRateByUnit requests parFACWidth once for each unit code and
// reads the unit, the minimum and the maximum straight off the request, without setting an
// operation code.
class FacAndCustomerMapping : public ::testing::Test, public ItemFixture {};

// Without defaults, the two switches report their largest value as the maximum enumerator index.
TEST_F(FacAndCustomerMapping, Profiles) {
  set(item::parOperationCode, U2);
  set(item::parDistanceUnit, 1013);
  // With 1013 the scan rate expects "mm" and a maximum of 9999.0, the same as 1010 gives below.
  // FAC rising is a writable service item, while the mapping-valid flag is dynamic and read only.
  expectProfiles(
      *this,
      {{item::parFacAdder,
        {.label = "FAC adder", .unit = "dB", .classWord = kContained, .handling = "read write", .type = DDTypeUnsigned,
         .size = 1, .scaling = 1.0, .display = "3.1u", .edit = "3.1u", .maxRange = 0, .min = "int:0", .max = "int:255"}},
       {item::parFACWidth,
        {.label = "FAC scan rate", .unit = "mm", .classWord = kContained, .handling = "read write", .type = DDTypeFloat,
         .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = 0, .min = dbl(0.0), .max = dbl(9999.0)}},
       {item::parFACRising,
        {.label = "FAC rising", .classWord = kService, .handling = "read write", .type = DDTypeEnumerated, .size = 1,
         .maxEnumIndex = 1, .enumerators = {"0 no", "1 yes"}}},
       {item::parCustomerMappingValid,
        {.label = "cust. map. valid", .classWord = kDynamic, .handling = "read", .type = DDTypeEnumerated, .size = 1,
         .maxEnumIndex = 1, .enumerators = {"0 not active", "1 active"}}}});
}

TEST_F(FacAndCustomerMapping, ScanRateByUnit) {
  struct Case {
    int unit;
    const char* text;
    std::string max;
  };
  // 1018 gives "in" with 393.66063, and 1010 gives "mm" with 9999.0. The code 1342 keeps the text
  // "mm" but gets a maximum of 0.0.
  for (const Case& c : {Case{1018, "in", dbl(393.66063)}, Case{1010, "mm", dbl(9999.0)}, Case{1342, "mm", dbl(0.0)}}) {
    set(item::parDistanceUnit, c.unit);
    const Request r = request(item::parFACWidth);
    EXPECT_EQ(*r.variable().getConstantUnit(), c.text) << c.unit;
    // The minimum stays 0.0 for every unit code, including the unknown one.
    EXPECT_EQ(r.type().getMinValues().at(0).toString(), dbl(0.0)) << c.unit;
    EXPECT_EQ(r.type().getMaxValues().at(0).toString(), c.max) << c.unit;
  }
}

}  // namespace
