// Conditions on the current values that the host holds for a request's context: one form for item
// code, the menu table and the validity rules alike.
//
// A Condition is a small tree of atoms in a fixed-size array: no heap, built in constant
// expressions, so a table row can hold one by value and item code can name one once. Atoms are
// written as they read:
//
//   current(item::parOperationCode) == U4      the current value equal to the constant (also !=, <,
//                                              <= and >)
//   5 <= current(item::id_num_of_func_blocks)  the constant less than or equal to the current value
//
// joined with || and && (brackets as written) and negated with NOT( ... ); anyOf and unlockedBy
// write the common chains of equality tests on one variable. Building a condition fetches nothing;
// CurrentValues::holds evaluates it: left to right, short circuit, a fresh fetch per atom. The empty
// condition holds and fetches nothing. Conditions that several items, menus or rules share are named
// once in items/shared_conditions.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "frame/item_ids.h"

class CAttrCalc;
class CDDCommonVariant;
class OwnerList;

class Condition {
 public:
  // Atoms compare the current value with the constant; for all but ConstantAtMost the constant is
  // built before the fetch, the current value is the left operand.
  enum class Test : std::uint8_t {
    Equal,           // current value == constant
    NotEqual,        // current value != constant
    Less,            // current value < constant
    AtMost,          // current value <= constant
    Greater,         // current value > constant
    ConstantAtMost,  // constant <= current value; the value is fetched before the constant is built
    All,             // &&
    Any,             // ||
    Not,             // NOT( ... )
  };

  // One node of the tree in prefix order: a combination is followed by its parts, each part spanning
  // its own nodes.
  struct Node {
    Test test = Test::Equal;
    std::uint8_t span = 0;       // nodes of this subtree, this one included
    std::uint16_t variable = 0;  // atoms: the item whose current value is compared
    std::int32_t constant = 0;   // atoms: the constant
  };

  // Atoms and combinations of one condition; a larger condition does not compile in a table and
  // throws std::length_error where it is built at run time.
  static constexpr std::size_t kCapacity = 13;

  // The empty condition: holds.
  constexpr Condition() = default;

  static constexpr Condition atom(Test test, item::Id variable, std::int32_t constant) {
    Condition result;
    result.push(Node{test, 1, static_cast<std::uint16_t>(variable), constant});
    return result;
  }

  // a && b, a || b: a combination of the same kind as a part takes over that part's parts, so a chain
  // stays flat; the order of evaluation is the same either way.
  static constexpr Condition join(Test test, const Condition& a, const Condition& b) {
    if (a.empty() || b.empty()) throw std::invalid_argument("an empty condition cannot be joined");
    Condition result;
    result.push(Node{test, 0, 0, 0});
    result.appendPartsOf(test, a);
    result.appendPartsOf(test, b);
    result.nodes_[0].span = static_cast<std::uint8_t>(result.size_);
    return result;
  }

  static constexpr Condition negation(const Condition& inner) {
    if (inner.empty()) throw std::invalid_argument("an empty condition cannot be negated");
    Condition result;
    result.push(Node{Test::Not, static_cast<std::uint8_t>(inner.size_ + 1), 0, 0});
    result.append(inner, 0, inner.size_);
    return result;
  }

  constexpr bool empty() const noexcept { return size_ == 0; }
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr const Node& operator[](std::size_t index) const { return nodes_.at(index); }

  // The parts of the combination at `node` start at node + 1; each part is followed by the next
  // until the end of the combination.
  constexpr std::size_t nextPart(std::size_t part) const { return part + (*this)[part].span; }
  constexpr std::size_t end(std::size_t node) const { return node + (*this)[node].span; }

  static constexpr bool isAtom(Test test) noexcept {
    return test != Test::All && test != Test::Any && test != Test::Not;
  }

 private:
  constexpr void push(const Node& node) {
    if (size_ == kCapacity) throw std::length_error("condition has too many atoms");
    nodes_[size_++] = node;
  }
  constexpr void append(const Condition& from, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) push(from.nodes_[i]);
  }
  constexpr void appendPartsOf(Test test, const Condition& part) {
    if (part.nodes_[0].test == test) {
      append(part, 1, part.size_);
    } else {
      append(part, 0, part.size_);
    }
  }

  std::array<Node, kCapacity> nodes_{};
  std::uint8_t size_ = 0;
};

// The current value of a variable, as an operand of an atom.
struct CurrentValueOf {
  item::Id variable;
};
constexpr CurrentValueOf current(item::Id variable) noexcept { return {variable}; }

constexpr Condition operator==(CurrentValueOf x, std::int32_t constant) {
  return Condition::atom(Condition::Test::Equal, x.variable, constant);
}
constexpr Condition operator!=(CurrentValueOf x, std::int32_t constant) {
  return Condition::atom(Condition::Test::NotEqual, x.variable, constant);
}
constexpr Condition operator<(CurrentValueOf x, std::int32_t constant) {
  return Condition::atom(Condition::Test::Less, x.variable, constant);
}
constexpr Condition operator<=(CurrentValueOf x, std::int32_t constant) {
  return Condition::atom(Condition::Test::AtMost, x.variable, constant);
}
constexpr Condition operator>(CurrentValueOf x, std::int32_t constant) {
  return Condition::atom(Condition::Test::Greater, x.variable, constant);
}
constexpr Condition operator<=(std::int32_t constant, CurrentValueOf x) {
  return Condition::atom(Condition::Test::ConstantAtMost, x.variable, constant);
}
constexpr Condition operator&&(const Condition& a, const Condition& b) {
  return Condition::join(Condition::Test::All, a, b);
}
constexpr Condition operator||(const Condition& a, const Condition& b) {
  return Condition::join(Condition::Test::Any, a, b);
}
constexpr Condition NOT(const Condition& inner) { return Condition::negation(inner); }

// current(x) == K1 || current(x) == K2 || ..., in the order given.
constexpr Condition anyOf(item::Id variable, std::initializer_list<std::int32_t> constants) {
  Condition result;
  for (std::int32_t constant : constants) {
    result = result.empty() ? current(variable) == constant : result || current(variable) == constant;
  }
  if (result.empty()) throw std::invalid_argument("a choice needs a constant");
  return result;
}

// The unlock test: the unlock parameter equal to one of the codes, tried in the order given.
constexpr Condition unlockedBy(std::initializer_list<std::int32_t> codes) {
  return anyOf(item::parOperationCode, codes);
}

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
  // SELECT: fetches the variable once and compares it with the cases in order; returns the index
  // of the first case that matches, or cases.size() for the otherwise arm.
  std::size_t select(item::Id variable, std::initializer_list<int> cases);

 private:
  bool holdsPart(const Condition& condition, std::size_t node);
  // One atom: the constant built, the variable fetched and held, compared; for ConstantAtMost the
  // variable is fetched before the constant is built.
  bool atom(const Condition::Node& node);

  CAttrCalc& calc_;
  int context_;
  OwnerList& owned_;
};
