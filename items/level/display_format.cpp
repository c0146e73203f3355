// How values are displayed: decimal or in sixteenths of an inch.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// Value 0, decimal, is the default; value 1 shows values in sixteenths of an inch.
const EnumeratorRow kFormats[] = {
    {0, "decimal|de|dezimal|fr|décimal|es|decimal|it|decimale|nl|decimaal"},
    {1, "1/16''"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parFormatDisplay_ft(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("format display|de|Format Anzeige|fr|format affichage|es|formato display|it|formato display|nl|weergaveformaat");
  v.classBits({DDVarClassContained});
  // Handled under any of U1, U2 or U3, like the alarm reactions; the one-byte value defaults to 0.
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kFormats);
  return v.done();
}
