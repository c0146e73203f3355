// Analog-input block methods: the alarm-hysteresis rule and the status-limit reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/method_test_support.h"

namespace {

using methodtest::MethodTest;

class AnalogInputMethods : public MethodTest {};

// When corrected is true, corrected_to is the value the method must write; otherwise the given
// hyst must stay as it was.
struct HysteresisCase {
  const char* what;
  float hi;
  float lo;
  float hyst;
  bool corrected;
  float corrected_to;
};

TEST_F(AnalogInputMethods, HysteresisRule) {
  // Going by these cases, a hysteresis below zero, or at or above the span hi - lo, becomes 5
  // percent of the span. Span 100 gives 5, span 50 - 20 = 30 gives 1.5, and equal limits give 0. A
  // value of 29.9 against 30 stays. With the limits swapped, 10 is kept.
  const HysteresisCase cases[] = {
      {"valid", 100, 0, 10, false, 0},
      {"equal to the span", 100, 0, 100, true, 5},
      {"negative", 100, 0, -1, true, 5},
      {"limits swapped", 0, 100, 10, false, 0},
      {"equal limits", 7, 7, 0, true, 0},
      {"just below the span", 50, 20, 29.9F, false, 0},
      {"the span", 50, 20, 30, true, 1.5F},
      // The default limits span more than a float holds: a valid hysteresis stays, an invalid one is
      // corrected to 5 percent of the span, not to infinity.
      {"default limits, valid", 3.4e38F, -3.4e38F, 10, false, 0},
      {"default limits, negative", 3.4e38F, -3.4e38F, -1, true, static_cast<float>(6.8e38 * 0.05)},
  };
  for (const HysteresisCase& c : cases) {
    // The offline and online variants must agree on every case.
    for (const item::Id method : {item::method_check_func1_AI_alarm_hys, item::method_check_func1_AI_alarm_hys_online}) {
      set(item::func1_AI_hi_hi_lim, c.hi);
      set(item::func1_AI_lo_lo_lim, c.lo);
      set(item::func1_AI_alarm_hys, c.hyst);
      set(item::func1_AI_hi_lim, 1e9F);  // the warning limits take no part
      set(item::func1_AI_lo_lim, -1e9F);
      // No abort is set up, so the run returns 0 whether or not it corrects.
      EXPECT_EQ(run(method), 0);
      EXPECT_EQ(callsOf("putFloatValue").size(), c.corrected ? 1U : 0U) << c.what;
      EXPECT_EQ(callsOf("showMessage").size(), c.corrected ? 1U : 0U) << c.what;
      // A correction looks up two variable identifiers before its one message; a kept value makes
      // no look-up, message or put.
      EXPECT_EQ(callsOf("getVariableId").size(), c.corrected ? 2U : 0U) << c.what;
      EXPECT_EQ(value(item::func1_AI_alarm_hys).getFloat(), c.corrected ? c.corrected_to : c.hyst) << c.what;
      // Guards the default-limit cases: hi - lo is 6.8e38, which is over the float maximum of
      // about 3.4e38, while 5 percent of it (3.4e37) fits.
      EXPECT_TRUE(std::isfinite(value(item::func1_AI_alarm_hys).getFloat())) << c.what;
      // The commit happens once in every case, corrected or not.
      EXPECT_EQ(callsOf("saveValues").size(), 1U) << c.what;
      // Only the two alarm limits and the hysteresis are read; the warning limits set at 1e9 are
      // never read.
      EXPECT_EQ(callsOf("getFloatValue"), (std::vector<std::string>{"getFloatValue(\"func1_AI_hi_hi_lim\")",
                                                                    "getFloatValue(\"func1_AI_lo_lo_lim\")",
                                                                    "getFloatValue(\"func1_AI_alarm_hys\")"}));
    }
  }
}

// An abort at a look-up or the message leaves the corrected hysteresis written and commits nothing;
// with suppressAbort the run goes to its end.
TEST_F(AnalogInputMethods, HysteresisAbort) {
  // With a hysteresis of 200 over a span of 100 the method always corrects, so checks 1, 2 and 3
  // follow the first look-up, the second look-up and the message.
  for (const int at : {1, 2, 3}) {
    for (const bool suppress : {false, true}) {
      set(item::func1_AI_hi_hi_lim, 100.0F);
      set(item::func1_AI_lo_lo_lim, 0.0F);
      set(item::func1_AI_alarm_hys, 200.0F);
      host.abortAtChecks = {at};
      // An abort ends the run with -2, while a suppressed one lets it finish with 0.
      EXPECT_EQ(run(item::method_check_func1_AI_alarm_hys, suppress), suppress ? 0 : -2);
      // The value is 5 even when the first check aborts, so the put comes before the first
      // look-up.
      EXPECT_EQ(value(item::func1_AI_alarm_hys).getFloat(), 5.0F);
      // Only a run that reaches its end commits.
      EXPECT_EQ(callsOf("saveValues").size(), suppress ? 1U : 0U);
    }
  }
}

TEST_F(AnalogInputMethods, StatusLimitReset) {
  const struct {
    int simulatedQuality;
    int outputQuality;
    int mode;
    bool simulatedReset;
    bool outputReset;
  } cases[] = {{32, 32, 8, true, false},   {16, 48, 16, false, true}, {0, 32, 128, false, false},
               {48, 32, 16, true, true},   {33, 33, 16, false, false}, {32, 16, 16, true, false}};
  for (const auto& c : cases) {
    for (const item::Id method : {item::method_set_status_limit_1, item::method_set_status_limit_1_offline}) {
      set(item::func1_AI_simulate_status_quality, c.simulatedQuality);
      set(item::func1_AI_out_status_quality, c.outputQuality);
      set(item::func1_AI_target_mode, c.mode);
      set(item::func1_AI_simulate_status_limit, 3);
      set(item::func1_AI_out_status_limit, 3);
      run(method);
      EXPECT_EQ(value(item::func1_AI_simulate_status_limit).getInt(), c.simulatedReset ? 0 : 3);
      EXPECT_EQ(value(item::func1_AI_out_status_limit).getInt(), c.outputReset ? 0 : 3);
      // The simulated status is settled before the target mode and the output quality are read.
      std::vector<std::string> expected{"getIntValue(\"func1_AI_simulate_status_quality\")"};
      if (c.simulatedReset) expected.push_back("putIntValue(\"func1_AI_simulate_status_limit\", 0)");
      expected.push_back("getIntValue(\"func1_AI_target_mode\")");
      expected.push_back("getIntValue(\"func1_AI_out_status_quality\")");
      if (c.outputReset) expected.push_back("putIntValue(\"func1_AI_out_status_limit\", 0)");
      expected.push_back("saveValues()");
      const std::vector<std::string> calls = contextCalls();
      // The 3 covers begin at the front and getResult and the destructor at the back, which the
      // slice below cuts off.
      ASSERT_GE(calls.size(), expected.size() + 3U);
      EXPECT_EQ((std::vector<std::string>{calls.begin() + 1, calls.end() - 2}), expected);
      EXPECT_EQ(callsOf("saveValues").size(), 1U);
      // None of the five checked operations occurs, so no abort check is made.
      EXPECT_TRUE(callsOf("checkAbort").empty());
    }
  }
}

}  // namespace
