/*
 * Fills a command's attributes from its row. It resolves the block through the host registry or
 * builds a slot, then sets the index and operation and builds one transaction whose data items
 * come from addDataItems.
 */
#include "items/command_model.h"

#include "frame/attr_calc.h"
#include "frame/owner_list.h"

namespace {

// Adds the row's data items in row order, which fixes the transfer order. A reference takes the
// variable's definition and mask; a constant takes only its integer.
void addDataItems(CAttrCalc& calc, CDDDataItemList* list, const CommandRow& row) {
  for (std::size_t i = 0; i < row.itemCount; ++i) {
    const DataItemRow& data = row.items[i];
    CDDDataItem item;
    item.putKind(data.kind);
    if (data.kind == DDDataItemReference) {
      item.getReference()->putDefinition(*calc.definitions[data.variable]);
      item.putMask(data.mask);
    } else {
      const CDDCommonVariant constant(data.constant);
      item.putConstantValue(constant);
    }
    list->Add(item, -1, -1);
  }
}

}  // namespace

CDDObject* answerCommand(CAttrCalc& calc, int context, CDDCommand* command, const CommandRow& row) {
  OwnerList owned;
  if (row.addressing == Addressing::Block) {
    CDDBlock* block = owned.hold(calc.hostContext->getRegistry()->getBlock(context, calc.definitions[row.blockOrSlot]));
    // Without the block the command has no address: it is left as it came, not marked complete.
    if (block == nullptr) return command;
    command->putBlock(*block);
  } else {
    command->setSlot(new CDDSlot(row.blockOrSlot));
  }
  command->setIndex(new CDDIndex(row.index));
  command->putOperation(row.operation);
  command->setTransactionSet(new CDDTransactionSet);
  CDDTransaction transaction(0);
  transaction.setRequest(new CDDDataItemList);
  // For a read such as read_<prefix>_st_rev, the request stays empty and the reply gets the
  // variable. For write_<prefix>_tag_desc, the request gets it and the reply stays empty.
  if (row.operation == DDOperationRead) {
    transaction.setReply(new CDDDataItemList);
    addDataItems(calc, transaction.getReply(), row);
  } else {
    addDataItems(calc, transaction.getRequest(), row);
    transaction.setReply(new CDDDataItemList);
  }
  command->getTransactionSet()->Insert(transaction);
  command->putAttributesAvailable(true);
  return command;
}
