// The simulation switch and the simulated level: whole attribute requests under chosen codes and
// units, and their four commands.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"
#include "tests/items/level/expected_calls.h"

namespace {

using namespace itemtest;
using namespace unlock;

class Simulation : public ::testing::Test, public ItemFixture {
 protected:
  Simulation() { set(item::parAbsMaxMessDist, CDDCommonVariant(33.25F)); }
};

TEST_F(Simulation, Switch) {
  // Seven codes, the unmatched 1234 among them, give the same label, enumerators and default; only
  // the access built by unlockHandling varies.
  for (int code : {U1, U2, U3, U4, U5, U6, 1234}) {
    set(item::parOperationCode, code);
    ExpectedCalls expected;
    expected.label(compact("simulation")).classBit(DDVarClassContained).unlockHandling(code, {U1, U2, U3});
    expected.enumerated(1, 0).defaultValue(0);
    // Three enumerators, 0 to 2; the default 0 is "sim. off".
    expected.enumerator(0, compact("sim. off")).enumerator(1, compact("sim. level")).enumerator(2, compact("sim. volume"));
    expected.done();
    EXPECT_EQ(markersOnly(request(item::parSimulation).calls), expected.calls()) << code;
  }
}

// The maximum has no ELSE arm: without a service code the preset integer 1 is passed. Neither flag
// is consulted.
TEST_F(Simulation, SimulatedLevel) {
  struct Case {
    int code, unit;
    CDDCommonVariant minimum, maximum;
  };
  const std::initializer_list<int> service = {U4, U5, U2, U3};
  const CDDCommonVariant device(33.25F);
  for (const Case& c : {
           // U1 with millimetre gives -2 m converted, -2000.0, as the minimum. U1 is no service
           // code, so the maximum is the integer 1. U6 with percent gives -2.0 and again 1. U5,
           // U3, U2 and U4 all take the device value 33.25 as maximum, whatever the unit.
           Case{U1, unit::millimetre, -2000.0, 1},
           Case{U5, unit::foot, -6.562, device},
           Case{U3, unit::inch, -78.74, device},
           Case{U6, unit::percent, -2.0, 1},
           Case{U2, unit::metre, -2.0, device},
           Case{U4, unit::millimetre, -2000.0, device},
       }) {
    set(item::parOperationCode, c.code);
    set(item::parDistanceUnit, c.unit);
    set(item::parMaxAbs, 0);
    set(item::parReadDevice, 0);
    ExpectedCalls expected;
    expected.label(compact("simulation value")).classBit(DDVarClassContained).unlockHandling(c.code, {U1, U2, U3});
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).displayFormat("9.3f").editFormat("9.3f");
    // The minimum comes from the unit alone and is fetched before any code comparison, so it is
    // converted even when the maximum comes from the device.
    expected.fetch("parDistanceUnit").minimum(c.minimum);
    // parOperationCode is fetched for the maximum in every case, although both flags are 0.
    expected.fetch("parOperationCode", comparisons(c.code, service));
    // parAbsMaxMessDist is fetched only after the code has matched the service list.
    if (matches(c.code, service)) expected.fetch("parAbsMaxMessDist");
    expected.maximum(c.maximum).actions("PostRead", {"setAbsMax", "setAbsMax_online"}).done();
    EXPECT_EQ(markersOnly(request(item::parSimulationValueLevel).calls), expected.calls()) << c.code << "/" << c.unit;
  }
}

TEST_F(Simulation, Commands) {
  // Numbers 63 and 120 are each shared by the read and the write of one variable.
  expectBlockCommands(*this, {
                                  {item::read_parSimulation, 63, true, "parSimulation"},
                                  {item::write_parSimulation, 63, false, "parSimulation"},
                                  {item::read_parSimulationValueLevel, 120, true, "parSimulationValueLevel"},
                                  {item::write_parSimulationValueLevel, 120, false, "parSimulationValueLevel"},
                              });
}

}  // namespace
