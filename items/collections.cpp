// Every collection of the catalogue, one row each, from the .def file of the part it belongs to.
#include "frame/attr_calc.h"
#include "items/collection_model.h"

namespace {
#define DD_COLLECTION DD_COLLECTION_ITEMS
#include "items/analog_input/collections.def"
#include "items/linearisation/collections.def"
#undef DD_COLLECTION
}  // namespace

#define DD_COLLECTION DD_COLLECTION_CALLBACK
#include "items/analog_input/collections.def"
#include "items/linearisation/collections.def"
#undef DD_COLLECTION
