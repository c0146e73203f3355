// The validity rule evaluator: each rule form's answers and fetches, the order of constant and fetch,
// short circuit, negation, the context passed on, and a host that throws at any call.
#include "validity/rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;
using item::id_num_of_trans_blocks;
using item::parLevelUllageMode;
using item::parLinearisation;
using item::parOperationCode;
using item::PrintActivate;

constexpr FixedCondition kEitherMode = current(parLevelUllageMode) == 0 || current(parLevelUllageMode) == 2;
constexpr FixedCondition kTableModes =
    current(parLinearisation) == 240 || current(parLinearisation) == 241 || current(parLinearisation) == 1;
constexpr FixedCondition kServiceAccess = current(parOperationCode) == U4 || current(parOperationCode) == U5 ||
                                          current(parOperationCode) == U2 || current(parOperationCode) == U3 ||
                                          current(PrintActivate) > 0;
constexpr FixedCondition kWriteCodes =
    current(parOperationCode) == U2 || current(parOperationCode) == U3 || current(parOperationCode) == U1;

// p || NOT(m && NOT(l || NOT(c && b))), negations at depths 1, 3 and 5, every node of a condition used.
constexpr FixedCondition kDeepest =
    current(PrintActivate) > 0 ||
    NOT(current(parLevelUllageMode) == 0 &&
        NOT(current(parLinearisation) == 0 || NOT(current(parOperationCode) == U1 && 2 <= current(id_num_of_trans_blocks))));
static_assert(kDeepest.size() == FixedCondition::kCapacity);

class RuleEvaluator : public ::testing::Test, public ItemFixture {
 protected:
  struct Answer {
    bool valid;
    std::vector<std::string> fetches;
  };

  Answer answer(const FixedCondition& rule, int context = 0) {
    ddrt::CallRecorder recorder;
    bool valid = false;
    {
      const ddrt::ScopedRecorder scope(recorder);
      valid = answerValidity(calc, context, &rule);
    }
    Request request;
    request.calls = recorder.calls;
    return {valid, request.fetches()};
  }
};

