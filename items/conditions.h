// Conditions on the current values that the host holds for a request's context.
//
// A condition is written as a small tree of atoms (`eq(item::parOperationCode, U1)`), joined with
// && and || and NOT, and evaluated by CurrentValues: left to right with short circuit, every atom
// fetching its variable anew. Building a condition fetches nothing; only CurrentValues::holds does.
// The tables of menus and validity rules hold their conditions as constant data (FixedCondition,
// items/fixed_condition.h), evaluated here with the same atoms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "frame/item_ids.h"

class CAttrCalc;
class CDDCommonVariant;
class FixedCondition;
class OwnerList;

class Condition {
 public:
  enum class Op { Eq, Ne, Lt, Le, Gt, ConstLe, And, Or, Not };

  // An atom: the current value of `variable` compared with `constant` (for ConstLe, constant <= x).
  Condition(Op op, item::Id variable, int constant) : op_(op), variable_(variable), constant_(constant) {}
  // A combination of parts.
  Condition(Op op, std::vector<Condition> parts) : op_(op), parts_(std::move(parts)) {}

  Op op() const noexcept { return op_; }
  item::Id variable() const noexcept { return variable_; }
  int constant() const noexcept { return constant_; }
  const std::vector<Condition>& parts() const noexcept { return parts_; }

 private:
  Op op_;
  item::Id variable_ = static_cast<item::Id>(0);
  int constant_ = 0;
  std::vector<Condition> parts_;
};

Condition eq(item::Id variable, int constant);
Condition ne(item::Id variable, int constant);
Condition lt(item::Id variable, int constant);
Condition le(item::Id variable, int constant);
Condition gt(item::Id variable, int constant);
// constant <= x
Condition constLe(int constant, item::Id variable);
// x == K1 || x == K2 || ..., in the order given.
Condition anyOf(item::Id variable, std::initializer_list<int> constants);
Condition operator&&(Condition a, Condition b);
Condition operator||(Condition a, Condition b);
Condition NOT(Condition c);
// The unlock test: `parOperationCode` == K1 || `parOperationCode` == K2 || ..., in the order given.
Condition unlockedBy(std::initializer_list<int> codes);

// The current values of one call: fetches them from the host, gives each to the call's owner list
// at once, and evaluates conditions and SELECTs on them.
class CurrentValues {
 public:
  CurrentValues(CAttrCalc& calc, int context, OwnerList& owned) : calc_(calc), context_(context), owned_(owned) {}

  // HostContext::getRegistry, HostRegistry::getCurrentValue; the value is held by the owner list.
  // Where the host has no value, the empty value stands in for it.
  CDDCommonVariant* fetch(item::Id variable);
  // Evaluates the condition, short circuit, one fetch per atom evaluated.
  bool holds(const Condition& condition);
  bool holds(const FixedCondition& condition);
  // SELECT: fetches the variable once and compares it with the cases in order; returns the index
  // of the first case that matches, or cases.size() for the otherwise arm.
  std::size_t select(item::Id variable, std::initializer_list<int> cases);

 private:
  // One atom: the constant built, the variable fetched and held, compared; for ConstLe the variable
  // is fetched before the constant is built.
  bool atom(Condition::Op op, item::Id variable, int constant);
  bool holdsPart(const FixedCondition& condition, std::size_t node);

  CAttrCalc& calc_;
  int context_;
  OwnerList& owned_;
};
