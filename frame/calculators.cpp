// The calculator table: one entry per item that hands an object of the item's kind to its callback.
#include "frame/attr_calc.h"
#include "frame/kinds.h"

namespace {

// An object whose class is not the item's kind is not one the host built from this catalogue; it
// comes back unchanged rather than being read as an object of another class.
#define DD_ITEM_NAME(id, name, kind)                                  \
  CDDObject* calculate_##name(CAttrCalc& calc, int context, CDDObject* object) {         \
    auto* typed = dynamic_cast<DD_KIND_CLASS_##kind*>(object);                           \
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
