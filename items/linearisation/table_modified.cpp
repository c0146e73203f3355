// The counter that tells the linearisation tool the device's table may have changed (raised by the
// table-modified methods), and two integers that nothing in the module writes.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

// Read and write, no range, 0 by default (put last).
CDDObject* CAttrCalc::calc_parLocalTableModified(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Trigger table modified");
  v.classBits({DDVarClassLocal});
  v.handlingReadWrite();
  v.integerType(2, Ranges::None);
  v.defaultValue(0);
  return v.done();
}

CDDObject* CAttrCalc::calc_StatusControl_00(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Status Control");
  v.classBits({DDVarClassLocal});
  v.integerType(1, Ranges::None);
  return v.done();
}

CDDObject* CAttrCalc::calc_LinFeatures_00(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.noLabel();
  v.classBits({DDVarClassLocal});
  v.integerType(2, Ranges::None);
  return v.done();
}
