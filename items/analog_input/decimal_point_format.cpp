/*
 * Picks one of two parallel nine-entry tables by the watched value's size, then indexes it by the
 * decimal-point arm.
 */
#include "items/analog_input/decimal_point_format.h"

#include <cstddef>

#include "items/variable_model.h"

namespace {

// Per decimal point 0 to 7, then the otherwise arm.
constexpr const char* kSignificantDigits[] = {".1g", ".2g", ".3g", ".4g", ".5g", ".6g", ".7g", ".8g", "8.4g"};
constexpr const char* kFixedDecimals[] = {".0f", ".1f", ".2f", ".3f", ".4f", ".5f", ".6f", ".7f", "7.4f"};

}  // namespace

void decimalPointDisplayFormat(VariableCall& v, item::Id watched) {
  v.assignFormat("%G");
  const bool large = v.holds(current(watched) > 999999999 || current(watched) < -999999999);
  const std::size_t arm = v.select(item::func1_AI_out_decimal_point, {0, 1, 2, 3, 4, 5, 6, 7});
  // With decimal point 3, a watched value of 5 gives ".3f" and a watched value of 2e9 gives ".4g".
  v.assignFormat(large ? kSignificantDigits[arm] : kFixedDecimals[arm]);
  v.putDisplayFormat();
}
