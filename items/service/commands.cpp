// The command rows of the echo processing and service parameters and the attribute callbacks
// built from them.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/command_model.h"

namespace {

#define DD_TB Addressing::Block, item::transducer_block_1
#define DD_SLOT(slot) Addressing::Slot, slot
#define DD_REF(variable) reference(item::variable)

// commands.def is expanded three times before the callbacks and once more for them, with
// DD_COMMAND redefined each time. This first pass gives each command its data-item array
// kItems_<name>.
#define DD_COMMAND(name, addressing, index, operation, ...) \
  constexpr DataItemRow kItems_##name[] = {__VA_ARGS__};
#include "items/service/commands.def"
#undef DD_COMMAND

// The rows and RowIndex are expanded from the same file in the same order, so kRows[kRow_name] is
// that command's row.
constexpr CommandRow kRows[] = {
#define DD_COMMAND(name, addressing, index, operation, ...) \
  {item::name, addressing, index, operation, kItems_##name, std::size(kItems_##name)},
#include "items/service/commands.def"
#undef DD_COMMAND
};

#define DD_COMMAND(name, addressing, index, operation, ...) kRow_##name,
enum RowIndex : std::size_t {
#include "items/service/commands.def"
};
#undef DD_COMMAND

}  // namespace

extern const CommandTable g_echoParameterCommands;
// The whole row table, exported for other files.
const CommandTable g_echoParameterCommands{kRows, std::size(kRows)};

#define DD_COMMAND(name, addressing, index, operation, ...)                   \
  CDDObject* CAttrCalc::calc_##name(int context, CDDCommand* command) {       \
    return fillCommand(*this, context, command, kRows[kRow_##name]);          \
  }
#include "items/service/commands.def"
#undef DD_COMMAND
