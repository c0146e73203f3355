/*
 * Table-transfer steps shared by several methods, built on MethodRun. They put progress and status
 * values and commit them so the host sees each one. Point reads and writes use the commands chosen
 * by point number.
 */
#include "methods/table_steps.h"

#include "methods/table_point_commands.h"

namespace methods {

void openTableRead(MethodRun& run, int entryStatus) {
  run.putLong(item::ProgressCallback_StdLin, 0);
  run.putLong(item::StatusCallback_StdLin, status::idle);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, entryStatus);
  run.commit();
  run.registerAbortMethod(item::abort_ReadTableFromDevice_StdLin);
  run.read(item::read_parCustomerUnitPA);
  run.commit();
}

void readPoints(MethodRun& run) {
  for (int point = 0; point < kTablePoints; ++point) {
    run.read(readPointCommand(point));
    run.putLong(item::ProgressCallback_StdLin, point);
    run.commit();
  }
}

void writePoints(MethodRun& run) {
  for (int point = 0; point < kTablePoints; ++point) {
    run.write(writePointCommand(point));
    run.putInt(item::ProgressCallback_StdLin, point);
    run.commit();
  }
}

// Fetches the variable again for each code, so n codes may read it up to n times. An empty list
// returns false.
bool holdsOneOf(MethodRun& run, item::Id variable, std::initializer_list<int> codes) {
  for (const int code : codes) {
    if (run.getLong(variable) == code) return true;
  }
  return false;
}

}  // namespace methods
