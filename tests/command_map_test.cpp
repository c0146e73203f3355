// The command map as the host receives it, checked against the device's map entry of every command
// whose transfer row is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "items/command_model.h"
#include "tests/fake_host.h"

namespace {

// One row of the expected map: a command identifier and the variable names of its request and its
// reply. The lists are vectors, not sets, because order counts and names repeat. For example,
// read_id_directory's reply holds id_dummy_word three times, and read_func1_AI_out_scale_2's reply
// holds dummy_float_value twice.
struct MapEntry {
  // Used as the index into g_catalogue for failure messages and as the key into MapHost's request
  // and reply maps.
  item::Id command;
  // Empty for each read_ command in the table. Both lists are empty for write_parPASetUnitToBus.
  std::vector<std::string> request;
  // Empty for each write_ command in the table. A read_ command lists here, in reply order, the
  // variables the device sends back.
  std::vector<std::string> reply;
};

// The device's command map: the variables of every command's request and reply, in order.
const MapEntry kDeviceMap[] = {
    {item::read_id_directory, {}, {"id_dummy_word", "id_num_of_phys_blocks", "id_dummy_word", "id_num_of_trans_blocks", "id_dummy_word", "id_num_of_func_blocks", "id_dummy_array"}},
    {item::read_id_phys_blk, {}, {"id_dummy_byte", "id_dummy_byte", "id_phys_blk_parent_class", "id_dummy_byte", "id_dummy_dword", "id_dummy_word", "id_dummy_word", "id_phys_blk_profile_rev", "id_dummy_byte", "id_dummy_word", "id_dummy_word", "id_dummy_byte"}},
    {item::read_id_phys_st_rev, {}, {"id_phys_st_rev_online"}},
    {item::read_id_phys_tag_desc, {}, {"id_phys_tag_desc"}},
    {item::read_id_phys_software_rev, {}, {"id_phys_software_rev"}},
    {item::read_id_phys_serial_num, {}, {"id_phys_serial_num"}},
    {item::read_id_phys_manufacturer_id, {}, {"id_phys_manufacturer_id"}},
    {item::read_id_phys_device_id, {}, {"id_phys_device_id"}},
    {item::read_id_trans_blk, {}, {"id_dummy_byte", "id_dummy_byte", "id_trans_blk_parent_class", "id_trans_blk_class", "id_dummy_dword", "id_dummy_word", "id_dummy_word", "id_dummy_word", "id_dummy_byte", "id_dummy_word", "id_dummy_word", "id_dummy_byte"}},
    {item::read_id_trans_st_rev, {}, {"id_trans_st_rev_online"}},
    {item::read_id_func_st_rev, {}, {"id_func_st_rev_online"}},
    {item::read_phys_software_rev_numeric, {}, {"phys_software_rev_000", "phys_software_rev_001", "phys_software_rev_002", "phys_software_rev_003", "phys_software_rev_004", "phys_software_rev_005", "phys_software_rev_rest"}},
    {item::read_phys_blk, {}, {"phys_blk_reserve", "phys_blk_object", "phys_blk_parent_class", "phys_blk_class", "phys_blk_dd_reference", "phys_blk_dd_rev", "phys_blk_profile", "phys_blk_profile_rev", "phys_blk_execution_time", "phys_blk_num_parameters", "phys_blk_index_view_1", "phys_blk_num_view_lists"}},
    {item::read_phys_st_rev, {}, {"phys_st_rev"}},
    {item::read_phys_tag_desc, {}, {"phys_tag_desc"}},
    {item::write_phys_tag_desc, {"phys_tag_desc"}, {}},
    {item::read_phys_strategy, {}, {"phys_strategy"}},
    {item::write_phys_strategy, {"phys_strategy"}, {}},
    {item::read_phys_alert_key, {}, {"phys_alert_key"}},
    {item::write_phys_alert_key, {"phys_alert_key"}, {}},
    {item::read_phys_target_mode, {}, {"phys_target_mode"}},
    {item::write_phys_target_mode, {"phys_target_mode"}, {}},
    {item::read_phys_mode, {}, {"phys_actual_mode", "phys_permitted_mode", "phys_normal_mode"}},
    {item::read_phys_alarm, {}, {"phys_current_state_alarm_sum", "phys_unacknowledged_state_alarm_sum", "phys_unreported_state_alarm_sum", "phys_disabled_state_alarm_sum"}},
    {item::read_phys_software_rev, {}, {"phys_software_rev"}},
    {item::read_phys_hardware_rev, {}, {"phys_hardware_rev"}},
    {item::read_phys_device_man_id, {}, {"phys_device_man_id"}},
    {item::read_phys_device_id, {}, {"phys_device_id"}},
    {item::read_phys_device_ser_num, {}, {"phys_device_ser_num"}},
    {item::read_phys_diagnosis, {}, {"phys_diagnosis"}},
    {item::read_phys_diagnosis_extension, {}, {"phys_diagnosis_extension"}},
    {item::read_phys_diagnosis_mask, {}, {"phys_diagnosis_mask"}},
    {item::read_phys_diagnosis_extension_mask, {}, {"phys_diagnosis_extension_mask"}},
    {item::read_phys_device_certification, {}, {"phys_device_certification"}},
    {item::read_phys_write_locking, {}, {"phys_write_locking"}},
    {item::write_phys_write_locking, {"phys_write_locking"}, {}},
    {item::read_phys_factory_reset, {}, {"phys_factory_reset"}},
    {item::write_phys_factory_reset, {"phys_factory_reset"}, {}},
    {item::read_phys_descriptor, {}, {"phys_descriptor"}},
    {item::write_phys_descriptor, {"phys_descriptor"}, {}},
    {item::read_phys_message, {}, {"phys_message"}},
    {item::write_phys_message, {"phys_message"}, {}},
    {item::read_phys_install_date, {}, {"phys_install_date"}},
    {item::write_phys_install_date, {"phys_install_date"}, {}},
    {item::read_phys_local_operation_enable, {}, {"phys_local_operation_enable"}},
    {item::write_phys_local_operation_enable, {"phys_local_operation_enable"}, {}},
    {item::read_phys_ident_number, {}, {"phys_ident_number"}},
    {item::write_phys_ident_number, {"phys_ident_number"}, {}},
    {item::read_phys_hw_write_protection, {}, {"phys_hw_write_protection"}},
    {item::read_func1_AI_pv_ftime, {}, {"func1_AI_pv_ftime"}},
    {item::write_func1_AI_pv_ftime, {"func1_AI_pv_ftime"}, {}},
    {item::read_func1_AI_channel, {}, {"func1_AI_channel"}},
    {item::write_func1_AI_channel, {"func1_AI_channel"}, {}},
    {item::read_func1_AI_blk, {}, {"func1_AI_blk_reserve", "func1_AI_blk_object", "func1_AI_blk_parent_class", "func1_AI_blk_class", "func1_AI_blk_dd_reference", "func1_AI_blk_dd_rev", "func1_AI_blk_profile", "func1_AI_blk_profile_rev", "func1_AI_blk_execution_time", "func1_AI_blk_num_parameters", "func1_AI_blk_index_view_1", "func1_AI_blk_num_view_lists"}},
    {item::read_func1_AI_st_rev, {}, {"func1_AI_st_rev"}},
    {item::read_func1_AI_tag_desc, {}, {"func1_AI_tag_desc"}},
    {item::write_func1_AI_tag_desc, {"func1_AI_tag_desc"}, {}},
    {item::read_func1_AI_strategy, {}, {"func1_AI_strategy"}},
    {item::write_func1_AI_strategy, {"func1_AI_strategy"}, {}},
    {item::read_func1_AI_alert_key, {}, {"func1_AI_alert_key"}},
    {item::write_func1_AI_alert_key, {"func1_AI_alert_key"}, {}},
    {item::read_func1_AI_target_mode, {}, {"func1_AI_target_mode"}},
    {item::write_func1_AI_target_mode, {"func1_AI_target_mode"}, {}},
    {item::read_func1_AI_mode, {}, {"func1_AI_actual_mode", "func1_AI_permitted_mode", "func1_AI_normal_mode"}},
    {item::read_func1_AI_alarm, {}, {"func1_AI_current_state_alarm_sum", "func1_AI_unacknowledged_state_alarm_sum", "func1_AI_unreported_state_alarm_sum", "func1_AI_disabled_state_alarm_sum"}},
    {item::read_func1_AI_batch_information, {}, {"func1_AI_batch_id", "func1_AI_batch_unit", "func1_AI_batch_operation", "func1_AI_batch_phase"}},
    {item::write_func1_AI_batch_information, {"func1_AI_batch_id", "func1_AI_batch_unit", "func1_AI_batch_operation", "func1_AI_batch_phase"}, {}},
    {item::read_func1_AI_out, {}, {"func1_AI_out_value", "func1_AI_out_status_quality", "func1_AI_out_status_limit"}},
    {item::read_func1_AI_out_DIAGNOSTIC, {}, {"func1_AI_out_value_DIAGNOSTIC", "func1_AI_out_status_quality", "func1_AI_out_status_limit"}},
    {item::write_func1_AI_out, {"func1_AI_out_value", "func1_AI_out_status_quality", "func1_AI_out_status_limit"}, {}},
    {item::read_func1_AI_pv, {}, {"func1_AI_pv_upper_range_value", "func1_AI_pv_lower_range_value"}},
    {item::write_func1_AI_pv, {"func1_AI_pv_upper_range_value", "func1_AI_pv_lower_range_value"}, {}},
    {item::read_func1_AI_out_scale, {}, {"func1_AI_out_upper_range_value", "func1_AI_out_lower_range_value", "dummy_2bytes_value", "dummy_1byte_value"}},
    {item::read_func1_AI_out_scale_2, {}, {"dummy_float_value", "dummy_float_value", "func1_AI_out_unit", "func1_AI_out_decimal_point"}},
    {item::write_func1_AI_out_scale, {"func1_AI_out_upper_range_value", "func1_AI_out_lower_range_value", "func1_AI_out_unit", "func1_AI_out_decimal_point"}, {}},
    {item::read_func1_AI_lin_type, {}, {"func1_AI_lin_type"}},
    {item::write_func1_AI_lin_type, {"func1_AI_lin_type"}, {}},
    {item::read_func1_AI_FSafeType, {}, {"func1_AI_FSafeType"}},
    {item::write_func1_AI_FSafeType, {"func1_AI_FSafeType"}, {}},
    {item::read_func1_AI_FSafeValue, {}, {"func1_AI_FSafeValue"}},
    {item::write_func1_AI_FSafeValue, {"func1_AI_FSafeValue"}, {}},
    {item::read_func1_AI_alarm_hys, {}, {"func1_AI_alarm_hys"}},
    {item::write_func1_AI_alarm_hys, {"func1_AI_alarm_hys"}, {}},
    {item::read_func1_AI_hi_hi_lim, {}, {"func1_AI_hi_hi_lim"}},
    {item::write_func1_AI_hi_hi_lim, {"func1_AI_hi_hi_lim"}, {}},
    {item::read_func1_AI_hi_lim, {}, {"func1_AI_hi_lim"}},
    {item::write_func1_AI_hi_lim, {"func1_AI_hi_lim"}, {}},
    {item::read_func1_AI_lo_lim, {}, {"func1_AI_lo_lim"}},
    {item::write_func1_AI_lo_lim, {"func1_AI_lo_lim"}, {}},
    {item::read_func1_AI_lo_lo_lim, {}, {"func1_AI_lo_lo_lim"}},
    {item::write_func1_AI_lo_lo_lim, {"func1_AI_lo_lo_lim"}, {}},
    {item::read_func1_AI_hi_hi_alm, {}, {"func1_AI_hi_hi_alm_unacknowledged", "func1_AI_hi_hi_alm_state", "func1_AI_hi_hi_alm_time_stamp", "func1_AI_hi_hi_alm_subcode", "func1_AI_hi_hi_alm_value"}},
    {item::read_func1_AI_hi_alm, {}, {"func1_AI_hi_alm_unacknowledged", "func1_AI_hi_alm_state", "func1_AI_hi_alm_time_stamp", "func1_AI_hi_alm_subcode", "func1_AI_hi_alm_value"}},
    {item::read_func1_AI_lo_alm, {}, {"func1_AI_lo_alm_unacknowledged", "func1_AI_lo_alm_state", "func1_AI_lo_alm_time_stamp", "func1_AI_lo_alm_subcode", "func1_AI_lo_alm_value"}},
    {item::read_func1_AI_lo_lo_alm, {}, {"func1_AI_lo_lo_alm_unacknowledged", "func1_AI_lo_lo_alm_state", "func1_AI_lo_lo_alm_time_stamp", "func1_AI_lo_lo_alm_subcode", "func1_AI_lo_lo_alm_value"}},
    {item::read_func1_AI_simulate, {}, {"func1_AI_simulate_status_quality", "func1_AI_simulate_status_limit", "func1_AI_simulate_value", "func1_AI_simulation_enabled"}},
    {item::write_func1_AI_simulate, {"func1_AI_simulate_status_quality", "func1_AI_simulate_status_limit", "func1_AI_simulate_value", "func1_AI_simulation_enabled"}, {}},
    {item::read_func1_AI_out_unit_text, {}, {"func1_AI_out_unit_text"}},
    {item::write_func1_AI_out_unit_text, {"func1_AI_out_unit_text"}, {}},
    {item::read_parMeasuredValue, {}, {"parMeasuredValue"}},
    {item::read_parNoOfDecimals, {}, {"parNoOfDecimals"}},
    {item::write_parNoOfDecimals, {"parNoOfDecimals"}, {}},
    {item::read_parTankShape, {}, {"parTankShape"}},
    {item::write_parTankShape, {"parTankShape"}, {}},
    {item::read_parOperationCode_DIAGNOSTIC, {}, {"parOperationCode_DIAGNOSTIC"}},
    {item::read_parOperationCode, {}, {"parOperationCode"}},
    {item::write_parOperationCode, {"parOperationCode"}, {}},
    {item::read_parDielectricConstant, {}, {"parDielectricConstant"}},
    {item::write_parDielectricConstant, {"parDielectricConstant"}, {}},
    {item::read_parProcessCondition, {}, {"parProcessCondition"}},
    {item::write_parProcessCondition, {"parProcessCondition"}, {}},
    {item::read_parEmptyCalibration_QZW, {}, {"parEmptyCalibration"}},
    {item::write_parEmptyCalibration_QZW, {"parEmptyCalibration"}, {}},
    {item::read_parDistanceUnitPA, {}, {"parDistanceUnit"}},
    {item::write_parDistanceUnitPA, {"parDistanceUnit"}, {}},
    {item::read_parFullCalibration_QZW, {}, {"parFullCalibration"}},
    {item::write_parFullCalibration_QZW, {"parFullCalibration"}, {}},
    {item::read_parFormatDisplay_ft, {}, {"parFormatDisplay_ft"}},
    {item::write_parFormatDisplay_ft, {"parFormatDisplay_ft"}, {}},
    {item::read_parOutputOnAlarm, {}, {"parOutputOnAlarm"}},
    {item::write_parOutputOnAlarm, {"parOutputOnAlarm"}, {}},
    {item::read_parReactionLostEcho, {}, {"parReactionLostEcho"}},
    {item::write_parReactionLostEcho, {"parReactionLostEcho"}, {}},
    {item::read_parRampInPercentPerMin, {}, {"parRampInPercentPerMin"}},
    {item::write_parRampInPercentPerMin, {"parRampInPercentPerMin"}, {}},
    {item::read_parLevelUllageMode, {}, {"parLevelUllageMode"}},
    {item::write_parLevelUllageMode, {"parLevelUllageMode"}, {}},
    {item::read_parLinearisation, {}, {"parLinearisation"}},
    {item::write_parLinearisation, {"parLinearisation"}, {}},
    {item::read_parDelayTimeOnLostEcho, {}, {"parDelayTimeOnLostEcho"}},
    {item::write_parDelayTimeOnLostEcho, {"parDelayTimeOnLostEcho"}, {}},
    {item::read_parLevelWithinSafetyDistance_QZW, {}, {"parLevelWithinSafetyDistance"}},
    {item::write_parLevelWithinSafetyDistance_QZW, {"parLevelWithinSafetyDistance"}, {}},
    {item::read_parInSafetyDistance, {}, {"parInSafetyDistance"}},
    {item::write_parInSafetyDistance, {"parInSafetyDistance"}, {}},
    {item::read_parAcknowledgeAlarm, {}, {"parAcknowledgeAlarm"}},
    {item::write_parAcknowledgeAlarm, {"parAcknowledgeAlarm"}, {}},
    {item::read_parMeasuredTemperature, {}, {"parMeasuredTemperature"}},
    {item::read_parMaxTempLimit, {}, {"parMaxTempLimit"}},
    {item::read_parMaxMeasuredTemperature, {}, {"parMaxMeasuredTemperature"}},
    {item::read_parOnHighTemperature, {}, {"parOnHighTemperature"}},
    {item::write_parOnHighTemperature, {"parOnHighTemperature"}, {}},
    {item::read_parDefectTemperatureSensor, {}, {"parDefectTemperatureSensor"}},
    {item::write_parDefectTemperatureSensor, {"parDefectTemperatureSensor"}, {}},
    {item::read_parCustomerUnitPA, {}, {"parCustomerUnit"}},
    {item::write_parCustomerUnitPA, {"parCustomerUnit"}, {}},
    {item::read_parTableNumber, {}, {"parTableNumber"}},
    {item::write_parTableNumber, {"parTableNumber"}, {}},
    {item::read_parInputLevelManual, {}, {"parInputLevelManual"}},
    {item::write_parInputLevelManual, {"parInputLevelManual"}, {}},
    {item::read_parInputVolume, {}, {"parInputVolume"}},
    {item::write_parInputVolume, {"parInputVolume"}, {}},
    {item::read_parMaxVolume, {}, {"parMaxVolume"}},
    {item::write_parMaxVolume, {"parMaxVolume"}, {}},
    {item::read_parCylinderVessel, {}, {"parCylinderVessel"}},
    {item::write_parCylinderVessel, {"parCylinderVessel"}, {}},
    {item::read_parCheckDistance, {}, {"parCheckDistance"}},
    {item::write_parCheckDistance, {"parCheckDistance"}, {}},
    {item::read_parSuppressionDistance, {}, {"parSuppressionDistance"}},
    {item::write_parSuppressionDistance, {"parSuppressionDistance"}, {}},
    {item::read_parStartMappingRecord, {}, {"parStartMappingRecord"}},
    {item::write_parStartMappingRecord, {"parStartMappingRecord"}, {}},
    {item::read_parPresMapRange, {}, {"parPresMapRange"}},
    {item::read_parCustTankMap, {}, {"parCustTankMap"}},
    {item::write_parCustTankMap, {"parCustTankMap"}, {}},
    {item::read_parEchoQuality, {}, {"parEchoQuality"}},
    {item::read_parOffsetOfMeasuredDistance, {}, {"parOffsetOfMeasuredDistance"}},
    {item::write_parOffsetOfMeasuredDistance, {"parOffsetOfMeasuredDistance"}, {}},
    {item::read_parOutputDamping, {}, {"parOutputDamping"}},
    {item::write_parOutputDamping, {"parOutputDamping"}, {}},
    {item::read_parBlockingDistance_QZW, {}, {"parBlockingDistance"}},
    {item::write_parBlockingDistance_QZW, {"parBlockingDistance"}, {}},
    {item::read_parSimulation, {}, {"parSimulation"}},
    {item::write_parSimulation, {"parSimulation"}, {}},
    {item::read_parSimulationValueLevel, {}, {"parSimulationValueLevel"}},
    {item::write_parSimulationValueLevel, {"parSimulationValueLevel"}, {}},
    {item::read_parLanguage, {}, {"parLanguage"}},
    {item::write_parLanguage, {"parLanguage"}, {}},
    {item::read_parBackToHome, {}, {"parBackToHome"}},
    {item::write_parBackToHome, {"parBackToHome"}, {}},
    {item::read_parSeparationCharacter, {}, {"parSeparationCharacter"}},
    {item::write_parSeparationCharacter, {"parSeparationCharacter"}, {}},
    {item::read_parActualError, {}, {"parActualError"}},
    {item::read_parLastError, {}, {"parLastError"}},
    {item::read_parClearLastError, {}, {"parClearLastError"}},
    {item::write_parClearLastError, {"parClearLastError"}, {}},
    {item::read_parMeasuredDistance, {}, {"parMeasuredDistance"}},
    {item::read_parMeasuredLevel, {}, {"parMeasuredLevel"}},
    {item::read_parApplicationParameter, {}, {"parApplicationParameter"}},
    {item::read_parTagNumber, {}, {"parTagNumber"}},
    {item::write_parTagNumber, {"parTagNumber"}, {}},
    {item::read_parProtSoftVersionString, {}, {"parProtSoftVersionString"}},
    {item::read_parSerialNumber, {}, {"parSerialNumber"}},
    {item::write_parSerialNumber, {"parSerialNumber"}, {}},
    {item::read_parTemperatureUnitPA, {}, {"parTemperatureUnit"}},
    {item::write_parTemperatureUnitPA, {"parTemperatureUnit"}, {}},
    {item::read_parPADeviceBusAddress, {}, {"parPADeviceBusAddress"}},
    {item::read_parPAIdentNumberSelector, {}, {"parPAIdentNumberSelector"}},
    {item::write_parPAIdentNumberSelector, {"parPAIdentNumberSelector"}, {}},
    {item::read_parPAAIOutValue, {}, {"parPAAIOutValue"}},
    {item::read_parPAAIOutStatus, {}, {"parPAAIOutStatus"}},
    {item::read_parPA2ndCyclicValue, {}, {"parPA2ndCyclicValue"}},
    {item::write_parPA2ndCyclicValue, {"parPA2ndCyclicValue"}, {}},
    {item::read_parPASelectMainValue, {}, {"parPASelectMainValue"}},
    {item::write_parPASelectMainValue, {"parPASelectMainValue"}, {}},
    {item::read_parPADisplayValue, {}, {"parPADisplayValue", "parPADisplayValueStatus", "parPADisplayValueAvailable"}},
    {item::read_parPAProfileRevision, {}, {"parPAProfileRevision"}},
    {item::read_parInputLevelHalfAutomatic, {}, {"parInputLevelHalfAutomatic"}},
    {item::read_parSimulationValueVolume, {}, {"parSimulationValueVolume"}},
    {item::write_parSimulationValueVolume, {"parSimulationValueVolume"}, {}},
    {item::read_parAbsMaxMessDist, {}, {"parAbsMaxMessDist"}},
    {item::read_parCurrentAmplitude, {}, {"parCurrentAmplitude"}},
    {item::read_parAmplitudeOverSuppression, {}, {"parAmplitudeOverSuppression"}},
    {item::read_parAmplitudeOverFAC, {}, {"parAmplitudeOverFAC"}},
    {item::read_parUnfilteredDistance, {}, {"parUnfilteredDistance"}},
    {item::read_parCalcEdgeParameter, {}, {"parCalcEdgeParameter"}},
    {item::read_parCurrentFirstEchoFactor, {}, {"parCurrentFirstEchoFactor"}},
    {item::read_parDeviceName, {}, {"parDeviceName"}},
    {item::write_parDeviceName, {"parDeviceName"}, {}},
    {item::read_parOrderCode, {}, {"parOrderCode"}},
    {item::write_parOrderCode, {"parOrderCode"}, {}},
    {item::read_parMamFilterLength, {}, {"parMamFilterLength"}},
    {item::write_parMamFilterLength, {"parMamFilterLength"}, {}},
    {item::read_parMamFilterBorder, {}, {"parMamFilterBorder"}},
    {item::write_parMamFilterBorder, {"parMamFilterBorder"}, {}},
    {item::read_parLowPassFilter, {}, {"parLowPassFilter"}},
    {item::write_parLowPassFilter, {"parLowPassFilter"}, {}},
    {item::read_parHystereseWidth, {}, {"parHystereseWidth"}},
    {item::write_parHystereseWidth, {"parHystereseWidth"}, {}},
    {item::read_parEchoLostRampUp, {}, {"parEchoLostRampUp"}},
    {item::write_parEchoLostRampUp, {"parEchoLostRampUp"}, {}},
    {item::read_parEchoLostRampDown, {}, {"parEchoLostRampDown"}},
    {item::write_parEchoLostRampDown, {"parEchoLostRampDown"}, {}},
    {item::read_parUnfilteredDistanceRaw, {}, {"parUnfilteredDistanceRaw"}},
    {item::read_parHKStatistik, {}, {"parHKStatistik"}},
    {item::write_parHKStatistik, {"parHKStatistik"}, {}},
    {item::read_parFilterBreite, {}, {"parFilterBreite"}},
    {item::write_parFilterBreite, {"parFilterBreite"}, {}},
    {item::read_parEnvelopeEnergy, {}, {"parEnvelopeEnergy"}},
    {item::read_parMappingAdder, {}, {"parMappingAdder"}},
    {item::write_parMappingAdder, {"parMappingAdder"}, {}},
    {item::read_parMappingWidth, {}, {"parMappingWidth"}},
    {item::write_parMappingWidth, {"parMappingWidth"}, {}},
    {item::read_parMappingAverage, {}, {"parMappingAverage"}},
    {item::write_parMappingAverage, {"parMappingAverage"}, {}},
    {item::read_parFacAdder, {}, {"parFacAdder"}},
    {item::write_parFacAdder, {"parFacAdder"}, {}},
    {item::read_parFACWidth, {}, {"parFACWidth"}},
    {item::write_parFACWidth, {"parFACWidth"}, {}},
    {item::read_parFACRising, {}, {"parFACRising"}},
    {item::write_parFACRising, {"parFACRising"}, {}},
    {item::read_parCustomerMappingValid, {}, {"parCustomerMappingValid"}},
    {item::read_parEdgeDetectionMode, {}, {"parEdgeDetectionMode"}},
    {item::write_parEdgeDetectionMode, {"parEdgeDetectionMode"}, {}},
    {item::read_parEdgeParameter, {}, {"parEdgeParameter"}},
    {item::write_parEdgeParameter, {"parEdgeParameter"}, {}},
    {item::read_parFirstEchoFactor, {}, {"parFirstEchoFactor"}},
    {item::write_parFirstEchoFactor, {"parFirstEchoFactor"}, {}},
    {item::read_parFefThreshold, {}, {"parFefThreshold"}},
    {item::write_parFefThreshold, {"parFefThreshold"}, {}},
    {item::read_parFefNearFactor, {}, {"parFefNearFactor"}},
    {item::write_parFefNearFactor, {"parFefNearFactor"}, {}},
    {item::read_parFefDistanceNear, {}, {"parFefDistanceNear"}},
    {item::write_parFefDistanceNear, {"parFefDistanceNear"}, {}},
    {item::read_parFefDistanceFar, {}, {"parFefDistanceFar"}},
    {item::write_parFefDistanceFar, {"parFefDistanceFar"}, {}},
    {item::read_parFefEdge, {}, {"parFefEdge"}},
    {item::write_parFefEdge, {"parFefEdge"}, {}},
    {item::read_parMaxEchoSN, {}, {"parMaxEchoSN"}},
    {item::read_parDishBottomDetection, {}, {"parDishBottomDetection"}},
    {item::write_parDishBottomDetection, {"parDishBottomDetection"}, {}},
    {item::read_parAmplLevelBottomDetection, {}, {"parAmplLevelBottomDetection"}},
    {item::write_parAmplLevelBottomDetection, {"parAmplLevelBottomDetection"}, {}},
    {item::read_parMinLevelBottomDetection, {}, {"parMinLevelBottomDetection"}},
    {item::write_parMinLevelBottomDetection, {"parMinLevelBottomDetection"}, {}},
    {item::read_parLevelSpeed, {}, {"parLevelSpeed"}},
    {item::read_parZeroDistance, {}, {"parZeroDistance"}},
    {item::write_parZeroDistance, {"parZeroDistance"}, {}},
    {item::read_parSonicSpeed, {}, {"parSonicSpeed"}},
    {item::write_parSonicSpeed, {"parSonicSpeed"}, {}},
    {item::read_parTempCoefficient, {}, {"parTempCoefficient"}},
    {item::write_parTempCoefficient, {"parTempCoefficient"}, {}},
    {item::read_parClearMaxMeasTemp, {}, {"parClearMaxMeasTemp"}},
    {item::write_parClearMaxMeasTemp, {"parClearMaxMeasTemp"}, {}},
    {item::read_parSensorType, {}, {"parSensorType"}},
    {item::read_parSensorDetection, {}, {"parSensorDetection"}},
    {item::write_parSensorDetection, {"parSensorDetection"}, {}},
    {item::read_parSensorTableIndex, {}, {"parSensorTableIndex"}},
    {item::write_parSensorTableIndex, {"parSensorTableIndex"}, {}},
    {item::read_parSensorTableValue, {}, {"parSensorTableValue"}},
    {item::write_parSensorTableValue, {"parSensorTableValue"}, {}},
    {item::read_parEditRangeMaxSampleDist, {}, {"parEditRangeMaxSampleDist"}},
    {item::read_parNoiseFillingRamp, {}, {"parNoiseFillingRamp"}},
    {item::write_parNoiseFillingRamp, {"parNoiseFillingRamp"}, {}},
    {item::read_parNoiseFillingBorder, {}, {"parNoiseFillingBorder"}},
    {item::write_parNoiseFillingBorder, {"parNoiseFillingBorder"}, {}},
    {item::read_parNoiseFillingSwitch, {}, {"parNoiseFillingSwitch"}},
    {item::write_parNoiseFillingSwitch, {"parNoiseFillingSwitch"}, {}},
    {item::read_parDisplayVersion, {}, {"parDisplayVersion"}},
    {item::read_parCalculatedCycleTime, {}, {"parCalculatedCycleTime"}},
    {item::read_parSwVersion, {}, {"parSwVersion"}},
    {item::read_parParamVersion, {}, {"parParamVersion"}},
    {item::read_parErrorStateOfAlgorithm, {}, {"parErrorStateOfAlgorithm"}},
    {item::read_parStateOfAlgorithm, {}, {"parStateOfAlgorithm"}},
    {item::read_parReset, {}, {"parReset"}},
    {item::write_parReset, {"parReset"}, {}},
    {item::read_parDaaIndex1, {}, {"parDaaIndex1"}},
    {item::write_parDaaIndex1, {"parDaaIndex1"}, {}},
    {item::read_parDaaIndex2, {}, {"parDaaIndex2"}},
    {item::write_parDaaIndex2, {"parDaaIndex2"}, {}},
    {item::read_parDaaRdWrValue, {}, {"parDaaRdWrValue"}},
    {item::write_parDaaRdWrValue, {"parDaaRdWrValue"}, {}},
    {item::read_trans1_st_rev, {}, {"trans1_st_rev"}},
    {item::read_trans1_tag_desc, {}, {"trans1_tag_desc"}},
    {item::write_trans1_tag_desc, {"trans1_tag_desc"}, {}},
    {item::read_trans1_strategy, {}, {"trans1_strategy"}},
    {item::write_trans1_strategy, {"trans1_strategy"}, {}},
    {item::read_trans1_alert_key, {}, {"trans1_alert_key"}},
    {item::write_trans1_alert_key, {"trans1_alert_key"}, {}},
    {item::read_trans1_target_mode, {}, {"trans1_target_mode"}},
    {item::write_trans1_target_mode, {"trans1_target_mode"}, {}},
    {item::read_trans1_mode, {}, {"trans1_actual_mode", "trans1_permitted_mode", "trans1_normal_mode"}},
    {item::read_trans1_blk, {}, {"trans1_blk_reserve", "trans1_blk_object", "trans1_blk_parent_class", "trans1_blk_class", "trans1_blk_dd_reference", "trans1_blk_dd_rev", "trans1_blk_profile", "trans1_blk_profile_rev", "trans1_blk_execution_time", "trans1_blk_num_parameters", "trans1_blk_index_view_1", "trans1_blk_num_view_lists"}},
    {item::read_trans1_alarm, {}, {"trans1_current_state_alarm_sum", "trans1_unacknowledged_state_alarm_sum", "trans1_unreported_state_alarm_sum", "trans1_disabled_state_alarm_sum"}},
    {item::read_parPASetUnitToBus, {}, {"parPASetUnitToBus"}},
    {item::write_parPASetUnitToBus, {}, {}},
    {item::read_parDeviceNameNotEditable, {}, {"parDeviceNameNotEditable"}},
    {item::write_parDeviceNameNotEditable, {"parDeviceNameNotEditable"}, {}},
    {item::read_LEInputLevelManual_1_0, {}, {"LEInputLevelManual_1_0", "LE_InputVolume_1_0"}},
    {item::write_LEInputLevelManual_1_0, {"LEInputLevelManual_1_0", "LE_InputVolume_1_0"}, {}},
    {item::read_LEInputLevelManual_1_1, {}, {"LEInputLevelManual_1_1", "LE_InputVolume_1_1"}},
    {item::write_LEInputLevelManual_1_1, {"LEInputLevelManual_1_1", "LE_InputVolume_1_1"}, {}},
    {item::read_LEInputLevelManual_1_2, {}, {"LEInputLevelManual_1_2", "LE_InputVolume_1_2"}},
    {item::write_LEInputLevelManual_1_2, {"LEInputLevelManual_1_2", "LE_InputVolume_1_2"}, {}},
    {item::read_LEInputLevelManual_1_3, {}, {"LEInputLevelManual_1_3", "LE_InputVolume_1_3"}},
    {item::write_LEInputLevelManual_1_3, {"LEInputLevelManual_1_3", "LE_InputVolume_1_3"}, {}},
    {item::read_LEInputLevelManual_1_4, {}, {"LEInputLevelManual_1_4", "LE_InputVolume_1_4"}},
    {item::write_LEInputLevelManual_1_4, {"LEInputLevelManual_1_4", "LE_InputVolume_1_4"}, {}},
    {item::read_LEInputLevelManual_1_5, {}, {"LEInputLevelManual_1_5", "LE_InputVolume_1_5"}},
    {item::write_LEInputLevelManual_1_5, {"LEInputLevelManual_1_5", "LE_InputVolume_1_5"}, {}},
    {item::read_LEInputLevelManual_1_6, {}, {"LEInputLevelManual_1_6", "LE_InputVolume_1_6"}},
    {item::write_LEInputLevelManual_1_6, {"LEInputLevelManual_1_6", "LE_InputVolume_1_6"}, {}},
    {item::read_LEInputLevelManual_1_7, {}, {"LEInputLevelManual_1_7", "LE_InputVolume_1_7"}},
    {item::write_LEInputLevelManual_1_7, {"LEInputLevelManual_1_7", "LE_InputVolume_1_7"}, {}},
    {item::read_LEInputLevelManual_1_8, {}, {"LEInputLevelManual_1_8", "LE_InputVolume_1_8"}},
    {item::write_LEInputLevelManual_1_8, {"LEInputLevelManual_1_8", "LE_InputVolume_1_8"}, {}},
    {item::read_LEInputLevelManual_1_9, {}, {"LEInputLevelManual_1_9", "LE_InputVolume_1_9"}},
    {item::write_LEInputLevelManual_1_9, {"LEInputLevelManual_1_9", "LE_InputVolume_1_9"}, {}},
    {item::read_LEInputLevelManual_1_10, {}, {"LEInputLevelManual_1_10", "LE_InputVolume_1_10"}},
    {item::write_LEInputLevelManual_1_10, {"LEInputLevelManual_1_10", "LE_InputVolume_1_10"}, {}},
    {item::read_LEInputLevelManual_1_11, {}, {"LEInputLevelManual_1_11", "LE_InputVolume_1_11"}},
    {item::write_LEInputLevelManual_1_11, {"LEInputLevelManual_1_11", "LE_InputVolume_1_11"}, {}},
    {item::read_LEInputLevelManual_1_12, {}, {"LEInputLevelManual_1_12", "LE_InputVolume_1_12"}},
    {item::write_LEInputLevelManual_1_12, {"LEInputLevelManual_1_12", "LE_InputVolume_1_12"}, {}},
    {item::read_LEInputLevelManual_1_13, {}, {"LEInputLevelManual_1_13", "LE_InputVolume_1_13"}},
    {item::write_LEInputLevelManual_1_13, {"LEInputLevelManual_1_13", "LE_InputVolume_1_13"}, {}},
    {item::read_LEInputLevelManual_1_14, {}, {"LEInputLevelManual_1_14", "LE_InputVolume_1_14"}},
    {item::write_LEInputLevelManual_1_14, {"LEInputLevelManual_1_14", "LE_InputVolume_1_14"}, {}},
    {item::read_LEInputLevelManual_1_15, {}, {"LEInputLevelManual_1_15", "LE_InputVolume_1_15"}},
    {item::write_LEInputLevelManual_1_15, {"LEInputLevelManual_1_15", "LE_InputVolume_1_15"}, {}},
    {item::read_LEInputLevelManual_1_16, {}, {"LEInputLevelManual_1_16", "LE_InputVolume_1_16"}},
    {item::write_LEInputLevelManual_1_16, {"LEInputLevelManual_1_16", "LE_InputVolume_1_16"}, {}},
    {item::read_LEInputLevelManual_1_17, {}, {"LEInputLevelManual_1_17", "LE_InputVolume_1_17"}},
    {item::write_LEInputLevelManual_1_17, {"LEInputLevelManual_1_17", "LE_InputVolume_1_17"}, {}},
    {item::read_LEInputLevelManual_1_18, {}, {"LEInputLevelManual_1_18", "LE_InputVolume_1_18"}},
    {item::write_LEInputLevelManual_1_18, {"LEInputLevelManual_1_18", "LE_InputVolume_1_18"}, {}},
    {item::read_LEInputLevelManual_1_19, {}, {"LEInputLevelManual_1_19", "LE_InputVolume_1_19"}},
    {item::write_LEInputLevelManual_1_19, {"LEInputLevelManual_1_19", "LE_InputVolume_1_19"}, {}},
    {item::read_LEInputLevelManual_1_20, {}, {"LEInputLevelManual_1_20", "LE_InputVolume_1_20"}},
    {item::write_LEInputLevelManual_1_20, {"LEInputLevelManual_1_20", "LE_InputVolume_1_20"}, {}},
    {item::read_LEInputLevelManual_1_21, {}, {"LEInputLevelManual_1_21", "LE_InputVolume_1_21"}},
    {item::write_LEInputLevelManual_1_21, {"LEInputLevelManual_1_21", "LE_InputVolume_1_21"}, {}},
    {item::read_LEInputLevelManual_1_22, {}, {"LEInputLevelManual_1_22", "LE_InputVolume_1_22"}},
    {item::write_LEInputLevelManual_1_22, {"LEInputLevelManual_1_22", "LE_InputVolume_1_22"}, {}},
    {item::read_LEInputLevelManual_1_23, {}, {"LEInputLevelManual_1_23", "LE_InputVolume_1_23"}},
    {item::write_LEInputLevelManual_1_23, {"LEInputLevelManual_1_23", "LE_InputVolume_1_23"}, {}},
    {item::read_LEInputLevelManual_1_24, {}, {"LEInputLevelManual_1_24", "LE_InputVolume_1_24"}},
    {item::write_LEInputLevelManual_1_24, {"LEInputLevelManual_1_24", "LE_InputVolume_1_24"}, {}},
    {item::read_LEInputLevelManual_1_25, {}, {"LEInputLevelManual_1_25", "LE_InputVolume_1_25"}},
    {item::write_LEInputLevelManual_1_25, {"LEInputLevelManual_1_25", "LE_InputVolume_1_25"}, {}},
    {item::read_LEInputLevelManual_1_26, {}, {"LEInputLevelManual_1_26", "LE_InputVolume_1_26"}},
    {item::write_LEInputLevelManual_1_26, {"LEInputLevelManual_1_26", "LE_InputVolume_1_26"}, {}},
    {item::read_LEInputLevelManual_1_27, {}, {"LEInputLevelManual_1_27", "LE_InputVolume_1_27"}},
    {item::write_LEInputLevelManual_1_27, {"LEInputLevelManual_1_27", "LE_InputVolume_1_27"}, {}},
    {item::read_LEInputLevelManual_1_28, {}, {"LEInputLevelManual_1_28", "LE_InputVolume_1_28"}},
    {item::write_LEInputLevelManual_1_28, {"LEInputLevelManual_1_28", "LE_InputVolume_1_28"}, {}},
    {item::read_LEInputLevelManual_1_29, {}, {"LEInputLevelManual_1_29", "LE_InputVolume_1_29"}},
    {item::write_LEInputLevelManual_1_29, {"LEInputLevelManual_1_29", "LE_InputVolume_1_29"}, {}},
    {item::read_LEInputLevelManual_1_30, {}, {"LEInputLevelManual_1_30", "LE_InputVolume_1_30"}},
    {item::write_LEInputLevelManual_1_30, {"LEInputLevelManual_1_30", "LE_InputVolume_1_30"}, {}},
    {item::read_LEInputLevelManual_1_31, {}, {"LEInputLevelManual_1_31", "LE_InputVolume_1_31"}},
    {item::write_LEInputLevelManual_1_31, {"LEInputLevelManual_1_31", "LE_InputVolume_1_31"}, {}},
    {item::read__VNT__phys_device_man_id, {}, {"__VNT__phys_device_man_id"}},
    {item::read__VNT__phys_device_id, {}, {"__VNT__phys_device_id"}},
    {item::read__VNT__software_rev, {}, {"__VNT__phys_software_rev"}},
    {item::read__VNT__profile_rev, {}, {"__VNT__dummy__8bit", "__VNT__dummy__8bit", "__VNT__dummy__8bit", "__VNT__dummy__8bit", "__VNT__dummy__32bit", "__VNT__dummy__16bit", "__VNT__dummy__16bit", "__VNT__phys_profile_rev", "__VNT__dummy__8bit", "__VNT__dummy__16bit", "__VNT__dummy__16bit", "__VNT__dummy__8bit"}},
};

// A host that keeps the sets it is given, by command.
class MapHost : public testhost::FakeHost {
 public:
  // Forwards to FakeHost first, then records the command's identifier in call order and its
  // request names under that identifier. A command registered twice would appear twice in order,
  // while request would keep only the later list. So the order comparison in
  // EveryCommandRegistersTheDeviceEntry catches a repeat that the per-command comparison would
  // miss.
  void setRequestItems(const CDDTransactionRef& key, const CDDDefinitionSet& items) override {
    FakeHost::setRequestItems(key, items);
    order.push_back(key.getCommand().getID());
    // Every command of the map must be registered under transaction 0.
    EXPECT_EQ(key.getTransaction(), 0);
    // Assignment replaces any earlier list for the same command, so only the last registration is
    // compared.
    request[key.getCommand().getID()] = names(items);
  }
  // Stored by command identifier, like the request. Checking against order.back() ties each reply
  // to the request registered just before it. A reply for another command, or a second request
  // between the two, fails at once.
  void setReplyItems(const CDDTransactionRef& key, const CDDDefinitionSet& items) override {
    FakeHost::setReplyItems(key, items);
    EXPECT_EQ(order.back(), key.getCommand().getID());  // reply right after request, same key
    reply[key.getCommand().getID()] = names(items);
  }
  // Turns a definition set into its names in the set's own order, so the comparison with
  // kDeviceMap is order-sensitive. Each member must be a variable.
  static std::vector<std::string> names(const CDDDefinitionSet& set) {
    std::vector<std::string> out;
    for (const auto& definition : set.items()) {
      EXPECT_EQ(definition.getKind(), DDKindVariable);
      // getName().str() gives a std::string, so the lists compare directly with the vectors in
      // kDeviceMap.
      out.push_back(definition.getName().str());
    }
    return out;
  }

