// The calculator table: one entry per item that hands an object of the item's kind to its callback.
#include <typeinfo>

#include "frame/attr_calc.h"
#include "frame/kinds.h"

namespace {

// The object as an object of class T, or null. A host builds an item's object of exactly its kind's
// class, which one comparison of type identities confirms without a cast across the library
// boundary; any other class (a host's own subclass, or a class of another kind) takes the full cast.
template <typename T>
T* asKindClass(CDDObject* object) {
  if (typeid(*object) == typeid(T)) return static_cast<T*>(object);
  return dynamic_cast<T*>(object);
}

// An object whose class is not the item's kind is not one the host built from this catalogue; it
// comes back unchanged rather than being read as an object of another class.
#define DD_ITEM_NAME(id, name, kind)                                  \
  CDDObject* calculate_##name(CAttrCalc& calc, int context, CDDObject* object) {         \
    auto* typed = asKindClass<DD_KIND_CLASS_##kind>(object);                             \
    return typed != nullptr ? calc.calc_##name(context, typed) : object;                 \
  }
#include "catalogue_names.def"
#undef DD_ITEM_NAME

const CAttrCalc::Calculator kCalculators[kItemTableSize] = {
    nullptr,
#define DD_ITEM_NAME(id, name, kind) &calculate_##name,
#include "catalogue_names.def"
#undef DD_ITEM_NAME
};

}  // namespace

void CAttrCalc::FillCalculatorTable() {
  for (int id = 1; id <= kItemCount; ++id) calculators[id] = kCalculators[id];
}
