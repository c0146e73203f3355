// The lost-echo delay, the safety distance with its reaction, and the alarm acknowledgement.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

// The delay is a two-byte unsigned value. Its range of 0 to 4000 s exceeds one byte's 255, and the
// default is 30 s.
CDDObject* CAttrCalc::calc_parDelayTimeOnLostEcho(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("delay time|de|Verzögerungszeit|fr|temporisation|es|tiempo retardo|it|tempo ritardo|nl|vertragingstijd");
  v.help("in case of echo lossmax. 4000 sec.|de|bei Echoverlustmax. 4000 s|fr|en cas de perte d'échomax. 4000 s|es|en caso de pérdida de ecomáx. 4000 s|it|in caso di perdita ecomax. 4000 s|nl|bij echoverliesmax. 4000 s");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.unit("s");
  // Two bytes here (one byte for most of this module's values) hold the 4000 s maximum.
  v.unsignedType(2, Ranges::One);
  v.displayFormat("4.1u");
  v.editFormat("4.1u");
  v.minimum(0);
  v.maximum(4000);
  v.defaultValue(30);
  return v.done();
}

// The metre constants times 3.2808, 39.37 and 1000; the foot default is the double product
// 0.1 × 3.2808.
namespace {
// As a worked example, 19.0 m × 3.2808 = 62.3352 ft, 19.0 × 39.37 = 748.03 in, and 19.0 × 1000 =
// 19000 mm.
constexpr ByUnit kSafetyMaximum{19.0, 62.3352, 748.03, 19000.0};
constexpr ByUnit kSafetyDefault{0.1, 0.1 * 3.2808, 3.937, 100.0};
}  // namespace

CDDObject* CAttrCalc::calc_parLevelWithinSafetyDistance(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("safety distance|de|Sicherheitsabst.|fr|distance sécurité|es|distancia seguridad|it|distanza sicurezza|nl|veiligheidsafstand");
  v.help("from antenna tip/lower edge of horn|de|ab Antennenspitze/Unterkante Horn|fr|depuis pointe antenne/bord inf. cornet|es|desde punta antena/borde inf. bocina|it|da punta antenna/bordo inf. tromba|nl|vanaf antennepunt/onderkant hoorn");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  // The minimum is a fixed 0 in every unit, so the safety distance can never be negative. The
  // offset's minimum, by contrast, can be negative.
  v.minimum(0.0);
  // Here the device-or-unit choice follows parMaxAbs, whereas the offset's maximum follows
  // parReadDevice. It takes either parAbsMaxMessDist or kSafetyMaximum, for example 19000 mm.
  v.maximumFromDeviceOrUnit(item::parMaxAbs, item::parAbsMaxMessDist, kSafetyMaximum);
  v.defaultByUnit(kSafetyDefault);
  // After a read, the same setAbsMax actions run as for the offset and the simulation value.
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}

namespace {
// The values are 0 alarm, 1 warning and 2 self holding. calc_parInSafetyDistance offers all three.
const EnumeratorRow kSafetyReactions[] = {
    {0, "alarm|de|Alarm|fr|alarme|es|alarma|it|allarme|nl|alarm"},
    {1, "warning|de|Warnung|fr|avertissement|es|aviso|it|avviso|nl|waarschuwing"},
    {2, "self holding|de|selbsthaltend|fr|auto-maintien|es|autorretención|it|autoritenuta|nl|zelfhoudend"},
};

// This holds 0 for no and 1 for yes, and calc_parAcknowledgeAlarm starts at 0.
const EnumeratorRow kAcknowledge[] = {
    {0, "no|de|nein|fr|non|es|no|it|no|nl|nee"},
    {1, "yes|de|ja|fr|oui|es|sí|it|sì|nl|ja"},
};
}  // namespace

CDDObject* CAttrCalc::calc_parInSafetyDistance(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("in safety dist.|de|im Sicherh.abst.|fr|dans dist. sécu.|es|en dist. seguridad|it|in dist. sicurezza|nl|in veiligh.afstand");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}));
  v.enumeratedType(1, 0);
  // The default of 1 selects "warning" from kSafetyReactions.
  v.defaultValue(1);
  v.enumerators(kSafetyReactions);
  return v.done();
}

CDDObject* CAttrCalc::calc_parAcknowledgeAlarm(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("ackn. alarm|de|Quittierung Alarm|fr|acquit. alarme|es|confirmar alarma|it|conferma allarme|nl|alarm bevestigen");
  v.classBits({DDVarClassContained});
  // Unlike its neighbours, the acknowledgement is read/write with no unlock-code condition, so it
  // can be written under any code.
  v.handlingReadWrite();
  v.enumeratedType(1, 0);
  // The default of 0 means "no", so no acknowledgement is pending at the start.
  v.defaultValue(0);
  v.enumerators(kAcknowledge);
  return v.done();
}
