/*
 * Implements the menu entry and the entry list. Puts record and then store, qualifications live in
 * a map keyed by the integer code, and the list keeps its entries and their Add arguments in two
 * parallel vectors of equal length.
 */
#include "runtime/menu_parts.h"

CDDMenuItem::~CDDMenuItem() = default;

void CDDMenuItem::putDefinition(const CDDDefinition& definition) {
  ddrt::record("CDDMenuItem::putDefinition", definition);
  definition_ = definition;
}

void CDDMenuItem::putQualification(enumDDMenuItemQualificationType qualification, bool value) {
  ddrt::record("CDDMenuItem::putQualification", static_cast<int>(qualification), value);
  // A repeated put overwrites the earlier one: putting true and then false leaves false.
  qualifications_.insert_or_assign(static_cast<int>(qualification), value);
}

bool CDDMenuItem::hasQualification(enumDDMenuItemQualificationType qualification) const noexcept {
  const auto found = qualifications_.find(static_cast<int>(qualification));
  // A code never put reads false, the same as one put false; getQualifications tells the two
  // apart.
  return found != qualifications_.end() && found->second;
}

CDDMenuItemList::~CDDMenuItemList() = default;

void CDDMenuItemList::Add(const CDDMenuItem& item, std::int32_t first, std::int32_t second) {
  ddrt::record("CDDMenuItemList::Add", item.getDefinition().value_or(CDDDefinition()),
               static_cast<std::int64_t>(first), static_cast<std::int64_t>(second));
  // If reserve or the entry copy throws, neither vector has changed yet, so items_ and arguments_
  // keep the same length.
  arguments_.reserve(arguments_.size() + 1);  // the second push_back cannot throw
  items_.push_back(item);
  arguments_.push_back({first, second});
}
