// The identifier of every catalogue item, by the item's name: item::parDistanceUnit is 447.
#pragma once

#include <cstdint>

namespace item {

enum Id : std::int32_t {
#define DD_ITEM(id, name, kind, type, classWord, owner) name = id,
#include "frame/catalogue.def"
#undef DD_ITEM
};

}  // namespace item
