// The empty calibration: the distance from the process connection to the minimum level.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

CDDObject* CAttrCalc::calc_parEmptyCalibration(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("empty calibr.|de|Abgleich leer|fr|étalonnage vide|es|calibración vacío|it|taratura vuoto|nl|leeg kalibratie");
  v.help("distance processconn. to min. level|de|Abstand Prozessanschl. bis min. Füllstand|fr|distance raccord process au niveau min.|es|distancia conexión proceso a nivel mín.|it|distanza attacco processo a livello min.|nl|afstand procesaansl. tot min. niveau");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  // No constant maximum is given. The current parAbsMaxMessDist is assigned first and
  // putMaximumValue follows, so these two calls keep this order.
  v.assignCurrent(item::parAbsMaxMessDist);
  v.putMaximumValue();
  // Every read runs setAbsMax and then setAbsMax_online. The full calibration, input level and
  // vessel diameter use the same pair.
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}
