// What the PA main value carries, the display value record, the profile revision, the input level
// of half-automatic linearisation and the volume simulation.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"
#include "items/shared_conditions.h"

using namespace service;

namespace {
const EnumeratorRow kMainValues[] = {{0, "measured value  |de|Messwert"}, {1, "display value  |de|Angezeigter Wert"}};
const Choice kSelectMainValue{"select V0H0|de|Zuordnung Anzei.", Classes::Contained, WriteRule::U1U2U3, 1, {},
                              kMainValues, std::size(kMainValues)};

// The three fields of the display value record, read together.
const DeviceValue kDisplayValue{"Display value", Classes::Dynamic, ValueType::Float, {}, nullptr, false};
const DeviceValue kDisplayValueStatus{"Display value status", Classes::Dynamic, ValueType::Unsigned, {}, nullptr, false};
const DeviceValue kDisplayValueAvailable{"Display value available", Classes::Dynamic, ValueType::Unsigned, {}, nullptr, false};

const TextParameter kProfileRevision{"Profile Version", WriteRule::Never, 16, "3.0"};

// Its unit comes from the distance unit's relation.
const DeviceValue kInputLevel{
    "input level|de|Eingabe Fuellst.|fr|entree niveau|es|Eingabe Fuellst.|it|Dato livello|nl|invoer niveau",
    Classes::DynamicContained, ValueType::Float, {}, nullptr, false};

// The level/ullage modes in the distance unit, level before ullage.
constexpr Condition kDistanceUnitMode =
    anyOf(item::parLevelUllageMode, {levelUllageMode::levelDU, levelUllageMode::ullageDU});

// The distance-unit modes simulate within the measuring range: the metre limits and their values in
// feet, inches and millimetres, as the device stores them.
const UnitSelect kDistanceMinimum{{{unit::metre, -2.0}, {unit::foot, -6.562}, {unit::inch, -78.74}, {unit::millimetre, -2000.0}}, -2.0};
const UnitSelect kDistanceMaximum{
    {{unit::metre, 24.0}, {unit::foot, 78.73920000000001}, {unit::inch, 944.8799999999999}, {unit::millimetre, 24000.0}}, 24.0};
}  // namespace

CDDObject* CAttrCalc::calc_parPASelectMainValue(int context, CDDVariable* object) {
  return choice(*this, context, object, kSelectMainValue);
}

CDDObject* CAttrCalc::calc_parPADisplayValue(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kDisplayValue);
}

CDDObject* CAttrCalc::calc_parPADisplayValueStatus(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kDisplayValueStatus);
}

CDDObject* CAttrCalc::calc_parPADisplayValueAvailable(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kDisplayValueAvailable);
}

CDDObject* CAttrCalc::calc_parPAProfileRevision(int context, CDDVariable* object) {
  return textParameter(*this, context, object, kProfileRevision);
}

CDDObject* CAttrCalc::calc_parInputLevelHalfAutomatic(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kInputLevel);
}

// The range follows the level/ullage mode; a mode outside the four leaves both limits at the preset
// integer 1. Once the measured maximum has been read (`parMaxAbs`) a service or write code lets the
// distance-unit modes simulate up to it.
CDDObject* CAttrCalc::calc_parSimulationValueVolume(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("sim. value volume|de|Simulationsvolumen");
  v.classBits({DDVarClassContained});
  v.handlingReadWrite();
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");

  v.presetValue();
  if (v.holds(kCustomerUnitMode)) {
    v.assignValue(-99999.0);
  } else if (v.holds(kDistanceUnitMode)) {
    v.assignByUnit(kDistanceMinimum);
  }
  v.putMinimumValue();

  v.presetValue();
  if (v.holds(kCustomerUnitMode)) {
    v.assignValue(99999.0);
  } else if (v.holds(kDistanceUnitMode)) {
    if (v.holds(current(item::parMaxAbs) != 0 && kServiceCodes)) {
      v.assignCurrent(item::parAbsMaxMessDist);
    } else {
      v.assignByUnit(kDistanceMaximum);
    }
  }
  v.putMaximumValue();
  return v.done();
}
