// The distance unit in force before the last change, the largest distance measured, the values of
// the present echo, the device name and order code, and the MAM filter.
#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"

using namespace service;

namespace {
// Values of the present echo on the envelope curve.
const DeviceValue kCurrentAmplitude{"pres. amplitude", Classes::Dynamic, ValueType::Integer, {"dB"}, "3.1i", true};
const DeviceValue kAmplitudeOverSuppression{"ampl. over map.", Classes::Dynamic, ValueType::Integer, {"dB"}, "3.1i", true};
const DeviceValue kAmplitudeOverFAC{"ampl. over FAC", Classes::Dynamic, ValueType::Integer, {"dB"}, "4.1i", true};
const DeviceValue kUnfilteredDistance{"unfilt. distance", Classes::Dynamic, ValueType::Float, {nullptr, &kLengthUnit}, "8.2f", true};
const DeviceValue kCalcEdgeParameter{"pres. edge param", Classes::Dynamic, ValueType::Unsigned, {"dB"}, "4.1u", true};
const DeviceValue kCurrentFirstEchoFactor{"present FEF", Classes::Dynamic, ValueType::Float, {"dB"}, "5.2f", true};

const TextParameter kDeviceName{"Device Name", WriteRule::U2U3, 16, "ARDIMO M"};
const TextParameter kOrderCode{"order code", WriteRule::U2U3, 16, nullptr};

const ByteParameter kMamFilterLength{"MAM filt. length", nullptr, "2.1u", 1, 32, 20};
const ByteParameter kMamFilterBorder{"MAM filt. border", nullptr, "2.1u", 0, 15, 3};
}  // namespace

// Lives in the host only; the distance unit's actions keep it.
CDDObject* CAttrCalc::calc_preDistanceUnit(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(" ");
  v.classBits({DDVarClassLocal});
  v.handlingReadWrite();
  v.unsignedType(2, Ranges::None);
  v.defaultValue(unit::metre);
  v.initialValue(unit::metre);
  return v.done();
}

// Reading it notes that the measured maximum is known; its unit comes from the distance unit's
// relation.
CDDObject* CAttrCalc::calc_parAbsMaxMessDist(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("max. meas. dist.");
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  v.floatType(Ranges::None);
  v.displayFormat("9.3f");
  v.editFormat("9.3f");
  v.defaultValue(19.0);
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}

CDDObject* CAttrCalc::calc_parCurrentAmplitude(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kCurrentAmplitude);
}

CDDObject* CAttrCalc::calc_parAmplitudeOverSuppression(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kAmplitudeOverSuppression);
}

CDDObject* CAttrCalc::calc_parAmplitudeOverFAC(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kAmplitudeOverFAC);
}

CDDObject* CAttrCalc::calc_parUnfilteredDistance(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kUnfilteredDistance);
}

CDDObject* CAttrCalc::calc_parCalcEdgeParameter(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kCalcEdgeParameter);
}

CDDObject* CAttrCalc::calc_parCurrentFirstEchoFactor(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kCurrentFirstEchoFactor);
}

CDDObject* CAttrCalc::calc_parDeviceName(int context, CDDVariable* object) {
  return textParameter(*this, context, object, kDeviceName);
}

CDDObject* CAttrCalc::calc_parOrderCode(int context, CDDVariable* object) {
  return textParameter(*this, context, object, kOrderCode);
}

CDDObject* CAttrCalc::calc_parMamFilterLength(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kMamFilterLength);
}

CDDObject* CAttrCalc::calc_parMamFilterBorder(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kMamFilterBorder);
}
