// The identity of the device and of its table for the linearisation tool, each carried by its label;
// their values are never set.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

// Unsigned, one byte, without range, handling or default.
CDDObject* identity(CAttrCalc& calc, int context, CDDVariable* object, const char* label) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassLocal});
  v.unsignedType(1, Ranges::None);
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_RuxDeviceType(int context, CDDVariable* object) {
  return identity(*this, context, object, "ARDIMO M");
}

CDDObject* CAttrCalc::calc_RuxDeviceVersion(int context, CDDVariable* object) {
  return identity(*this, context, object, "01.02.04");
}

CDDObject* CAttrCalc::calc_RuxDeviceNameShort(int context, CDDVariable* object) {
  return identity(*this, context, object, "QZW 4x");
}

CDDObject* CAttrCalc::calc_RuxDeviceNameLong(int context, CDDVariable* object) {
  return identity(*this, context, object, "Ardimo M");
}

// The table's identifier is one blank.
CDDObject* CAttrCalc::calc_LinTable(int context, CDDVariable* object) { return identity(*this, context, object, " "); }

CDDObject* CAttrCalc::calc_RuxChannelID_StdLin(int context, CDDVariable* object) {
  return identity(*this, context, object,
                  "Linearization Table|de|Linearisierungstabelle|it|Tabelle di linearizzazione|fr|Table de "
                  "linéarisation|es|Tabla de linearización");
}
