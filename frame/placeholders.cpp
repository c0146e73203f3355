// The attribute callback of every item whose own code is not built yet: a placeholder that answers
// as for an identifier that no item has, the object comes back unchanged.
//
// Every calc_<item> of the catalogue is defined here as a weak symbol. An item's own callback,
// wherever it is defined in the module, is a strong definition of the same member and replaces the
// placeholder when the module is linked; so a part of the module lands item by item, and nobody
// lists which items are built. This holds only where the module's object files are linked as they
// are (the shared library, and the tests that link the object library): taken from a static
// archive, a member that defines only strong callbacks would never be pulled in once the
// placeholders have satisfied the references, and the placeholders would answer instead.
#include "frame/attr_calc.h"

#define DD_ITEM(id, name, kind, type, classWord, owner) \
  [[gnu::weak]] CDDObject* CAttrCalc::calc_##name(int, DD_KIND_CLASS_##kind* object) { return object; }
#include "frame/catalogue.def"
#undef DD_ITEM
