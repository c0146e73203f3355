// The command model: every command is one row (block or slot, index, operation, data items), and
// its attribute callback is built from that row by the command expander (items/commands.cpp). The
// same rows give the command map: a row's data items list, in order, the request variables of a
// write or the reply variables of a read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/item_ids.h"
#include "runtime/command_parts.h"

class CAttrCalc;
class CDDCommand;
class CDDObject;

enum class Addressing {
  Block,  // a block item's object and an index relative to the block
  Slot,   // a slot and an absolute index within it
};

// One data item: a variable with a mask (0: the whole variable), or a constant integer.
struct DataItemRow {
  enumDDDataItemType kind;
  item::Id variable;
  std::int32_t mask;
  int constant;
};

constexpr DataItemRow reference(item::Id variable, std::int32_t mask = 0) {
  return {DDDataItemReference, variable, mask, 0};
}
constexpr DataItemRow constantItem(int value) { return {DDDataItemConstant, static_cast<item::Id>(0), 0, value}; }

struct CommandRow {
  item::Id command;
  Addressing addressing;
  std::int32_t blockOrSlot;  // the block item's identifier, or the slot
  std::int32_t index;
  enumDDCommandOperationType operation;
  const DataItemRow* items;  // in transfer order; a read's reply, a write's request
  std::size_t itemCount;
};

// Fills the command from its row: address, operation, one transaction 0 with its request and
// reply lists; marks the attributes complete and returns the command. Where the host has no object
// for the block, the command is returned as it came, without the mark.
CDDObject* answerCommand(CAttrCalc& calc, int context, CDDCommand* command, const CommandRow& row);

// The row of a command identifier, or null where no built command has that identifier; constant
// time.
const CommandRow* findCommandRow(std::int32_t id);
// Every row of every part (items/command_parts.def), each part's rows in the order of its file.
std::span<const CommandRow> commandRows();
