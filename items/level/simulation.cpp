// The simulation of the measured level.
#include "frame/attr_calc.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// The values 0 to 2 select off, level or volume simulation. Their order fixes the values that
// calc_parSimulation's default refers to.
const EnumeratorRow kSimulations[] = {
    {0, "sim. off|de|Sim. aus|fr|sim. arrêt|es|sim. desact.|it|sim. off|nl|sim. uit"},
    {1, "sim. level|de|Sim. Füllstand|fr|sim. niveau|es|sim. nivel|it|sim. livello|nl|sim. niveau"},
    {2, "sim. volume|de|Sim. Volumen|fr|sim. volume|es|sim. volumen|it|sim. volume|nl|sim. volume"},
};

// The metre constant times 3.2808, 39.37 and 1000; the foot value is -6.562.
constexpr ByUnit kSimulationMinimum{-2.0, -6.562, -78.74, -2000.0};
}  // namespace

CDDObject* CAttrCalc::calc_parSimulation(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("simulation|de|Simulation|fr|simulation|es|simulación|it|simulazione|nl|simulatie");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  // The default of 0 selects "sim. off".
  v.defaultValue(0);
  v.enumerators(kSimulations);
  return v.done();
}

// The maximum has no ELSE arm: without a service code the preset integer 1 is the maximum.
CDDObject* CAttrCalc::calc_parSimulationValueLevel(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("simulation value|de|Simulationswert|fr|valeur simulation|es|valor simulación|it|valore simulazione|nl|simulatiewaarde");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.floatType(Ranges::One);
  v.displayFormat("9.3f");
  v.editFormat("9.3f");
  // The minimum is fixed per unit, for example -2.0 m, -78.74 in or -2000 mm.
  v.minimumByUnit(kSimulationMinimum);
  v.presetValue();
  // With a service code the maximum is the current parAbsMaxMessDist, so a device value of 20.0
  // gives a maximum of 20.0.
  if (v.holds(kServiceCodes)) v.assignCurrent(item::parAbsMaxMessDist);
  v.putMaximumValue();
  // After a read, the setAbsMax actions run, as they do for the offset and the safety distance.
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}
