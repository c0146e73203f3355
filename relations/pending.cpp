// Placeholder of the command map, until the commands' transfer rows are built: registers no entry.
#include "frame/attr_calc.h"

void CAttrCalc::RegisterCommandMap() {}
