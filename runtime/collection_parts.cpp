/*
 * Implements the member and element parts. Each put and Add first passes its operation name and
 * arguments to ddrt::record, then stores a copy. The sets are plain vectors searched from the
 * front, so a lookup returns the first match, and later duplicates can be reached only through
 * items().
 */
#include "runtime/collection_parts.h"

#include "runtime/variant.h"

CDDMember::~CDDMember() = default;

void CDDMember::putDefinition(const CDDDefinition& definition) {
  ddrt::record("CDDMember::putDefinition", definition);
  definition_ = definition;
}

void CDDMember::putDescription(const CStrPP& text) {
  ddrt::record("CDDMember::putDescription", text);
  description_ = text;
}

void CDDMember::putHelp(const CStrPP& text) {
  ddrt::record("CDDMember::putHelp", text);
  help_ = text;
}

CDDMemberSet::~CDDMemberSet() = default;

void CDDMemberSet::Add(const CDDMember& member) {
  // When the member has no definition, a default-constructed definition is recorded in its place.
  ddrt::record("CDDMemberSet::Add", member.getKey(), member.getDefinition().value_or(CDDDefinition()));
  items_.push_back(member);
}

// Compares keys exactly, from the front of the vector. The pointer it returns points into the
// vector, so it stays valid only until the next Add.
CDDMember* CDDMemberSet::getItem(const CStrPP& name) noexcept {
  for (CDDMember& member : items_) {
    if (member.getKey() == name) return &member;
  }
  return nullptr;
}

const CDDMember* CDDMemberSet::getItem(const CStrPP& name) const noexcept {
  // Reuses the non-const search and returns its result as const; the search itself changes
  // nothing.
  return const_cast<CDDMemberSet*>(this)->getItem(name);
}

CDDElement::~CDDElement() = default;

void CDDElement::putValue(std::int32_t index) {
  ddrt::record("CDDElement::putValue", static_cast<std::int64_t>(index));
  value_ = index;
}

void CDDElement::putDefinition(const CDDDefinition& definition) {
  ddrt::record("CDDElement::putDefinition", definition);
  definition_ = definition;
}

void CDDElement::putDescription(const CStrPP& text) {
  ddrt::record("CDDElement::putDescription", text);
  description_ = text;
}

void CDDElement::putHelp(const CStrPP& text) {
  ddrt::record("CDDElement::putHelp", text);
  help_ = text;
}

CDDElementSet::~CDDElementSet() = default;

// The key is the index given here, stored beside the element; it need not equal the element's own
// getValue().
void CDDElementSet::Add(const std::int32_t& index, const CDDElement& element) {
  ddrt::record("CDDElementSet::Add", static_cast<std::int64_t>(index),
               element.getDefinition().value_or(CDDDefinition()));
  items_.emplace_back(index, element);
}

// Matches the key passed to Add, not the element's value. With duplicate keys, the element added
// earliest wins.
const CDDElement* CDDElementSet::getItem(std::int32_t index) const noexcept {
  for (const auto& [key, element] : items_) {
    if (key == index) return &element;
  }
  return nullptr;
}
