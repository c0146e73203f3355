/*
 * Builds the two service shapes declared in the header, the number and the off/on switch, each as
 * one VariableCall run step by step. Both shapes give every item the service class and make it
 * writable only while the unlock parameter holds U2 or U3, with U2 tested first. The row's kind
 * decides the type and the range.
 */
#include "items/service/unlocked_settings.h"

#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
const EnumeratorRow kOffOn[] = {
    {0, "off"},
    {1, "on"},
};
}  // namespace

CDDObject* serviceNumber(CAttrCalc& calc, int context, CDDVariable* object, const ServiceNumberRow& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassService});
  // The handling is reset before the condition is evaluated; while the condition fails the item is
  // read-only.
  v.handlingIf(unlockedBy({U2, U3}));
  // The kind is tested twice, once for the type and once for the range. For example, Byte gives a
  // one-byte unsigned from 0 to 255, and Float gives a float from -99999.0 to 99999.0.
  if (row.kind == ServiceNumberRow::Kind::Byte) {
    v.unsignedType(1, Ranges::One);
  } else {
    v.floatType(Ranges::One);
  }
  v.displayFormat(row.format);
  v.editFormat(row.format);
  if (row.kind == ServiceNumberRow::Kind::Byte) {
    v.minimum(0);
    v.maximum(255);
  } else {
    v.minimum(-99999.0);
    v.maximum(99999.0);
  }
  // No default is put unless hasDefault is set.
  if (row.hasDefault) v.defaultValue(row.defaultValue);
  if (row.unit != nullptr) v.unit(row.unit);
  return v.done();
}

CDDObject* serviceSwitch(CAttrCalc& calc, int context, CDDVariable* object, const char* label, int defaultValue) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassService});
  v.handlingIf(unlockedBy({U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(defaultValue);
  v.enumerators(kOffOn);
  return v.done();
}
