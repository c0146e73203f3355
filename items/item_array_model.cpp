/*
 * Lays out a run of items as array elements. For example, revision_counters passes firstIndex 1
 * and count 20, so element keys 1 to 20 hold the items from id_trans01_st_rev on.
 */
#include "items/item_array_model.h"

#include "frame/attr_calc.h"

CDDObject* answerItemArray(CAttrCalc& calc, CDDItemArray* array, const ElementRun& elements) {
  array->putLabel(CStrPP(""));
  array->setElementSet(new CDDElementSet);
  for (std::int32_t i = 0; i < elements.count; ++i) {
    const std::int32_t index = elements.firstIndex + i;
    CDDElement element;
    element.putValue(index);
    element.putDefinition(*calc.definitions[elements.firstItem + i]);
    element.putDescription(CStrPP(""));
    element.putHelp(CStrPP(""));
    array->getElementSet()->Add(index, element);
  }
  array->putAttributesAvailable(true);
  return array;
}
