// The command rows of the identification items and the attribute callbacks built from them.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/command_model.h"

namespace {

// Shorthands that the rows of commands.def can use for their addressing and their data-item
// references.
#define DD_BLOCK(block) Addressing::Block, item::block
#define DD_SLOT(slot) Addressing::Slot, slot
#define DD_REF(variable) reference(item::variable)

// First pass over commands.def: each command's data items become their own array, kItems_ plus the
// command's name, so the rows below can point at them.
#define DD_COMMAND(name, addressing, index, operation, ...) \
  constexpr DataItemRow kItems_##name[] = {__VA_ARGS__};
#include "items/identification/commands.def"
#undef DD_COMMAND

// Second pass over the same file in the same order: one row per command, with its items and their
// count taken from std::size.
constexpr CommandRow kRows[] = {
#define DD_COMMAND(name, addressing, index, operation, ...) \
  {item::name, addressing, index, operation, kItems_##name, std::size(kItems_##name)},
#include "items/identification/commands.def"
#undef DD_COMMAND
};

// Third pass: the kRow_ names are numbered from 0 in the same order, so kRow_name is that
// command's index in kRows.
#define DD_COMMAND(name, addressing, index, operation, ...) kRow_##name,
enum RowIndex : std::size_t {
#include "items/identification/commands.def"
};
#undef DD_COMMAND

}  // namespace

extern const CommandTable g_identificationCommands;
const CommandTable g_identificationCommands{kRows, std::size(kRows)};

// Fourth pass: each command's callback fills its command from its own row in kRows.
#define DD_COMMAND(name, addressing, index, operation, ...)             \
  CDDObject* CAttrCalc::calc_##name(int context, CDDCommand* command) { \
    return fillCommand(*this, context, command, kRows[kRow_##name]);    \
  }
#include "items/identification/commands.def"
#undef DD_COMMAND
