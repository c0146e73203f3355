// The unit and refresh relations: which variables the host reads again after a unit or a watched
// variable changes. The content is the same under every context.
#include <initializer_list>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"

namespace {

using Variables = std::initializer_list<item::Id>;

// Fills the object it is given and returns that same object: the unit item, then a fresh re-read
// set with one insertion per listed variable in list order, then the available flag.
CDDObject* answerUnit(const CAttrCalc& calc, CDDUnit* object, item::Id unit, Variables reread) {
  object->putUnit(*calc.definitions[unit]);
  // The set is installed before the inserts because they reach it through getReread.
  object->setReread(new CDDVariableDefinitionSet);
  for (const item::Id id : reread) object->getReread()->Insert(*calc.definitions[id]);
  object->putAttributesAvailable(true);
  return object;
}

// The re-read set is complete before the changed set is made.
CDDObject* answerRefresh(const CAttrCalc& calc, CDDRefresh* object, item::Id changed, Variables reread) {
  object->setReread(new CDDVariableDefinitionSet);
  for (const item::Id id : reread) object->getReread()->Insert(*calc.definitions[id]);
  object->setChanged(new CDDVariableDefinitionSet);
  // answerRefresh always puts exactly one changed variable in the set.
  object->getChanged()->Insert(*calc.definitions[changed]);
  object->putAttributesAvailable(true);
  return object;
}

}  // namespace

using namespace item;

CDDObject* CAttrCalc::calc_AI_1_OUT_SCALE_UNIT(int, CDDUnit* object) {
  // Thirteen variables depend on the function block's output unit: the output value, its two range
  // ends, the hysteresis, the four limits, the four alarm values and the fail-safe value.
  return answerUnit(*this, object, func1_AI_out_unit,
                  {func1_AI_out_value, func1_AI_out_upper_range_value, func1_AI_out_lower_range_value,
                   func1_AI_alarm_hys, func1_AI_hi_hi_lim, func1_AI_hi_lim, func1_AI_lo_lim, func1_AI_lo_lo_lim,
                   func1_AI_hi_hi_alm_value, func1_AI_hi_alm_value, func1_AI_lo_alm_value, func1_AI_lo_lo_alm_value,
                   func1_AI_FSafeValue});
}

// The measured distance is listed twice, 8th and 15th, on purpose: the device's description lists
// it twice, and the host receives both insertions (20 insertions of 19 variables).
CDDObject* CAttrCalc::calc_DistUnitRel(int, CDDUnit* object) {
  return answerUnit(*this, object, parDistanceUnit,
                  {parAbsMaxMessDist, parEditRangeMaxSampleDist, parEmptyCalibration, parFullCalibration,
                   parCylinderVessel, parPresMapRange, parLevelWithinSafetyDistance, parMeasuredDistance,
                   parInputLevelManual, parInputLevelHalfAutomatic, parSuppressionDistance,
                   parOffsetOfMeasuredDistance, parBlockingDistance, parSimulationValueLevel, parMeasuredDistance,
                   MEASLEV_LOWER_LIMIT, MEASLEV_UPPER_LIMIT, MEASDIS_LOWER_LIMIT, MEASDIS_UPPER_LIMIT,
                   parMeasuredLevel});
}

CDDObject* CAttrCalc::calc_CustUnitRel(int, CDDUnit* object) {
  return answerUnit(*this, object, parCustomerUnit,
                  {parMaxVolume, parMeasuredValue, parInputVolume, MEASVAL_UPPER_LIMIT, MEASVAL_LOWER_LIMIT,
                   MEASLEV_LOWER_LIMIT, MEASLEV_UPPER_LIMIT, ECHQUAL_LOWER_LIMIT, ECHQUAL_UPPER_LIMIT,
                   parSimulationValueVolume});
}

CDDObject* CAttrCalc::calc_parTempUnitRel(int, CDDUnit* object) {
  return answerUnit(*this, object, parTemperatureUnit, {parMeasuredTemperature, parMaxTempLimit, parMaxMeasuredTemperature});
}

CDDObject* CAttrCalc::calc_parOperationCode_parOperationMode(int, CDDRefresh* object) {
  return answerRefresh(*this, object, parOperationCode, {parShowAccess});
}

CDDObject* CAttrCalc::calc_parTableNumber_parInputLevelManual(int, CDDRefresh* object) {
  return answerRefresh(*this, object, parTableNumber, {parInputLevelManual, parInputVolume});
}

// A second unit relation on the same func1_AI_out_unit item, with its own re-read set of one
// variable.
CDDObject* CAttrCalc::calc_parPAAIOutValue_func1(int, CDDUnit* object) {
  return answerUnit(*this, object, func1_AI_out_unit, {parPAAIOutValue});
}

// parTableNumber is re-read here, and its own refresh relation re-reads parInputLevelManual and
// parInputVolume, which this list also names.
CDDObject* CAttrCalc::calc_parLinearisation_4vars(int, CDDRefresh* object) {
  return answerRefresh(*this, object, parLinearisation,
                     {parTableNumber, parInputLevelManual, parInputVolume, parInputLevelHalfAutomatic});
}

// parLevelUllageMode and parDistanceUnit both lead to a re-read of parCustomerUnit, the unit that
// calc_CustUnitRel relates ten variables to.
CDDObject* CAttrCalc::calc_levelullage_parLinearisation_refresh(int, CDDRefresh* object) {
  return answerRefresh(*this, object, parLevelUllageMode, {parLinearisation, parCustomerUnit});
}

CDDObject* CAttrCalc::calc_DUunit_refresh(int, CDDRefresh* object) {
  return answerRefresh(*this, object, parDistanceUnit, {parCustomerUnit});
}

CDDObject* CAttrCalc::calc_parTagNumber_refresh(int, CDDRefresh* object) {
  // This and the next relation each name the other's changed variable as the one to re-read: a tag
  // number change re-reads the tag description, and the reverse.
  return answerRefresh(*this, object, parTagNumber, {phys_tag_desc});
}

CDDObject* CAttrCalc::calc_phys_tag_desc_refresh(int, CDDRefresh* object) {
  return answerRefresh(*this, object, phys_tag_desc, {parTagNumber});
}
