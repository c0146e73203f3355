// Linearisation table transfer methods: reading and writing the 32 points with their customer unit,
// the abort methods that mark a transfer as failed, the table-change counter, and the two copies of
// the customer unit between the device and the linearisation interface.
#include <cstdint>

#include "items/codes/enumerations.h"
#include "methods/method_run.h"
#include "methods/table_point_commands.h"
#include "methods/table_steps.h"
#include "unlock_codes.h"

namespace {

using methods::MethodRun;
namespace status = methods::status;

void readTable(MethodRun& run) {
  methods::openTableRead(run, status::entryReadTable);
  methods::readPoints(run);
  run.putLong(item::StatusCallback_StdLin, status::exitReadTable);
  run.putLong(item::ProgressCallback_StdLin, 0);
  run.commit();
}

void writeTable(MethodRun& run) {
  run.assign(item::parCustomerUnit_BUFFER, item::parCustomerUnit);
  // The table may be written only under unlock codes U1, U2 and U3 (fresh fetch each, in this order).
  if (!methods::holdsOneOf(run, item::parOperationCode, {unlock::U1, unlock::U2, unlock::U3})) run.stop();

  run.putInt(item::StatusCallback_StdLin, status::idle);
  run.putInt(item::ProgressCallback_StdLin, 0);
  run.commit();
  run.putInt(item::StatusCallback_StdLin, status::entryWriteTable);
  run.commit();
  run.registerAbortMethod(item::abort_WriteTableToDevice_StdLin);

  run.read(item::read_parLevelUllageMode);
  const int mode = run.getInt(item::parLevelUllageMode);
  if (mode == levelUllageMode::levelDU) {
    run.putInt(item::parLevelUllageMode, levelUllageMode::levelCU);
  } else if (mode == levelUllageMode::ullageDU) {
    run.putInt(item::parLevelUllageMode, levelUllageMode::ullageCU);
  }
  run.commit();
  run.write(item::write_parLevelUllageMode);

  run.putInt(item::parLinearisation, linearisationMode::manual);
  run.commit();
  run.write(item::write_parLinearisation);

  run.read(item::read_parLinearisation);
  if (run.getInt(item::parLinearisation) != linearisationMode::manual) {
    run.putLong(item::StatusCallback_StdLin, status::invalid);
    run.commit();
    return;
  }

  run.assign(item::parCustomerUnit, item::parCustomerUnit_BUFFER);
  run.commit();
  run.write(item::write_parCustomerUnitPA);
  methods::writePoints(run);
  run.putLong(item::StatusCallback_StdLin, status::preActivate);
  run.commit();
  run.putInt(item::parLinearisation, linearisationMode::tableOn);
  run.commit();
  run.write(item::write_parLinearisation);
  run.putLong(item::StatusCallback_StdLin, status::postActivate);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, status::exitWriteTable);
  run.commit();
  run.putLong(item::ProgressCallback_StdLin, 0);
  run.commit();
}

void abortRead(MethodRun& run) {
  run.putLong(item::StatusCallback_StdLin, status::invalid);
  run.putLong(item::ProgressCallback_StdLin, 0);
  run.commit();
}

void abortWrite(MethodRun& run) {
  run.putInt(item::StatusCallback_StdLin, status::invalid);
  run.putInt(item::ProgressCallback_StdLin, 0);
  run.commit();
}

void countTableChange(MethodRun& run) {
  // 32-bit arithmetic that wraps instead of overflowing.
  const auto count = static_cast<std::uint32_t>(run.getLong(item::parLocalTableModified));
  run.putLong(item::parLocalTableModified, static_cast<std::int32_t>(count + 1U));
  run.commit();
}

void tableModifiedByLinearisation(MethodRun& run) {
  if (run.getInt(item::isOnline) != 1) return;
  if (run.getInt(item::parLinearisation) != linearisationMode::clearTable) return;
  countTableChange(run);
}

void tableModified(MethodRun& run) {
  if (run.getInt(item::isOnline) == 1) countTableChange(run);
}

void copyLocalCustomerUnitToDevice(MethodRun& run) {
  run.assign(item::parCustomerUnit, item::parLocalCustomerUnit_StdLin);
  run.commit();
}

// Despite the method's name, the device's customer unit goes into the local one.
void copyDeviceCustomerUnitToLocal(MethodRun& run) {
  run.assign(item::parLocalCustomerUnit_StdLin, item::parCustomerUnit);
  run.commit();
}

}  // namespace

DD_METHOD_BODY(ReadTableFromDevice_StdLin, readTable)
DD_METHOD_BODY(WriteTableToDevice_StdLin, writeTable)
DD_METHOD_BODY(abort_ReadTableFromDevice_StdLin, abortRead)
DD_METHOD_BODY(abort_WriteTableToDevice_StdLin, abortWrite)
DD_METHOD_BODY(method_table_modified_lin, tableModifiedByLinearisation)
DD_METHOD_BODY(method_table_modified, tableModified)
DD_METHOD_BODY(m_CopyLocalToDevice_CustomerUnit, copyLocalCustomerUnitToDevice)
DD_METHOD_BODY(m_CustomerUnit_CopyLocalToDevice, copyDeviceCustomerUnitToLocal)
