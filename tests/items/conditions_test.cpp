// The one evaluator of conditions, for item code, menus and validity rules alike: every atom at its
// boundaries, the order of constant and fetch, short circuit with its fetch counts, negation inside
// combinations at every depth a condition reaches, one fetch per SELECT, the lifetime of fetched
// values, and the limits of building a condition.
#include "items/conditions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/owner_list.h"
#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;
using item::id_num_of_trans_blocks;
using item::parDistanceUnit;
using item::parLevelUllageMode;
using item::parLinearisation;
using item::parOperationCode;
using item::preDistanceUnit;
using item::PrintActivate;

constexpr Condition kEitherMode = anyOf(parLevelUllageMode, {0, 2});
constexpr Condition kTableModes = anyOf(parLinearisation, {240, 241, 1});
constexpr Condition kServiceAccess = unlockedBy({U4, U5, U2, U3}) || current(PrintActivate) > 0;
constexpr Condition kWriteCodes = unlockedBy({U2, U3, U1});

// p || NOT(m && NOT(l || NOT(c && NOT(b)))): negations at depths 1, 3, 5 and 7, alternately inside
// OR and AND, every node of a condition used.
constexpr Condition kDeepest =
    current(PrintActivate) > 0 ||
    NOT(current(parLevelUllageMode) == 0 &&
        NOT(current(parLinearisation) == 0 ||
            NOT(current(parOperationCode) == U1 && NOT(2 <= current(id_num_of_trans_blocks)))));

static_assert(kDeepest.size() == Condition::kCapacity);
static_assert(kServiceAccess.size() == 6);
static_assert((kEitherMode && kTableModes).size() == 8);
static_assert(NOT(kTableModes).size() == 5);
static_assert(unlockedBy({U3}).size() == 1);

class Conditions : public ::testing::Test, public ItemFixture {
 protected:
  struct Answer {
    bool holds;
    std::vector<std::string> fetches;
  };

  // Evaluates the condition in a fresh call; returns its value and the names fetched.
  Answer evaluate(const Condition& condition) {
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

// Every comparison against the constant 5, with the current value one below it, equal to it and one
// above it, in each numeric kind a host may hand over; the value equal to the constant separates <
// from <= and > from >=. Each atom fetches its variable once.
TEST_F(Conditions, EachComparisonAtItsBoundary) {
  struct Case {
    const char* atom;
    Condition condition;
    bool below;
    bool equal;
    bool above;
  };
  const std::vector<Case> cases = {
      {"x == 5", current(item::parTableNumber) == 5, false, true, false},
      {"x != 5", current(item::parTableNumber) != 5, true, false, true},
      {"x < 5", current(item::parTableNumber) < 5, true, false, false},
      {"x <= 5", current(item::parTableNumber) <= 5, true, true, false},
      {"x > 5", current(item::parTableNumber) > 5, false, false, true},
      {"5 <= x", 5 <= current(item::parTableNumber), false, true, true},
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
        const Answer got = evaluate(c.condition);
        EXPECT_EQ(got.holds, expected) << c.atom << ", " << v.kind << " value " << where;
        EXPECT_EQ(got.fetches, std::vector<std::string>{"parTableNumber"}) << c.atom;
      }
    }
  }
}

