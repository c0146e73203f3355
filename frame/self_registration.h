// The module's entry in the machine part of the registry, where the host finds the module's file,
// category and technical description, under the key that the host interfaces name.
#pragma once

#include <cstdint>

#include "host/module.h"

// Creates or opens the module's key and sets its five values. Returns 0 in every case, also when the
// registry cannot be reached or the key cannot be written; nothing is logged.
std::int32_t registerServer();
// Deletes the module's key; the keys above it stay. Returns 0 in every case.
std::int32_t unregisterServer();
