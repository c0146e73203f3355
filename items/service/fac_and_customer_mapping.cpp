// The FAC parameters and whether the customer mapping is active.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"

using namespace service;

namespace {
// No default is given, so only the 0 to 255 dB range and the U2/U3 handling apply.
const ByteParameter kFacAdder{"FAC adder", "dB", "3.1u", 0, 255, {}};
const Width kFacWidth{"FAC scan rate", &kScanWidthMaximum};

const EnumeratorRow kNoYes[] = {{0, "no"}, {1, "yes"}};
// Without a default, choice() scans kNoYes and passes its largest value, 1, as the maximum
// enumerator index. It carries the service class bit.
const Choice kFacRising{"FAC rising", Classes::Service, WriteRule::U2U3, 1, {}, kNoYes, std::size(kNoYes)};

const EnumeratorRow kActive[] = {{0, "not active"}, {1, "active"}};
// WriteRule::Never makes it read only. It follows the same largest-value path as kFacRising,
// giving index 1.
const Choice kCustomerMappingValid{"cust. map. valid", Classes::Dynamic, WriteRule::Never, 1, {}, kActive, std::size(kActive)};
}  // namespace

CDDObject* CAttrCalc::calc_parFacAdder(int context, CDDVariable* object) {
  return byteParameter(*this, context, object, kFacAdder);
}

CDDObject* CAttrCalc::calc_parFACWidth(int context, CDDVariable* object) {
  return width(*this, context, object, kFacWidth);
}

CDDObject* CAttrCalc::calc_parFACRising(int context, CDDVariable* object) {
  return choice(*this, context, object, kFacRising);
}

CDDObject* CAttrCalc::calc_parCustomerMappingValid(int context, CDDVariable* object) {
  return choice(*this, context, object, kCustomerMappingValid);
}
