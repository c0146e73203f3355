// The first-echo edge, the largest amplitude over the FAC, the tank-bottom detection and the level
// speed.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"

using namespace service;

namespace {
// The field values of each constant alone define its item; the callbacks below only pass them to
// the shared shape helpers.
const ByteParameter kFefEdge{"FEF edge", "dB", "3.1u", 0, 255, 20};
// Gives the fixed unit text dB and the Contained class. kLevelSpeed below gives no text and points
// at kSpeedUnit instead.
const DeviceValue kMaxEchoSN{"max.ampl.o.FAC", Classes::Contained, ValueType::Float, {"dB"}, "3.0f", true};

// Each file's anonymous namespace holds its own kOffOn, so the copy in unlocked_settings.cpp does
// not clash with this one at link time.
const EnumeratorRow kOffOn[] = {{0, "off"}, {1, "on"}};
// std::size passes the row count together with the array, so adding a row to kOffOn keeps the
// count right.
const Choice kDishBottomDetection{"Tank Bottom Det.", Classes::Contained, WriteRule::U2U3, 1, 1, kOffOn, std::size(kOffOn)};

const ByteParameter kAmplLevelBottomDetection{"min. ampl. TBD", "dB", "3.1u", 0, 255, 70};

// 500 mm, or 19.685 in; 0.0 in another unit.
const UnitSelect kBottomLevelDefault{{{unit::metre, 500.0}, {unit::foot, 19.685}, {unit::inch, 19.685}, {unit::millimetre, 500.0}}, 0.0};
// Takes its default from kBottomLevelDefault: metre and millimetre give 500.0, foot and inch give
// 19.685, and any other unit code gives 0.0.
const SampledDistance kMinLevelBottomDetection{"max. level TBD", &kLengthUnit, &kBottomLevelDefault};

const DeviceValue kLevelSpeed{"fill/drain speed", Classes::Dynamic, ValueType::Float, {nullptr, &kSpeedUnit}, "9.3f", false};
}  // namespace

// Each calc_ callback forwards this object, its context and its constant to one shape helper and
// returns what that helper returns.
CDDObject* CAttrCalc::calc_parFefEdge(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kFefEdge);
}

CDDObject* CAttrCalc::calc_parMaxEchoSN(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kMaxEchoSN);
}

CDDObject* CAttrCalc::calc_parDishBottomDetection(int context, CDDVariable* object) {
  return choice(*this, context, object, kDishBottomDetection);
}

CDDObject* CAttrCalc::calc_parAmplLevelBottomDetection(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kAmplLevelBottomDetection);
}

CDDObject* CAttrCalc::calc_parMinLevelBottomDetection(int context, CDDVariable* object) {
  return sampledDistance(*this, context, object, kMinLevelBottomDetection);
}

CDDObject* CAttrCalc::calc_parLevelSpeed(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kLevelSpeed);
}
