// Placeholder attribute callbacks: every item has one, defined weak, so that an item whose own
// callback is built anywhere in the module answers from that one, and an item not built yet answers
// as for an identifier that no item has: the object comes back unchanged. A part lands item by item
// and nobody lists what is built.
#include "frame/attr_calc.h"
#include "frame/kinds.h"

#define DD_ITEM(id, name, kind, type, classWord, owner)                                     \
  __attribute__((weak)) CDDObject* CAttrCalc::calc_##name(int, DD_KIND_CLASS_##kind* object) { \
    return object;                                                                          \
  }
#include "frame/catalogue.def"
#undef DD_ITEM
