// The blocking distance: whole attribute requests under chosen codes, flags and units, and its two
// commands.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"
#include "tests/items/level/expected_calls.h"

namespace {

using namespace itemtest;
using namespace unlock;

class BlockingDistance : public ::testing::Test, public ItemFixture {
 protected:
  BlockingDistance() { set(item::parEditRangeMaxSampleDist, CDDCommonVariant(17.5F)); }
};

// Writable with U2 or U3 only; the maximum is the device's sample distance while `parReadDevice`
// is set and a service code is given, else the unit's constant.
TEST_F(BlockingDistance, WholeRequest) {
  struct Case {
    int readDevice, code, unit;
    CDDCommonVariant maximum, defaultValue;
  };
  const std::initializer_list<int> service = {U4, U5, U2, U3};
  const CDDCommonVariant device(17.5F);
  for (const Case& c : {
           Case{0, U4, unit::metre, 6.5, 0.25},
           Case{1, U4, unit::inch, device, 9.8425},
           Case{1, U1, unit::foot, 21.3252, 0.8202},
           Case{0, U2, unit::millimetre, 6500.0, 250.0},
           Case{0, U2, unit::percent, 6.5, 0.25},
           Case{1, U3, unit::inch, device, 9.8425},
           Case{1, U6, unit::inch, 255.905, 9.8425},
           Case{1, U5, unit::percent, device, 0.25},
       }) {
    set(item::parReadDevice, c.readDevice);
    set(item::parOperationCode, c.code);
    set(item::parDistanceUnit, c.unit);
    ExpectedCalls expected;
    expected.label(compact("blocking dist.")).classBit(DDVarClassContained).unlockHandling(c.code, {U2, U3});
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).editFormat("9.3f").displayFormat("9.3f").minimum(0.0);
    expected.fetch("parReadDevice").fetch("parOperationCode", c.readDevice != 0 ? comparisons(c.code, service) : 0);
    expected.fetch(c.readDevice != 0 && matches(c.code, service) ? "parEditRangeMaxSampleDist" : "parDistanceUnit");
    expected.maximum(c.maximum).fetch("parDistanceUnit").defaultValue(c.defaultValue).done();
    EXPECT_EQ(markersOnly(request(item::parBlockingDistance).calls), expected.calls())
        << c.readDevice << "/" << c.code << "/" << c.unit;
  }
}

TEST_F(BlockingDistance, Commands) {
  expectBlockCommands(*this, {{item::read_parBlockingDistance_QZW, 57, true, "parBlockingDistance"},
                              {item::write_parBlockingDistance_QZW, 57, false, "parBlockingDistance"}});
}

}  // namespace
