// The sensor's temperatures and the reactions to a high temperature and a defective sensor.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {

// The three temperatures the device reports share every attribute but the label.
CDDObject* temperature(CAttrCalc& calc, int context, CDDVariable* object, const char* label) {
  // All three temperatures share this body: a dynamic class, read-only handling, a float with no
  // range, and "5.1f" for both edit and display.
  VariableCall v(calc, context, object);
  v.label(label);
  // With the dynamic class and read handling, these are values that come from the device and
  // cannot be edited.
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  v.floatType(Ranges::None);
  v.editFormat("5.1f");
  v.displayFormat("5.1f");
  return v.done();
}

// The values are 0 alarm and 1 warning, and each reaction's default picks one of these two rows.
const EnumeratorRow kReactions[] = {
    {0, "alarm|de|Alarm|fr|alarme|es|alarma|it|allarme|nl|alarm"},
    {1, "warning|de|Warnung|fr|avertissement|es|aviso|it|avviso|nl|waarschuwing"},
};

// The two reactions differ in their label and default; the class comes before the label.
CDDObject* reaction(CAttrCalc& calc, int context, CDDVariable* object, const char* label, int defaultValue) {
  VariableCall v(calc, context, object);
  v.classBits({DDVarClassContained});
  v.label(label);
  // Both reactions are writable only with unlock code U1, U2 or U3.
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(defaultValue);
  v.enumerators(kReactions);
  return v.done();
}

}  // namespace

// The measured temperature uses the shared read-only temperature body.
CDDObject* CAttrCalc::calc_parMeasuredTemperature(int context, CDDVariable* object) {
  return temperature(*this, context, object,
                     "measured temp.|de|gemessene Temp.|fr|temp. mesurée|es|temp. medida|it|temp. misurata|nl|gemeten temp.");
}

// The maximum temperature limit is also only read here, even though it is a limit.
CDDObject* CAttrCalc::calc_parMaxTempLimit(int context, CDDVariable* object) {
  return temperature(*this, context, object,
                     "max. temp. limit|de|max. Temp.grenze|fr|limite temp. max.|es|límite temp. máx.|it|limite temp. max.|nl|max. temp.grens");
}

// The highest measured temperature is read-only like the other two.
CDDObject* CAttrCalc::calc_parMaxMeasuredTemperature(int context, CDDVariable* object) {
  return temperature(*this, context, object,
                     "max. meas. temp|de|max. gem. Temp.|fr|temp. max. mesurée|es|temp. máx. medida|it|temp. max. misurata|nl|max. gem. temp.");
}

// The default of 1 selects "warning" when the temperature is high.
CDDObject* CAttrCalc::calc_parOnHighTemperature(int context, CDDVariable* object) {
  return reaction(*this, context, object,
                  "react. high temp|de|Reakt. Übertemp.|fr|réact. temp. haute|es|reacc. temp. alta|it|reaz. temp. alta|nl|reactie hoge temp.", 1);
}

// The default of 0 selects "alarm" for a defective temperature sensor.
CDDObject* CAttrCalc::calc_parDefectTemperatureSensor(int context, CDDVariable* object) {
  return reaction(*this, context, object,
                  "defect temp sens|de|Temp.sensor defekt|fr|capteur temp. déf.|es|sensor temp. def.|it|sensore temp. dif.|nl|temp.sensor defect", 0);
}
