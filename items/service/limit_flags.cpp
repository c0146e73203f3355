// Module-local flags that record what has been read from the device, and the constant limits of
// the measured value, level, distance and echo quality. None fetches a current value.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

// Set to 1 by post-read actions of other parameters; never set back.
CDDObject* readFlag(CAttrCalc& calc, int context, CDDVariable* object) {
  VariableCall v(calc, context, object);
  v.label(" ");
  v.classBits({DDVarClassLocal});
  v.handlingReadWrite();
  v.unsignedType(1, Ranges::None);
  v.defaultValue(0);
  v.initialValue(0);
  return v.done();
}

struct LimitRow {
  double value;      // default and initial value
  const char* unit;  // null: no unit
};

constexpr const char* kMillivolt = "mV|de|mV|fr|mV|it|mV";

CDDObject* limit(CAttrCalc& calc, int context, CDDVariable* object, const LimitRow& row) {
  VariableCall v(calc, context, object);
  v.label(" ");
  v.classBits({DDVarClassLocal});
  v.handlingRead();
  if (row.unit != nullptr) v.unit(row.unit);
  v.floatType(Ranges::None);
  v.displayFormat("7.3f");
  v.editFormat("7.3f");
  v.defaultValue(row.value);
  v.initialValue(row.value);
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_parMaxAbs(int context, CDDVariable* object) { return readFlag(*this, context, object); }
CDDObject* CAttrCalc::calc_parReadDevice(int context, CDDVariable* object) { return readFlag(*this, context, object); }

CDDObject* CAttrCalc::calc_MEASVAL_LOWER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {0.0, nullptr});
}
CDDObject* CAttrCalc::calc_MEASVAL_UPPER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {100.0, nullptr});
}
CDDObject* CAttrCalc::calc_MEASLEV_LOWER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {0.0, nullptr});
}
CDDObject* CAttrCalc::calc_MEASLEV_UPPER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {100.0, nullptr});
}
CDDObject* CAttrCalc::calc_MEASDIS_LOWER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {0.0, nullptr});
}
CDDObject* CAttrCalc::calc_MEASDIS_UPPER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {100.0, nullptr});
}
CDDObject* CAttrCalc::calc_ECHQUAL_LOWER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {0.0, kMillivolt});
}
CDDObject* CAttrCalc::calc_ECHQUAL_UPPER_LIMIT(int context, CDDVariable* object) {
  return limit(*this, context, object, {100.0, kMillivolt});
}
