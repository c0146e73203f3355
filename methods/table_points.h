// The 32 points of the linearisation table and their read and write commands, chosen by the point
// number alone.
#pragma once

#include "frame/item_ids.h"

namespace methods {

constexpr int kTablePoints = 32;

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
namespace status {
constexpr int kIdle = 0;
constexpr int kEntryReadTable = 7;
constexpr int kExitReadTable = 8;
constexpr int kEntryWriteTable = 9;
constexpr int kExitWriteTable = 10;
constexpr int kEntryPreUpload = 11;
constexpr int kExitPreUpload = 12;
constexpr int kEntryPostUpload = 13;
constexpr int kExitPostUpload = 14;
constexpr int kEntryPreDownload = 15;
constexpr int kExitPreDownload = 16;
constexpr int kEntryPostDownload = 17;
constexpr int kExitPostDownload = 18;
constexpr int kPreActivate = 19;
constexpr int kPostActivate = 20;
constexpr int kInvalid = 21;
}  // namespace status

}  // namespace methods
