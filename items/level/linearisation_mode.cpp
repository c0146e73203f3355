// The linearisation from level to volume.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// Not sorted by value; "clear table" is offered only online.
const EnumeratorRow kModes[] = {
    {0, "linear|de|linear|fr|linéaire|es|lineal|it|lineare|nl|lineair"},
    {20, "horizontal cyl|de|Zyl. liegend|fr|cyl. horizontal|es|cil. horizontal|it|cil. orizzontale|nl|cil. liggend"},
    {240, "manual|de|manuell|fr|manuel|es|manual|it|manuale|nl|handmatig"},
    {241, "semi-automatic|de|halbautomatisch|fr|semi-automat.|es|semiautomático|it|semiautomatico|nl|halfautomatisch"},
    {1, "table on|de|Tabelle ein|fr|table active|es|tabla activa|it|tabella attiva|nl|tabel aan"},
};
const EnumeratorRow kClearTable{242, "clear table|de|Tabelle löschen|fr|effacer table|es|borrar tabla|it|cancella tabella|nl|tabel wissen"};
}  // namespace

// Writable only in the customer-unit modes ("level CU" and "ullage CU").
CDDObject* CAttrCalc::calc_parLinearisation(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("linearisation|de|Linearisierung|fr|linéarisation|es|linealización|it|linearizzazione|nl|linearisatie");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}) && anyOf(item::parLevelUllageMode, {0, 2}));
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kModes);
  if (v.holds(eq(item::isOnline, 1))) v.enumerator(kClearTable);
  v.postEditActions({item::method_table_modified_lin});
  return v.done();
}
