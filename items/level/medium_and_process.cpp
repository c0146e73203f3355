// The property of the medium and the process condition.
#include "frame/attr_calc.h"
#include "items/codes/enumerations.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// The values run from 0 to 3 without gaps. Each text holds the English label, then language tag
// and translation pairs separated by '|'.
const EnumeratorRow kMediumProperties[] = {
    {0, "unknown|de|unbekannt|fr|inconnu|es|desconocido|it|sconosciuto|nl|onbekend"},
    {1, "liquid|de|Flüssigkeit|fr|liquide|es|líquido|it|liquido|nl|vloeistof"},
    {2, "solid<4mm|de|Schüttgut<4mm|fr|solide<4mm|es|sólido<4mm|it|solido<4mm|nl|stortgoed<4mm"},
    {3, "solid>4mm|de|Schüttgut>4mm|fr|solide>4mm|es|sólido>4mm|it|solido>4mm|nl|stortgoed>4mm"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parDielectricConstant(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("medium property|de|Medium Eigensch.|fr|propriété produit|es|propiedad medio|it|proprietà fluido|nl|eigensch. medium");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  // The largest value in kMediumProperties, 3, is passed as the maximum enumerator index. No
  // default is set, so this variable has none.
  v.enumeratedType(1, 3);
  v.enumerators(kMediumProperties);
  return v.done();
}

CDDObject* CAttrCalc::calc_parProcessCondition(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("process cond.|de|Prozessbeding.|fr|cond. process|es|cond. proceso|it|cond. processo|nl|procesconditie");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  // The maximum enumerator index 8 is given here for processCondition::rows, and no default is
  // set.
  v.enumeratedType(1, 8);
  v.enumerators(processCondition::rows);
  // An edit of the process condition triggers the two actions that carry it over to
  // parOutputDamping, whose range is 0 to 255 s in offset_and_damping.cpp.
  v.postEditActions({item::synchronizeParProcessConditionToParOutputDamping,
                     item::synchronizeParProcessConditionToParOutputDamping_online});
  return v.done();
}
