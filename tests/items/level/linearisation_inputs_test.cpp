// The linearisation table point, the maximum volume and the vessel diameter: whole attribute
// requests under chosen codes, modes, flags and units, and the ten commands.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"
#include "tests/items/level/expected_calls.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Stores the device maximum as float 33.25, so device-derived maxima in the expected sequences
// print as float, while unit constants print as double.
class LinearisationInputs : public ::testing::Test, public ItemFixture {
 protected:
  LinearisationInputs() { set(item::parAbsMaxMessDist, CDDCommonVariant(33.25F)); }

  // Sets the current values a case depends on.
  void given(int code, int linearisation, int mode, int maxAbs, int unit) {
    set(item::parOperationCode, code);
    set(item::parLinearisation, linearisation);
    set(item::parLevelUllageMode, mode);
    set(item::parMaxAbs, maxAbs);
    set(item::parDistanceUnit, unit);
  }
};

// The fetches of a conditional handling: the code, the linearisation mode and the level/ullage mode,
// each as often as the rule compares it.
struct Handling {
  // The number of parOperationCode reads expected in the handling rule.
  int codeFetches;
  int linearisationFetches;
  int modeFetches;
  // When true, the expected trace has write-then-read marks; when false, it has a read mark only.
  bool writable;
};

// Appends the handling part in a fixed order: the reset, then the code reads, the linearisation
// reads and the mode reads, then the handling marks. The whole expected sequence is compared as
// one list, so this order is binding.
void expectHandling(ExpectedCalls& expected, const Handling& h) {
  expected.handlingReset().fetch("parOperationCode", h.codeFetches).fetch("parLinearisation", h.linearisationFetches);
  expected.fetch("parLevelUllageMode", h.modeFetches);
  if (h.writable) {
    expected.writeThenRead();
  } else {
    expected.read();
  }
}

// The maximum of a length: `parMaxAbs`, the service codes while it is set, then the device value or
// the unit's constant.
struct Maximum {
  int codeFetches;  // 0: `parMaxAbs` is 0
  // When true, the maximum comes from parAbsMaxMessDist. When false, it comes from the unit
  // constant after reading parDistanceUnit.
  bool device;
  CDDCommonVariant value;
};

// For example, {0, false, 748.03} in inches expects parMaxAbs, no code read, parDistanceUnit, and
// then a maximum of 748.03.
void expectMaximum(ExpectedCalls& expected, const Maximum& m) {
  expected.fetch("parMaxAbs").fetch("parOperationCode", m.codeFetches);
  expected.fetch(m.device ? "parAbsMaxMessDist" : "parDistanceUnit").maximum(m.value);
}

// The expected sequence contains no fetch entry and fixed numeric limits of 1 to 32 with default
// 1. It must equal the recorded trace as a whole.
TEST_F(LinearisationInputs, TableNumberIsConstantAndFetchesNothing) {
  given(U4, 1, 1, 1, unit::millimetre);
  const ExpectedCalls expected = ExpectedCalls()
                                     .label(compact("table no."))
                                     .help(compact("volume xx custunitlevel xx m/ft"))
                                     .classBit(DDVarClassContained)
                                     .handlingReset()
                                     .readThenWrite()
                                     .arithmetic(DDTypeUnsigned, 1, "%u", 0)
                                     .displayFormat("2.1u")
                                     .editFormat("2.1u")
                                     .minimum(1)
                                     .maximum(32)
                                     .defaultValue(1)
                                     .done();
  EXPECT_EQ(markersOnly(request(item::parTableNumber).calls), expected.calls());
}

// Take the U5, feet, flag-set case: the handling reads the code three times and ends read-only,
// then the maximum takes two code reads and the float device value. U1 in percent reads the code
// four times and falls back to 19.0. The edit format comes before the display format here, and the
// order of the two is part of the match.
TEST_F(LinearisationInputs, InputLevel) {
  struct Case {
    int code, linearisation, mode, maxAbs, unit;
    Handling handling;
    Maximum maximum;
  };
  const CDDCommonVariant device(33.25F);
  for (const Case& c : {
           Case{U1, 240, 0, 0, unit::inch, {1, 1, 1, true}, {0, false, 748.03}},
           Case{U5, 240, 0, 1, unit::foot, {3, 0, 0, false}, {2, true, device}},
           Case{U1, 241, 2, 1, unit::percent, {1, 1, 0, false}, {4, false, 19.0}},
           Case{U2, 240, 3, 1, unit::millimetre, {2, 1, 2, false}, {3, true, device}},
       }) {
    given(c.code, c.linearisation, c.mode, c.maxAbs, c.unit);
    ExpectedCalls expected;
    expected.label(compact("input level")).help(compact("volume xx custunittable no. X")).classBit(DDVarClassContained);
    expectHandling(expected, c.handling);
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).editFormat("9.3f").displayFormat("9.3f").minimum(0.0);
    expectMaximum(expected, c.maximum);
    expected.fetch("parDistanceUnit").defaultValue(0.0);
    expected.actions("PostRead", {"setAbsMax", "setAbsMax_online"}).actions("PostEdit", {"method_table_modified"}).done();
    EXPECT_EQ(markersOnly(request(item::parInputLevelManual).calls), expected.calls())
        << c.code << "/" << c.linearisation << "/" << c.mode << "/" << c.maxAbs << "/" << c.unit;
  }
}

