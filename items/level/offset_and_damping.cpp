// The echo quality, the level offset and the output damping.
#include "frame/attr_calc.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// The metre constant 24.0 times 3.2808, 39.37 and 1000, with the sign of the limit.
constexpr ByUnit kOffsetMinimum{-24.0, -78.7392, -944.88, -24000.0};
// This is the minimum's table with the sign flipped. For example, 24.0 m × 39.37 = 944.88 in, and
// 24.0 m × 1000 = 24000 mm.
constexpr ByUnit kOffsetMaximum{24.0, 78.7392, 944.88, 24000.0};
// This supplies a default of 0 in every unit, used by defaultByUnit.
constexpr ByUnit kZero{0.0, 0.0, 0.0, 0.0};
}  // namespace

CDDObject* CAttrCalc::calc_parEchoQuality(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("echo quality|de|Echoqualität|fr|qualité écho|es|calidad eco|it|qualità eco|nl|echokwaliteit");
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  v.unit("dB");
  // The echo quality is a one-byte unsigned value in dB that is only read from the device, so no
  // range is given.
  v.unsignedType(1, Ranges::None);
  v.displayFormat("3.1u");
  v.editFormat("3.1u");
  return v.done();
}

// Each limit has its own flag: the minimum follows `parMaxAbs`, the maximum `parReadDevice`; both
// take the same device value.
CDDObject* CAttrCalc::calc_parOffsetOfMeasuredDistance(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("offset|de|Offset|fr|offset|es|offset|it|offset|nl|offset");
  v.help("will be added to themeasured level|de|wird zum gemessenenFüllstand addiert|fr|est ajouté auniveau mesuré|es|se suma alnivel medido|it|viene sommato allivello misurato|nl|wordt opgeteld bijhet gemeten niveau");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("10.3f");
  v.displayFormat("10.3f");

  // The minimum is built in the preset value. With parMaxAbs nonzero and a service code, it is -1
  // × parAbsMaxMessDist, so 30.0 gives -30.0. Otherwise it comes from kOffsetMinimum, for example
  // -24.0 m or -78.7392 ft.
  v.presetValue();
  if (v.holds(current(item::parMaxAbs) != 0 && kServiceCodes)) {
    v.assignProduct(-1.0, item::parAbsMaxMessDist);
  } else {
    v.assignByUnit(kOffsetMinimum);
  }
  // putMinimumValue stores whichever value the branch above assigned.
  v.putMinimumValue();

  // This limit is given no service-code condition, unlike the minimum.
  v.maximumFromDeviceOrUnit(item::parReadDevice, item::parAbsMaxMessDist, kOffsetMaximum);
  v.defaultByUnit(kZero);
  // After a read, the setAbsMax actions run.
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}

CDDObject* CAttrCalc::calc_parOutputDamping(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("output damping|de|Ausgangsdämpfung|fr|amortissement|es|amortiguación|it|smorzamento|nl|uitgangsdemping");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.unit("s");
  v.floatType(Ranges::One);
  v.displayFormat("5.1f");
  v.editFormat("5.1f");
  // The damping range is 0 to 255 s with a default of 2.0 s. These are fixed values and do not
  // depend on the unit.
  v.minimum(0.0);
  v.maximum(255.0);
  v.defaultValue(2.0);
  return v.done();
}
