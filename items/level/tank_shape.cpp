// The shape of the vessel.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// The horizontal cylinder has the value 20 and stands second; no shape has the value 1.
const EnumeratorRow kShapes[] = {
    {0, "dome ceiling|de|Klöpperboden|fr|toit bombé|es|techo abombado|it|tetto a cupola|nl|koepeldak"},
    {20, "horizontal cyl|de|Zyl. liegend|fr|cyl. horizontal|es|cil. horizontal|it|cil. orizzontale|nl|cil. liggend"},
    {2, "bypass|de|Bypass|fr|bypass|es|bypass|it|bypass|nl|bypass"},
    {3, "stilling well|de|Schwallrohr|fr|tube de mesure|es|tubo tranquilizador|it|tubo di calma|nl|peilbuis"},
    {4, "flat ceiling|de|Flachdecke|fr|toit plat|es|techo plano|it|tetto piano|nl|vlak dak"},
    {5, "sphere|de|Kugeltank|fr|sphère|es|esfera|it|sfera|nl|bol"},
    {6, "no ceiling|de|ohne Decke|fr|sans toit|es|sin techo|it|senza tetto|nl|geen dak"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parTankShape(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("tank shape|de|Tankgeometrie|fr|forme réservoir|es|forma depósito|it|forma serbatoio|nl|tankvorm");
  v.classBits({DDVarClassContained});
  // The tank shape is writable only while one of U1, U2 or U3 holds.
  v.handlingIf(unlockedBy({U1, U2, U3}));
  // The maximum enumerator index 20 is the largest value in kShapes, not its row count of seven.
  // No default is set.
  v.enumeratedType(1, 20);
  v.enumerators(kShapes);
  return v.done();
}
