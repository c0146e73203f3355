// Placeholder validity predicates, until the validity rules are built: every variable, method and
// menu is valid.
#include "frame/attr_calc.h"

#define DD_ITEM(id, name, kind, type, classWord, owner) \
  DD_IF_VALIDITY(kind)(bool CAttrCalc::valid_##name(int, CDDObject*) { return true; })
#include "frame/catalogue.def"
#undef DD_ITEM
