// The noise filling: its ramp, its border and its switch. The units follow the type block.
#include "frame/attr_calc.h"
#include "items/service/unlocked_settings.h"

CDDObject* CAttrCalc::calc_parNoiseFillingRamp(int context, CDDVariable* object) {
  return serviceNumber(*this, context, object,
                       {"noise fill. ramp", ServiceNumberRow::Kind::Float, "10.3f", "%/min", false, 0});
}

CDDObject* CAttrCalc::calc_parNoiseFillingBorder(int context, CDDVariable* object) {
  return serviceNumber(*this, context, object,
                       {"noise border", ServiceNumberRow::Kind::Byte, "4.1u", "dB", false, 0});
}

CDDObject* CAttrCalc::calc_parNoiseFillingSwitch(int context, CDDVariable* object) {
  return serviceSwitch(*this, context, object, "noise filling", 0);
}
