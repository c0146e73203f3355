// The command expander: the rows of every part (items/command_parts.def) in one table, the attribute
// callback of every command that has a row, and a command's row by identifier.
#include <array>
#include <cstdint>

#include "frame/attr_calc.h"
#include "frame/catalogue.h"
#include "items/command_rows.h"

namespace {

#define DD_COMMAND DD_COMMAND_ITEMS
#include "items/command_parts.def"
#undef DD_COMMAND

constexpr CommandRow kRows[] = {
#define DD_COMMAND DD_COMMAND_ROW
#include "items/command_parts.def"
#undef DD_COMMAND
};

enum RowIndex : std::size_t {
#define DD_COMMAND(name, ...) kRow_##name,
#include "items/command_parts.def"
#undef DD_COMMAND
};

// The kind letter of every catalogue item, for the checks of the rows.
constexpr char kKind[kItemTableSize] = {
    '\0',
#define DD_ITEM_NAME(id, name, kind) #kind[0],
#include "catalogue_names.def"
#undef DD_ITEM_NAME
};

// A row names a command, addresses a block item or one of the slots 0 to 2, and transfers variables
// and constants.
constexpr bool isWellFormed(const CommandRow& row) {
  if (kKind[row.command] != 'C' || row.index < 0) return false;
  if (row.addressing == Addressing::Block ? kKind[row.blockOrSlot] != 'B' : row.blockOrSlot < 0 || row.blockOrSlot > 2) {
    return false;
  }
  if (row.operation != DDOperationRead && row.operation != DDOperationWrite) return false;
  for (std::size_t i = 0; i < row.itemCount; ++i) {
    if (row.items[i].kind == DDDataItemReference && kKind[row.items[i].variable] != 'V') return false;
  }
  return true;
}

#define DD_COMMAND(name, ...) \
  static_assert(isWellFormed(kRows[kRow_##name]), "the command row of " #name " names an item of another kind, or a slot outside 0 to 2");
#include "items/command_parts.def"
#undef DD_COMMAND

// The row of every identifier, -1 where none. A command with two rows does not compile (kRow_<name>
// would be defined twice).
constexpr std::array<std::int16_t, kItemTableSize> kRowOf = [] {
  std::array<std::int16_t, kItemTableSize> rowOf{};
  for (std::int16_t& row : rowOf) row = -1;
  for (std::size_t r = 0; r < std::size(kRows); ++r) rowOf[kRows[r].command] = static_cast<std::int16_t>(r);
  return rowOf;
}();

static_assert(
    [] {
      for (int id = 1; id <= kItemCount; ++id) {
        if (kKind[id] == 'C' && kRowOf[id] < 0) return false;
      }
      return true;
    }(),
    "every command of the catalogue has its row");

}  // namespace

std::span<const CommandRow> commandRows() { return kRows; }

const CommandRow* findCommandRow(std::int32_t id) {
  if (!isCatalogueId(id) || kRowOf[id] < 0) return nullptr;
  return &kRows[kRowOf[id]];
}

#define DD_COMMAND(name, ...)                                               \
  CDDObject* CAttrCalc::calc_##name(int context, CDDCommand* command) {     \
    return answerCommand(*this, context, command, kRows[kRow_##name]);      \
  }
#include "items/command_parts.def"
#undef DD_COMMAND
