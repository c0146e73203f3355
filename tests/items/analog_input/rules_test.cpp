// The analog-input variables whose attributes follow current values: the display format by the
// output's decimal point, the output's access, status set and status methods by the target mode,
// the limit's status set by its quality, and the write access of the upper output value and the
// hysteresis by the unlock parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/items/analog_input/shape.h"

namespace {

using namespace itemtest;
using namespace unlock;

class AnalogInputRules : public ::testing::Test, public ItemFixture {
 protected:
  // The fetches of the named variables only, in order.
  static std::vector<std::string> fetchesOf(const Request& r, std::initializer_list<item::Id> variables) {
    std::vector<std::string> out;
    for (const std::string& name : r.fetches()) {
      for (item::Id id : variables) {
        if (name == g_catalogue[id].name) out.push_back(name);
      }
    }
    return out;
  }
};

// Each of these shows its value with the output's decimal point, by the magnitude of the watched value.
struct Watcher {
  item::Id item;
  item::Id watched;
};
constexpr Watcher kWatchers[] = {
    {item::func1_AI_out_value, item::func1_AI_out_value_DIAGNOSTIC},
    {item::func1_AI_hi_hi_lim, item::func1_AI_hi_hi_lim},
    {item::func1_AI_hi_lim, item::func1_AI_hi_lim},
    {item::func1_AI_lo_lim, item::func1_AI_lo_lim},
    {item::func1_AI_lo_lo_lim, item::func1_AI_lo_lo_lim},
    {item::func1_AI_alarm_hys, item::func1_AI_alarm_hys},
};

TEST_F(AnalogInputRules, DecimalPointDisplayFormat) {
  struct Case {
    CDDCommonVariant value;
    int decimalPoint;
    const char* format;
    int valueFetches;  // 1 where the value lies above the upper bound, else 2
  };
  std::vector<Case> cases = {
      {999999999, 2, ".2f", 2},
      {1000000000, 2, ".3g", 1},
      {-999999999, 2, ".2f", 2},
      {-1000000000, 2, ".3g", 2},
      {3.4e+38, 2, ".3g", 1},
      {100.0, 2, ".2f", 2},
      {-3.4e+38, 0, ".1g", 2},
      {999999999.5, 4, ".5g", 1},
      {-999999999.5, 4, ".5g", 2},
      {CDDCommonVariant(1.0e10F), 7, ".8g", 1},
      {0, 8, "7.4f", 2},
      {0, -1, "7.4f", 2},
      {2.0e9, 8, "8.4g", 1},
      {-2.0e9, -1, "8.4g", 2},
      {std::numeric_limits<double>::quiet_NaN(), 3, ".3f", 2},
  };
  const char* significant[] = {".1g", ".2g", ".3g", ".4g", ".5g", ".6g", ".7g", ".8g"};
  const char* fixed[] = {".0f", ".1f", ".2f", ".3f", ".4f", ".5f", ".6f", ".7f"};
  for (int point = 0; point <= 7; ++point) {
    cases.push_back({5.0e9, point, significant[point], 1});
    cases.push_back({-12.5, point, fixed[point], 2});
  }
  for (const Watcher& w : kWatchers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(g_catalogue[w.item].name) + " at " + c.value.toString() + ", decimal point " +
                   std::to_string(c.decimalPoint));
      set(w.watched, c.value);
      set(item::func1_AI_out_decimal_point, c.decimalPoint);
      const Request r = request(w.item);
      EXPECT_EQ(r.matching("CDDType::putDisplayFormat"),
                (std::vector<std::string>{R"(CDDType::putDisplayFormat("%G"))",
                                          "CDDType::putDisplayFormat(\"" + std::string(c.format) + "\")"}));
      EXPECT_EQ(r.matching("CDDType::putEditFormat"), (std::vector<std::string>{R"(CDDType::putEditFormat("%G"))"}));
      EXPECT_EQ(fetchesOf(r, {w.watched, item::func1_AI_out_decimal_point}),
                times(c.valueFetches, g_catalogue[w.watched].name) + times(1, "func1_AI_out_decimal_point"));
    }
  }
}

