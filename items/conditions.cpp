#include "items/conditions.h"

#include "frame/attr_calc.h"
#include "frame/owner_list.h"
#include "items/fixed_condition.h"

Condition eq(item::Id variable, int constant) { return {Condition::Op::Eq, variable, constant}; }
Condition ne(item::Id variable, int constant) { return {Condition::Op::Ne, variable, constant}; }
Condition lt(item::Id variable, int constant) { return {Condition::Op::Lt, variable, constant}; }
Condition le(item::Id variable, int constant) { return {Condition::Op::Le, variable, constant}; }
Condition gt(item::Id variable, int constant) { return {Condition::Op::Gt, variable, constant}; }
Condition constLe(int constant, item::Id variable) { return {Condition::Op::ConstLe, variable, constant}; }

Condition anyOf(item::Id variable, std::initializer_list<int> constants) {
  std::vector<Condition> atoms;
  atoms.reserve(constants.size());
  for (int constant : constants) atoms.push_back(eq(variable, constant));
  return {Condition::Op::Or, std::move(atoms)};
}

namespace {
Condition join(Condition::Op op, Condition a, Condition b) {
  std::vector<Condition> parts;
  // a && b && c stays one flat combination; the evaluation order is the same either way.
  const auto width = [op](const Condition& side) { return side.op() == op ? side.parts().size() : 1; };
  parts.reserve(width(a) + width(b));
  for (Condition* side : {&a, &b}) {
    if (side->op() == op) {
      for (const Condition& part : side->parts()) parts.push_back(part);
    } else {
      parts.push_back(std::move(*side));
    }
  }
  return {op, std::move(parts)};
}
}  // namespace

Condition operator&&(Condition a, Condition b) { return join(Condition::Op::And, std::move(a), std::move(b)); }
Condition operator||(Condition a, Condition b) { return join(Condition::Op::Or, std::move(a), std::move(b)); }
Condition NOT(Condition c) { return {Condition::Op::Not, std::vector<Condition>{std::move(c)}}; }
Condition unlockedBy(std::initializer_list<int> codes) { return anyOf(item::parOperationCode, codes); }

CDDCommonVariant* CurrentValues::fetch(item::Id variable) {
  CDDCommonVariant* value = owned_.hold(calc_.hostContext->getRegistry()->getCurrentValue(context_, calc_.definitions[variable]));
  // A host that has no value hands back none: that reads as the empty value, equal to no constant.
  if (value == nullptr) value = owned_.hold(new CDDCommonVariant);
  return value;
}

bool CurrentValues::holds(const Condition& condition) {
  switch (condition.op()) {
    case Condition::Op::And:
      for (const Condition& part : condition.parts()) {
        if (!holds(part)) return false;
      }
      return true;
    case Condition::Op::Or:
      for (const Condition& part : condition.parts()) {
        if (holds(part)) return true;
      }
      return false;
    case Condition::Op::Not: return !holds(condition.parts().front());
    default: return atom(condition.op(), condition.variable(), condition.constant());
  }
}

bool CurrentValues::holds(const FixedCondition& condition) { return condition.empty() || holdsPart(condition, 0); }

bool CurrentValues::holdsPart(const FixedCondition& condition, std::size_t node) {
  using Test = FixedCondition::Test;
  const FixedCondition::Node& here = condition[node];
  switch (here.test) {
    case Test::All:
      for (std::size_t part = node + 1; part < condition.end(node); part = condition.nextPart(part)) {
        if (!holdsPart(condition, part)) return false;
      }
      return true;
    case Test::Any:
      for (std::size_t part = node + 1; part < condition.end(node); part = condition.nextPart(part)) {
        if (holdsPart(condition, part)) return true;
      }
      return false;
    case Test::Not: return !holdsPart(condition, node + 1);
    case Test::Equal: return atom(Condition::Op::Eq, static_cast<item::Id>(here.variable), here.constant);
    case Test::Greater: return atom(Condition::Op::Gt, static_cast<item::Id>(here.variable), here.constant);
    case Test::ConstantAtMost:
      return atom(Condition::Op::ConstLe, static_cast<item::Id>(here.variable), here.constant);
  }
  return false;
}

bool CurrentValues::atom(Condition::Op op, item::Id variable, int constant) {
  if (op == Condition::Op::ConstLe) {
    const CDDCommonVariant* value = fetch(variable);
    const CDDCommonVariant constantValue(constant);
    return constantValue <= *value;
  }
  const CDDCommonVariant constantValue(constant);
  const CDDCommonVariant* value = fetch(variable);
  switch (op) {
    case Condition::Op::Eq: return *value == constantValue;
    case Condition::Op::Ne: return *value != constantValue;
    case Condition::Op::Lt: return *value < constantValue;
    case Condition::Op::Le: return *value <= constantValue;
    case Condition::Op::Gt: return *value > constantValue;
    default: return false;
  }
}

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
