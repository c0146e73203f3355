// The command map: for every command, in ascending identifier order, the variables its transaction
// sends (request) and brings back (reply), taken from the command's transfer row. Only reference
// data items enter a set, each at its own position; constants and masks do not.
#include "frame/attr_calc.h"
#include "items/command_model.h"

void CAttrCalc::RegisterCommandMap() {
  for (const int id : catalogueItemsOfKind(DDKindCommand)) {
    const CommandRow& row = *findCommandRow(id);  // every command has its row (items/commands.cpp)
    const CDDTransactionRef key(0, *definitions[id]);
    CDDDefinitionSet request;
    CDDDefinitionSet reply;
    CDDDefinitionSet& filled = row.operation == DDOperationWrite ? request : reply;
    for (std::size_t i = 0; i < row.itemCount; ++i) {
      const DataItemRow& dataItem = row.items[i];
      if (dataItem.kind == DDDataItemReference) filled.Insert(*definitions[dataItem.variable]);
    }
    hostContext->getRegistry()->setRequestItems(key, request);
    hostContext->getRegistry()->setReplyItems(key, reply);
  }
}