// The output's own value plays no part: only its diagnostic copy decides.
TEST_F(AnalogInputRules, OutputValueFollowsItsDiagnosticCopy) {
  set(item::func1_AI_out_decimal_point, 1);
  set(item::func1_AI_out_value, 5.0e9);
  set(item::func1_AI_out_value_DIAGNOSTIC, 3.0);
  EXPECT_EQ(*request(item::func1_AI_out_value).type().getDisplayFormat(), CStrPP(".1f"));
  set(item::func1_AI_out_value, 3.0);
  set(item::func1_AI_out_value_DIAGNOSTIC, 5.0e9);
  EXPECT_EQ(*request(item::func1_AI_out_value).type().getDisplayFormat(), CStrPP(".2g"));
  // The diagnostic copy itself always shows "%G".
  EXPECT_EQ(request(item::func1_AI_out_value_DIAGNOSTIC).matching("CDDType::putDisplayFormat"),
            (std::vector<std::string>{R"(CDDType::putDisplayFormat("%G"))"}));
}

// Manual mode (16) opens the output for writing, offers the reduced status set and runs the status
// methods after an edit; any other mode leaves it read only, with the whole set and an empty list.
TEST_F(AnalogInputRules, TargetMode) {
  const std::string reduced = "enum 32 33 34 35 36 37 38 40 41 16 17 18 19 20 21 22 23 0 1 3 4 6 7";
  const std::string whole = "enum 32 33 34 35 36 37 38 40 41 16 17 18 19 20 21 22 23 0 1 2 3 4 5 6 7";
  const std::string methods = "postEdit method_set_status_limit_1_offline method_set_status_limit_1";
  struct Case {
    int mode;
    bool manual;
  };
  const Case cases[] = {{16, true}, {8, false}, {128, false}, {0, false}, {17, false}, {32, false}};
  set(item::func1_AI_out_value_DIAGNOSTIC, 1.0);
  set(item::func1_AI_out_decimal_point, 2);
  set(item::func1_AI_out_status_quality, 33);
  for (const Case& c : cases) {
    SCOPED_TRACE("target mode " + std::to_string(c.mode));
    set(item::func1_AI_target_mode, c.mode);
    const std::string handling = c.manual ? "write read" : "read";
    const Request value = request(item::func1_AI_out_value);
    EXPECT_EQ(shape(value), "class 9 15; " + handling + "; type 0; scaling 1; display .2f; edit %G; ranges -1; default double:0.0");
    const Request quality = request(item::func1_AI_out_status_quality);
    EXPECT_EQ(shape(quality), "class 9 15; " + handling + "; type 4; size 1; default int:0; maxEnum 0; " +
                                  (c.manual ? reduced : whole) + "; " + (c.manual ? methods : "postEdit"));
    const Request limit = request(item::func1_AI_out_status_limit);
    EXPECT_EQ(shape(limit), "class 9 15; " + handling + "; type 4; size 1; maxEnum 3; enum 0 1 2 3; " +
                                (c.manual ? methods : "postEdit"));
    EXPECT_EQ(fetchesOf(value, {item::func1_AI_target_mode}), times(1, "func1_AI_target_mode"));
    EXPECT_EQ(quality.fetches(), times(3, "func1_AI_target_mode"));
    EXPECT_EQ(fetchesOf(limit, {item::func1_AI_target_mode}), times(2, "func1_AI_target_mode"));
    // The list is created before the mode is fetched for it, and set also when it stays empty.
    EXPECT_EQ(quality.matching("CDDVariable::setPostEditActions").size(), 1U);
  }
}

// Order within the status callbacks: enumerators, then the post-edit list, then the handling last.
TEST_F(AnalogInputRules, StatusCallOrder) {
  set(item::func1_AI_target_mode, 16);
  for (item::Id id : {item::func1_AI_out_status_quality, item::func1_AI_out_status_limit,
                      item::func1_AI_simulate_status_quality, item::func1_AI_simulate_status_limit}) {
    SCOPED_TRACE(g_catalogue[id].name);
    const Request r = request(id);
    std::vector<std::string> steps;
    for (const std::string& call : r.calls) {
      for (const char* step : {"CDDEnumeratorSet::Add", "CDDVariable::setPostEditActions", "CDDVariable::putHandling"}) {
        if (call.rfind(step, 0) == 0 && (steps.empty() || steps.back() != step)) steps.push_back(step);
      }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"CDDEnumeratorSet::Add", "CDDVariable::setPostEditActions",
                                               "CDDVariable::putHandling"}));
  }
}

