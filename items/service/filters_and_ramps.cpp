// The low-pass filter, the hysteresis, the two echo-loss ramps and the raw unfiltered distance.
#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"
#include "unlock_codes.h"

using namespace service;
using namespace unlock;

namespace {
// One metre in millimetres, and in inches as 1000 times 0.03937.
const UnitSelect kHysteresisMaximum{{{unit::metre, 1000.0}, {unit::foot, 39.37}, {unit::inch, 39.37}, {unit::millimetre, 1000.0}}, 1000.0};

// The ramps take speed texts (mm/s or inch/s) as their unit. Their maximum still comes from
// sampledDistance's sample-distance logic.
const SampledDistance kRampUp{"max. fill. speed", &kSpeedUnit, &kZeroInEveryUnit};
const SampledDistance kRampDown{"max. drain speed", &kSpeedUnit, &kZeroInEveryUnit};

// The constant unit is null and only the distance-unit text is given, so unit() sets only
// unitByUnit from kLengthUnit. No default is set.
const DeviceValue kUnfilteredDistanceRaw{"unflt. dist. raw", Classes::Dynamic, ValueType::Float,
                                         {nullptr, &kLengthUnit}, "9.3f", false};
}  // namespace

// Built directly rather than through a shape: a float in seconds from 0.0 to 255.0 with default
// 5.0. U2 or U3 open it, and the display format is set before the edit format.
CDDObject* CAttrCalc::calc_parLowPassFilter(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("low pass filter");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U2, U3}));
  v.unit("s");
  v.floatType(Ranges::One);
  v.displayFormat("5.1f");
  v.editFormat("5.1f");
  v.minimum(0.0);
  v.maximum(255.0);
  v.defaultValue(5.0);
  return v.done();
}

// Set up like the low-pass filter, but the unit is a length and the edit format comes first. The
// maximum comes from kHysteresisMaximum: 1000.0 in mm or metres, 39.37 in inches or feet, and
// 1000.0 in any other unit.
CDDObject* CAttrCalc::calc_parHystereseWidth(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("hysterese width");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U2, U3}));
  v.unitByUnit(kLengthUnit);
  v.floatType(Ranges::One);
  v.editFormat("8.3f");
  v.displayFormat("8.3f");
  v.minimum(0.0);
  v.maximumByUnit(kHysteresisMaximum);
  v.defaultValue(0.0);
  return v.done();
}

// Each ramp runs through sampledDistance, which adds the same post-read actions as the FEF
// distances.
CDDObject* CAttrCalc::calc_parEchoLostRampUp(int context, CDDVariable* object) {
  return sampledDistance(*this, context, object, kRampUp);
}

CDDObject* CAttrCalc::calc_parEchoLostRampDown(int context, CDDVariable* object) {
  return sampledDistance(*this, context, object, kRampDown);
}

CDDObject* CAttrCalc::calc_parUnfilteredDistanceRaw(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kUnfilteredDistanceRaw);
}
