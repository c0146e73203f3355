// Set unit to bus: the transducer-block parameter and the two local confirmations whose edit hands
// the unit and range on to the analog-input block; and the device name, which can only be read.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

const EnumeratorRow kUnitToBusStates[] = {
    {0, "0"},
    {1, "1"},
};

const EnumeratorRow kConfirm[] = {
    {1, "confirm|de|Bestätigen"},
};

// The offline and the online confirmation differ only in the method their edit runs. The handling
// follows the type and its enumerator.
CDDObject* setUnitToBus(CAttrCalc& calc, int context, CDDVariable* object, item::Id postEdit) {
  VariableCall v(calc, context, object);
  v.label("Set unit to bus  |de|Setze Einheit");
  v.help("Set unit to bus  |de|Setze Einheit");
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, 1);
  v.enumerators(kConfirm);
  v.handlingReadWrite();
  v.postEditActions({postEdit});
  return v.done();
}

}  // namespace

// Unlabelled; the handling follows the type and its enumerators.
CDDObject* CAttrCalc::calc_parPASetUnitToBus(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.noLabel();
  v.classBits({DDVarClassContained});
  v.enumeratedType(1, 1);
  v.enumerators(kUnitToBusStates);
  v.handlingRead();
  return v.done();
}

CDDObject* CAttrCalc::calc_phys_pa_set_unit_to_bus_offline(int context, CDDVariable* object) {
  return setUnitToBus(*this, context, object, item::set_unit_to_bus_offline_post_edit);
}

CDDObject* CAttrCalc::calc_phys_pa_set_unit_to_bus_online(int context, CDDVariable* object) {
  return setUnitToBus(*this, context, object, item::set_unit_to_bus_online_post_edit);
}

// Read-only here although the device accepts a write; the default is shorter than the 16 bytes and
// stays unpadded.
CDDObject* CAttrCalc::calc_parDeviceNameNotEditable(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("Device Name");
  v.classBits({DDVarClassContained});
  v.handlingRead();
  v.stringType(16);
  v.defaultValue("ARDIMO M");
  return v.done();
}
