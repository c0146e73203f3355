// The zero distance, the sonic speed with its temperature coefficient, and the clearing of the
// largest measured temperature.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"
#include "unlock_codes.h"

using namespace service;
using namespace unlock;

namespace {
// The limits and the default in millimetres, or in inches as the device stores them; each SELECT
// compares the units in its own order.
const UnitSelect kZeroDistanceMinimum{
    {{kMillimetre, -200.0}, {kInch, -7.8740000000000006}, {kMetre, -200.0}, {kFoot, -7.8740000000000006}}, -200.0};
const UnitSelect kZeroDistanceMaximum{
    {{kMillimetre, 2000.0}, {kInch, 78.74000000000001}, {kMetre, 2000.0}, {kFoot, 78.74000000000001}}, 2000.0};
const UnitSelect kZeroDistanceDefault{{{kMetre, 700.0}, {kFoot, 27.559}, {kInch, 27.559}, {kMillimetre, 700.0}}, 700.0};

// The sonic speed in metres or feet per second.
const UnitSelect kSonicSpeedMaximum{{{kMillimetre, 1500.0}, {kInch, 4921.26}, {kMetre, 1500.0}, {kFoot, 4921.26}}, 1500.0};
const UnitTextSelect kSonicSpeedUnit{{{kFoot, "ft/s"}, {kMetre, "m/s"}, {kInch, "ft/s"}, {kMillimetre, "m/s"}}, "m/s"};

// Its change per degree: per degree Celsius in the metric units, per degree Fahrenheit otherwise.
const UnitSelect kCoefficientMinimum{{{kFoot, 32.0}, {kMetre, 0.0}, {kInch, 32.0}, {kMillimetre, 0.0}}, 0.0};
const UnitSelect kCoefficientMaximum{{{kFoot, 91.055}, {kMetre, 10.0}, {kInch, 91.055}, {kMillimetre, 10.0}}, 10.0};
const UnitTextSelect kCoefficientUnit{{{kFoot, "ft/s/F"}, {kMetre, "m/s/°C"}, {kInch, "ft/s/F"}, {kMillimetre, "m/s/°C"}}, "m/s/°C"};

const EnumeratorRow kKeepOrErase[] = {{0, "keep"}, {1, "erase"}};
const Choice kClearMaxMeasTemp{"clear maxim.temp", Classes::Service, WriteRule::U2U3, 1, 0, kKeepOrErase,
                               std::size(kKeepOrErase)};
}  // namespace

CDDObject* CAttrCalc::calc_parZeroDistance(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("zero distance");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U2, U3}));
  v.unitByUnit(kLengthUnit);
  v.floatType(Ranges::One);
  v.editFormat("8.3f");
  v.displayFormat("8.3f");
  v.minimumByUnit(kZeroDistanceMinimum);
  v.maximumByUnit(kZeroDistanceMaximum);
  v.defaultByUnit(kZeroDistanceDefault);
  return v.done();
}

// The unit follows the range.
CDDObject* CAttrCalc::calc_parSonicSpeed(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("sonic speed");
  v.classBits({DDVarClassService});
  v.handlingIf(unlockedBy({U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("6.3f");
  v.displayFormat("6.3f");
  v.minimum(0.0);
  v.maximumByUnit(kSonicSpeedMaximum);
  v.unitByUnit(kSonicSpeedUnit);
  return v.done();
}

// The unit follows the range.
CDDObject* CAttrCalc::calc_parTempCoefficient(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("temp.coefficient");
  v.classBits({DDVarClassService});
  v.handlingIf(unlockedBy({U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("5.3f");
  v.displayFormat("5.3f");
  v.minimumByUnit(kCoefficientMinimum);
  v.maximumByUnit(kCoefficientMaximum);
  v.unitByUnit(kCoefficientUnit);
  return v.done();
}

CDDObject* CAttrCalc::calc_parClearMaxMeasTemp(int context, CDDVariable* object) {
  return choice(*this, context, object, kClearMaxMeasTemp);
}
