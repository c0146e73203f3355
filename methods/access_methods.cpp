// Operation code, access and flag methods: the entered unlock code goes to the device, the show-access
// level and write locking follow the unlock parameter, and three module-local flags record that device
// data has been read.
#include <array>

#include "methods/method_run.h"
#include "unlock_codes.h"

namespace {

using methods::MethodRun;

struct AccessRow {
  int code;
  int showAccess;
  int writeLocking;
};

// Show-access level ("Customer", "Service", ...) and write locking (0 on, 1 off) per unlock code.
constexpr std::array<AccessRow, 6> kAccess{{
    {unlock::U1, 4, 1},
    {unlock::U2, 3, 1},
    {unlock::U3, 6, 1},
    {unlock::U4, 7, 1},
    {unlock::U5, 2, 0},
    {unlock::U6, 5, 0},
}};
constexpr AccessRow kLocked{0, 0, 0};

void handOnOperationCode(MethodRun& run) {
  run.putLong(item::parOperationCode, run.getLong(item::preOperationCode));
  run.commit();
}

void updateShowAccess(MethodRun& run) {
  const int code = run.getInt(item::parOperationCode);
  AccessRow row = kLocked;
  for (const AccessRow& candidate : kAccess) {
    if (candidate.code == code) {
      row = candidate;
      break;
    }
  }
  run.putInt(item::parShowAccess, row.showAccess);
  run.putInt(item::parWriteLocking, row.writeLocking);
  run.commit();
}

void setMaxAbsFlag(MethodRun& run) { run.putInt(item::parMaxAbs, 1); }

void setReadDeviceFlag(MethodRun& run) {
  run.putInt(item::parReadDevice, 1);
  run.commit();
}

void setOnline(MethodRun& run) {
  run.putInt(item::isOnline, 1);
  run.commit();
}

}  // namespace

DD_METHOD_BODY(preOperationCodeModified, handOnOperationCode)
DD_METHOD_BODY(preOperationCodeModified_online, handOnOperationCode)
DD_METHOD_BODY(updateParShowAccess, updateShowAccess)
DD_METHOD_BODY(updateParShowAccess_online, updateShowAccess)
DD_METHOD_BODY(setAbsMax, setMaxAbsFlag)
DD_METHOD_BODY(setAbsMax_online, setMaxAbsFlag)
DD_METHOD_BODY(setReadDevice, setReadDeviceFlag)
DD_METHOD_BODY(setReadDevice_online, setReadDeviceFlag)
DD_METHOD_BODY(set_isOnline, setOnline)
