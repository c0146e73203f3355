// Conditions on current values: fetch per atom, short circuit, one fetch per SELECT, operators.
#include "items/conditions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "frame/owner_list.h"
#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

class Conditions : public ::testing::Test, public ItemFixture {
 protected:
  // Evaluates the condition in a fresh call; returns its value and the names fetched.
  std::pair<bool, std::vector<std::string>> evaluate(const Condition& condition) {
    ddrt::CallRecorder recorder;
    bool result = false;
    {
      const ddrt::ScopedRecorder scope(recorder);
      OwnerList owned;
      CurrentValues values(calc, 0, owned);
      result = values.holds(condition);
    }
    Request request;
    request.calls = recorder.calls;
    return {result, request.fetches()};
  }
};

TEST_F(Conditions, UnlockTestStopsAtTheFirstMatch) {
  struct Case {
    int code;
    bool holds;
    int fetches;
  };
  for (const Case& c : {Case{U1, true, 1}, Case{U2, true, 2}, Case{U3, true, 3}, Case{U4, false, 3},
                        Case{U5, false, 3}, Case{U6, false, 3}, Case{0, false, 3}}) {
    set(item::parOperationCode, c.code);
    const auto [holds, fetches] = evaluate(unlockedBy({U1, U2, U3}));
    EXPECT_EQ(holds, c.holds) << c.code;
    EXPECT_EQ(fetches, times(c.fetches, "parOperationCode")) << c.code;
  }
}

TEST_F(Conditions, ShortCircuitSkipsTheFetchesOfSkippedAtoms) {
  struct Case {
    int code;
    int mode;
    bool holds;
    std::vector<std::string> fetches;
  };
  const Condition condition = unlockedBy({U1, U2, U3}) && anyOf(item::parLevelUllageMode, {0, 2});
  for (const Case& c : {
           Case{U1, 0, true, {"parOperationCode", "parLevelUllageMode"}},
           Case{U3, 2, true, times(3, "parOperationCode") + times(2, "parLevelUllageMode")},
           Case{U2, 1, false, times(2, "parOperationCode") + times(2, "parLevelUllageMode")},
           Case{U4, 0, false, times(3, "parOperationCode")},
       }) {
    set(item::parOperationCode, c.code);
    set(item::parLevelUllageMode, c.mode);
    const auto [holds, fetches] = evaluate(condition);
    EXPECT_EQ(holds, c.holds) << c.code << "/" << c.mode;
    EXPECT_EQ(fetches, c.fetches) << c.code << "/" << c.mode;
  }
}

TEST_F(Conditions, BracketedPairsEvaluateLeftToRight) {
  const Condition condition = (eq(item::preDistanceUnit, 1018) && eq(item::parDistanceUnit, 1010)) ||
                              (eq(item::preDistanceUnit, 1019) && eq(item::parDistanceUnit, 1010));
  set(item::preDistanceUnit, 1019);
  set(item::parDistanceUnit, 1010);
  const auto [holds, fetches] = evaluate(condition);
  EXPECT_TRUE(holds);
  EXPECT_EQ(fetches, (std::vector<std::string>{"preDistanceUnit", "preDistanceUnit", "parDistanceUnit"}));
}

// Every comparison atom against the constant 5, with the current value one below it, equal to it
// and one above it, in each numeric kind a host may hand over; the value equal to the constant
// separates < from <= and > from >=.
TEST_F(Conditions, EachComparisonAtItsBoundary) {
  struct Case {
    const char* atom;
    Condition condition;
    bool below;
    bool equal;
    bool above;
  };
  const std::vector<Case> cases = {
      {"x == 5", eq(item::parTableNumber, 5), false, true, false},
      {"x != 5", ne(item::parTableNumber, 5), true, false, true},
      {"x < 5", lt(item::parTableNumber, 5), true, false, false},
      {"x <= 5", le(item::parTableNumber, 5), true, true, false},
      {"x > 5", gt(item::parTableNumber, 5), false, false, true},
      {"5 <= x", constLe(5, item::parTableNumber), false, true, true},
  };
  struct Values {
    const char* kind;
    CDDCommonVariant below;
    CDDCommonVariant equal;
    CDDCommonVariant above;
  };
  const std::vector<Values> kinds = {
      {"int", CDDCommonVariant(4), CDDCommonVariant(5), CDDCommonVariant(6)},
      {"unsigned", CDDCommonVariant(4U), CDDCommonVariant(5U), CDDCommonVariant(6U)},
      {"float", CDDCommonVariant(4.5F), CDDCommonVariant(5.0F), CDDCommonVariant(5.5F)},
      {"double", CDDCommonVariant(4.5), CDDCommonVariant(5.0), CDDCommonVariant(5.5)},
  };
  for (const Case& c : cases) {
    for (const Values& v : kinds) {
      for (const auto& [current, expected, where] : {std::tuple{&v.below, c.below, "below"},
                                                     std::tuple{&v.equal, c.equal, "equal"},
                                                     std::tuple{&v.above, c.above, "above"}}) {
        set(item::parTableNumber, *current);
        const auto [holds, fetches] = evaluate(c.condition);
        EXPECT_EQ(holds, expected) << c.atom << ", " << v.kind << " value " << where;
        EXPECT_EQ(fetches, std::vector<std::string>{"parTableNumber"}) << c.atom;
      }
    }
  }
}

