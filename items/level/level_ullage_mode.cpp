// Level or ullage, each in the customer unit or in the distance unit.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
const EnumeratorRow kModes[] = {
    {0, "level CU|de|Füllstand KE|fr|niveau UC|es|nivel UC|it|livello UC|nl|niveau KE"},
    {1, "level DU|de|Füllstand LE|fr|niveau UD|es|nivel UD|it|livello UD|nl|niveau AE"},
    {2, "ullage CU|de|Leerraum KE|fr|creux UC|es|vacío UC|it|vuoto UC|nl|leegte KE"},
    {3, "ullage DU|de|Leerraum LE|fr|creux UD|es|vacío UD|it|vuoto UD|nl|leegte AE"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parLevelUllageMode(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("level/ullage|de|Füllst./Leerraum|fr|niveau/creux|es|nivel/vacío|it|livello/vuoto|nl|niveau/leegte");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kModes);
  v.postEditActions({item::post_edit_parLevelUllageMode_offline});
  return v.done();
}
