// The profile's unit codes by name (unit::metre is 1010), and the enumerator rows of the distance
// units and of the customer units, expanded from the lists beside this header.
#pragma once

#include <cstdint>

#include "items/enumerator_row.h"

namespace unit {

#define DD_UNIT(name, code) inline constexpr std::int32_t name = code;
#include "items/codes/units.def"
#undef DD_UNIT

inline constexpr EnumeratorRow distanceUnits[] = {
#define DD_DISTANCE_UNIT(name, text) {name, text},
#include "items/codes/distance_units.def"
#undef DD_DISTANCE_UNIT
};

inline constexpr EnumeratorRow customerUnits[] = {
#define DD_CUSTOMER_UNIT(name, text) {name, text},
#include "items/codes/customer_units.def"
#undef DD_CUSTOMER_UNIT
};

}  // namespace unit
