// The linearisation from level to volume.
#include "frame/attr_calc.h"
#include "items/codes/enumerations.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;
using namespace linearisationMode;

// Writable only in the customer-unit modes ("level CU" and "ullage CU"); "clear table" is offered
// only online, after the other modes.
CDDObject* CAttrCalc::calc_parLinearisation(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("linearisation|de|Linearisierung|fr|linéarisation|es|linealización|it|linearizzazione|nl|linearisatie");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}) && kCustomerUnitMode);
  v.enumeratedType(1, 0);
  v.defaultValue(linear);
  for (const EnumeratorRow& row : rows) {
    if (row.value != clearTable) v.enumerator(row);
  }
  if (v.holds(current(item::isOnline) == 1)) {
    for (const EnumeratorRow& row : rows) {
      if (row.value == clearTable) v.enumerator(row);
    }
  }
  v.postEditActions({item::method_table_modified_lin});
  return v.done();
}
