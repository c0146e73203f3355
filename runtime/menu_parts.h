// Parts of a menu: its entries and the entry list. Every put and Add is kept so that a host can read
// the menu back; the list copies the entries it is given.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "runtime/codes.h"
#include "runtime/definition.h"
#include "runtime/export.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"
#include "runtime/variable_parts.h"

// One entry of a menu: the item it shows, its qualifications, and texts of its own (a collection
// member's description and help).
class DDRT_API CDDMenuItem : public CDDDescribed {
 public:
  // An empty entry; its item is put later.
  CDDMenuItem() = default;
  // An entry showing the item of that definition.
  explicit CDDMenuItem(const CDDDefinition& definition) : definition_(definition) {}
  ~CDDMenuItem() override;

  void putDefinition(const CDDDefinition& definition);
  void putQualification(enumDDMenuItemQualificationType qualification, bool value);
  void putDescription(const CStrPP& text) { storeDescription("CDDMenuItem::putDescription", text); }
  void putHelp(const CStrPP& text) { storeHelp("CDDMenuItem::putHelp", text); }

  // The item shown, or absent for an empty entry that was never given one.
  const std::optional<CDDDefinition>& getDefinition() const noexcept { return definition_; }
  // Each qualification code put, with the value last put for it, in ascending code order.
  const std::map<int, bool>& getQualifications() const noexcept { return qualifications_; }
  // True when the qualification was last put true.
  bool hasQualification(enumDDMenuItemQualificationType qualification) const noexcept;

 private:
  std::optional<CDDDefinition> definition_;
  std::map<int, bool> qualifications_;
};

// The entries of a menu in display order, duplicates included.
class DDRT_API CDDMenuItemList : public ddrt::RuntimeObject {
 public:
  CDDMenuItemList() = default;
  ~CDDMenuItemList() override;

  // Appends a copy of the entry and keeps the two further arguments beside it.
  void Add(const CDDMenuItem& item, std::int32_t first, std::int32_t second);

  const std::vector<CDDMenuItem>& items() const noexcept { return items_; }
  // The two further arguments of each Add, in the order of items().
  const std::vector<std::array<std::int32_t, 2>>& addArguments() const noexcept { return arguments_; }
  std::size_t size() const noexcept { return items_.size(); }

 private:
  std::vector<CDDMenuItem> items_;
  std::vector<std::array<std::int32_t, 2>> arguments_;
};
