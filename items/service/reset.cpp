// The reset parameter: the user enters a reset code from the manual and writes it to the device.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

CDDObject* CAttrCalc::calc_parReset(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("reset|de|Ruecksetzen|fr|Remise à zero|es|Ruecksetzen|it|reset|nl|reset");
  v.help("for reset codesee manual|de|Zur Codeeingabesiehe Betriebsanl.|fr|pour code r.à.z.voir mise en serv.|es|código de borradover manual|it|per codice resetvedi manuale|nl|voor resetcodezie handboek");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.unsignedType(2, Ranges::One);
  v.displayFormat("5.1u");
  v.editFormat("5.1u");
  v.minimum(0);
  v.maximum(65535);
  v.defaultValue(0);
  // Counts the table changes while online; set whether or not the code may be written.
  v.postEditActions({item::method_table_modified});
  return v.done();
}
