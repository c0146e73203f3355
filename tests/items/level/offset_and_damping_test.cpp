// The echo quality, the level offset and the output damping: whole attribute requests under chosen
// codes, flags and units, and the five commands.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"
#include "tests/items/level/expected_calls.h"

namespace {

using namespace itemtest;
using namespace unlock;

class OffsetAndDamping : public ::testing::Test, public ItemFixture {
 protected:
  // Every test here starts with 33.25 in parAbsMaxMessDist; the offset and simulated-level cases
  // expect exactly this value, or its negation, wherever a service code picks the device path.
  OffsetAndDamping() { set(item::parAbsMaxMessDist, CDDCommonVariant(33.25F)); }
};

TEST_F(OffsetAndDamping, EchoQualityIsReadOnlyAndFetchesNothing) {
  // Echo quality is checked under U1 and U4, which differ in write access elsewhere; one
  // expectation serves both, so nothing here depends on the code.
  for (int code : {U1, U4}) {
    set(item::parOperationCode, code);
    // The expectation holds no fetch: handling, unit and formats are fixed, so parOperationCode is
    // set but never consulted.
    const ExpectedCalls expected = ExpectedCalls()
                                       .label(compact("echo quality"))
                                       .classBit(DDVarClassDynamic)
                                       .handlingReset()
                                       .read()
                                       .unit("dB")
                                       .arithmetic(DDTypeUnsigned, 1, "%u", -1)
                                       .displayFormat("3.1u")
                                       .editFormat("3.1u")
                                       .done();
    EXPECT_EQ(markersOnly(request(item::parEchoQuality).calls), expected.calls()) << code;
  }
}

// The minimum follows `parMaxAbs` and is minus the device value; the maximum follows
// `parReadDevice` and is the device value unchanged; each fetches anew.
TEST_F(OffsetAndDamping, Offset) {
  struct Case {
    int maxAbs, readDevice, code, unit;
    CDDCommonVariant minimum, maximum;
  };
  // The service codes in the order the limit conditions compare them; comparisons(c.code, service)
  // is the number of parOperationCode fetches expected from comparing c.code against this list.
  const std::initializer_list<int> service = {U4, U5, U2, U3};
  const CDDCommonVariant device(33.25F);
  for (const Case& c : {
           // First row: parMaxAbs is 1 and U4 is a service code, so the minimum is the device
           // value, -33.25. parReadDevice is 0, so the maximum goes through parDistanceUnit: 24.0
           // in metres. The U1 rows give the same 24 converted: 944.88 inches, 24000 millimetres.
           // The U5 row, with both flags 0, gives 78.7392 feet. In the U2 foot row the device
           // value stays 33.25, unconverted.
           Case{1, 0, U4, unit::metre, -33.25, 24.0},
           Case{0, 1, U4, unit::metre, -24.0, device},
           Case{1, 1, U2, unit::foot, -33.25, device},
           Case{1, 1, U1, unit::inch, -944.88, 944.88},
           Case{1, 1, U1, unit::millimetre, -24000.0, 24000.0},
           Case{1, 1, U1, unit::percent, -24.0, 24.0},
           Case{0, 0, U5, unit::foot, -78.7392, 78.7392},
           Case{1, 1, U3, unit::millimetre, -33.25, device},
           Case{1, 1, U6, unit::inch, -944.88, 944.88},
       }) {
    set(item::parMaxAbs, c.maxAbs);
    set(item::parReadDevice, c.readDevice);
    set(item::parOperationCode, c.code);
    set(item::parDistanceUnit, c.unit);
    ExpectedCalls expected;
    expected.label(compact("offset")).help(compact("will be added to themeasured level")).classBit(DDVarClassContained);
    // Write access follows U1, U2 and U3 only, so unlockHandling gets the case code together with
    // those three.
    expected.unlockHandling(c.code, {U1, U2, U3});
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).editFormat("10.3f").displayFormat("10.3f");
    // With parMaxAbs 0 the code is not fetched for the minimum at all: the expected count drops to
    // zero and the value comes from the unit.
    expected.fetch("parMaxAbs").fetch("parOperationCode", c.maxAbs != 0 ? comparisons(c.code, service) : 0);
    // A nonzero flag is not enough on its own. U1 and U6 fail the service comparison, so even with
    // both flags set they take the unit path, as in the inch, millimetre and percent rows.
    expected.fetch(c.maxAbs != 0 && matches(c.code, service) ? "parAbsMaxMessDist" : "parDistanceUnit").minimum(c.minimum);
    // The maximum repeats the same flag-then-code sequence with parReadDevice. It fetches
    // everything again rather than reusing the minimum's fetches.
    expected.fetch("parReadDevice").fetch("parOperationCode", c.readDevice != 0 ? comparisons(c.code, service) : 0);
    expected.fetch(c.readDevice != 0 && matches(c.code, service) ? "parAbsMaxMessDist" : "parDistanceUnit").maximum(c.maximum);
    // One more parDistanceUnit fetch precedes the default 0.0 in every case, whatever path the
    // limits took.
    expected.fetch("parDistanceUnit").defaultValue(0.0);
    expected.actions("PostRead", {"setAbsMax", "setAbsMax_online"}).done();
    EXPECT_EQ(markersOnly(request(item::parOffsetOfMeasuredDistance).calls), expected.calls())
        << c.maxAbs << c.readDevice << "/" << c.code << "/" << c.unit;
  }
}

TEST_F(OffsetAndDamping, DampingKeepsItsLimitsWhateverTheUnit) {
  // 1234 matches none of the unlock codes, so the loop also covers a code that opens nothing.
  for (int code : {U1, U2, U3, U4, U5, U6, 1234}) {
    set(item::parOperationCode, code);
    set(item::parDistanceUnit, unit::millimetre);
    ExpectedCalls expected;
    expected.label(compact("output damping")).classBit(DDVarClassContained).unlockHandling(code, {U1, U2, U3}).unit("s");
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).displayFormat("5.1f").editFormat("5.1f");
    // The limits 0 to 255 and the default 2.0 come without any fetch, although the unit is
    // millimetre. The damping, in seconds, is never converted, unlike the offset.
    expected.minimum(0.0).maximum(255.0).defaultValue(2.0).done();
    EXPECT_EQ(markersOnly(request(item::parOutputDamping).calls), expected.calls()) << code;
  }
}

TEST_F(OffsetAndDamping, Commands) {
  // Each row gives the command item, its number, true for a read and false for a write, and the
  // variable it carries. The read and the write of one variable share one number.
  expectBlockCommands(*this, {
                                  {item::read_parEchoQuality, 54, true, "parEchoQuality"},
                                  {item::read_parOffsetOfMeasuredDistance, 55, true, "parOffsetOfMeasuredDistance"},
                                  {item::write_parOffsetOfMeasuredDistance, 55, false, "parOffsetOfMeasuredDistance"},
                                  {item::read_parOutputDamping, 56, true, "parOutputDamping"},
                                  {item::write_parOutputDamping, 56, false, "parOutputDamping"},
                              });
}

}  // namespace