// Combinations: which atoms are evaluated, in which order, and what the whole answers.
TEST_F(Conditions, EachFormAnswersWithItsFetches) {
  struct Case {
    const char* name;
    Condition condition;
    std::vector<std::pair<item::Id, CDDCommonVariant>> values;
    bool holds;
    std::vector<std::string> fetches;
  };
  const std::string mode = "parLevelUllageMode";
  const std::string lin = "parLinearisation";
  const std::string code = "parOperationCode";
  const std::string print = "PrintActivate";
  const std::string blocks = "id_num_of_trans_blocks";
  const Condition unitChange = (current(preDistanceUnit) == 1018 && current(parDistanceUnit) == 1010) ||
                               (current(preDistanceUnit) == 1019 && current(parDistanceUnit) == 1010);
  const std::vector<Case> cases = {
      // Atoms against values of another kind than the constant.
      {"double != 0", current(parLinearisation) != 0, {{parLinearisation, 0.5}}, true, {lin}},
      {"1e9 > 999999999", current(parLinearisation) > 999999999, {{parLinearisation, 1e9}}, true, {lin}},
      {"999999999.5 <= 999999999", current(parLinearisation) <= 999999999, {{parLinearisation, 999999999.5}}, false,
       {lin}},
      {"-1 > 0", current(parLinearisation) > 0, {{parLinearisation, -1}}, false, {lin}},
      {"5 <= unsigned 5", 5 <= current(id_num_of_trans_blocks), {{id_num_of_trans_blocks, 5U}}, true, {blocks}},
      // The unlock test stops at the first code that matches.
      {"unlock test, first code", unlockedBy({U1, U2, U3}), {{parOperationCode, U1}}, true, {code}},
      {"unlock test, second code", unlockedBy({U1, U2, U3}), {{parOperationCode, U2}}, true, times(2, code)},
      {"unlock test, third code", unlockedBy({U1, U2, U3}), {{parOperationCode, U3}}, true, times(3, code)},
      {"unlock test, another code", unlockedBy({U1, U2, U3}), {{parOperationCode, U4}}, false, times(3, code)},
      {"unlock test, no code", unlockedBy({U1, U2, U3}), {{parOperationCode, 0}}, false, times(3, code)},
      {"or, first holds", kEitherMode, {{parLevelUllageMode, 0}}, true, {mode}},
      {"or, second holds", kEitherMode, {{parLevelUllageMode, 2}}, true, {mode, mode}},
      {"or, none holds", kEitherMode, {{parLevelUllageMode, 3}}, false, {mode, mode}},
      {"five atoms, first code", kServiceAccess, {{parOperationCode, U4}, {PrintActivate, 1}}, true, {code}},
      {"five atoms, fourth code", kServiceAccess, {{parOperationCode, U3}, {PrintActivate, 0}}, true, times(4, code)},
      {"five atoms, print flag", kServiceAccess, {{parOperationCode, U1}, {PrintActivate, 1}}, true,
       times(4, code) + std::vector<std::string>{print}},
      {"five atoms, nothing", kServiceAccess, {{parOperationCode, U6}, {PrintActivate, 0}}, false,
       times(4, code) + std::vector<std::string>{print}},
      // && skips the rest after the first part that fails.
      {"and, first group fails", kEitherMode && kTableModes, {{parLevelUllageMode, 1}, {parLinearisation, 1}}, false,
       {mode, mode}},
      {"and, both hold late", kEitherMode && kTableModes, {{parLevelUllageMode, 2}, {parLinearisation, 1}}, true,
       {mode, mode, lin, lin, lin}},
      {"and, both hold early", kEitherMode && kTableModes, {{parLevelUllageMode, 0}, {parLinearisation, 240}}, true,
       {mode, lin}},
      {"and, second group fails", kEitherMode && kTableModes, {{parLevelUllageMode, 0}, {parLinearisation, 242}},
       false, {mode, lin, lin, lin}},
      {"and, codes fail", unlockedBy({U1, U2, U3}) && kEitherMode, {{parOperationCode, U4}, {parLevelUllageMode, 0}},
       false, times(3, code)},
      {"or of two ands, second pair", unitChange, {{preDistanceUnit, 1019}, {parDistanceUnit, 1010}}, true,
       {"preDistanceUnit", "preDistanceUnit", "parDistanceUnit"}},
      {"or of two ands, first pair", unitChange, {{preDistanceUnit, 1018}, {parDistanceUnit, 1013}}, false,
       {"preDistanceUnit", "parDistanceUnit", "preDistanceUnit"}},
      // Negation of an atom and of a group, outermost.
      {"not over one atom, holds", NOT(current(parLinearisation) == 4), {{parLinearisation, 4}}, false, {lin}},
      {"not over one atom, fails", NOT(current(parLinearisation) == 4), {{parLinearisation, 5}}, true, {lin}},
      {"not, first holds", NOT(kTableModes), {{parLinearisation, 240}}, false, {lin}},
      {"not, last holds", NOT(kTableModes), {{parLinearisation, 1}}, false, {lin, lin, lin}},
      {"not, none holds", NOT(kTableModes), {{parLinearisation, 242}}, true, {lin, lin, lin}},
      {"not over the write codes, U1", NOT(kWriteCodes), {{parOperationCode, U1}}, false, times(3, code)},
      {"not over the write codes, U4", NOT(kWriteCodes), {{parOperationCode, U4}}, true, times(3, code)},
      // A negation inside a combination: the next part starts after the negated one, so the negated
      // atoms are never evaluated again as parts of their own.
      {"not in or, first part holds", NOT(current(parLinearisation) == 240) || current(parLevelUllageMode) == 2,
       {{parLinearisation, 241}, {parLevelUllageMode, 2}}, true, {lin}},
      {"not in or, second part decides", NOT(current(parLinearisation) == 240) || current(parLevelUllageMode) == 2,
       {{parLinearisation, 240}, {parLevelUllageMode, 0}}, false, {lin, mode}},
      {"not in and, both hold", current(parLevelUllageMode) == 0 && NOT(current(parLinearisation) == 240),
       {{parLevelUllageMode, 0}, {parLinearisation, 241}}, true, {mode, lin}},
      {"not of a group in or", NOT(kEitherMode) || current(parLinearisation) == 1,
       {{parLevelUllageMode, 0}, {parLinearisation, 0}}, false, {mode, lin}},
      {"not of a group in and", NOT(kEitherMode) && current(parLinearisation) == 0,
       {{parLevelUllageMode, 3}, {parLinearisation, 0}}, true, {mode, mode, lin}},
      {"not in and in or", (current(parLevelUllageMode) == 0 && NOT(current(parLinearisation) == 240)) ||
                               current(parLinearisation) == 1,
       {{parLevelUllageMode, 0}, {parLinearisation, 240}}, false, {mode, lin, lin}},
      {"not in or in and",
       current(parLevelUllageMode) == 0 && (NOT(current(parLinearisation) == 0) || current(PrintActivate) > 0),
       {{parLevelUllageMode, 0}, {parLinearisation, 0}, {PrintActivate, 0}}, false, {mode, lin, print}},
      // Negations at every second level, as deep as a condition reaches.
      {"deepest nesting, innermost atom fails", kDeepest,
       {{PrintActivate, 0}, {parLevelUllageMode, 0}, {parLinearisation, 1}, {parOperationCode, U1},
        {id_num_of_trans_blocks, 1}},
       false, {print, mode, lin, code, blocks}},
      {"deepest nesting, innermost atom holds", kDeepest,
       {{PrintActivate, 0}, {parLevelUllageMode, 0}, {parLinearisation, 1}, {parOperationCode, U1},
        {id_num_of_trans_blocks, 2}},
       true, {print, mode, lin, code, blocks}},
      {"deepest nesting, third level holds", kDeepest,
       {{PrintActivate, 0}, {parLevelUllageMode, 0}, {parLinearisation, 0}}, true, {print, mode, lin}},
      {"deepest nesting, second level fails", kDeepest, {{PrintActivate, 0}, {parLevelUllageMode, 1}}, true,
       {print, mode}},
      {"deepest nesting, first part holds", kDeepest, {{PrintActivate, 1}}, true, {print}},
  };
  for (const Case& c : cases) {
    for (const auto& [variable, value] : c.values) set(variable, value);
    const Answer got = evaluate(c.condition);
    EXPECT_EQ(got.holds, c.holds) << c.name;
    EXPECT_EQ(got.fetches, c.fetches) << c.name;
    for (const auto& [variable, value] : c.values) set(variable, 0);
  }
}

