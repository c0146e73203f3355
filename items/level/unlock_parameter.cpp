// The unlock parameter and the two copies of it that the download actions use.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

// Writable under every code; its range ends one below U6, so that U4 and U6 lie outside it.
CDDObject* CAttrCalc::calc_parOperationCode(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("unlock parameter|de|Freigabecode|fr|code déverrouil.|es|código desbloqueo|it|codice sblocco|nl|vrijgavecode");
  v.classBits({DDVarClassContained});
  v.handlingReadWrite();
  v.unsignedType(2, Ranges::One);
  v.displayFormat("5.1u");
  v.editFormat("5.1u");
  v.minimum(0);
  v.maximum(U6 - 1);
  v.defaultValue(U1);
  v.initialValue(U1);
  v.postReadActions({item::updateParShowAccess, item::updateParShowAccess_online});
  v.postEditActions({item::updateParShowAccess, item::updateParShowAccess_online});
  v.postWriteActions({item::updateParShowAccess, item::updateParShowAccess_online});
  return v.done();
}

CDDObject* CAttrCalc::calc_parOperationCode_BACKUP(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.noLabel();
  v.classBits({DDVarClassLocal});
  v.handlingReadWrite();
  v.unsignedType(2, Ranges::None);
  return v.done();
}

CDDObject* CAttrCalc::calc_parOperationCode_DIAGNOSTIC(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.noLabel();
  v.classBits({DDVarClassBit10});
  v.handlingReadWrite();
  v.unsignedType(2, Ranges::None);
  return v.done();
}