TEST_F(RuleEvaluator, EachRuleFormAnswersWithItsFetches) {
  struct Case {
    const char* name;
    FixedCondition rule;
    std::vector<std::pair<item::Id, CDDCommonVariant>> values;
    bool valid;
    std::vector<std::string> fetches;
  };
  const std::string mode = "parLevelUllageMode";
  const std::string lin = "parLinearisation";
  const std::string code = "parOperationCode";
  const std::vector<Case> cases = {
      {"X = K holds", current(parLinearisation) == 20, {{parLinearisation, 20}}, true, {lin}},
      {"X = K fails", current(parLinearisation) == 20, {{parLinearisation, 21}}, false, {lin}},
      {"X > K above", current(PrintActivate) > 0, {{PrintActivate, 1}}, true, {"PrintActivate"}},
      {"X > K at K", current(PrintActivate) > 0, {{PrintActivate, 0}}, false, {"PrintActivate"}},
      {"X > K below", current(PrintActivate) > 0, {{PrintActivate, -1}}, false, {"PrintActivate"}},
      {"K <= X at K", 5 <= current(id_num_of_trans_blocks), {{id_num_of_trans_blocks, 5}}, true,
       {"id_num_of_trans_blocks"}},
      {"K <= X above", 5 <= current(id_num_of_trans_blocks), {{id_num_of_trans_blocks, 6}}, true,
       {"id_num_of_trans_blocks"}},
      {"K <= X below", 5 <= current(id_num_of_trans_blocks), {{id_num_of_trans_blocks, 4}}, false,
       {"id_num_of_trans_blocks"}},
      {"K <= X unsigned", 5 <= current(id_num_of_trans_blocks), {{id_num_of_trans_blocks, 5U}}, true,
       {"id_num_of_trans_blocks"}},
      {"or, first holds", kEitherMode, {{parLevelUllageMode, 0}}, true, {mode}},
      {"or, second holds", kEitherMode, {{parLevelUllageMode, 2}}, true, {mode, mode}},
      {"or, none holds", kEitherMode, {{parLevelUllageMode, 3}}, false, {mode, mode}},
      {"not, first holds", NOT(kTableModes), {{parLinearisation, 240}}, false, {lin}},
      {"not, last holds", NOT(kTableModes), {{parLinearisation, 1}}, false, {lin, lin, lin}},
      {"not, none holds", NOT(kTableModes), {{parLinearisation, 242}}, true, {lin, lin, lin}},
      {"and, first group fails", kEitherMode && kTableModes, {{parLevelUllageMode, 1}, {parLinearisation, 1}},
       false, {mode, mode}},
      {"and, both hold late", kEitherMode && kTableModes, {{parLevelUllageMode, 2}, {parLinearisation, 1}}, true,
       {mode, mode, lin, lin, lin}},
      {"and, both hold early", kEitherMode && kTableModes, {{parLevelUllageMode, 0}, {parLinearisation, 240}},
       true, {mode, lin}},
      {"and, second group fails", kEitherMode && kTableModes, {{parLevelUllageMode, 0}, {parLinearisation, 242}},
       false, {mode, lin, lin, lin}},
      {"five atoms, first code", kServiceAccess, {{parOperationCode, U4}, {PrintActivate, 1}}, true, {code}},
      {"five atoms, fourth code", kServiceAccess, {{parOperationCode, U3}}, true, times(4, code)},
      {"five atoms, print flag", kServiceAccess, {{parOperationCode, U1}, {PrintActivate, 1}}, true,
       times(4, code) + std::vector<std::string>{"PrintActivate"}},
      {"five atoms, nothing", kServiceAccess, {{parOperationCode, U6}, {PrintActivate, 0}}, false,
       times(4, code) + std::vector<std::string>{"PrintActivate"}},
      {"not over the write codes, U1", NOT(kWriteCodes), {{parOperationCode, U1}}, false, times(3, code)},
      {"not over the write codes, U4", NOT(kWriteCodes), {{parOperationCode, U4}}, true, times(3, code)},
      {"not over one atom", NOT(current(parLinearisation) == 0), {{parLinearisation, 0}}, false, {lin}},
      {"or of two ands", (current(parLevelUllageMode) == 1 && current(parLinearisation) == 1) ||
                             (current(parLevelUllageMode) == 3 && current(parLinearisation) == 0),
       {{parLevelUllageMode, 3}, {parLinearisation, 0}}, true, {mode, mode, lin}},
      // A negation inside a combination: the next part starts after the negated one, so the negated
      // atoms are never evaluated again as parts of their own.
      {"not in or, first part holds", NOT(current(parLinearisation) == 240) || current(parLevelUllageMode) == 2,
       {{parLinearisation, 241}, {parLevelUllageMode, 2}}, true, {lin}},
      {"not in or, second part decides", NOT(current(parLinearisation) == 240) || current(parLevelUllageMode) == 2,
       {{parLinearisation, 240}, {parLevelUllageMode, 0}}, false, {lin, mode}},
      {"not in and, both hold", current(parLevelUllageMode) == 0 && NOT(current(parLinearisation) == 240),
       {{parLevelUllageMode, 0}, {parLinearisation, 241}}, true, {mode, lin}},
      {"not of a group in or", NOT(kEitherMode) || current(parLinearisation) == 1,
       {{parLevelUllageMode, 0}, {parLinearisation, 0}}, false,
       {mode, lin}},
      {"not of a group in and", NOT(kEitherMode) && current(parLinearisation) == 0,
       {{parLevelUllageMode, 3}, {parLinearisation, 0}}, true,
       {mode, mode, lin}},
      {"not in and in or", (current(parLevelUllageMode) == 0 && NOT(current(parLinearisation) == 240)) ||
                               current(parLinearisation) == 1,
       {{parLevelUllageMode, 0}, {parLinearisation, 240}}, false, {mode, lin, lin}},
      {"not in or in and", current(parLevelUllageMode) == 0 && (NOT(current(parLinearisation) == 0) ||
                                                                 current(PrintActivate) > 0),
       {{parLevelUllageMode, 0}, {parLinearisation, 0}, {PrintActivate, 0}}, false, {mode, lin, "PrintActivate"}},
      // Negations at every second level, as deep as a condition reaches.
      {"deepest nesting, innermost decides", kDeepest,
       {{PrintActivate, 0}, {parLevelUllageMode, 0}, {parLinearisation, 1}, {parOperationCode, U1},
        {id_num_of_trans_blocks, 2}},
       false,
       {"PrintActivate", mode, lin, code, "id_num_of_trans_blocks"}},
      {"deepest nesting, innermost fails", kDeepest,
       {{PrintActivate, 0}, {parLevelUllageMode, 0}, {parLinearisation, 1}, {parOperationCode, U1},
        {id_num_of_trans_blocks, 1}},
       true,
       {"PrintActivate", mode, lin, code, "id_num_of_trans_blocks"}},
      {"deepest nesting, middle holds", kDeepest,
       {{PrintActivate, 0}, {parLevelUllageMode, 0}, {parLinearisation, 0}}, true, {"PrintActivate", mode, lin}},
  };
  for (const Case& c : cases) {
    for (const auto& [variable, value] : c.values) set(variable, value);
    const Answer got = answer(c.rule);
    EXPECT_EQ(got.valid, c.valid) << c.name;
    EXPECT_EQ(got.fetches, c.fetches) << c.name;
    for (const auto& [variable, value] : c.values) set(variable, 0);
  }
}

