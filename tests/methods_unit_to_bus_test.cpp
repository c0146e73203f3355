// Set-unit-to-bus methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/codes/units.h"
#include "tests/method_test_support.h"

namespace {

using methodtest::MethodTest;

class UnitToBusMethods : public MethodTest {};

// Modes 1 and 3 set the out unit to the distance unit (foot) and the other modes to percent. The
// mode is read once for 1 and twice otherwise. The PV range values are copied unchanged to the out
// range, and every mode saves once.
TEST_F(UnitToBusMethods, OfflineTakesTheUnitOfTheMode) {
  const struct {
    int mode;
    int unit;
    std::size_t modeReads;
  } cases[] = {{1, unit::foot, 1}, {3, unit::foot, 2}, {0, unit::percent, 2}, {2, unit::percent, 2}, {9, unit::percent, 2}};
  for (const auto& c : cases) {
    set(item::parLevelUllageMode, c.mode);
    set(item::parDistanceUnit, unit::foot);
    set(item::parCustomerUnit, unit::percent);
    set(item::func1_AI_pv_lower_range_value, 0.1F);
    set(item::func1_AI_pv_upper_range_value, 12.7F);
    run(item::set_unit_to_bus_offline_post_edit);
    EXPECT_EQ(value(item::func1_AI_out_unit).getInt(), c.unit) << c.mode;
    EXPECT_EQ(value(item::func1_AI_out_lower_range_value).getFloat(), 0.1F);
    EXPECT_EQ(value(item::func1_AI_out_upper_range_value).getFloat(), 12.7F);
    EXPECT_EQ(callsOf("getIntValue(\"parLevelUllageMode\")").size(), c.modeReads);
    EXPECT_EQ(callsOf("saveValues").size(), 1U);
  }
}

// The call list is exact: one write command and two read commands in this order, each followed by
// checkAbort, and no value is read, written or saved.
TEST_F(UnitToBusMethods, OnlineSendsOneWriteAndTwoReads) {
  run(item::set_unit_to_bus_online_post_edit);
  EXPECT_EQ(contextCalls(), (std::vector<std::string>{
                                "begin(3, \"set_unit_to_bus_online_post_edit\", 0)",
                                "sendWriteCommand(\"write_parPASetUnitToBus\")", "checkAbort()",
                                "sendReadCommand(\"read_func1_AI_out_scale_2\")", "checkAbort()",
                                "sendReadCommand(\"read_func1_AI_out_scale\")", "checkAbort()", "getResult()",
                                "~MethodContext()"}));
}

}  // namespace
