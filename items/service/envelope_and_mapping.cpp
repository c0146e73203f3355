// The envelope-curve statistics, smoothing and energy, and the mapping of interference echoes.
#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"

using namespace service;

namespace {
// 5000 mm, or as many inches (times 0.03937); 0.0 in another unit.
const UnitSelect kSmoothingMaximum{{{unit::millimetre, 5000.0}, {unit::inch, 196.85}, {unit::metre, 5000.0}, {unit::foot, 196.85}}, 0.0};

// The empty {} leaves the optional unset, so byteParameter sets no default here. kMappingAverage's
// 6 and kMappingAdder's 5 are set.
const ByteParameter kStatistics{"env. statistics", nullptr, "3.1u", 0, 255, {}};
const Width kSmoothing{"env. smoothing", &kSmoothingMaximum};
// Read only with the constant unit "dB". The same "9.3f" is used for display and edit. zeroDefault
// is false, so no default is set.
const DeviceValue kEnvelopeEnergy{"envel. energy", Classes::Dynamic, ValueType::Float, {"dB"}, "9.3f", false};
const ByteParameter kMappingAdder{"mapping adder", "dB", "3.1u", 0, 255, 5};
// The mapping width shares kScanWidthMaximum with the FAC width: 9999.0 in mm, 393.66063 in
// inches.
const Width kMappingWidth{"mapping scanrate", &kScanWidthMaximum};
const ByteParameter kMappingAverage{"mapping average", nullptr, "3.1u", 0, 255, 6};
}  // namespace

CDDObject* CAttrCalc::calc_parHKStatistik(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kStatistics);
}

CDDObject* CAttrCalc::calc_parFilterBreite(int context, CDDVariable* object) {
  return width(*this, context, object, kSmoothing);
}

CDDObject* CAttrCalc::calc_parEnvelopeEnergy(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kEnvelopeEnergy);
}

CDDObject* CAttrCalc::calc_parMappingAdder(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kMappingAdder);
}

CDDObject* CAttrCalc::calc_parMappingWidth(int context, CDDVariable* object) {
  return width(*this, context, object, kMappingWidth);
}

CDDObject* CAttrCalc::calc_parMappingAverage(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kMappingAverage);
}
