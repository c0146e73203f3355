// The manufacturer identification table of the PA profile: every manufacturer code with its maker's
// name, in ascending code order. The enumerations of a block's manufacturer and of the identification
// check's manufacturer codes are built on it.
#pragma once

#include <span>

#include "items/enumerator_row.h"

// The 117 rows: codes 1 to 113, then the special codes 250 to 253; every help text is empty. The
// device's own maker is kManufacturerId (frame/identity.h), the default of every variable built on it.
std::span<const EnumeratorRow> manufacturers() noexcept;
