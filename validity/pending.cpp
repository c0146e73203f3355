// Placeholder validity predicates, until the validity rules are built: every variable, method and
// menu is valid.
#include "frame/attr_calc.h"

#define DD_PENDING_VALID(name) \
  bool CAttrCalc::valid_##name(int, CDDObject*) { return true; }
#define DD_VALID_V(name) DD_PENDING_VALID(name)
#define DD_VALID_M(name) DD_PENDING_VALID(name)
#define DD_VALID_X(name) DD_PENDING_VALID(name)
#define DD_VALID_C(name)
#define DD_VALID_R(name)
#define DD_VALID_U(name)
#define DD_VALID_L(name)
#define DD_VALID_A(name)
#define DD_VALID_B(name)
#define DD_ITEM(id, name, kind, type, classWord, owner) DD_VALID_##kind(name)
#include "frame/catalogue.def"