// A limit offers "OK" and "Value constant" alone while its own quality is good (32) or good cascade
// (48); 48 is found by a second fetch.
TEST_F(AnalogInputRules, LimitByQuality) {
  struct Case {
    int quality;
    const char* values;
    int fetches;
  };
  const Case cases[] = {{32, "0 3", 1}, {48, "0 3", 2}, {33, "0 1 2 3", 2}, {0, "0 1 2 3", 2},
                        {16, "0 1 2 3", 2}, {63, "0 1 2 3", 2}, {8, "0 1 2 3", 2}};
  struct Limit {
    item::Id limit;
    item::Id quality;
    item::Id otherQuality;
    const char* rest;  // class, handling and post-edit list
  };
  const Limit limits[] = {
      {item::func1_AI_out_status_limit, item::func1_AI_out_status_quality, item::func1_AI_simulate_status_quality,
       "class 9 15; read; type 4; size 1; maxEnum 3; enum %; postEdit"},
      {item::func1_AI_simulate_status_limit, item::func1_AI_simulate_status_quality, item::func1_AI_out_status_quality,
       "class 11 14; read write; type 4; size 1; maxEnum 3; enum %; postEdit method_set_status_limit_1_offline "
       "method_set_status_limit_1"},
  };
  set(item::func1_AI_target_mode, 8);
  for (const Limit& l : limits) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(g_catalogue[l.limit].name) + " at quality " + std::to_string(c.quality));
      set(l.quality, c.quality);
      set(l.otherQuality, c.quality == 32 ? 33 : 32);
      const Request r = request(l.limit);
      std::string expected = l.rest;
      expected.replace(expected.find('%'), 1, c.values);
      EXPECT_EQ(shape(r), expected);
      EXPECT_EQ(fetchesOf(r, {l.quality, l.otherQuality}), times(c.fetches, g_catalogue[l.quality].name));
      for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) EXPECT_EQ(e.getHelp()->str(), "");
    }
  }
}

// The three codes that grant write access, first five-digit, second five-digit, then the four-digit
// code, each with a fresh fetch, stopping at the first that matches; the handling comes before the
// type. The limits are writable under any code.
TEST_F(AnalogInputRules, WriteAccessByUnlockCode) {
  struct Case {
    int code;
    int fetches;
    bool writable;
  };
  const Case cases[] = {{U2, 1, true}, {U3, 2, true}, {U1, 3, true},  {0, 3, false},
                        {U4, 3, false}, {U5, 3, false}, {U6, 3, false}, {U2 + 1, 3, false}};
  set(item::func1_AI_alarm_hys, 0.5);
  set(item::func1_AI_out_decimal_point, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE("unlock parameter " + std::to_string(c.code));
    set(item::parOperationCode, c.code);
    const std::string handling = c.writable ? "write read" : "read";
    const Request upper = request(item::func1_AI_out_upper_range_value);
    EXPECT_EQ(shape(upper),
              "class 14; " + handling + "; type 0; scaling 1; display %G; edit %G; ranges -1; default int:100");
    EXPECT_EQ(upper.fetches(), times(c.fetches, "parOperationCode"));
    const Request hysteresis = request(item::func1_AI_alarm_hys);
    EXPECT_EQ(shape(hysteresis), "class 14; " + handling +
                                     "; type 0; scaling 1; display .2f; edit %G; ranges 0; min0 int:0; default double:0.5; "
                                     "postEdit method_check_func1_AI_alarm_hys method_check_func1_AI_alarm_hys_online");
    EXPECT_EQ(fetchesOf(hysteresis, {item::parOperationCode}), times(c.fetches, "parOperationCode"));
    for (const Request* r : {&upper, &hysteresis}) {
      const auto handlingAt = std::find_if(r->calls.begin(), r->calls.end(), [](const std::string& call) {
        return call.rfind("CDDVariable::putHandling", 0) == 0;
      });
      const auto typeAt = std::find_if(r->calls.begin(), r->calls.end(), [](const std::string& call) {
        return call.rfind("CDDVariable::setTypeInfo", 0) == 0;
      });
      EXPECT_LT(handlingAt, typeAt);
      EXPECT_TRUE(std::find(r->calls.begin(), handlingAt, "CDDVariableClass::putClassInfo(14, true)") != handlingAt);
    }
    for (item::Id id : {item::func1_AI_hi_hi_lim, item::func1_AI_lo_lo_lim}) {
      EXPECT_EQ(request(id).matching("CDDVariable::putHandling(1, true)").size(), 1U);
      EXPECT_EQ(request(id).matching("CDDVariable::putHandling(0, true)").size(), 1U);
    }
  }
}

