// The group headings of the operating matrix: read-only local variables whose one enumerator points
// to the same settings in the device menu.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

// Builds every heading the same way: a local, read-only enumerated variable with default 0 and a
// single enumerator of value 0 whose text is the pointer. The default therefore selects the only
// enumerator, and the heading displays the pointer text. The calls go through VariableCall in this
// order, and done() returns the finished object.
CDDObject* answerHeading(CAttrCalc& calc, int context, CDDVariable* object, const char* label, const char* pointer) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassLocal});
  v.handlingRead();
  v.enumeratedType(1, 0);
  v.defaultValue(CDDCommonVariant(0));
  v.enumerator({0, pointer});
  return v.done();
}

}  // namespace

// Expands to CAttrCalc::calc_<name>, the attribute callback of one heading item. Adding a heading
// takes one more DD_HEADING line; its label and pointer must be string literals or pointers that
// outlive the call.
#define DD_HEADING(name, label, pointer)                                      \
  CDDObject* CAttrCalc::calc_##name(int context, CDDVariable* object) {       \
    return answerHeading(*this, context, object, label, pointer);             \
  }

// Each text holds the English part, then "|de|" and the German part, and is passed on unchanged as
// the label or as the enumerator text.
DD_HEADING(TitleDiagnosticsReset, "reset  |de|Rücksetzen.", "See Menu Device, Reset  |de|siehe Menu Gerät, Rücksetzen")
DD_HEADING(TitleBasicSetup, "Basic Configuration  |de|Konfiguration Grundabgleich",
           "See Menu Device, Basic Setup  |de|siehe Menu Gerät, Grundabgleich")
DD_HEADING(TitleSafetySettings, "Safety Settings Configuration  |de|Konfiguration Sicherheitseinstellungen",
           "See Menu Device, Safety Settings  |de|siehe Menu Gerät, Sicherheitseinstellungen")
DD_HEADING(TitleTemperature, "Temperaturparameter Configuration  |de|Konfiguration Temperaturparameter",
           "See Menu Device, Temperature Parameter  |de|siehe Menu Gerät, Temperatur Parameter")
DD_HEADING(TitleLinearisation, "Linearisation Configuration  |de|Konfiguration Linearisierung",
           "See Menu Device, Linearisation  |de|siehe Menu Gerät, Linearisierung")
DD_HEADING(TitleExtendedCalibration, "Extended Calibration Configuration  |de|Konfiguration erweit. Abgleich",
           "See Menu Device, Extended Calibration  |de|siehe Menu Gerät, erweit. Abgleich")
DD_HEADING(TitleProfibusParameter, "Profibus Parameters Configuration  |de|Konfiguration Profibus Parameter",
           "See Menu Device, Profibus Parameters  |de|siehe Menu Gerät, Profibus Parameter")
DD_HEADING(TitleDisplay, "Display Configuration  |de|Konfiguration Anzeige",
           "See Menu Device, Display  |de|siehe Menu Gerät, Anzeige")
DD_HEADING(TitleDiagnostics, "Diagnostics Configuration  |de|Konfiguration Diagnose",
           "See Menu Device, Diagnostics  |de|siehe Menu Gerät, Diagnose")
DD_HEADING(TitleSystemParameter, "Systemparameter Configuration  |de|Konfiguration Systemparameter",
           "See Menu Device, System Parameter  |de|siehe Menu Gerät, System Parameter")
DD_HEADING(TitleOperationCode, "Unlock parameter  |de|Freigabecode",
           "See Menu Device, Write Locking  |de|siehe Menu Gerät, Schreibschutz")
