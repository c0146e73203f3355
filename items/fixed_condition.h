// Conditions as constant data, for the menu and validity tables.
//
// A FixedCondition is a small tree of atoms in a fixed-size array: no heap, built in constant
// expressions, so a table row can hold one by value. Atoms are written as they read:
//
//   current(item::parOperationCode) == U4      the current value equal to the constant
//   current(item::PrintActivate) > 0           the current value greater than the constant
//   5 <= current(item::id_num_of_func_blocks)  the constant less than or equal to the current value
//
// joined with || and && (brackets as written) and negated with NOT( ... ). CurrentValues::holds
// evaluates them with the atoms of every other condition: left to right, short circuit, a fresh
// fetch per atom. The empty condition holds and fetches nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "frame/catalogue.h"
#include "frame/item_ids.h"

class FixedCondition {
 public:
  enum class Test : std::uint8_t {
    Equal,           // current value == constant; the constant is built before the fetch
    Greater,         // current value > constant; the constant is built before the fetch
    ConstantAtMost,  // constant <= current value; the value is fetched before the constant is built
    All,             // &&
    Any,             // ||
    Not,             // NOT( ... )
  };

  // One node of the tree in prefix order: a combination is followed by its parts, each part spanning
  // its own nodes.
  struct Node {
    Test test = Test::Equal;
    std::uint8_t span = 0;        // nodes of this subtree, this one included
    std::uint16_t variable = 0;   // atoms: the item whose current value is compared
    std::int32_t constant = 0;    // atoms: the constant
  };
  static_assert(kItemCount <= UINT16_MAX, "item identifiers must fit a node");

  // Atoms and combinations of one condition; deeper conditions do not compile in a table.
  static constexpr std::size_t kCapacity = 12;

  // The empty condition: holds.
  constexpr FixedCondition() = default;

  static constexpr FixedCondition atom(Test test, item::Id variable, std::int32_t constant) {
    FixedCondition result;
    result.push(Node{test, 1, static_cast<std::uint16_t>(variable), constant});
    return result;
  }

  // a && b, a || b: a combination of the same kind as a part takes over that part's parts, so a chain
  // stays flat; the order of evaluation is the same either way.
  static constexpr FixedCondition join(Test test, const FixedCondition& a, const FixedCondition& b) {
    if (a.empty() || b.empty()) throw std::invalid_argument("an empty condition cannot be joined");
    FixedCondition result;
    result.push(Node{test, 0, 0, 0});
    result.appendPartsOf(test, a);
    result.appendPartsOf(test, b);
    result.nodes_[0].span = static_cast<std::uint8_t>(result.size_);
    return result;
  }

  static constexpr FixedCondition negation(const FixedCondition& inner) {
    if (inner.empty()) throw std::invalid_argument("an empty condition cannot be negated");
    FixedCondition result;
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
    return test == Test::Equal || test == Test::Greater || test == Test::ConstantAtMost;
  }

 private:
  constexpr void push(const Node& node) {
    if (size_ == kCapacity) throw std::length_error("condition has too many atoms");
    nodes_[size_++] = node;
  }
  constexpr void append(const FixedCondition& from, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) push(from.nodes_[i]);
  }
  constexpr void appendPartsOf(Test test, const FixedCondition& part) {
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

constexpr FixedCondition operator==(CurrentValueOf x, std::int32_t constant) {
  return FixedCondition::atom(FixedCondition::Test::Equal, x.variable, constant);
}
constexpr FixedCondition operator>(CurrentValueOf x, std::int32_t constant) {
  return FixedCondition::atom(FixedCondition::Test::Greater, x.variable, constant);
}
constexpr FixedCondition operator<=(std::int32_t constant, CurrentValueOf x) {
  return FixedCondition::atom(FixedCondition::Test::ConstantAtMost, x.variable, constant);
}
constexpr FixedCondition operator&&(const FixedCondition& a, const FixedCondition& b) {
  return FixedCondition::join(FixedCondition::Test::All, a, b);
}
constexpr FixedCondition operator||(const FixedCondition& a, const FixedCondition& b) {
  return FixedCondition::join(FixedCondition::Test::Any, a, b);
}
constexpr FixedCondition NOT(const FixedCondition& inner) { return FixedCondition::negation(inner); }
