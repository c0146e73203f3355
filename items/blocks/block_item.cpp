#include "items/blocks/block_item.h"

#include "runtime/runtime.h"

namespace blocks {

CDDObject* answerBlockItem(CDDBlock* block, enumDDBlockType type) {
  block->putType(type);
  block->putNumber(1);
  block->putBlockKind(DDBlockKind0);
  block->putAttributesAvailable(true);
  return block;
}

}  // namespace blocks
