// The blocking distance.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// The metre constants times 3.2808, 39.37 and 1000.
constexpr ByUnit kBlockingMaximum{6.5, 21.3252, 255.905, 6500.0};
// Each unit value is the metre value converted: 0.25 × 3.2808 = 0.8202, 0.25 × 39.37 = 9.8425 and
// 0.25 × 1000 = 250.
constexpr ByUnit kBlockingDefault{0.25, 0.8202, 9.8425, 250.0};
}  // namespace

// Writable with U2 or U3 only.
CDDObject* CAttrCalc::calc_parBlockingDistance(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("blocking dist.|de|Blockdistanz|fr|distance de blocage|es|distancia bloqueo|it|distanza blocco|nl|blokkeerafstand");
  v.classBits({DDVarClassContained});
  // Unlike the other level variables shown, which also accept U1, only U2 or U3 unlocks this one.
  v.handlingIf(unlockedBy({U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  // The maximum draws on parReadDevice and parEditRangeMaxSampleDist besides kBlockingMaximum,
  // while the minimum stays 0 in every unit.
  v.maximumFromDeviceOrUnit(item::parReadDevice, item::parEditRangeMaxSampleDist, kBlockingMaximum);
  v.defaultByUnit(kBlockingDefault);
  return v.done();
}
