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
// DD_STANDARD_COMMANDS(prefix, block) stands for the twelve rows of a block's standard parameters
// (items/blocks/standard_parameters.def) at the block's relative indices 0 to 7, named after the
// block's item prefix: read_<prefix>_blk (the block header record), read_<prefix>_st_rev, read_ and
// write_<prefix>_tag_desc, _strategy, _alert_key and _target_mode, read_<prefix>_mode (the mode
// record) and read_<prefix>_alarm (the alarm summary record).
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

#define DD_STANDARD_COMMANDS(prefix, block)                                                                          \
  DD_COMMAND(read_##prefix##_blk, DD_BLOCK(block), 0, DDOperationRead, DD_REF(prefix##_blk_reserve),                 \
             DD_REF(prefix##_blk_object), DD_REF(prefix##_blk_parent_class), DD_REF(prefix##_blk_class),             \
             DD_REF(prefix##_blk_dd_reference), DD_REF(prefix##_blk_dd_rev), DD_REF(prefix##_blk_profile),           \
             DD_REF(prefix##_blk_profile_rev), DD_REF(prefix##_blk_execution_time),                                  \
             DD_REF(prefix##_blk_num_parameters), DD_REF(prefix##_blk_index_view_1),                                 \
             DD_REF(prefix##_blk_num_view_lists))                                                                    \
  DD_COMMAND(read_##prefix##_st_rev, DD_BLOCK(block), 1, DDOperationRead, DD_REF(prefix##_st_rev))                   \
  DD_COMMAND(read_##prefix##_tag_desc, DD_BLOCK(block), 2, DDOperationRead, DD_REF(prefix##_tag_desc))               \
  DD_COMMAND(write_##prefix##_tag_desc, DD_BLOCK(block), 2, DDOperationWrite, DD_REF(prefix##_tag_desc))             \
  DD_COMMAND(read_##prefix##_strategy, DD_BLOCK(block), 3, DDOperationRead, DD_REF(prefix##_strategy))               \
  DD_COMMAND(write_##prefix##_strategy, DD_BLOCK(block), 3, DDOperationWrite, DD_REF(prefix##_strategy))             \
  DD_COMMAND(read_##prefix##_alert_key, DD_BLOCK(block), 4, DDOperationRead, DD_REF(prefix##_alert_key))             \
  DD_COMMAND(write_##prefix##_alert_key, DD_BLOCK(block), 4, DDOperationWrite, DD_REF(prefix##_alert_key))           \
  DD_COMMAND(read_##prefix##_target_mode, DD_BLOCK(block), 5, DDOperationRead, DD_REF(prefix##_target_mode))         \
  DD_COMMAND(write_##prefix##_target_mode, DD_BLOCK(block), 5, DDOperationWrite, DD_REF(prefix##_target_mode))       \
  DD_COMMAND(read_##prefix##_mode, DD_BLOCK(block), 6, DDOperationRead, DD_REF(prefix##_actual_mode),                \
             DD_REF(prefix##_permitted_mode), DD_REF(prefix##_normal_mode))                                          \
  DD_COMMAND(read_##prefix##_alarm, DD_BLOCK(block), 7, DDOperationRead, DD_REF(prefix##_current_state_alarm_sum),   \
             DD_REF(prefix##_unacknowledged_state_alarm_sum), DD_REF(prefix##_unreported_state_alarm_sum),           \
             DD_REF(prefix##_disabled_state_alarm_sum))
