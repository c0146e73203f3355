// The distance check and the mapping of interference echoes.
#include "frame/attr_calc.h"
#include "items/codes/enumerations.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// The values 0 and 1 are the only choices. Both texts carry translations for every label language.
const EnumeratorRow kStartMapping[] = {
    {0, "off|de|aus|fr|arrêt|es|desactivado|it|off|nl|uit"},
    {1, "on|de|ein|fr|marche|es|activado|it|on|nl|aan"},
};

// Only the "reset" entry (value 2) is translated. "not active" and "active" read the same in every
// language.
const EnumeratorRow kTankMap[] = {
    {0, "not active"},
    {1, "active"},
    {2, "reset|de|Reset|fr|réinitialiser|es|reiniciar|it|reset|nl|resetten"},
};

// The metre constant 19.0 times 3.2808, 39.37 and 1000.
constexpr ByUnit kMappingMaximum{19.0, 62.3352, 748.03, 19000.0};
// All four units give 0.0, so the default suppression distance is zero whatever distance unit is
// set.
constexpr ByUnit kZero{0.0, 0.0, 0.0, 0.0};
}  // namespace

// The default and the rows come from distanceCheck. Its value manual is what makes
// parSuppressionDistance writable.
CDDObject* CAttrCalc::calc_parCheckDistance(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("check distance|de|Distanz prüfen|fr|vérif. distance|es|comprobar dist.|it|verifica distanza|nl|afstand contr.");
  v.classBits({DDVarClassDynamic});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  v.defaultValue(distanceCheck::distanceUnknown);
  v.enumerators(distanceCheck::rows);
  return v.done();
}

// Writable only while the distance check is "manual".
CDDObject* CAttrCalc::calc_parSuppressionDistance(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("range of mapping|de|Bereich Ausblend.|fr|plage suppression|es|rango supresión|it|campo mappatura|nl|bereik onderdr.");
  v.help("input ofmapping range|de|Eingabe desAusblendbereichs|fr|entrée de laplage de suppression|es|introducir elrango de supresión|it|immissione delcampo di mappatura|nl|invoer vanonderdrukkingsbereik");
  v.classBits({DDVarClassDynamic});
  // Both parts must hold: one of kWriteAccessCodes, and parCheckDistance equal to
  // distanceCheck::manual. With any other check value, an unlock code alone is not enough.
  v.handlingIf(kWriteAccessCodes && current(item::parCheckDistance) == distanceCheck::manual);
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  // The call is given parReadDevice, parEditRangeMaxSampleDist and kMappingMaximum together. The
  // per-unit limits in kMappingMaximum are, for example, 19.0 in metres or 748.03 in inches.
  v.maximumFromDeviceOrUnit(item::parReadDevice, item::parEditRangeMaxSampleDist, kMappingMaximum);
  v.defaultByUnit(kZero);
  return v.done();
}

CDDObject* CAttrCalc::calc_parStartMappingRecord(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("start mapping|de|Start Ausblend.|fr|début suppression|es|iniciar supresión|it|avvio mappatura|nl|start onderdr.");
  v.classBits({DDVarClassDynamic});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 1);
  v.enumerators(kStartMapping);
  return v.done();
}

CDDObject* CAttrCalc::calc_parPresMapRange(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("pres. map dist.|de|akt. Ausbl.dist.|fr|dist. suppr. act.|es|dist. supr. actual|it|dist. mapp. attuale|nl|act. onderdr.afst.");
  v.classBits({DDVarClassDynamic});
  v.handlingRead();
  v.floatType(Ranges::None);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  return v.done();
}

// Unlike the dynamic mapping items above, this one is Contained. Its three values 0 to 2 are those
// of kTankMap.
CDDObject* CAttrCalc::calc_parCustTankMap(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("cust. tank map|de|Kundentankkarte|fr|carte réserv. util.|es|mapa depós. usuario|it|mappa serbat. utente|nl|klanttankkaart");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 2);
  v.enumerators(kTankMap);
  return v.done();
}
