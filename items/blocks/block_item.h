// A block item: the block type, block number 1 and block kind 0, then the attributes marked complete;
// no label or help.
#pragma once

#include "runtime/codes.h"

class CDDBlock;
class CDDObject;

namespace blocks {

CDDObject* answerBlockItem(CDDBlock* block, enumDDBlockType type);

}  // namespace blocks
