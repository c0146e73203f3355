// The blocks the identification reads address: one of each block type, each with block number 1.
#include "frame/attr_calc.h"
#include "items/blocks/block_item.h"

CDDObject* CAttrCalc::calc_id_physical_block(int, CDDBlock* object) { return blocks::answerBlockItem(object, DDBlockPhysical); }
CDDObject* CAttrCalc::calc_id_transducer_block(int, CDDBlock* object) { return blocks::answerBlockItem(object, DDBlockTransducer); }
CDDObject* CAttrCalc::calc_id_function_block(int, CDDBlock* object) { return blocks::answerBlockItem(object, DDBlockFunction); }
