// Parts of collections and item arrays: members in a member set, found by their key, and elements
// in an element set, kept under their index. Every put and Add is kept so that a host can read them
// back; the sets copy what they are given and keep duplicates, in the order added.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/definition.h"
#include "runtime/export.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"

// One member of a collection: its key, the item it names, a description and a help text. A text
// never put reads as the empty text.
class DDRT_API CDDMember : public ddrt::RuntimeObject {
 public:
  explicit CDDMember(CStrPP key) : key_(std::move(key)) {}
  ~CDDMember() override;

  void putDefinition(const CDDDefinition& definition);
  void putDescription(const CStrPP& text);
  void putHelp(const CStrPP& text);

  const CStrPP& getKey() const noexcept { return key_; }
  // The item named, or absent when never put.
  const std::optional<CDDDefinition>& getDefinition() const noexcept { return definition_; }
  CStrPP getDescription() const { return description_; }
  CStrPP getHelp() const { return help_; }

 private:
  CStrPP key_;
  std::optional<CDDDefinition> definition_;
  CStrPP description_;
  CStrPP help_;
};

class DDRT_API CDDMemberSet : public ddrt::RuntimeObject {
 public:
  CDDMemberSet() = default;
  ~CDDMemberSet() override;

  // Appends a copy of the member.
  void Add(const CDDMember& member);
  // The first member with exactly that key, or null.
  CDDMember* getItem(const CStrPP& name) noexcept;
  const CDDMember* getItem(const CStrPP& name) const noexcept;

  const std::vector<CDDMember>& items() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<CDDMember> items_;
};

// One element of an item array: its index, the item it stands for, a description and a help text.
// A text never put reads as the empty text.
class DDRT_API CDDElement : public ddrt::RuntimeObject {
 public:
  CDDElement() = default;
  ~CDDElement() override;

  void putValue(std::int32_t index);
  void putDefinition(const CDDDefinition& definition);
  void putDescription(const CStrPP& text);
  void putHelp(const CStrPP& text);

  // The index as last put, or absent.
  const std::optional<std::int32_t>& getValue() const noexcept { return value_; }
  const std::optional<CDDDefinition>& getDefinition() const noexcept { return definition_; }
  CStrPP getDescription() const { return description_; }
  CStrPP getHelp() const { return help_; }

 private:
  std::optional<std::int32_t> value_;
  std::optional<CDDDefinition> definition_;
  CStrPP description_;
  CStrPP help_;
};

class DDRT_API CDDElementSet : public ddrt::RuntimeObject {
 public:
  CDDElementSet() = default;
  ~CDDElementSet() override;

  // Appends a copy of the element under the key.
  void Add(const std::int32_t& index, const CDDElement& element);
  // The first element added under that key, or null.
  const CDDElement* getItem(std::int32_t index) const noexcept;

  // Keys and elements, in the order added.
  const std::vector<std::pair<std::int32_t, CDDElement>>& items() const noexcept { return items_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<std::pair<std::int32_t, CDDElement>> items_;
};