  // Command identifiers in the order of their setRequestItems calls.
  // EveryCommandRegistersTheDeviceEntry compares it with the ascending identifier list, and
  // CallOrder compares its size with the recorder's count.
  std::vector<std::int32_t> order;
  // Request names per command identifier. An empty vector here stands both for an empty request
  // and for no call at all.
  std::map<std::int32_t, std::vector<std::string>> request;
  // Reply names per command identifier, kept apart from request so that each direction is compared
  // on its own.
  std::map<std::int32_t, std::vector<std::string>> reply;
};

// Each test gets a fresh host and object, registered once in SetUp. Members are destroyed in
// reverse order, so calc, which holds a pointer to host after Initialize, is destroyed before the
// host it points to.
class CommandMap : public ::testing::Test {
 protected:
  void SetUp() override {
    // Initialize runs before the recorder scope opens, so its calls are not captured; only
    // RegisterDictionary's calls reach recorder.
    calc.Initialize(&host);
    // The scope ends with SetUp, so calls made later inside a test body are not recorded, and the
    // recorder holds exactly one registration's calls.
    const ddrt::ScopedRecorder scope(recorder);
    calc.RegisterDictionary();
  }
  MapHost host;
  CAttrCalc calc;
  ddrt::CallRecorder recorder;
};

// Every command of the catalogue has its transfer row and registers exactly the device's entry, in
// ascending identifier order.
TEST_F(CommandMap, EveryCommandRegistersTheDeviceEntry) {
  // The commands that kDeviceMap names. As a set, it drops repeats and iterates in ascending
  // order.
  std::set<std::int32_t> covered;
  for (const MapEntry& entry : kDeviceMap) {
    // A command without a transfer row fails here, and its catalogue name is printed.
    EXPECT_NE(findCommandRow(entry.command), nullptr) << g_catalogue[entry.command].name;
    covered.insert(entry.command);
    // operator[] inserts an empty list for a command the host never saw, so an empty expected list
    // also passes when no call came. The order comparison below catches a missing request.
    // CallOrder checks that every request is followed by a reply.
    EXPECT_EQ(host.request[entry.command], entry.request) << g_catalogue[entry.command].name;
    // Reply names must match in count, spelling and position; for a write command the expected
    // list is empty.
    EXPECT_EQ(host.reply[entry.command], entry.reply) << g_catalogue[entry.command].name;
  }
  std::set<std::int32_t> commands;
  // Walks every catalogue identifier, 1 to kItemCount. A command missing from kDeviceMap, or an
  // entry naming a non-command, makes covered differ from commands.
  for (int id = 1; id <= kItemCount; ++id) {
    if (g_catalogue[id].kind == DDKindCommand) commands.insert(id);
  }
  // With the set equality below, kDeviceMap must name each of these 396 commands.
  EXPECT_EQ(commands.size(), 396U);
  EXPECT_EQ(covered, commands);
  // A vector built from a std::set is sorted and free of repeats, so registration must visit each
  // command once, in ascending identifier order. Registering a command twice, or a higher
  // identifier before a lower one, both fail here.
  EXPECT_EQ(std::vector<std::int32_t>(covered.begin(), covered.end()), host.order);
}

// Per command: a fetch before the request call and another before the reply call; the whole map
// before the first definition set.
TEST_F(CommandMap, CallOrder) {
  // Each recorded call is a string that starts with the operation's qualified name and an opening
  // parenthesis. Examples in these tests are "HostContext::getRegistry()" and
  // "CDDVariableClass::putClassInfo(2, false)".
  const auto& calls = recorder.calls;
  std::size_t entries = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // rfind with start position 0 can match only at position 0, so this is a starts-with test. It
    // skips every call that is not a request registration.
    if (calls[i].rfind("HostRegistry::setRequestItems(", 0) != 0) continue;
    ++entries;
    // Guards the reads at i + 1 and i + 2. A request registration must be followed by a registry
    // fetch and then the reply.
    ASSERT_LT(i + 2, calls.size());
    // The pattern per command is getRegistry, setRequestItems, getRegistry, setReplyItems, with
    // nothing in between. The registry is fetched again before each registry call rather than kept
    // across them.
    EXPECT_EQ(calls[i - 1], "HostContext::getRegistry()");
    EXPECT_EQ(calls[i + 1], "HostContext::getRegistry()");
    EXPECT_EQ(calls[i + 2].rfind("HostRegistry::setReplyItems(", 0), 0U);
  }
  // Every request registration the recorder saw must also have reached MapHost, so the recorder
  // and the host agree on the number of commands. That number is 396 when the map is complete.
  EXPECT_EQ(entries, host.order.size());
  // Searching from the back finds the last reply registration. Its reverse iterator is turned into
  // a forward index below.
  const auto lastReply = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
    return call.rfind("HostRegistry::setReplyItems(", 0) == 0;
  });
  // The first definition set that registration hands the host, found from the front.
  const auto firstSet = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    return call.rfind("HostRegistry::putDefinitionSet(", 0) == 0;
  });
  // For a reverse iterator r, calls.rend() - r - 1 is the forward index of its element. With 10
  // calls and the last reply at index 7, lastReply is 2 steps from rbegin, so rend - lastReply is
  // 8 and the index is 7. That index must be below the first putDefinitionSet's, so the whole
  // command map is registered before any definition set.
  EXPECT_LT(calls.rend() - lastReply - 1, firstSet - calls.begin());
}

