// The distance unit, in which every length of the measurement is given.
#include "frame/attr_calc.h"
#include "items/codes/units.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;
using namespace unit;

namespace {
// A change of unit from `from` to `to`: the previous unit is tested first, the current one only
// when it holds.
constexpr Condition change(int from, int to) {
  return current(item::preDistanceUnit) == from && current(item::parDistanceUnit) == to;
}
}  // namespace

CDDObject* CAttrCalc::calc_parDistanceUnit(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("distance unit|de|Längeneinheit|fr|unité distance|es|unidad distancia|it|unità distanza|nl|afstandseenheid");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(2, 0);
  v.defaultValue(metre);
  v.enumerators(distanceUnits);

  // The device's lengths are converted after a change between a metric and a non-metric unit.
  auto postEdit = v.actionList();
  if (v.holds(change(foot, metre) || change(foot, millimetre) || change(inch, metre) ||
              change(inch, millimetre))) {
    postEdit.add(item::nonMetricToMetricUnits).add(item::nonMetricToMetricUnits_online);
  }
  if (v.holds(change(metre, foot) || change(metre, inch) || change(millimetre, foot) ||
              change(millimetre, inch))) {
    postEdit.add(item::metricToNonMetricUnits).add(item::metricToNonMetricUnits_online);
  }
  postEdit.add(item::assignDistanceUnit).add(item::assignDistanceUnit_online).add(item::method_parDistanceUnit_offline);
  v.setPostEditActions(postEdit);

  v.postReadActions({item::assignDistanceUnit, item::assignDistanceUnit_online});
  return v.done();
}
