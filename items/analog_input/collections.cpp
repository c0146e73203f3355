// The analog-input block's collections, one row each.
#include "frame/attr_calc.h"
#include "items/collection_model.h"

namespace {
#define DD_COLLECTION DD_COLLECTION_ITEMS
#include "items/analog_input/collections.def"
#undef DD_COLLECTION
}  // namespace

#define DD_COLLECTION DD_COLLECTION_CALLBACK
#include "items/analog_input/collections.def"
#undef DD_COLLECTION
