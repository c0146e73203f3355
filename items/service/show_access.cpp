// The show-access level and the local settings beside it: the lower range of the value display,
// the local entry for the unlock parameter, the write-locking state and the software version.
#include "frame/attr_calc.h"
#include "items/blocks/texts.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {

// Set from the unlock code by the unlock parameter's actions; there is no level 1.
const EnumeratorRow kAccessLevels[] = {
    {0, "Locked|de|Verriegelt|fr|Verrouillé"},
    {2, "Service (View only)|de|Service (nur Ansicht)|fr|Service (Consultation)"},
    {3, "Service|de|Service|fr|Service"},
    {4, "Customer|de|Kunde|fr|Client"},
    {5, "WHG|de|WHG|fr|WHG"},
    {6, "Debug unlock|de|Debug unlock|fr|Debug unlock"},
    {7, "Hard lock|de|Hard lock|fr|Hard lock"},
};

const EnumeratorRow kWriteLocking[] = {
    {0, "On|de|Ein|fr|On"},
    {1, "Off|de|Aus|fr|Off"},
};

const EnumeratorRow kSoftwareVersions[] = {
    {0, "Unknown"},
    {1, "V01.01.XX"},
    {2, "V01.02.XX"},
};

}  // namespace

// Sets no handling at all.
CDDObject* CAttrCalc::calc_parBarLowerRange(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Lower range");
  v.classBits({DDVarClassLocal});
  v.floatType(Ranges::None);
  v.defaultValue(0.0);
  return v.done();
}

// Its post-edit actions copy it into the unlock parameter; writable under every code but U4.
CDDObject* CAttrCalc::calc_preOperationCode(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("unlock parameter|de|Freigabecode|fr|code operation|es|Freigabecode|it|Modo operativo|nl|startcode");
  v.classBits({DDVarClassLocal});
  v.handlingIf(current(item::parOperationCode) != U4);
  v.unsignedType(2, Ranges::One);
  v.displayFormat("5.1u");
  v.editFormat("5.1u");
  v.minimum(0);
  v.maximum(U2);
  v.defaultValue(U1);
  v.initialValue(U1);
  v.postEditActions({item::preOperationCodeModified, item::preOperationCodeModified_online});
  return v.done();
}

CDDObject* CAttrCalc::calc_parShowAccess(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Access rights|de|Zugriff|fr|Droits d'accès");
  v.classBits({DDVarClassLocal});
  v.handlingRead();
  v.enumeratedType(1, 0);
  v.defaultValue(4);
  v.initialValue(4);
  v.enumerators(kAccessLevels);
  return v.done();
}

// Sets no handling at all.
CDDObject* CAttrCalc::calc_parWriteLocking(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("write locking  |de|Schreibschutz");
  v.help(block_texts::kWriteLockingHelp);
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kWriteLocking);
  return v.done();
}

CDDObject* CAttrCalc::calc_parSoftwareVersion(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Software revision");
  v.classBits({DDVarClassLocal});
  v.handlingRead();
  v.enumeratedType(1, 0);
  v.defaultValue(0);
  v.enumerators(kSoftwareVersions);
  return v.done();
}