// The constant of every atom but K <= X lives while the value is fetched; that of K <= X is built
// after the fetch. Each constant is gone before the next atom fetches, and every value is gone when
// the call ends.
TEST_F(Conditions, ConstantsAreBuiltInTheOrderOfTheirForm) {
  struct Case {
    const char* name;
    Condition condition;
    std::vector<long> liveAtEachFetch;  // live objects beyond those before the call
  };
  const std::vector<Case> cases = {
      {"X == K", current(parLinearisation) == 7, {1}},
      {"X != K", current(parLinearisation) != 1, {1}},
      {"X < K", current(parLinearisation) < 0, {1}},
      {"X <= K", current(parLinearisation) <= 0, {1}},
      {"X > K", current(parLinearisation) > 7, {1}},
      {"K <= X", 7 <= current(parLinearisation), {0}},
      // Each fetch: the values held so far, plus this atom's constant.
      {"or-chain of X == K", anyOf(parLinearisation, {7, 8, 9}), {1, 2, 3}},
      {"or-chain of K <= X", 7 <= current(parLinearisation) || 8 <= current(parLinearisation), {0, 1}},
  };
  set(parLinearisation, 1);
  for (const Case& c : cases) {
    const long before = ddrt::liveObjects();
    std::vector<long> live;
    host.beforeCall = [&](const std::string& operation) {
      if (operation == "HostRegistry::getCurrentValue") live.push_back(ddrt::liveObjects() - before);
    };
    {
      OwnerList owned;
      CurrentValues values(calc, 0, owned);
      EXPECT_FALSE(values.holds(c.condition)) << c.name;
    }
    host.beforeCall = nullptr;
    EXPECT_EQ(live, c.liveAtEachFetch) << c.name;
    EXPECT_EQ(ddrt::liveObjects(), before) << c.name;
  }
}

