// The vocabulary of a command row, DD_COMMAND(name, addressing, index, operation, data items...):
//
//   name        the command item;
//   addressing  DD_BLOCK(block item)  the block's object and an index relative to the block, for any
//                                     block item (transducer_block_1, physical_block,
//                                     function_block_1, id_physical_block, ...);
//               DD_TB                 short for DD_BLOCK(transducer_block_1);
//               DD_SLOT(slot)         a slot and an absolute index within it;
//   index       the relative or absolute index;
//   operation   DDOperationRead or DDOperationWrite;
//   data items  in transfer order, at least one:
//               DD_REF(variable)              the whole variable (mask 0);
//               DD_REF_MASK(variable, mask)   the bits of the mask of the variable's byte;
//               DD_CONST(value)               an integer constant.
//
// A list of rows is expanded in two passes: DD_COMMAND_ITEMS defines each row's array of data
// items, then DD_COMMAND_ROW gives the row itself, for an array of CommandRow.
#pragma once

#include <iterator>

#include "items/command_model.h"

#define DD_BLOCK(block) Addressing::Block, item::block
#define DD_TB DD_BLOCK(transducer_block_1)
#define DD_SLOT(slot) Addressing::Slot, slot
#define DD_REF(variable) reference(item::variable)
#define DD_REF_MASK(variable, mask) reference(item::variable, mask)
#define DD_CONST(value) constantItem(value)

#define DD_COMMAND_ITEMS(name, addressing, index, operation, ...) \
  constexpr DataItemRow kItems_##name[] = {__VA_ARGS__};
#define DD_COMMAND_ROW(name, addressing, index, operation, ...) \
  CommandRow{item::name, addressing, index, operation, kItems_##name, std::size(kItems_##name)},
