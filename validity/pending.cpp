// Placeholder validity predicates, until the validity rules are built: every variable, method and
// menu is valid.
#include "frame/attr_calc.h"

#define DD_ITEM_NAME(id, name, kind) \
  DD_IF_VALIDITY(kind)(bool CAttrCalc::valid_##name(int, CDDObject*) { return true; })
#include "catalogue_names.def"
#undef DD_ITEM_NAME
