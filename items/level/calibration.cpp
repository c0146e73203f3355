// The empty calibration (the distance from the process connection to the minimum level) and the full
// calibration (the measuring span): two lengths of one shape, limited by the device's maximum
// measuring distance.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {

CDDObject* calibrationLength(CAttrCalc& calc, int context, CDDVariable* object, const char* label, const char* help) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.help(help);
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  v.assignCurrent(item::parAbsMaxMessDist);
  v.putMaximumValue();
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_parEmptyCalibration(int context, CDDVariable* object) {
  return calibrationLength(
      *this, context, object,
      "empty calibr.|de|Abgleich leer|fr|étalonnage vide|es|calibración vacío|it|taratura vuoto|nl|leeg kalibratie",
      "distance processconn. to min. level|de|Abstand Prozessanschl. bis min. Füllstand|fr|distance raccord process au niveau min.|es|distancia conexión proceso a nivel mín.|it|distanza attacco processo a livello min.|nl|afstand procesaansl. tot min. niveau");
}

CDDObject* CAttrCalc::calc_parFullCalibration(int context, CDDVariable* object) {
  return calibrationLength(*this, context, object,
                           "full calibr.|de|Abgleich voll|fr|étalonnage plein|es|calibración lleno|it|taratura pieno|nl|vol kalibratie",
                           "span|de|Messspanne|fr|étendue|es|rango|it|campo|nl|meetbereik");
}
