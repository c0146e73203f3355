// The functions the module exports to its host, with C linkage.
#pragma once

#include <cstdint>

#define DD_EXPORT extern "C" __attribute__((visibility("default")))

class CAttrCalcBase;
class CInformationBase;

// A new attribute-calculation object, owned by the caller; null when no memory can be had.
DD_EXPORT CAttrCalcBase* GetAttributeCalculation();
// The address of the per-identifier data-category table and its number of entries (1263).
DD_EXPORT void GetAttributeCalcDataCategory(const std::uint16_t** table, int* count);
// A new information object, owned by the caller; null when no memory can be had.
DD_EXPORT CInformationBase* GetInformation();
// Writes the module's key to the registry, all of it or nothing: 0 when written, else a failure
// (negative) that carries the registry's error code in its low 16 bits.
DD_EXPORT std::int32_t DllRegisterServer();
// Deletes the module's key from the registry: 0 when it is gone (or was never there), else a
// failure as above.
DD_EXPORT std::int32_t DllUnregisterServer();
