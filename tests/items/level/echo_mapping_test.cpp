// The distance check and the echo mapping: whole attribute requests under chosen codes, flags and
// units, and the nine commands.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"
#include "tests/items/level/expected_calls.h"

namespace {

using namespace itemtest;
using namespace unlock;

// The device's sample distance is 17.5, so every case that takes the device maximum expects that
// exact value.
class EchoMapping : public ::testing::Test, public ItemFixture {
 protected:
  EchoMapping() { set(item::parEditRangeMaxSampleDist, CDDCommonVariant(17.5F)); }
};

// Dynamic class, default 3 ("dist. unknown"), and 240 as the "manual" enumerator after 0 to 3.
TEST_F(EchoMapping, DistanceCheck) {
  for (int code : {U1, U2, U3, U4, U5, U6, 1234}) {
    set(item::parOperationCode, code);
    ExpectedCalls expected;
    expected.label(compact("check distance")).classBit(DDVarClassDynamic);
    expected.unlockHandling(code, {U1, U2, U3});
    expected.enumerated(1, 0).defaultValue(3);
    expected.enumerator(0, compact("distance = ok")).enumerator(1, compact("dist.too small"));
    expected.enumerator(2, compact("dist. too big")).enumerator(3, compact("dist. unknown")).enumerator(240, compact("manual"));
    expected.done();
    EXPECT_EQ(markersOnly(request(item::parCheckDistance).calls), expected.calls()) << code;
  }
}

// Writable only when the code is U1, U2 or U3 and the distance check is 240. The codes are
// compared in the order U2, U3, U1, giving 1, 2 and 3 fetches. The check is fetched only after a
// code matches: U1 with check 3 fetches it and stays read-only, while U4 never fetches it.
TEST_F(EchoMapping, SuppressionDistance) {
  struct Case {
    int code, check, readDevice, unit;
    int handlingCodeFetches;
    bool checkFetched, writable;
    // Otherwise the code is compared against U4, U5, U2, U3: U4 costs one fetch, U5 two, and U1 or
    // 1234 all four without a match.
    int maximumCodeFetches;  // 0: `parReadDevice` is 0
    // True only for U3, U4 and U5 with `parReadDevice` set; only then is the maximum the device's
    // 17.5.
    bool device;
    // Without the device, the maximum follows the unit: 19000.0 in millimetres, 62.3352 in feet,
    // 748.03 in inches and 19.0 in percent.
    CDDCommonVariant maximum;
  };
  const CDDCommonVariant device(17.5F);
  for (const Case& c : {
           Case{U2, 240, 0, unit::foot, 1, true, true, 0, false, 62.3352},
           Case{U3, 240, 1, unit::metre, 2, true, true, 4, true, device},
           Case{U1, 240, 1, unit::millimetre, 3, true, true, 4, false, 19000.0},
           Case{U1, 3, 1, unit::inch, 3, true, false, 4, false, 748.03},
           Case{U4, 240, 0, unit::foot, 3, false, false, 0, false, 62.3352},
           Case{U4, 240, 1, unit::millimetre, 3, false, false, 1, true, device},
           Case{U5, 0, 1, unit::percent, 3, false, false, 2, true, device},
           Case{1234, 240, 1, unit::percent, 3, false, false, 4, false, 19.0},
       }) {
    set(item::parOperationCode, c.code);
    set(item::parCheckDistance, c.check);
    set(item::parReadDevice, c.readDevice);
    set(item::parDistanceUnit, c.unit);
    ExpectedCalls expected;
    // Only this item also puts a help text, right after its label.
    expected.label(compact("range of mapping")).help(compact("input ofmapping range")).classBit(DDVarClassDynamic);
    expected.handlingReset().fetch("parOperationCode", c.handlingCodeFetches).fetch("parCheckDistance", c.checkFetched ? 1 : 0);
    if (c.writable) {
      expected.writeThenRead();
    } else {
      expected.read();
    }
    expected.arithmetic(DDTypeFloat, 0, "%G", 0).editFormat("9.3f").displayFormat("9.3f").minimum(0.0);
    expected.fetch("parReadDevice").fetch("parOperationCode", c.maximumCodeFetches);
    // Either the sample distance or the unit is fetched for the maximum, never both. The unit is
    // fetched once more for the default of 0.0.
    expected.fetch(c.device ? "parEditRangeMaxSampleDist" : "parDistanceUnit").maximum(c.maximum);
    expected.fetch("parDistanceUnit").defaultValue(0.0).done();
    EXPECT_EQ(markersOnly(request(item::parSuppressionDistance).calls), expected.calls())
        << c.code << "/" << c.check << "/" << c.readDevice << "/" << c.unit;
  }
}

// No defaultValue call is expected here; the maximum enumerator index is 1.
TEST_F(EchoMapping, StartMappingRecordHasNoDefault) {
  for (int code : {U1, U2, U3, U4, U5, U6}) {
    set(item::parOperationCode, code);
    ExpectedCalls expected;
    expected.label(compact("start mapping")).classBit(DDVarClassDynamic);
    expected.unlockHandling(code, {U1, U2, U3});
    expected.enumerated(1, 1).enumerator(0, compact("off")).enumerator(1, compact("on")).done();
    EXPECT_EQ(markersOnly(request(item::parStartMappingRecord).calls), expected.calls()) << code;
  }
}

// Read-only with no code fetch, whatever the code. The range number is -1, and no minimum, maximum
// or default is put.
TEST_F(EchoMapping, PresentMappingRangeIsReadOnlyWithoutRange) {
  for (int code : {U1, U4}) {
    set(item::parOperationCode, code);
    const ExpectedCalls expected = ExpectedCalls()
                                       .label(compact("pres. map dist."))
                                       .classBit(DDVarClassDynamic)
                                       .handlingReset()
                                       .read()
                                       .arithmetic(DDTypeFloat, 0, "%G", -1)
                                       .editFormat("9.3f")
                                       .displayFormat("9.3f")
                                       .done();
    EXPECT_EQ(markersOnly(request(item::parPresMapRange).calls), expected.calls()) << code;
  }
}

// "not active" and "active" are English only; "reset" carries all five sections.
TEST_F(EchoMapping, CustomerTankMap) {
  // The maximum enumerator index is 2, and the labels mix plain texts with a compact one.
  for (int code : {U1, U2, U3, U4, U5, U6}) {
    set(item::parOperationCode, code);
    ExpectedCalls expected;
    expected.label(compact("cust. tank map")).classBit(DDVarClassContained);
    expected.unlockHandling(code, {U1, U2, U3});
    expected.enumerated(1, 2).enumerator(0, "not active").enumerator(1, "active").enumerator(2, compact("reset")).done();
    EXPECT_EQ(markersOnly(request(item::parCustTankMap).calls), expected.calls()) << code;
  }
}

// The present mapping range, at index 52, has only a read command; the other four indices have
// both.
TEST_F(EchoMapping, Commands) {
  expectBlockCommands(*this, {
                                  {item::read_parCheckDistance, 49, true, "parCheckDistance"},
                                  {item::write_parCheckDistance, 49, false, "parCheckDistance"},
                                  {item::read_parSuppressionDistance, 50, true, "parSuppressionDistance"},
                                  {item::write_parSuppressionDistance, 50, false, "parSuppressionDistance"},
                                  {item::read_parStartMappingRecord, 51, true, "parStartMappingRecord"},
                                  {item::write_parStartMappingRecord, 51, false, "parStartMappingRecord"},
                                  {item::read_parPresMapRange, 52, true, "parPresMapRange"},
                                  {item::read_parCustTankMap, 53, true, "parCustTankMap"},
                                  {item::write_parCustTankMap, 53, false, "parCustTankMap"},
                              });
}

}  // namespace
