// Parts of a command: its slot and index, the transaction set with its transactions, and the
// data-item lists with their data items and references. Set operations take ownership, Add and
// Insert copy, put copies; every one of them is kept so that a host can read the command back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/definition.h"
#include "runtime/export.h"
#include "runtime/recorder.h"
#include "runtime/variant.h"

enum enumDDCommandOperationType {
  DDOperationRead = 2,
  DDOperationWrite = 3,
};

enum enumDDDataItemType {
  DDDataItemConstant = 0,
  DDDataItemReference = 1,
};

// The device slot of a slot-addressed command.
class DDRT_API CDDSlot : public ddrt::RuntimeObject {
 public:
  explicit CDDSlot(std::int32_t slot) : slot_(slot) {}
  ~CDDSlot() override;
  std::int32_t getSlot() const noexcept { return slot_; }

 private:
  std::int32_t slot_;
};

// The index of a command: absolute within its slot, or relative to its block.
class DDRT_API CDDIndex : public ddrt::RuntimeObject {
 public:
  explicit CDDIndex(std::int32_t index) : index_(index) {}
  ~CDDIndex() override;
  std::int32_t getIndex() const noexcept { return index_; }

 private:
  std::int32_t index_;
};

// A reference from a data item to a variable.
class DDRT_API CDDReference : public ddrt::RuntimeObject {
 public:
  ~CDDReference() override;
  void putDefinition(const CDDDefinition& definition);
  const std::optional<CDDDefinition>& getDefinition() const noexcept { return definition_; }

 private:
  std::optional<CDDDefinition> definition_;
};

// One piece of a transferred record: a variable (with a mask) or a constant.
class DDRT_API CDDDataItem : public ddrt::RuntimeObject {
 public:
  ~CDDDataItem() override;
  void putKind(enumDDDataItemType kind);
  CDDReference* getReference() noexcept { return &reference_; }
  const CDDReference& getcReference() const noexcept { return reference_; }
  void putMask(std::int32_t mask);
  void putConstantValue(const CDDCommonVariant& value);

  const std::optional<enumDDDataItemType>& getKind() const noexcept { return kind_; }
  const std::optional<std::int32_t>& getMask() const noexcept { return mask_; }
  const std::optional<CDDCommonVariant>& getConstantValue() const noexcept { return constant_; }

 private:
  std::optional<enumDDDataItemType> kind_;
  CDDReference reference_;
  std::optional<std::int32_t> mask_;
  std::optional<CDDCommonVariant> constant_;
};

// The data items of a request or a reply, in transfer order.
class DDRT_API CDDDataItemList : public ddrt::RuntimeObject {
 public:
  ~CDDDataItemList() override;
  // Copies the item; the two further arguments are always -1.
  void Add(const CDDDataItem& item, std::int32_t first, std::int32_t second);
  const std::vector<CDDDataItem>& items() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<CDDDataItem> items_;
};

// One exchange with the device: a request and a reply.
class DDRT_API CDDTransaction : public ddrt::RuntimeObject {
 public:
  explicit CDDTransaction(int number) : number_(number) {}
  CDDTransaction(const CDDTransaction& other);
  CDDTransaction& operator=(const CDDTransaction&) = delete;
  ~CDDTransaction() override;

  int getNumber() const noexcept { return number_; }
  // Each takes ownership of the list.
  void setRequest(CDDDataItemList* request);
  void setReply(CDDDataItemList* reply);
  CDDDataItemList* getRequest() const noexcept { return request_.get(); }
  CDDDataItemList* getReply() const noexcept { return reply_.get(); }

 private:
  int number_;
  std::unique_ptr<CDDDataItemList> request_;
  std::unique_ptr<CDDDataItemList> reply_;
};

// The transactions of a command, in insertion order.
class DDRT_API CDDTransactionSet : public ddrt::RuntimeObject {
 public:
  CDDTransactionSet() = default;
  CDDTransactionSet(const CDDTransactionSet& other);
  CDDTransactionSet& operator=(const CDDTransactionSet&) = delete;
  ~CDDTransactionSet() override;
  // Copies the transaction.
  void Insert(const CDDTransaction& transaction);
  const std::vector<std::unique_ptr<CDDTransaction>>& items() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<std::unique_ptr<CDDTransaction>> items_;
};
