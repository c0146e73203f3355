// The sensor type, the sensor-detection switch, the sensor table (an index and the value at it)
// and the maximum sample distance the device reports.
#include "frame/attr_calc.h"
#include "items/service/unlocked_settings.h"
#include "items/variable_model.h"

namespace {
// The type the device reports; only the English section is given.
const EnumeratorRow kSensorTypes[] = {
    {0, "|en|unknown"}, {1, "|en|1.5''"}, {2, "|en|2''"},    {3, "|en|4''"},
    {4, "|en|KSN90"},   {5, "|en|KSN91"}, {6, "|en|KSN90F"}, {253, "|en|user specific"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parSensorType(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("sensor type");
  v.classBits({DDVarClassService});
  v.handlingRead();
  v.enumeratedType(1, 0);
  v.defaultValue(1);
  v.enumerators(kSensorTypes);
  return v.done();
}

CDDObject* CAttrCalc::calc_parSensorDetection(int context, CDDVariable* object) {
  return serviceSwitch(*this, context, object, "sens.detection", 1);
}

CDDObject* CAttrCalc::calc_parSensorTableIndex(int context, CDDVariable* object) {
  return serviceNumber(*this, context, object,
                       {"sensor tab.index", ServiceNumberRow::Kind::Byte, "3.1u", nullptr, true, 20});
}

CDDObject* CAttrCalc::calc_parSensorTableValue(int context, CDDVariable* object) {
  return serviceNumber(*this, context, object,
                       {"sensor tab.value", ServiceNumberRow::Kind::Float, "9.2f", nullptr, false, 0});
}

// Read after the device has been read: both actions mark that the device's values are known.
CDDObject* CAttrCalc::calc_parEditRangeMaxSampleDist(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("max sample dist.");
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  v.floatType(Ranges::None);
  v.displayFormat("9.3f");
  v.editFormat("9.3f");
  v.postReadActions({item::setReadDevice, item::setReadDevice_online});
  return v.done();
}
