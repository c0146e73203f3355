// The validity rule evaluator: the answer of an item without a rule, the context passed on, and a
// host that throws at any call. The conditions themselves, atoms, combinations and negations, are
// tested with their one evaluator (tests/items/conditions_test.cpp).
#include "validity/rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "items/shared_conditions.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

class RuleEvaluator : public ::testing::Test, public ItemFixture {};

// An item without a rule, and an empty condition, answer true without a host call or a variant.
TEST_F(RuleEvaluator, WithoutARuleTheItemIsValidAndNothingIsAsked) {
  const long before = ddrt::liveObjects();
  long during = 0;
  host.beforeCall = [&during](const std::string&) { ++during; };
  ddrt::CallRecorder recorder;
  {
    const ddrt::ScopedRecorder scope(recorder);
    EXPECT_TRUE(answerValidity(calc, 3, nullptr));
    const Condition empty;
    EXPECT_TRUE(answerValidity(calc, 3, &empty));
  }
  host.beforeCall = nullptr;
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(during, 0);
  EXPECT_EQ(ddrt::liveObjects(), before);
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
  set(item::parLevelUllageMode, 2);
  set(item::parLinearisation, 1);
  const Condition* rule = validityRuleOf(item::parTableNumber);
  ASSERT_NE(rule, nullptr);
  const int calls = 10;  // five atoms, each asking for the registry and then the value
  for (int k = 1; k <= calls; ++k) {
    const long before = ddrt::liveObjects();
    int seen = 0;
    host.beforeCall = [&seen, k](const std::string&) {
      if (++seen == k) throw std::runtime_error("host failed");
    };
    EXPECT_THROW(answerValidity(calc, 0, rule), std::runtime_error) << k;
    host.beforeCall = nullptr;
    EXPECT_EQ(ddrt::liveObjects(), before) << k;
  }
  int seen = 0;
  host.beforeCall = [&seen](const std::string&) { ++seen; };
  EXPECT_TRUE(answerValidity(calc, 0, rule));
  host.beforeCall = nullptr;
  EXPECT_EQ(seen, calls);
}

}  // namespace
