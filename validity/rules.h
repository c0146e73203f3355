// Validity: the rule table and the one evaluator that answers every variable, method and menu.
#pragma once

#include <cstdint>
#include <span>

#include "frame/item_ids.h"
#include "items/conditions.h"

class CAttrCalc;

// One row of the rule table: the item is valid while the condition holds.
struct ValidityRule {
  item::Id item;
  Condition condition;
};

// Every row of the table (validity/rules.def), in the order written.
std::span<const ValidityRule> validityRules() noexcept;

// The rule of an identifier, or null where it has none; constant time.
const Condition* validityRuleOf(std::int32_t id) noexcept;

// Answers one validity request for an item with the rule (null: no rule). Without a rule the item is
// valid, with no host call and no variant built. With one, the condition is evaluated on the current
// values of the context, every fetched value held by the call's owner list and deleted before the
// answer is returned, also when the host throws.
bool answerValidity(CAttrCalc& calc, int context, const Condition* rule);
