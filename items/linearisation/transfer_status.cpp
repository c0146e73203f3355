// The transfer status and progress that the table transfers and the upload and download actions
// report to the linearisation tool; only those methods write them.
#include "frame/attr_calc.h"
#include "items/codes/enumerations.h"
#include "items/variable_model.h"

// One of the 22 statuses from IDLE to INVALID; no default.
CDDObject* CAttrCalc::calc_StatusCallback_StdLin(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Status Callback");
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, transferStatus::invalid);
  v.enumerators(transferStatus::rows);
  return v.done();
}

// The number of the point transferred last; no range.
CDDObject* CAttrCalc::calc_ProgressCallback_StdLin(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Progress Callback");
  v.classBits({DDVarClassLocal});
  v.integerType(1, Ranges::None);
  return v.done();
}
