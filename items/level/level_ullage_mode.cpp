// Level or ullage, each in the customer unit or in the distance unit.
#include "frame/attr_calc.h"
#include "items/codes/enumerations.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

CDDObject* CAttrCalc::calc_parLevelUllageMode(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("level/ullage|de|Füllst./Leerraum|fr|niveau/creux|es|nivel/vacío|it|livello/vuoto|nl|niveau/leegte");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(levelUllageMode::levelCU);
  v.enumerators(levelUllageMode::rows);
  v.postEditActions({item::post_edit_parLevelUllageMode_offline});
  return v.done();
}
