/*
 * Entry points the host calls: both objects are allocated without throwing, so null stands for no
 * memory, and registration passes straight to the self-registration functions.
 */
#include "frame/exports.h"

#include <new>

#include "frame/attr_calc.h"
#include "frame/information.h"
#include "frame/self_registration.h"

DD_EXPORT CAttrCalcBase* GetAttributeCalculation() { return new (std::nothrow) CAttrCalc(); }

DD_EXPORT void GetAttributeCalcDataCategory(const std::uint16_t** table, int* count) {
  // Null out-parameters are skipped.
  if (table != nullptr) *table = g_dataCategories;
  if (count != nullptr) *count = kItemTableSize;
}

DD_EXPORT CInformationBase* GetInformation() { return new (std::nothrow) CInformation(); }

DD_EXPORT std::int32_t DllRegisterServer() { return registerServer(); }

DD_EXPORT std::int32_t DllUnregisterServer() { return unregisterServer(); }
