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
    {{unit::millimetre, -200.0}, {unit::inch, -7.8740000000000006}, {unit::metre, -200.0}, {unit::foot, -7.8740000000000006}}, -200.0};
const UnitSelect kZeroDistanceMaximum{
    {{unit::millimetre, 2000.0}, {unit::inch, 78.74000000000001}, {unit::metre, 2000.0}, {unit::foot, 78.74000000000001}}, 2000.0};
const UnitSelect kZeroDistanceDefault{{{unit::metre, 700.0}, {unit::foot, 27.559}, {unit::inch, 27.559}, {unit::millimetre, 700.0}}, 700.0};

// The sonic speed in metres or feet per second.
const UnitSelect kSonicSpeedMaximum{{{unit::millimetre, 1500.0}, {unit::inch, 4921.26}, {unit::metre, 1500.0}, {unit::foot, 4921.26}}, 1500.0};
const UnitTextSelect kSonicSpeedUnit{{{unit::foot, "ft/s"}, {unit::metre, "m/s"}, {unit::inch, "ft/s"}, {unit::millimetre, "m/s"}}, "m/s"};

// Its change per degree: per degree Celsius in the metric units, per degree Fahrenheit otherwise.
const UnitSelect kCoefficientMinimum{{{unit::foot, 32.0}, {unit::metre, 0.0}, {unit::inch, 32.0}, {unit::millimetre, 0.0}}, 0.0};
const UnitSelect kCoefficientMaximum{{{unit::foot, 91.055}, {unit::metre, 10.0}, {unit::inch, 91.055}, {unit::millimetre, 10.0}}, 10.0};
const UnitTextSelect kCoefficientUnit{{{unit::foot, "ft/s/F"}, {unit::metre, "m/s/°C"}, {unit::inch, "ft/s/F"}, {unit::millimetre, "m/s/°C"}}, "m/s/°C"};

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
