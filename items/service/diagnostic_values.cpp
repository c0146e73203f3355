// The clearing of the last error, the measured distance and level, and whether the application
// parameters were modified.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"

using namespace service;

namespace {
// Row 0 keeps the last error; row 1 erases it.
const EnumeratorRow kKeepOrErase[] = {
    {0, "keep|de|beibehalten|fr|garder|es|mantener|it|mantieni|nl|houden"},
    {1, "erase|de|loeschen|fr|effacer|es|borrar|it|cancella|nl|wissen"},
};
// Clearing the last error: a contained choice over the keep/erase rows, writable under the U1U2U3
// rule.
const Choice kClearLastError{
    "clear last error|de|Loesche let.Fehl.|fr|eff. der. defaut|es|Loesche let.Fehl.|it|canc.ult. err.|nl|wis laatste fout",
    Classes::Contained, WriteRule::U1U2U3, 1, 0, kKeepOrErase, std::size(kKeepOrErase)};

// Distance and level take their unit from the distance unit's relation, not from a text of their own.
const DeviceValue kMeasuredDistance{
    "measured dist.|de|gemessene Dist.|fr|distance mesuree|es|gemessene Dist.|it|Distanza mis.|nl|meetafstand",
    Classes::Dynamic, ValueType::Float, {}, "6.3f", false};
// Same shape as the measured distance: a dynamic float shown as 6.3f.
const DeviceValue kMeasuredLevel{
    "measured level|de|gemess. Fuellst.|fr|niveau mesure|es|gemess. Fuellst.|it|Livello mis.|nl|gemeten niveau",
    Classes::Dynamic, ValueType::Float, {}, "6.3f", false};

// 0 while the application parameters are unchanged, 1 once they are modified.
const EnumeratorRow kModified[] = {
    {0, "not modified|de|nicht geaendert|fr|non modifie|es|non modificato|it|non modificato|nl|niet verander."},
    {1, "modified|de|geaendert|fr|modifie|es|modificato|it|modificato|nl|veranderet"},
};
// Dynamic and contained but never writable, so the host only reads whether the parameters were
// modified.
const Choice kApplicationParameter{
    "application par.|de|Anwendungsparam.|fr|par. d'applicat.|es|Anwendungsparam.|it|par. applicaz.|nl|toepassing par.",
    Classes::DynamicContained, WriteRule::Never, 1, 0, kModified, std::size(kModified)};
}  // namespace

// Each callback below hands its row to the shared builder for its shape, choice or deviceValue,
// and returns the object that builder yields.
CDDObject* CAttrCalc::calc_parClearLastError(int context, CDDVariable* object) {
  return choice(*this, context, object, kClearLastError);
}

CDDObject* CAttrCalc::calc_parMeasuredDistance(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kMeasuredDistance);
}

CDDObject* CAttrCalc::calc_parMeasuredLevel(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kMeasuredLevel);
}

// Built like the clear-last-error choice, differing only in its row.
CDDObject* CAttrCalc::calc_parApplicationParameter(int context, CDDVariable* object) {
  return choice(*this, context, object, kApplicationParameter);
}
