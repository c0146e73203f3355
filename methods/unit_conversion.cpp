// Distance unit and unit conversion methods: the previous distance unit, the conversion of the echo
// parameters between the metric and non-metric families, the customer unit and linearisation that
// follow offline edits of the distance unit and the level/ullage mode, and the output damping that
// follows the process condition.
#include <array>

#include "items/codes/enumerations.h"
#include "items/codes/units.h"
#include "methods/method_run.h"

namespace {

using methods::MethodRun;

constexpr double kMillimetresPerInch = 25.4;
constexpr double kFeetPerMetre = 3.2808;

struct Converted {
  item::Id variable;
  bool length;  // lengths and speeds go by 25.4; the sonic speed and the temperature coefficient by 3.2808
};

// The converted variables, in the order both conversions treat them.
constexpr std::array<Converted, 15> kConverted{{
    {item::parUnfilteredDistance, true},
    {item::parHystereseWidth, true},
    {item::parEchoLostRampUp, true},
    {item::parEchoLostRampDown, true},
    {item::parUnfilteredDistanceRaw, true},
    {item::parFilterBreite, true},
    {item::parMappingWidth, true},
    {item::parFACWidth, true},
    {item::parFefDistanceNear, true},
    {item::parFefDistanceFar, true},
    {item::parMinLevelBottomDetection, true},
    {item::parLevelSpeed, true},
    {item::parZeroDistance, true},
    {item::parSonicSpeed, false},
    {item::parTempCoefficient, false},
}};

void copyDistanceUnit(MethodRun& run) {
  run.putLong(item::preDistanceUnit, run.getLong(item::parDistanceUnit));
  run.commit();
}

void nonMetricToMetric(MethodRun& run) {
  for (const Converted& c : kConverted) {
    const double value = run.getFloat(c.variable);
    const double converted = c.length ? value * kMillimetresPerInch : value / kFeetPerMetre;
    run.putFloat(c.variable, static_cast<float>(converted));
  }
  run.commit();
}

void metricToNonMetric(MethodRun& run) {
  for (const Converted& c : kConverted) {
    const double value = run.getFloat(c.variable);
    const double converted = c.length ? value / kMillimetresPerInch : value * kFeetPerMetre;
    run.putFloat(c.variable, static_cast<float>(converted));
  }
  run.commit();
}

void distanceUnitOffline(MethodRun& run) {
  if (run.getInt(item::isOnline) != 0) return;
  if (run.getInt(item::parLevelUllageMode) != levelUllageMode::levelDU &&
      run.getInt(item::parLevelUllageMode) != levelUllageMode::ullageDU) return;
  run.assign(item::parCustomerUnit, item::parDistanceUnit);
  run.commit();
}

void levelUllageModeOffline(MethodRun& run) {
  if (run.getInt(item::isOnline) != 0) return;
  run.putInt(item::parLinearisation, linearisationMode::linear);
  if (run.getInt(item::parLevelUllageMode) == levelUllageMode::levelCU ||
      run.getInt(item::parLevelUllageMode) == levelUllageMode::ullageCU) {
    run.putLong(item::parCustomerUnit, unit::percent);
  } else {
    run.assign(item::parCustomerUnit, item::parDistanceUnit);
  }
  run.commit();
}

void processConditionToDamping(MethodRun& run) {
  const int condition = run.getInt(item::parProcessCondition);
  float damping = 5.0F;
  if (condition == processCondition::calmSurface) {
    damping = 20.0F;
  } else if (condition >= processCondition::fastChange && condition <= processCondition::testNoFilter) {
    damping = 0.0F;
  }
  run.putFloat(item::parOutputDamping, damping);
}

}  // namespace

DD_METHOD_BODY(assignDistanceUnit, copyDistanceUnit)
DD_METHOD_BODY(assignDistanceUnit_online, copyDistanceUnit)
DD_METHOD_BODY(nonMetricToMetricUnits, nonMetricToMetric)
DD_METHOD_BODY(nonMetricToMetricUnits_online, nonMetricToMetric)
DD_METHOD_BODY(metricToNonMetricUnits, metricToNonMetric)
DD_METHOD_BODY(metricToNonMetricUnits_online, metricToNonMetric)
DD_METHOD_BODY(method_parDistanceUnit_offline, distanceUnitOffline)
DD_METHOD_BODY(post_edit_parLevelUllageMode_offline, levelUllageModeOffline)
DD_METHOD_BODY(synchronizeParProcessConditionToParOutputDamping, processConditionToDamping)
DD_METHOD_BODY(synchronizeParProcessConditionToParOutputDamping_online, processConditionToDamping)