// The hook throws on the fifth reply registration. RegisterDictionary is called without
// EXPECT_THROW, so it must not let the exception escape the test. calls staying at 5 shows that no
// later reply registration reached the host. Whatever was allocated up to the failure must still
// be freed.
TEST(CommandMapFailure, HostThrowingMidMapLeaksNothing) {
  // Taken before the host exists, so the host's own objects, the definitions and everything
  // registration created must all be gone by the end of the block.
  const long before = ddrt::liveObjects();
  {
    testhost::FakeHost host;
    int calls = 0;
    // beforeCall receives the bare operation name, without the argument list that recorded calls
    // carry, so it is compared whole.
    host.beforeCall = [&calls](const std::string& operation) {
      // The counter rises before the comparison on every reply call: calls one to four pass and
      // the fifth throws.
      if (operation == "HostRegistry::setReplyItems" && ++calls == 5) throw std::runtime_error("host failed");
    };
    CAttrCalc calc;
    calc.Initialize(&host);
    calc.RegisterDictionary();
    // Exactly five reply calls reached the hook: the four that succeeded and the one that threw. A
    // sixth call would have raised the counter.
    EXPECT_EQ(calls, 5);
    // Releases what the host kept from the registrations it accepted before the failure, so the
    // count below measures only what the host and object leave behind on destruction.
    host.added.clear();
  }
  // Every object created in the block must be released by now, whether it came from the host, the
  // calculation object or the interrupted registration. A leak anywhere on the failure path leaves
  // the count above before.
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
