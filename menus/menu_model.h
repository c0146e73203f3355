// The menu model: one row of data per menu, answered by one callback.
//
// A row gives the menu's access, label and help, the order in which the callback puts its settings,
// and its entries in display order. Rows are written in menus/*.def with the macros below:
//
//   DD_MENU(Table_Main_Specialist, AccessLabelEntries, DD_OFFLINE, "QZW 4X", DD_NO_HELP,
//           DD_ENTRY(KV_S_Matrix),
//           DD_WHEN(kWriteAccessCodes, 1), DD_ENTRY(Tab_s_PA_Profil),
//           DD_WHEN(NOT(kWriteAccessCodes), 1), DD_ENTRY(Tab_s_PA_Profil_RO))
//
// Entries: DD_ENTRY (plain), DD_READ_ONLY, DD_QUAL3, DD_MEMBER(collection, "key") (the item a
// collection member names, with the member's description and help), and DD_WHEN(condition, n), which
// appends the next n entries only while the condition holds. DD_PRE_WRITE, DD_POST_WRITE,
// DD_PRE_READ and DD_POST_READ name the methods of a transfer list's action lists.
//
// Label and help: a text is put after the empty text; DD_NO_LABEL puts the empty text alone, and
// DD_NO_HELP puts no help at all. Conditions are those of items/conditions.h on bare item names, with
// the unlock codes U1 to U6 and the codes of items/codes/ by name; one that several rows or items use
// is named once in items/shared_conditions.h.
#pragma once

#include <cstdint>
#include <span>

#include "frame/item_ids.h"
#include "items/conditions.h"
#include "runtime/codes.h"

class CAttrCalc;
class CDDMenu;

// The order of a menu's settings. Help, where the menu has one, follows the label at once except in
// LabelAccessHelpEntries; action lists, where the menu has them, come right before the entries.
enum class MenuOrder : std::uint8_t {
  AccessLabelEntries,
  LabelAccessEntries,
  LabelEntriesAccess,
  LabelAccessHelpEntries,
};

struct MenuEntry {
  enum class Kind : std::uint8_t {
    Plain,
    Qualified,  // with its qualification put true
    Member,     // the item named by the member `key` of the collection `item`
    When,       // guards the next `run` entries with `condition`
    PreWrite,   // a method of an action list
    PostWrite,
    PreRead,
    PostRead,
  };

  Kind kind = Kind::Plain;
  enumDDMenuItemQualificationType qualification = DDQualReadOnly;  // Qualified only
  std::uint16_t run = 0;                                            // When only
  item::Id item = static_cast<item::Id>(0);
  const char* key = nullptr;  // Member only
  Condition condition;        // When only

  static constexpr MenuEntry plain(item::Id id) { return {Kind::Plain, DDQualReadOnly, 0, id, nullptr, {}}; }
  static constexpr MenuEntry qualified(item::Id id, enumDDMenuItemQualificationType qualification) {
    return {Kind::Qualified, qualification, 0, id, nullptr, {}};
  }
  static constexpr MenuEntry member(item::Id collection, const char* key) {
    return {Kind::Member, DDQualReadOnly, 0, collection, key, {}};
  }
  static constexpr MenuEntry when(const Condition& condition, std::uint16_t run) {
    return {Kind::When, DDQualReadOnly, run, static_cast<item::Id>(0), nullptr, condition};
  }
  static constexpr MenuEntry action(Kind list, item::Id method) {
    return {list, DDQualReadOnly, 0, method, nullptr, {}};
  }

  // An entry of the list, as opposed to a guard or an action.
  constexpr bool isEntry() const noexcept {
    return kind == Kind::Plain || kind == Kind::Qualified || kind == Kind::Member;
  }
  constexpr bool isAction() const noexcept {
    return kind == Kind::PreWrite || kind == Kind::PostWrite || kind == Kind::PreRead || kind == Kind::PostRead;
  }
};

struct MenuRow {
  item::Id menu;
  MenuOrder order;
  enumDDAccessType access;
  const char* label;  // null: the empty text alone
  const char* help;   // null: no help
  std::span<const MenuEntry> entries;
};

// True when every guard of the entries guards 1 or more entries that follow it, all of them entries
// (no guard, no action).
constexpr bool wellFormed(std::span<const MenuEntry> entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind != MenuEntry::Kind::When) continue;
    if (entries[i].run == 0 || entries.size() - i - 1 < entries[i].run) return false;
    for (std::size_t j = i + 1; j <= i + entries[i].run; ++j) {
      if (!entries[j].isEntry()) return false;
    }
  }
  return true;
}

// The menu callback: fills the host's menu from the row and returns it.
CDDMenu* answerMenu(CAttrCalc& calc, int context, CDDMenu* menu, const MenuRow& row);

// Every row of the menu table (menus/*.def), in the order written.
std::span<const MenuRow> menuRows() noexcept;

#define DD_ONLINE DDAccessOnline
#define DD_OFFLINE DDAccessOffline
#define DD_NO_LABEL nullptr
#define DD_NO_HELP nullptr
#define DD_ENTRY(name) MenuEntry::plain(item::name)
#define DD_READ_ONLY(name) MenuEntry::qualified(item::name, DDQualReadOnly)
#define DD_QUAL3(name) MenuEntry::qualified(item::name, DDQual3)
#define DD_MEMBER(collection, key) MenuEntry::member(item::collection, key)
#define DD_WHEN(condition, n) MenuEntry::when(condition, n)
#define DD_PRE_WRITE(method) MenuEntry::action(MenuEntry::Kind::PreWrite, item::method)
#define DD_POST_WRITE(method) MenuEntry::action(MenuEntry::Kind::PostWrite, item::method)
#define DD_PRE_READ(method) MenuEntry::action(MenuEntry::Kind::PreRead, item::method)
#define DD_POST_READ(method) MenuEntry::action(MenuEntry::Kind::PostRead, item::method)
