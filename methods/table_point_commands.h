// The read and write commands of the points of the linearisation table, chosen by the point number
// alone.
#pragma once

#include "frame/item_ids.h"
#include "items/codes/enumerations.h"
#include "items/linearisation/table_point_numbers.h"

namespace methods {

// The commands of a point alternate in the catalogue: read of point k, then write of point k.
constexpr item::Id readPointCommand(int point) {
  return static_cast<item::Id>(item::read_LEInputLevelManual_1_0 + 2 * point);
}
constexpr item::Id writePointCommand(int point) {
  return static_cast<item::Id>(item::write_LEInputLevelManual_1_0 + 2 * point);
}
static_assert(readPointCommand(1) == item::read_LEInputLevelManual_1_1);
static_assert(writePointCommand(1) == item::write_LEInputLevelManual_1_1);
static_assert(readPointCommand(kTablePoints - 1) == item::read_LEInputLevelManual_1_31);
static_assert(writePointCommand(kTablePoints - 1) == item::write_LEInputLevelManual_1_31);

// Values of the transfer status StatusCallback_StdLin.
namespace status = ::transferStatus;

}  // namespace methods