// This item has no maximum chain: the limits are fixed at ±99999.0. Only the U2/241 and U1/240
// cases are writable. The U4 case makes no linearisation read at all.
TEST_F(LinearisationInputs, InputVolume) {
  struct Case {
    int code, linearisation, mode;
    Handling handling;
  };
  for (const Case& c : {Case{U2, 241, 0, {2, 2, 1, true}}, Case{U1, 240, 2, {1, 1, 2, true}}, Case{U1, 1, 0, {1, 2, 0, false}},
                        Case{U3, 242, 0, {3, 2, 0, false}}, Case{U4, 240, 0, {3, 0, 0, false}}}) {
    given(c.code, c.linearisation, c.mode, 1, unit::millimetre);
    ExpectedCalls expected;
    expected.label(compact("input volume")).help(compact("level xx m/fttable no. X")).classBit(DDVarClassContained);
    expectHandling(expected, c.handling);
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).displayFormat("10.3f").editFormat("10.3f");
    // The default is the integer 0, not the real 0.0.
    expected.minimum(-99999.0).maximum(99999.0).defaultValue(0);
    expected.actions("PostEdit", {"method_table_modified"}).done();
    EXPECT_EQ(markersOnly(request(item::parInputVolume).calls), expected.calls()) << c.code << "/" << c.linearisation;
  }
}

// This item has no help text and no maximum chain, and its default is the real 100.0. Writability
// follows the code, the linearisation and the mode only through the fetch counts listed in each
// case.
TEST_F(LinearisationInputs, MaximumVolume) {
  struct Case {
    int code, linearisation, mode;
    Handling handling;
  };
  for (const Case& c : {Case{U1, 0, 0, {1, 1, 1, true}}, Case{U1, 20, 2, {1, 2, 2, true}}, Case{U2, 242, 2, {2, 3, 2, true}},
                        Case{U3, 240, 0, {3, 3, 0, false}}, Case{U1, 0, 1, {1, 1, 2, false}}, Case{U6, 0, 0, {3, 0, 0, false}}}) {
    given(c.code, c.linearisation, c.mode, 1, unit::millimetre);
    ExpectedCalls expected;
    expected.label(compact("max. scale")).classBit(DDVarClassContained);
    expectHandling(expected, c.handling);
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).displayFormat("10.3f").editFormat("10.3f");
    expected.minimum(-99999.0).maximum(99999.0).defaultValue(100.0).done();
    EXPECT_EQ(markersOnly(request(item::parMaxVolume).calls), expected.calls()) << c.code << "/" << c.linearisation;
  }
}

// The default follows the unit: 196.85 in inches, 16.404 in feet, 5.0 in metres and percent, and
// 5000.0 in millimetres. U3 takes the device value after four code reads and U4 after one, while
// U1 in millimetres with the flag set falls back to 19000.0.
TEST_F(LinearisationInputs, VesselDiameter) {
  struct Case {
    int code, linearisation, mode, maxAbs, unit;
    Handling handling;
    Maximum maximum;
    CDDCommonVariant defaultValue;
  };
  const CDDCommonVariant device(33.25F);
  for (const Case& c : {
           Case{U3, 20, 0, 1, unit::inch, {3, 1, 1, true}, {4, true, device}, 196.85},
           Case{U1, 240, 0, 0, unit::inch, {1, 1, 0, false}, {0, false, 748.03}, 196.85},
           Case{U4, 20, 2, 0, unit::foot, {3, 0, 0, false}, {0, false, 62.3352}, 16.404},
           Case{U4, 20, 2, 1, unit::metre, {3, 0, 0, false}, {1, true, device}, 5.0},
           Case{U1, 20, 1, 1, unit::millimetre, {1, 1, 2, false}, {4, false, 19000.0}, 5000.0},
           Case{U2, 20, 0, 0, unit::percent, {2, 1, 1, true}, {0, false, 19.0}, 5.0},
       }) {
    given(c.code, c.linearisation, c.mode, c.maxAbs, c.unit);
    ExpectedCalls expected;
    expected.label(compact("diameter vessel")).classBit(DDVarClassContained);
    expectHandling(expected, c.handling);
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).editFormat("9.3f").displayFormat("9.3f").minimum(0.0);
    expectMaximum(expected, c.maximum);
    expected.fetch("parDistanceUnit").defaultValue(c.defaultValue);
    expected.actions("PostRead", {"setAbsMax", "setAbsMax_online"}).done();
    EXPECT_EQ(markersOnly(request(item::parCylinderVessel).calls), expected.calls())
        << c.code << "/" << c.linearisation << "/" << c.mode << "/" << c.maxAbs << "/" << c.unit;
  }
}

// Each read/write pair shares one index and carries the same variable. The boolean marks the read
// command of each pair.
TEST_F(LinearisationInputs, Commands) {
  expectBlockCommands(*this, {
                                  {item::read_parTableNumber, 41, true, "parTableNumber"},
                                  {item::write_parTableNumber, 41, false, "parTableNumber"},
                                  {item::read_parInputLevelManual, 119, true, "parInputLevelManual"},
                                  {item::write_parInputLevelManual, 119, false, "parInputLevelManual"},
                                  {item::read_parInputVolume, 43, true, "parInputVolume"},
                                  {item::write_parInputVolume, 43, false, "parInputVolume"},
                                  {item::read_parMaxVolume, 44, true, "parMaxVolume"},
                                  {item::write_parMaxVolume, 44, false, "parMaxVolume"},
                                  {item::read_parCylinderVessel, 45, true, "parCylinderVessel"},
                                  {item::write_parCylinderVessel, 45, false, "parCylinderVessel"},
                              });
}

}  // namespace
