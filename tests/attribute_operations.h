// The eighteen attribute operations of the module's attribute-calculation object, in the order of its
// table of virtual operations, for tests that ask every one of them.
#pragma once

#include "host/module.h"

namespace testoperations {

using AttributeOperation = CDDObject* (CAttrCalcBase::*)(int, CDDObject*);

inline constexpr AttributeOperation kAttributeOperations[] = {
    &CAttrCalcBase::CalculateAttributes05, &CAttrCalcBase::CalculateAttributes06, &CAttrCalcBase::CalculateAttributes07,
    &CAttrCalcBase::CalculateAttributes08, &CAttrCalcBase::CalculateAttributes09, &CAttrCalcBase::CalculateAttributes10,
    &CAttrCalcBase::CalculateAttributes11, &CAttrCalcBase::CalculateAttributes12, &CAttrCalcBase::CalculateAttributes13,
    &CAttrCalcBase::CalculateAttributes15, &CAttrCalcBase::CalculateAttributes18, &CAttrCalcBase::CalculateAttributes19,
    &CAttrCalcBase::CalculateAttributes20, &CAttrCalcBase::CalculateAttributes21, &CAttrCalcBase::CalculateAttributes22,
    &CAttrCalcBase::CalculateAttributes24, &CAttrCalcBase::CalculateAttributes25, &CAttrCalcBase::CalculateAttributes26,
};

}  // namespace testoperations
