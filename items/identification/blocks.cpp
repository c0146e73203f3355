// The blocks the identification reads address: one of each block type, each with block number 1.
#include "frame/attr_calc.h"

namespace {

CDDObject* firstBlockOfType(CDDBlock* block, enumDDBlockType type) {
  block->putType(type);
  block->putNumber(1);
  block->putBlockKind(DDBlockKind0);
  block->putAttributesAvailable(true);
  return block;
}

}  // namespace

CDDObject* CAttrCalc::calc_id_physical_block(int, CDDBlock* object) { return firstBlockOfType(object, DDBlockPhysical); }
CDDObject* CAttrCalc::calc_id_transducer_block(int, CDDBlock* object) { return firstBlockOfType(object, DDBlockTransducer); }
CDDObject* CAttrCalc::calc_id_function_block(int, CDDBlock* object) { return firstBlockOfType(object, DDBlockFunction); }
