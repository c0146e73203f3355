// The property of the medium and the process condition.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
const EnumeratorRow kMediumProperties[] = {
    {0, "unknown|de|unbekannt|fr|inconnu|es|desconocido|it|sconosciuto|nl|onbekend"},
    {1, "liquid|de|Flüssigkeit|fr|liquide|es|líquido|it|liquido|nl|vloeistof"},
    {2, "solid<4mm|de|Schüttgut<4mm|fr|solide<4mm|es|sólido<4mm|it|solido<4mm|nl|stortgoed<4mm"},
    {3, "solid>4mm|de|Schüttgut>4mm|fr|solide>4mm|es|sólido>4mm|it|solido>4mm|nl|stortgoed>4mm"},
};

const EnumeratorRow kProcessConditions[] = {
    {0, "standard liq.|de|Standard Flüss.|fr|standard liq.|es|estándar líq.|it|standard liq.|nl|standaard vloeist."},
    {1, "calm surface|de|ruhige Oberfl.|fr|surface calme|es|superficie calma|it|superficie calma|nl|rustig oppervlak"},
    {2, "turb. surface|de|turbulente Oberfl.|fr|surface turb.|es|superficie turb.|it|superficie turb.|nl|turb. oppervlak"},
    {3, "add. agitator|de|zus. Rührwerk|fr|agitateur|es|agitador adic.|it|agitatore|nl|extra roerwerk"},
    {4, "fast change|de|schnelle Änderung|fr|chang. rapide|es|cambio rápido|it|variaz. rapida|nl|snelle wijziging"},
    {5, "standard solid|de|Standard Schüttg.|fr|standard solide|es|estándar sólido|it|standard solido|nl|standaard stortg."},
    {6, "solid dusty|de|Schüttgut staubig|fr|solide poussiér.|es|sólido polvoriento|it|solido polveroso|nl|stortgoed stoffig"},
    {7, "conveyor belt|de|Förderband|fr|convoyeur|es|cinta transport.|it|nastro trasport.|nl|transportband"},
    {8, "test:no filter|de|Test:kein Filter|fr|test:sans filtre|es|test:sin filtro|it|test:senza filtro|nl|test:geen filter"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parDielectricConstant(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("medium property|de|Medium Eigensch.|fr|propriété produit|es|propiedad medio|it|proprietà fluido|nl|eigensch. medium");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 3);
  v.enumerators(kMediumProperties);
  return v.done();
}

CDDObject* CAttrCalc::calc_parProcessCondition(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("process cond.|de|Prozessbeding.|fr|cond. process|es|cond. proceso|it|cond. processo|nl|procesconditie");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 8);
  v.enumerators(kProcessConditions);
  v.postEditActions({item::synchronizeParProcessConditionToParOutputDamping,
                     item::synchronizeParProcessConditionToParOutputDamping_online});
  return v.done();
}
