// The collections of the standard linearisation interface, one row each.
#include "frame/attr_calc.h"
#include "items/collection_model.h"

namespace {
#define DD_COLLECTION DD_COLLECTION_ITEMS
#include "items/linearisation/collections.def"
#undef DD_COLLECTION
}  // namespace

#define DD_COLLECTION DD_COLLECTION_CALLBACK
#include "items/linearisation/collections.def"
#undef DD_COLLECTION
