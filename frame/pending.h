// Placeholders for the items whose part of the module is not built yet. A placeholder file defines
// DD_OWNS_<owner> for its own part to pass its argument through, and expands the catalogue; every
// other owner's rows expand to nothing.
//
// A placeholder attribute callback answers as for an identifier that no item has: the object comes
// back unchanged.
#pragma once

#include "frame/attr_calc.h"
#include "frame/kinds.h"

#define DD_OWNS_level(...)
#define DD_OWNS_methods(...)
#define DD_OWNS_menus(...)
#define DD_OWNS_linearisation(...)
#define DD_OWNS_service(...)
#define DD_OWNS_relations(...)
#define DD_OWNS_tabs(...)
#define DD_OWNS_physical(...)
#define DD_OWNS_analog_input(...)
#define DD_OWNS_units(...)
#define DD_OWNS_identification(...)

#define DD_PENDING_CALC(name, kind) \
  CDDObject* CAttrCalc::calc_##name(int, DD_KIND_CLASS_##kind* object) { return object; }

#define DD_ITEM(id, name, kind, type, classWord, owner) DD_OWNS_##owner(DD_PENDING_CALC(name, kind))
