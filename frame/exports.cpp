#include "frame/exports.h"

#include <new>

#include "frame/attr_calc.h"

DD_EXPORT CAttrCalcBase* GetAttributeCalculation() { return new (std::nothrow) CAttrCalc(); }

DD_EXPORT void GetAttributeCalcDataCategory(const std::uint16_t** table, int* count) {
  if (table != nullptr) *table = g_dataCategories;
  if (count != nullptr) *count = kItemTableSize;
}
