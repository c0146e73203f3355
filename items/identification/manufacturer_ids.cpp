// The manufacturer code the device's physical block reports, and the code it is required to report.
// The module compares neither; both offer the manufacturer identification table.
#include "frame/attr_calc.h"
#include "frame/identity.h"
#include "items/identification/manufacturers.h"
#include "items/variable_model.h"

namespace {

CDDObject* manufacturerCode(CAttrCalc& calc, int context, CDDVariable* object) {
  VariableCall v(calc, context, object);
  v.label("Manufacturer  |de|Hersteller  |fr|Constructeur  |it|Costruttore  |es|Fabricante");
  v.help("References a specific manufacturer, which is usually a company name,   that is responsible for the manufacture of this Field Device.  |de|Kennzeichnet eindeutig den Hersteller des Feldgerätes. Üblicherweise   der Name der Firma, die das entsprechende Feldgerät herstellt.  |fr|Spécifie clairement le constructeur de l'appareil de terrain, généralement   le nom de la société qui fabrique l'appareil de terrain.  |it|Contrassegna univocamente il costruttore dell'apparecchio di campo.   Si tratta di solito del nome della ditta costruttrice di tali apparecchi.  |es|Identifica a un fabricante específico que es por lo general la razón   social de una empresa productora del aparato de campo respectivo. ");
  v.classBits({DDVarClassLocal});
  v.enumeratedType(2, 0);
  v.defaultValue(kManufacturerId);
  const auto rows = manufacturers();
  v.enumerators(rows.data(), rows.size());
  v.handlingRead();
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_id_phys_manufacturer_id(int context, CDDVariable* object) {
  return manufacturerCode(*this, context, object);
}

CDDObject* CAttrCalc::calc_id_phys_manufacturer_id_required(int context, CDDVariable* object) {
  return manufacturerCode(*this, context, object);
}
