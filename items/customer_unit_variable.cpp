/*
 * Builds one customer-unit variable from a shape. The shape supplies the class bit, the post-edit
 * action and whether writing needs conditions; every other attribute is the same for all uses.
 */
#include "items/customer_unit_variable.h"

#include "frame/attr_calc.h"
#include "items/codes/units.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

CDDObject* customerUnitVariable(CAttrCalc& calc, int context, CDDVariable* object, const CustomerUnitShape& shape) {
  VariableCall v(calc, context, object);
  v.label("customer unit|de|Kundeneinheit|fr|Unite utilisat.|es|Kundeneinheit|it|Unità di misura|nl|klanteenheid");
  v.classBits({shape.classBit});
  if (shape.writableInCustomerUnitModes) {
    // Writable only with unlock code U1, U2 or U3 together with a customer-unit mode; both are
    // tested again on each evaluation.
    v.handlingIf(unlockedBy({U1, U2, U3}) && kCustomerUnitMode);
  } else {
    v.handlingReadWrite();
  }
  v.enumeratedType(2, 0);
  // The default is percent, which must be among the customer units given next.
  v.defaultValue(unit::percent);
  v.enumerators(unit::customerUnits);
  v.postEditActions({shape.postEditAction});
  v.postReadActions({item::m_CustomerUnit_CopyLocalToDevice});
  return v.done();
}
