// The measured value and the number of decimals with which it is shown.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

CDDObject* CAttrCalc::calc_parMeasuredValue(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("measured value|de|Messwert|fr|valeur mesurée|es|valor medido|it|valore misurato|nl|meetwaarde");
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  v.floatType(Ranges::None);
  v.assignFormat("%G");
  // The format depends on two other parameters. When parFormatDisplay_ft is 0, parNoOfDecimals
  // picks the precision: 0 to 3 give "9.0f" to "9.3f", and any other value falls back to "9.3f".
  // Any nonzero parFormatDisplay_ft gives "9.3f" directly.
  if (v.holds(current(item::parFormatDisplay_ft) == 0)) {
    if (v.holds(current(item::parNoOfDecimals) == 0)) {
      v.assignFormat("9.0f");
    } else if (v.holds(current(item::parNoOfDecimals) == 1)) {
      v.assignFormat("9.1f");
    } else if (v.holds(current(item::parNoOfDecimals) == 2)) {
      v.assignFormat("9.2f");
    } else if (v.holds(current(item::parNoOfDecimals) == 3)) {
      v.assignFormat("9.3f");
    } else {
      v.assignFormat("9.3f");
    }
  } else {
    v.assignFormat("9.3f");
  }
  // putDisplayFormat takes the format that was assigned last on the branch that holds. For
  // example, with parFormatDisplay_ft 0 and parNoOfDecimals 1, the format is "9.1f".
  v.putDisplayFormat();
  return v.done();
}

namespace {
// The values 0 to 3 match the cases tested in calc_parMeasuredValue, and each text shows the digit
// pattern the user picks.
const EnumeratorRow kDecimals[] = {{0, "x"}, {1, "x.x"}, {2, "x.xx"}, {3, "x.xxx"}};
}  // namespace

CDDObject* CAttrCalc::calc_parNoOfDecimals(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("no.of decimals|de|Nachkommastellen|fr|nb. décimales|es|nº decimales|it|n. decimali|nl|aantal decimalen");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  // With the default of 2 ("x.xx"), the measured value shows as "9.2f" while parFormatDisplay_ft
  // is 0.
  v.defaultValue(2);
  v.enumerators(kDecimals);
  return v.done();
}