TEST_F(Conditions, SelectFetchesOnceAndTakesTheFirstMatch) {
  struct Case {
    CDDCommonVariant unit;
    std::size_t arm;
  };
  for (const Case& c : {Case{1010, 0}, Case{1018, 1}, Case{1019, 2}, Case{1013, 3}, Case{1342, 4},
                        Case{CDDCommonVariant(1013.0), 3}, Case{CDDCommonVariant("1010"), 4}}) {
    set(parDistanceUnit, c.unit);
    ddrt::CallRecorder recorder;
    std::size_t arm = 99;
    {
      const ddrt::ScopedRecorder scope(recorder);
      OwnerList owned;
      CurrentValues values(calc, 0, owned);
      arm = values.select(parDistanceUnit, {1010, 1018, 1019, 1013});
    }
    EXPECT_EQ(arm, c.arm) << c.unit.toString();
    EXPECT_EQ(recorder.count("HostRegistry::getCurrentValue"), 1U) << c.unit.toString();
  }
}

TEST_F(Conditions, FetchedValuesLiveUntilTheCallEndsAlsoWhenTheHostThrows) {
  set(parOperationCode, U4);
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
    const CDDCommonVariant* value = values.fetch(parOperationCode);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->isEmpty());
    EXPECT_FALSE(values.holds(unlockedBy({U1, U2, U3})));
    EXPECT_TRUE(values.holds(current(item::parMaxAbs) != 0));
    EXPECT_FALSE(values.holds(current(item::parMaxAbs) > 0 || current(item::parMaxAbs) <= 0));
    EXPECT_EQ(values.select(parDistanceUnit, {1010, 1018, 1019, 1013}), 4U);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// Conditions are built in constant expressions; one that outgrows its nodes, or joins, negates or
// chooses from nothing, is refused where it is built. The empty condition holds and asks nothing.
TEST_F(Conditions, TooManyNodesOrAnEmptyPartAreRefused) {
  Condition chain = current(parLinearisation) == 0;
  for (int k = 1; k < static_cast<int>(Condition::kCapacity) - 1; ++k) chain = chain || current(parLinearisation) == k;
  EXPECT_EQ(chain.size(), Condition::kCapacity);
  EXPECT_THROW(chain = chain || current(parLinearisation) == 99, std::length_error);
  EXPECT_THROW(chain = NOT(chain), std::length_error);
  EXPECT_THROW(chain = chain && Condition(), std::invalid_argument);
  EXPECT_THROW(chain = NOT(Condition()), std::invalid_argument);
  EXPECT_THROW(chain = anyOf(parLinearisation, {}), std::invalid_argument);

  const Answer empty = evaluate(Condition());
  EXPECT_TRUE(empty.holds);
  EXPECT_TRUE(empty.fetches.empty());
}

}  // namespace
