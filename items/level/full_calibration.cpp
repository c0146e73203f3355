// The measuring span.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

// This variable is built exactly like parEmptyCalibration, with the same range, maximum source and
// post-read pair. Only the label and help differ.
CDDObject* CAttrCalc::calc_parFullCalibration(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("full calibr.|de|Abgleich voll|fr|étalonnage plein|es|calibración lleno|it|taratura pieno|nl|vol kalibratie");
  v.help("span|de|Messspanne|fr|étendue|es|rango|it|campo|nl|meetbereik");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  v.assignCurrent(item::parAbsMaxMessDist);
  // As with the empty calibration, no constant maximum is set. parAbsMaxMessDist is assigned
  // before this call.
  v.putMaximumValue();
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}
