// The linearisation's two copies of the customer unit: the unit offered to the linearisation tool,
// which follows the device's unit both ways, and the buffer in which the table write keeps the
// device's unit while it changes the linearisation mode.
#include "frame/attr_calc.h"
#include "items/customer_unit_variable.h"

// Always writable; an edit goes to the device's unit, a read takes the device's unit.
CDDObject* CAttrCalc::calc_parLocalCustomerUnit_StdLin(int context, CDDVariable* object) {
  return customerUnitVariable(*this, context, object,
                              {DDVarClassLocal, false, item::m_CopyLocalToDevice_CustomerUnit});
}

// The device's unit in all but its class; an edit or a read copies the device's unit to the
// interface's copy, never the buffer's own value.
CDDObject* CAttrCalc::calc_parCustomerUnit_BUFFER(int context, CDDVariable* object) {
  return customerUnitVariable(*this, context, object,
                              {DDVarClassLocal, true, item::m_CustomerUnit_CopyLocalToDevice});
}
