// The physical block item and its standard parameters, answered from the family's rows as they stand.
#include "frame/attr_calc.h"
#include "items/blocks/block_item.h"
#include "items/blocks/standard_parameters.h"

using blocks::Member;

CDDObject* CAttrCalc::calc_physical_block(int, CDDBlock* object) { return blocks::answerBlockItem(object, DDBlockPhysical); }

#define DD_STANDARD_PARAMETER(suffix) DD_MEMBER_CALLBACK(phys_##suffix, blocks::kStandardParameters[Member::suffix])
#include "items/blocks/standard_parameters.def"
#undef DD_STANDARD_PARAMETER
