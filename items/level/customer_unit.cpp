// The customer unit, in which the device gives its values in the customer-unit modes.
#include "frame/attr_calc.h"
#include "items/codes/enumerations.h"
#include "items/codes/units.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

// Writable only in the customer-unit modes ("level CU" and "ullage CU").
CDDObject* CAttrCalc::calc_parCustomerUnit(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("customer unit|de|Kundeneinheit|fr|unité utilisat.|es|unidad usuario|it|unità utente|nl|klanteenheid");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}) && anyOf(item::parLevelUllageMode, {levelUllageMode::levelCU, levelUllageMode::ullageCU}));
  v.enumeratedType(2, 0);
  v.defaultValue(unit::percent);
  v.enumerators(unit::customerUnits);
  v.postEditActions({item::m_CustomerUnit_CopyLocalToDevice});
  v.postReadActions({item::m_CustomerUnit_CopyLocalToDevice});
  return v.done();
}
