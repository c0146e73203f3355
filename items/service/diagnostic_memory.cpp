// Diagnostic memory access: two indices and the value at them, open only to U3.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {

struct DebugRow {
  const char* label;
  bool index;  // a one-byte index from 0 to 255; else a float from -1.0e7 to 1.0e7
  const char* displayFormat;
  const char* editFormat;
};

CDDObject* debugParameter(CAttrCalc& calc, int context, CDDVariable* object, const DebugRow& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassDynamic, DDVarClassService});
  v.handlingIf(unlockedBy({U3}));
  if (row.index) {
    v.unsignedType(1, Ranges::One);
  } else {
    v.floatType(Ranges::One);
  }
  v.displayFormat(row.displayFormat);
  v.editFormat(row.editFormat);
  if (row.index) {
    v.minimum(0);
    v.maximum(255);
  } else {
    v.assignValue(-1.0e7);
    v.putMinimumValue();
    v.maximum(1.0e7);
  }
  v.defaultValue(0);  // an integer 0, for the float value too
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_parDaaIndex1(int context, CDDVariable* object) {
  return debugParameter(*this, context, object, {"Debug index 1", true, "3.1u", "3.1u"});
}

// The edit format is written with a comma.
CDDObject* CAttrCalc::calc_parDaaIndex2(int context, CDDVariable* object) {
  return debugParameter(*this, context, object, {"Debug index 2", true, "3.1u", "3,1u"});
}

CDDObject* CAttrCalc::calc_parDaaRdWrValue(int context, CDDVariable* object) {
  return debugParameter(*this, context, object, {"Debug value", false, "10.1f", "10.1f"});
}