TEST_F(Conditions, OperatorsAcrossKindsAndNegation) {
  struct Case {
    CDDCommonVariant current;
    Condition condition;
    bool holds;
  };
  const std::vector<Case> cases = {
      {CDDCommonVariant(0.5), ne(item::parTableNumber, 0), true},
      {CDDCommonVariant(1e9), gt(item::parTableNumber, 999999999), true},
      {CDDCommonVariant(999999999.5), le(item::parTableNumber, 999999999), false},
      {CDDCommonVariant(-1), gt(item::parTableNumber, 0), false},
      {CDDCommonVariant(4), NOT(eq(item::parTableNumber, 4)), false},
      {CDDCommonVariant(5), NOT(eq(item::parTableNumber, 4)), true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    set(item::parTableNumber, cases[i].current);
    const auto [holds, fetches] = evaluate(cases[i].condition);
    EXPECT_EQ(holds, cases[i].holds) << i;
    EXPECT_EQ(fetches.size(), 1U) << i;
  }
}

TEST_F(Conditions, SelectFetchesOnceAndTakesTheFirstMatch) {
  struct Case {
    CDDCommonVariant unit;
    std::size_t arm;
  };
  for (const Case& c : {Case{1010, 0}, Case{1018, 1}, Case{1019, 2}, Case{1013, 3}, Case{1342, 4},
                        Case{CDDCommonVariant(1013.0), 3}, Case{CDDCommonVariant("1010"), 4}}) {
    set(item::parDistanceUnit, c.unit);
    ddrt::CallRecorder recorder;
    std::size_t arm = 99;
    {
      const ddrt::ScopedRecorder scope(recorder);
      OwnerList owned;
      CurrentValues values(calc, 0, owned);
      arm = values.select(item::parDistanceUnit, {1010, 1018, 1019, 1013});
    }
    EXPECT_EQ(arm, c.arm) << c.unit.toString();
    EXPECT_EQ(recorder.count("HostRegistry::getCurrentValue"), 1U) << c.unit.toString();
  }
}

TEST_F(Conditions, FetchedValuesLiveUntilTheCallEndsAlsoWhenTheHostThrows) {
  set(item::parOperationCode, U4);
  const long before = ddrt::liveObjects();
  {
    OwnerList owned;
    CurrentValues values(calc, 0, owned);
    EXPECT_FALSE(values.holds(unlockedBy({U1, U2, U3})));
    EXPECT_EQ(ddrt::liveObjects(), before + 3);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);

  int fetches = 0;
  host.beforeCall = [&fetches](const std::string& operation) {
    if (operation == "HostRegistry::getCurrentValue" && ++fetches == 3) throw std::runtime_error("host");
  };
  {
    OwnerList owned;
    CurrentValues values(calc, 0, owned);
    EXPECT_THROW(values.holds(unlockedBy({U1, U2, U3})), std::runtime_error);
  }
  host.beforeCall = nullptr;
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// A host without a value for a variable: the empty value stands in, equal to no constant, and the
// call owns it like a fetched one.
TEST(ConditionsWithoutValues, TheEmptyValueStandsIn) {
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  const long before = ddrt::liveObjects();
  {
    OwnerList owned;
    CurrentValues values(calc, 0, owned);
    const CDDCommonVariant* value = values.fetch(item::parOperationCode);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->isEmpty());
    EXPECT_FALSE(values.holds(unlockedBy({U1, U2, U3})));
    EXPECT_TRUE(values.holds(ne(item::parMaxAbs, 0)));
    EXPECT_FALSE(values.holds(gt(item::parMaxAbs, 0) || le(item::parMaxAbs, 0)));
    EXPECT_EQ(values.select(item::parDistanceUnit, {1010, 1018, 1019, 1013}), 4U);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
