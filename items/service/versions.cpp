// The display version, the cycle time, the application software and parameter versions and the
// algorithm's error state and state: read-only values the device reports, the same under every
// context.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

struct VersionRow {
  const char* label;
  const char* unit;  // null: no unit
  bool text;         // a text of `size` bytes; else an unsigned of `size` bytes without a range
  int size;
};

CDDObject* version(CAttrCalc& calc, int context, CDDVariable* object, const VersionRow& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  if (row.unit != nullptr) v.unit(row.unit);
  if (row.text) {
    v.stringType(row.size);
  } else {
    v.unsignedType(row.size, Ranges::None);
  }
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_parDisplayVersion(int context, CDDVariable* object) {
  return version(*this, context, object, {"display version", nullptr, true, 32});
}

CDDObject* CAttrCalc::calc_parCalculatedCycleTime(int context, CDDVariable* object) {
  return version(*this, context, object, {"calc. cycle time", "ms", false, 2});
}

CDDObject* CAttrCalc::calc_parSwVersion(int context, CDDVariable* object) {
  return version(*this, context, object, {"sw. vers. appl.", nullptr, false, 2});
}

CDDObject* CAttrCalc::calc_parParamVersion(int context, CDDVariable* object) {
  return version(*this, context, object, {"para. vers. appl", nullptr, false, 2});
}

CDDObject* CAttrCalc::calc_parErrorStateOfAlgorithm(int context, CDDVariable* object) {
  return version(*this, context, object, {"err. state alg.", nullptr, false, 4});
}

CDDObject* CAttrCalc::calc_parStateOfAlgorithm(int context, CDDVariable* object) {
  return version(*this, context, object, {"state algorithm", nullptr, false, 4});
}
