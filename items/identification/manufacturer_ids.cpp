// The manufacturer code the device's physical block reports, and the code it is required to report.
// The module compares neither; both offer the manufacturer identification table.
#include "frame/attr_calc.h"
#include "frame/identity.h"
#include "items/blocks/texts.h"
#include "items/identification/manufacturers.h"
#include "items/variable_model.h"

using namespace block_texts;

namespace {

CDDObject* manufacturerCode(CAttrCalc& calc, int context, CDDVariable* object) {
  VariableCall v(calc, context, object);
  v.label(kManufacturerLabel);
  v.help(kManufacturerHelp);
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
