// The edge detection and the first-echo-factor parameters.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"

using namespace service;

namespace {
// The stored codes are 0 to 2. Because kEdgeDetectionMode has a default, choice() passes 0 as the
// maximum enumerator index and does not use the largest value, 2.
const EnumeratorRow kEdges[] = {{0, "front of echo"}, {1, "behind echo"}, {2, "middle of echo"}};
// Size 1, default 0, contained class bit. handling() maps WriteRule::U2U3 so that writing is
// allowed only while U2 or U3 unlocks it.
const Choice kEdgeDetectionMode{"edge detec. mode", Classes::Contained, WriteRule::U2U3, 1, 0, kEdges, std::size(kEdges)};

// The four byte parameters share byteParameter's fixed U2/U3 handling and its 0 to 255 range in
// "3.1u". Their defaults are 4, 20, 0 and 0 dB, and an explicit 0 is still set as a default.
const ByteParameter kEdgeParameter{"edge parameter", "dB", "3.1u", 0, 255, 4};
const ByteParameter kFirstEchoFactor{"First Echo Fact.", "dB", "3.1u", 0, 255, 20};
const ByteParameter kFefThreshold{"FEF threshold", "dB", "3.1u", 0, 255, 0};
const ByteParameter kFefNearFactor{"FEF at near dist", "dB", "3.1u", 0, 255, 0};

// The FEF distances are given in mm or inches and default to 0.0 in every unit. Their maximum is
// worked out in sampledDistance from the device's max sample distance.
const SampledDistance kFefDistanceNear{"FEF dist. near", &kLengthUnit, &kZeroInEveryUnit};
const SampledDistance kFefDistanceFar{"FEF dist. far", &kLengthUnit, &kZeroInEveryUnit};
}  // namespace

// Each callback passes its row and this CAttrCalc to a shared shape, which builds and returns the
// object.
CDDObject* CAttrCalc::calc_parEdgeDetectionMode(int context, CDDVariable* object) {
  return choice(*this, context, object, kEdgeDetectionMode);
}

CDDObject* CAttrCalc::calc_parEdgeParameter(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kEdgeParameter);
}

CDDObject* CAttrCalc::calc_parFirstEchoFactor(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kFirstEchoFactor);
}

CDDObject* CAttrCalc::calc_parFefThreshold(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kFefThreshold);
}

CDDObject* CAttrCalc::calc_parFefNearFactor(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kFefNearFactor);
}

CDDObject* CAttrCalc::calc_parFefDistanceNear(int context, CDDVariable* object) {
  return sampledDistance(*this, context, object, kFefDistanceNear);
}

CDDObject* CAttrCalc::calc_parFefDistanceFar(int context, CDDVariable* object) {
  return sampledDistance(*this, context, object, kFefDistanceFar);
}
