// The identifier of every catalogue item, by the item's name: item::parDistanceUnit is 447.
#pragma once

#include <cstdint>

namespace item {

enum Id : std::int32_t {
#define DD_ITEM_NAME(id, name, kind) name = id,
#include "catalogue_names.def"
#undef DD_ITEM_NAME
};

}  // namespace item
