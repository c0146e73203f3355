/*
 * Answers the condition and SELECT queries for one call. Each fetch asks the host registry for one
 * variable's current value in the call's context and hands it to the owner list. holdsPart walks
 * the prefix-ordered node array recursively, visiting a combination's parts in order and stopping
 * at the first part that decides it. Nothing is cached, so an atom tested twice fetches twice.
 */
#include "items/conditions.h"

#include "frame/attr_calc.h"
#include "frame/catalogue.h"
#include "frame/owner_list.h"

// A node stores the item as uint16_t, so a larger identifier would be cut short by the cast when
// an atom is built.
static_assert(kItemCount <= UINT16_MAX, "item identifiers must fit a node");

CDDCommonVariant* CurrentValues::fetch(item::Id variable) {
  CDDCommonVariant* value = owned_.hold(calc_.hostContext->getRegistry()->getCurrentValue(context_, calc_.definitions[variable]));
  // A host that breaks its promise and hands back no value: the empty value stands in, equal to no
  // constant.
  if (value == nullptr) value = owned_.hold(new CDDCommonVariant);
  return value;
}

// The empty condition holds without fetching anything; only a non-empty condition has a root at
// node 0.
bool CurrentValues::holds(const Condition& condition) { return condition.empty() || holdsPart(condition, 0); }

bool CurrentValues::holdsPart(const Condition& condition, std::size_t node) {
  using Test = Condition::Test;
  switch (condition[node].test) {
    case Test::All:
      // For a && (b || c) the nodes are [All span 5, a, Any span 3, b, c]: the parts of node 0
      // start at 1, then 2, then 2+3 = 5 = end(0), which stops the loop.
      for (std::size_t part = node + 1; part < condition.end(node); part = condition.nextPart(part)) {
        if (!holdsPart(condition, part)) return false;
      }
      return true;
    case Test::Any:
      for (std::size_t part = node + 1; part < condition.end(node); part = condition.nextPart(part)) {
        if (holdsPart(condition, part)) return true;
      }
      return false;
    // Not always has exactly one part, which starts right after it.
    case Test::Not: return !holdsPart(condition, node + 1);
    default: return atom(condition[node]);
  }
}

bool CurrentValues::atom(const Condition::Node& node) {
  using Test = Condition::Test;
  const auto variable = static_cast<item::Id>(node.variable);
  // The fetch comes before the constant is built here, and the constant is the left operand, as
  // the operator was written.
  if (node.test == Test::ConstantAtMost) {
    const CDDCommonVariant* value = fetch(variable);
    const CDDCommonVariant constant(node.constant);
    return constant <= *value;
  }
  const CDDCommonVariant constant(node.constant);
  const CDDCommonVariant* value = fetch(variable);
  switch (node.test) {
    case Test::Equal: return *value == constant;
    case Test::NotEqual: return *value != constant;
    case Test::Less: return *value < constant;
    case Test::AtMost: return *value <= constant;
    case Test::Greater: return *value > constant;
    // Combinations never reach this line, because holdsPart handles them before calling atom.
    default: return false;
  }
}

// With cases {3, 5}, a current value of 5 gives arm 1 and a value of 7 gives arm 2, the otherwise
// arm.
std::size_t CurrentValues::select(item::Id variable, std::initializer_list<int> cases) {
  CDDCommonVariant selector;
  selector = *fetch(variable);
  std::size_t arm = 0;
  for (int value : cases) {
    const CDDCommonVariant constant(value);
    if (selector == constant) return arm;
    ++arm;
  }
  return arm;
}