// The ends of the scales: the upper output value's default is the integer 100, the process value's
// the double 100.0; the kind reaches the host as it was put.
TEST_F(AnalogInputRules, DefaultKindsOfTheScaleEnds) {
  EXPECT_EQ(request(item::func1_AI_out_upper_range_value).matching("CDDType::putDefaultValue"),
            (std::vector<std::string>{"CDDType::putDefaultValue(int:100)"}));
  EXPECT_EQ(request(item::func1_AI_pv_upper_range_value).type().getDefaultValue()->getKind(), DDVariantKind::Double);
  EXPECT_EQ(request(item::func1_AI_out_upper_range_value).type().getDefaultValue()->getKind(), DDVariantKind::Int);
  EXPECT_EQ(request(item::func1_AI_FSafeValue).type().getDefaultValue()->getKind(), DDVariantKind::Int);
  for (item::Id id : {item::func1_AI_pv_lower_range_value, item::func1_AI_out_lower_range_value}) {
    EXPECT_EQ(request(id).type().getDefaultValue()->getKind(), DDVariantKind::Double) << g_catalogue[id].name;
  }
}

// The limits: the default, then the display format by the rule, then read and write, then the
// hysteresis check as the last attribute. Upper limits default to 3.4e+38, lower ones to its negative.
TEST_F(AnalogInputRules, Limits) {
  struct Case {
    item::Id limit;
    double defaultValue;
  };
  const Case cases[] = {{item::func1_AI_hi_hi_lim, 3.4e+38},
                        {item::func1_AI_hi_lim, 3.4e+38},
                        {item::func1_AI_lo_lim, -3.4e+38},
                        {item::func1_AI_lo_lo_lim, -3.4e+38}};
  set(item::parOperationCode, 0);
  set(item::func1_AI_out_decimal_point, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(g_catalogue[c.limit].name);
    set(c.limit, c.defaultValue);
    const Request r = request(c.limit);
    EXPECT_EQ(shape(r), "class 14; read write; type 0; scaling 1; display .3g; edit %G; ranges -1; default " +
                            CDDCommonVariant(c.defaultValue).toString() +
                            "; postEdit method_check_func1_AI_alarm_hys method_check_func1_AI_alarm_hys_online");
    std::vector<std::string> steps;
    for (const std::string& call : r.calls) {
      for (const char* step : {"CDDType::putDefaultValue", "CDDType::putDisplayFormat(\".3g\")",
                               "CDDVariable::putHandling", "CDDVariable::setPostEditActions"}) {
        if (call.rfind(step, 0) == 0 && (steps.empty() || steps.back() != step)) steps.push_back(step);
      }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"CDDType::putDefaultValue", "CDDType::putDisplayFormat(\".3g\")",
                                               "CDDVariable::putHandling", "CDDVariable::setPostEditActions"}));
    EXPECT_EQ(r.calls[r.calls.size() - 2].rfind("CDDVariable::setPostEditActions", 0), 0U);
  }
  // The hysteresis: the format by the rule, then its minimum, then its default.
  set(item::func1_AI_out_decimal_point, 9);
  const Request hysteresis = request(item::func1_AI_alarm_hys);
  std::vector<std::string> steps;
  for (const std::string& call : hysteresis.calls) {
    if (call.rfind("CDDType::putMaxRangeNo", 0) == 0 || call.rfind("CDDType::putMinValues", 0) == 0 ||
        call.rfind("CDDType::putDefaultValue", 0) == 0 || call.rfind("CDDType::putDisplayFormat", 0) == 0) {
      steps.push_back(call);
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"CDDType::putDisplayFormat(\"%G\")", "CDDType::putMaxRangeNo(0)",
                                             "CDDType::putDisplayFormat(\"7.4f\")", "CDDType::putMinValues(0, int:0)",
                                             "CDDType::putDefaultValue(double:0.5)"}));
}

}  // namespace
