// Enumerated values that several items, methods and tables use, each list written once beside this
// header as DD_CODE(name, value, text) rows: a namespace per list holds a named constant per value
// (linearisationMode::manual is 240) and `rows`, the enumerator rows in the list's order.
#pragma once

#include <cstdint>

#include "items/enumerator_row.h"

#define DD_CODE_CONSTANT(name, value, text) inline constexpr std::int32_t name = value;
#define DD_CODE_ROW(name, value, text) {name, text},

namespace levelUllageMode {
#define DD_CODE DD_CODE_CONSTANT
#include "items/codes/level_ullage_modes.def"
#undef DD_CODE
inline constexpr EnumeratorRow rows[] = {
#define DD_CODE DD_CODE_ROW
#include "items/codes/level_ullage_modes.def"
#undef DD_CODE
};
}  // namespace levelUllageMode

namespace linearisationMode {
#define DD_CODE DD_CODE_CONSTANT
#include "items/codes/linearisation_modes.def"
#undef DD_CODE
inline constexpr EnumeratorRow rows[] = {
#define DD_CODE DD_CODE_ROW
#include "items/codes/linearisation_modes.def"
#undef DD_CODE
};
}  // namespace linearisationMode

namespace distanceCheck {
#define DD_CODE DD_CODE_CONSTANT
#include "items/codes/distance_checks.def"
#undef DD_CODE
inline constexpr EnumeratorRow rows[] = {
#define DD_CODE DD_CODE_ROW
#include "items/codes/distance_checks.def"
#undef DD_CODE
};
}  // namespace distanceCheck

namespace processCondition {
#define DD_CODE DD_CODE_CONSTANT
#include "items/codes/process_conditions.def"
#undef DD_CODE
inline constexpr EnumeratorRow rows[] = {
#define DD_CODE DD_CODE_ROW
#include "items/codes/process_conditions.def"
#undef DD_CODE
};
}  // namespace processCondition

namespace transferStatus {
#define DD_CODE DD_CODE_CONSTANT
#include "items/codes/transfer_statuses.def"
#undef DD_CODE
inline constexpr EnumeratorRow rows[] = {
#define DD_CODE DD_CODE_ROW
#include "items/codes/transfer_statuses.def"
#undef DD_CODE
};
}  // namespace transferStatus

#undef DD_CODE_CONSTANT
#undef DD_CODE_ROW
