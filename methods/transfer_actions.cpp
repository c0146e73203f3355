// Upload and download actions around the host's transfer of the device parameters: transfer status
// and progress for the linearisation tool, the reads before an upload, the table points after it or
// after a download, and the unlocking of the device for a download.
#include "items/codes/enumerations.h"
#include "methods/method_run.h"
#include "methods/table_point_commands.h"
#include "methods/table_steps.h"
#include "unlock_codes.h"

namespace {

using methods::MethodRun;
namespace status = methods::status;

// The table is carried only while the level/ullage mode works in the customer unit.
bool customerUnitMode(MethodRun& run) {
  return run.getInt(item::parLevelUllageMode) == levelUllageMode::levelCU ||
         run.getInt(item::parLevelUllageMode) == levelUllageMode::ullageCU;
}

// Saves the diagnostic operation code into the backup item, then puts and writes unlock code U2.
// postWrite puts that backup back, so this must run before it.
void preWrite(MethodRun& run) {
  run.putInt(item::parOperationCode_BACKUP, run.getInt(item::parOperationCode_DIAGNOSTIC));
  run.putInt(item::parOperationCode, unlock::U2);
  run.write(item::write_parOperationCode);
  run.commit();
  // Each status and progress value is committed on its own before the next one replaces it. The
  // tool sees idle, entry, progress 0 and exit in that order.
  run.putLong(item::StatusCallback_StdLin, status::idle);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, status::entryPreDownload);
  run.commit();
  run.putLong(item::ProgressCallback_StdLin, 0);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, status::exitPreDownload);
  run.commit();
}

void postWrite(MethodRun& run) {
  run.putLong(item::StatusCallback_StdLin, status::entryPostDownload);
  run.commit();
  if (customerUnitMode(run)) {
    // The linearisation value read here is put back and written again once the points are written.
    // In between, the device holds the manual mode.
    const int linearisation = run.getInt(item::parLinearisation);
    run.putInt(item::parLinearisation, linearisationMode::manual);
    run.commit();
    run.write(item::write_parLinearisation);
    // The customer unit comes from the local StdLin copy and is written to the device before
    // methods::writePoints runs.
    run.assign(item::parCustomerUnit, item::parLocalCustomerUnit_StdLin);
    run.commit();
    run.write(item::write_parCustomerUnitPA);
    methods::writePoints(run);
    run.putInt(item::parLinearisation, linearisation);
    run.commit();
    run.write(item::write_parLinearisation);
  }
  run.putLong(item::StatusCallback_StdLin, status::preActivate);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, status::postActivate);
  run.commit();
  run.putLong(item::ProgressCallback_StdLin, 0);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, status::exitPostDownload);
  run.commit();
  // Puts back the operation code that preWrite saved before writing the unlock code.
  run.putInt(item::parOperationCode, run.getInt(item::parOperationCode_BACKUP));
  run.write(item::write_parOperationCode);
}

void preRead(MethodRun& run) {
  // openTableRead is given entryPreUpload as the status it starts with.
  methods::openTableRead(run, status::entryPreUpload);
  run.putLong(item::StatusCallback_StdLin, status::exitPreUpload);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, status::entryPostUpload);
  run.commit();
  run.read(item::read_parDistanceUnitPA);
  run.commit();
  run.read(item::read_parOperationCode);
  // The edit range is read only while the operation code read just before holds one of the four
  // unlock codes.
  if (methods::holdsOneOf(run, item::parOperationCode, {unlock::U4, unlock::U5, unlock::U2, unlock::U3})) {
    run.read(item::read_parEditRangeMaxSampleDist);
  }
  run.read(item::read_parAbsMaxMessDist);
  run.read(item::read_parTemperatureUnitPA);
  run.read(item::read_parCheckDistance);
  // The suppression distance is read only for these three check results.
  if (methods::holdsOneOf(run, item::parCheckDistance, {distanceCheck::distanceOk, distanceCheck::distanceTooSmall, distanceCheck::manual})) run.read(item::read_parSuppressionDistance);
  run.read(item::read_phys_software_rev);
  run.commit();
}

void postRead(MethodRun& run) {
  // Points are read only in customer-unit mode, the same condition under which postWrite writes
  // them.
  if (customerUnitMode(run)) methods::readPoints(run);
  run.putLong(item::ProgressCallback_StdLin, 0);
  run.commit();
  run.putLong(item::StatusCallback_StdLin, status::exitPostUpload);
  run.commit();
}

}  // namespace

// Binds each host method name to one of the four functions above.
DD_METHOD_BODY(WriteToDevicePreWriteActions, preWrite)
DD_METHOD_BODY(WriteToDevicePostWriteActions, postWrite)
DD_METHOD_BODY(ReadFromDevicePreReadActions, preRead)
DD_METHOD_BODY(ReadFromDevicePostReadActions, postRead)
