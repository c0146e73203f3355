// The module's entry in the machine part of the registry, where the host finds the module's file,
// category and technical description, under the key that the host interfaces name.
#pragma once

#include <cstdint>

#include "host/module.h"

// The result of a registry call that failed with the error code, as the registration functions
// answer it (the code in the low 16 bits, with the failure and Win32 facility bits above).
constexpr std::int32_t registrationFailure(std::int32_t error) {
  return error == 0 ? 0 : static_cast<std::int32_t>(0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFFu));
}

// Creates or opens the module's key and sets its five values, all in one transaction of the
// registry: 0 when they are written, else registrationFailure of the first failed call, and then
// the registry is as it was. Nothing is logged. Memory that runs out fails the call as it fails the
// registry's: registrationFailure(ERROR_NOT_ENOUGH_MEMORY); no exception leaves.
std::int32_t registerServer();
// Deletes the module's key; the keys above it stay. 0 when the key is gone afterwards (also when
// there was none), else registrationFailure of the failed call, and then the key is still there.
// Memory that runs out fails it as above.
std::int32_t unregisterServer();
