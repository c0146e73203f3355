// The print flag that service items test, and the names of the device type and model.
#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace {

// A read-only enumeration with one entry, value 0.
CDDObject* singleName(CAttrCalc& calc, int context, CDDVariable* object, const char* label, const char* name) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, 0);
  v.enumerator({0, name});
  v.handlingRead();
  return v.done();
}

}  // namespace

// Readable and writable; its handling comes before its type.
CDDObject* CAttrCalc::calc_PrintActivate(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("PrintActivate");
  v.classBits({DDVarClassLocal});
  v.handlingReadWrite();
  v.integerType(1, Ranges::None);
  v.defaultValue(0);
  return v.done();
}

CDDObject* CAttrCalc::calc_metaDeviceType_local(int context, CDDVariable* object) {
  return singleName(*this, context, object,
                    "|en|Device Type|de|Gerätetyp|fr|Type d'instrument|it|Tipo di dispositivo|es|Tipo de instrumento",
                    "Ardimo M");
}

CDDObject* CAttrCalc::calc_device_type_local(int context, CDDVariable* object) {
  return singleName(*this, context, object, "|en|Model|de|Modell|fr|Modèle|it|Modello|es|Modelo", "QZW 4x");
}
