// Whole-catalogue checks of the tables: every reference names an item of the right kind, and the
// dispatch answers from the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "frame/attr_calc.h"
#include "tests/fake_host.h"
#include "validity/rules.h"

namespace {

bool isKind(std::int32_t id, enumDDObjectKind kind) { return isCatalogueId(id) && g_catalogue[id].kind == kind; }

std::string nameOf(std::int32_t id) { return isCatalogueId(id) ? g_catalogue[id].name : std::to_string(id); }

// The variables a condition reads, each atom once.
std::vector<std::int32_t> atomVariables(const FixedCondition& condition) {
  std::vector<std::int32_t> variables;
  for (std::size_t node = 0; node < condition.size(); ++node) {
    if (FixedCondition::isAtom(condition[node].test)) variables.push_back(condition[node].variable);
  }
  return variables;
}

TEST(ValidityTable, RulesGovernVariablesMethodsAndMenusAndReadVariables) {
  for (const ValidityRule& rule : validityRules()) {
    const std::int32_t id = rule.item;
    EXPECT_TRUE(isKind(id, DDKindVariable) || isKind(id, DDKindMethod) || isKind(id, DDKindMenu)) << nameOf(id);
    EXPECT_EQ(validityRuleOf(id), &rule.condition) << nameOf(id);
    for (std::int32_t variable : atomVariables(rule.condition)) {
      EXPECT_TRUE(isKind(variable, DDKindVariable)) << nameOf(id) << " reads " << nameOf(variable);
    }
  }
}

// The validity operations answer from the table: an item without a row is valid and asks the host
// nothing; an item with a row answers as its rule does.
TEST(ValidityTable, TheDispatchAnswersFromTheTable) {
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  for (std::int32_t id = 0; id <= kItemCount + 1; ++id) {
    EXPECT_EQ(validityRuleOf(id) != nullptr,
              std::any_of(validityRules().begin(), validityRules().end(),
                          [id](const ValidityRule& rule) { return rule.item == id; }))
        << nameOf(id);
  }
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    const enumDDObjectKind kind = g_catalogue[id].kind;
    if (kind != DDKindVariable && kind != DDKindMethod && kind != DDKindMenu) continue;
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    const FixedCondition* rule = validityRuleOf(id);
    const bool expected = answerValidity(calc, 0, rule);
    ddrt::CallRecorder recorder;
    bool answer = false;
    {
      const ddrt::ScopedRecorder scope(recorder);
      answer = kind == DDKindVariable ? calc.CalculateVariableValidity(0, object.get())
               : kind == DDKindMethod ? calc.CalculateMethodValidity(0, object.get())
                                      : calc.CalculateMenuValidity(0, object.get());
    }
    EXPECT_EQ(answer, expected) << nameOf(id);
    if (rule == nullptr) {
      EXPECT_TRUE(recorder.calls.empty()) << nameOf(id);
    }
  }
  EXPECT_TRUE(host.reports.empty());
}

}  // namespace
