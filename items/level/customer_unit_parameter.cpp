// The customer unit, in which the device gives its values in the customer-unit modes.
#include "frame/attr_calc.h"
#include "items/customer_unit_variable.h"

// Writable only in the customer-unit modes ("level CU" and "ullage CU"); after an edit or a read the
// linearisation interface's copy takes its value.
CDDObject* CAttrCalc::calc_parCustomerUnit(int context, CDDVariable* object) {
  return customerUnitVariable(*this, context, object,
                              {DDVarClassContained, true, item::m_CustomerUnit_CopyLocalToDevice});
}