// An item without a rule, and an empty condition, answer true without a host call or a variant.
TEST_F(RuleEvaluator, WithoutARuleTheItemIsValidAndNothingIsAsked) {
  const long before = ddrt::liveObjects();
  long during = 0;
  host.beforeCall = [&during](const std::string&) { ++during; };
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    EXPECT_TRUE(answerValidity(calc, 3, nullptr));
    const FixedCondition empty;
    EXPECT_TRUE(answerValidity(calc, 3, &empty));
  }
  host.beforeCall = nullptr;
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(during, 0);
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// The constant of X = K and X > K lives while the value is fetched; that of K <= X is built after
// the fetch. Each constant is gone before the next atom fetches, and everything is gone afterwards.
TEST_F(RuleEvaluator, ConstantsAreBuiltInTheOrderOfTheirForm) {
  struct Case {
    const char* name;
    FixedCondition rule;
    std::vector<long> liveAtEachFetch;  // live objects beyond those before the call
  };
  const std::vector<Case> cases = {
      {"X = K", current(parLinearisation) == 7, {1}},
      {"X > K", current(parLinearisation) > 7, {1}},
      {"K <= X", 7 <= current(parLinearisation), {0}},
      // Each fetch: the values held so far, plus this atom's constant.
      {"or-chain of X = K", current(parLinearisation) == 7 || current(parLinearisation) == 8 ||
                                current(parLinearisation) == 9,
       {1, 2, 3}},
      {"or-chain of K <= X", 7 <= current(parLinearisation) || 8 <= current(parLinearisation), {0, 1}},
  };
  set(parLinearisation, 1);
  for (const Case& c : cases) {
    const long before = ddrt::liveObjects();
    std::vector<long> live;
    host.beforeCall = [&](const std::string& operation) {
      if (operation == "HostRegistry::getCurrentValue") live.push_back(ddrt::liveObjects() - before);
    };
    EXPECT_FALSE(answerValidity(calc, 0, &c.rule)) << c.name;
    host.beforeCall = nullptr;
    EXPECT_EQ(live, c.liveAtEachFetch) << c.name;
    EXPECT_EQ(ddrt::liveObjects(), before) << c.name;
  }
}

TEST_F(RuleEvaluator, TheContextReachesEveryFetchUnchanged) {
  for (int context : {0, 7, -3, INT_MAX, INT_MIN}) {
    host.setValue(context, "parOperationCode", CDDCommonVariant(U6));
    ddrt::CallRecorder recorder;
    bool valid = true;
    {
      const ddrt::ScopedRecorder scope(recorder);
      valid = answerValidity(calc, context, &kServiceAccess);
    }
    EXPECT_FALSE(valid) << context;
    const std::string prefix = "HostRegistry::getCurrentValue(" + std::to_string(context) + ", ";
    EXPECT_EQ(recorder.count(prefix), 5U) << context;
    EXPECT_EQ(recorder.count("HostRegistry::getCurrentValue"), 5U) << context;
    EXPECT_EQ(recorder.count("HostContext::getRegistry"), 5U) << context;
  }
}

// Every host call of a rule may throw: the exception reaches the caller and every value fetched by
// then is deleted.
TEST_F(RuleEvaluator, AHostThatThrowsAtAnyCallLeavesNothingBehind) {
  set(parLevelUllageMode, 2);
  set(parLinearisation, 1);
  const FixedCondition rule = kEitherMode && kTableModes;
  const int calls = 10;  // five atoms, each asking for the registry and then the value
  for (int k = 1; k <= calls; ++k) {
    const long before = ddrt::liveObjects();
    int seen = 0;
    host.beforeCall = [&seen, k](const std::string&) {
      if (++seen == k) throw std::runtime_error("host failed");
    };
    EXPECT_THROW(answerValidity(calc, 0, &rule), std::runtime_error) << k;
    host.beforeCall = nullptr;
    EXPECT_EQ(ddrt::liveObjects(), before) << k;
  }
  int seen = 0;
  host.beforeCall = [&seen](const std::string&) { ++seen; };
  EXPECT_TRUE(answerValidity(calc, 0, &rule));
  host.beforeCall = nullptr;
  EXPECT_EQ(seen, calls);
}

// Conditions are built in constant expressions; one that outgrows its nodes, or joins nothing, is
// refused where it is built.
TEST(FixedConditionBuild, TooManyAtomsOrAnEmptyPartAreRefused) {
  static_assert(kServiceAccess.size() == 6);
  static_assert((kEitherMode && kTableModes).size() == 8);
  static_assert(NOT(kTableModes).size() == 5);
  FixedCondition chain = current(parLinearisation) == 0;
  for (int k = 1; k < 11; ++k) chain = chain || current(parLinearisation) == k;
  EXPECT_EQ(chain.size(), FixedCondition::kCapacity);
  EXPECT_THROW(chain = chain || current(parLinearisation) == 11, std::length_error);
  EXPECT_THROW(chain = NOT(chain), std::length_error);
  EXPECT_THROW(chain = chain && FixedCondition(), std::invalid_argument);
  EXPECT_THROW(chain = NOT(FixedCondition()), std::invalid_argument);
}

}  // namespace
