// Setting the unit to the bus: the analog-input block's output scale takes the unit of the measured
// value and the block's input range, computed here offline or by the device online.
#include "items/codes/enumerations.h"
#include "methods/method_run.h"

namespace {

using methods::MethodRun;

void setUnitToBusOffline(MethodRun& run) {
  // Distance-unit modes ("level DU", "ullage DU") take the distance unit, all others the customer unit.
  const bool distanceUnitMode =
      run.getInt(item::parLevelUllageMode) == levelUllageMode::levelDU ||
      run.getInt(item::parLevelUllageMode) == levelUllageMode::ullageDU;
  const item::Id source = distanceUnitMode ? item::parDistanceUnit : item::parCustomerUnit;
  run.putInt(item::func1_AI_out_unit, run.getInt(source));
  run.putFloat(item::func1_AI_out_lower_range_value, static_cast<float>(run.getFloat(item::func1_AI_pv_lower_range_value)));
  run.putFloat(item::func1_AI_out_upper_range_value, static_cast<float>(run.getFloat(item::func1_AI_pv_upper_range_value)));
  run.commit();
}

void setUnitToBusOnline(MethodRun& run) {
  run.write(item::write_parPASetUnitToBus);
  run.read(item::read_func1_AI_out_scale_2);
  run.read(item::read_func1_AI_out_scale);
}

}  // namespace

DD_METHOD_BODY(set_unit_to_bus_offline_post_edit, setUnitToBusOffline)
DD_METHOD_BODY(set_unit_to_bus_online_post_edit, setUnitToBusOnline)
