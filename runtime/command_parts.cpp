/*
 * Implements the command parts: puts and set operations record their call through ddrt::record
 * before storing. The copy constructors of transaction and transaction set make deep copies, so
 * each copy owns its own lists and transactions.
 */
#include "runtime/command_parts.h"

CDDSlot::~CDDSlot() = default;
CDDIndex::~CDDIndex() = default;
CDDReference::~CDDReference() = default;

void CDDReference::putDefinition(const CDDDefinition& definition) {
  ddrt::record("CDDReference::putDefinition", definition);
  definition_ = definition;
}

CDDDataItem::~CDDDataItem() = default;

void CDDDataItem::putKind(enumDDDataItemType kind) {
  ddrt::record("CDDDataItem::putKind", static_cast<int>(kind));
  kind_ = kind;
}

void CDDDataItem::putMask(std::int32_t mask) {
  ddrt::record("CDDDataItem::putMask", static_cast<std::int64_t>(mask));
  mask_ = mask;
}

void CDDDataItem::putConstantValue(const CDDCommonVariant& value) {
  ddrt::record("CDDDataItem::putConstantValue", value);
  constant_ = value;
}

CDDDataItemList::~CDDDataItemList() = default;

// The record carries the reference's definition when it has one. Otherwise it carries the constant
// value, or a default variant when neither was put. The kind is not consulted, so a reference-kind
// item whose reference is empty is recorded as a constant.
void CDDDataItemList::Add(const CDDDataItem& item, std::int32_t first, std::int32_t second) {
  const auto& reference = item.getcReference().getDefinition();
  if (reference) {
    ddrt::record("CDDDataItemList::Add", *reference, static_cast<std::int64_t>(first), static_cast<std::int64_t>(second));
  } else {
    ddrt::record("CDDDataItemList::Add", item.getConstantValue().value_or(CDDCommonVariant()),
                 static_cast<std::int64_t>(first), static_cast<std::int64_t>(second));
  }
  // Only the item is stored; first and second go to the record alone.
  items_.push_back(item);
}

namespace {
// Duplicates a list owned by another transaction. A null source gives null, so an unset request or
// reply stays unset in the copy.
CDDDataItemList* copyOf(const std::unique_ptr<CDDDataItemList>& list) {
  return list ? new CDDDataItemList(*list) : nullptr;
}
}  // namespace

// Copies the number and duplicates each list through copyOf, since a unique_ptr member cannot be
// shared between two transactions.
CDDTransaction::CDDTransaction(const CDDTransaction& other)
    : ddrt::RuntimeObject(other), number_(other.number_), request_(copyOf(other.request_)), reply_(copyOf(other.reply_)) {}
CDDTransaction::~CDDTransaction() = default;

void CDDTransaction::setRequest(CDDDataItemList* request) {
  ddrt::record("CDDTransaction::setRequest");
  // reset deletes any list set before, so setting twice frees the first list, and passing null
  // clears the request.
  request_.reset(request);
}

void CDDTransaction::setReply(CDDDataItemList* reply) {
  ddrt::record("CDDTransaction::setReply");
  reply_.reset(reply);
}

CDDTransactionSet::CDDTransactionSet(const CDDTransactionSet& other) : ddrt::RuntimeObject(other) {
  // Each transaction is copied through its own deep-copy constructor, keeping insertion order.
  for (const auto& transaction : other.items_) items_.push_back(std::make_unique<CDDTransaction>(*transaction));
}
CDDTransactionSet::~CDDTransactionSet() = default;

void CDDTransactionSet::Insert(const CDDTransaction& transaction) {
  ddrt::record("CDDTransactionSet::Insert", transaction.getNumber());
  // The set owns a fresh copy, so later changes to the caller's transaction do not reach the set.
  items_.push_back(std::make_unique<CDDTransaction>(transaction));
}
