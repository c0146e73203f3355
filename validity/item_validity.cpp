// The validity the frame asks for: the item's rule from the table, answered by the one evaluator.
#include "frame/attr_calc.h"
#include "validity/rules.h"

bool itemValidity(CAttrCalc& calc, int context, std::int32_t id) {
  return answerValidity(calc, context, validityRuleOf(id));
}
