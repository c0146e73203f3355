// The customer unit, in which the device gives its values in the customer-unit modes.
#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {
// Profile unit codes, not sorted by value; the last has a single blank as its text.
const EnumeratorRow kCustomerUnits[] = {
    {1342, "%"},      {1038, "l"},      {1041, "hl"},     {1034, "m3"},     {1035, "dm3"},    {1036, "cm3"},
    {1043, "ft3"},    {1048, "usgal"},  {1049, "i gal"},  {1088, "kg"},     {1092, "t"},      {1094, "lb"},
    {1095, "ton"},    {1010, "m"},      {1018, "ft"},     {1013, "mm"},     {1019, "in"},     {1351, "l/s"},
    {1352, "l/min"},  {1353, "l/h"},    {1347, "m3/s"},   {1348, "m3/min"}, {1349, "m3/h"},   {1356, "Ft3/s"},
    {1362, "gal/s"},  {1363, "gal/m"},  {1364, "gal/hr"}, {1366, "mgal/d"}, {1367, "igal/s"}, {1368, "igal/m"},
    {1369, "igal/h"}, {1997, " "},
};
}  // namespace

// Writable only in the customer-unit modes ("level CU" and "ullage CU").
CDDObject* CAttrCalc::calc_parCustomerUnit(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("customer unit|de|Kundeneinheit|fr|unité utilisat.|es|unidad usuario|it|unità utente|nl|klanteenheid");
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U1, U2, U3}) && anyOf(item::parLevelUllageMode, {0, 2}));
  v.enumeratedType(2, 0);
  v.defaultValue(1342);
  v.enumerators(kCustomerUnits);
  v.postEditActions({item::m_CustomerUnit_CopyLocalToDevice});
  v.postReadActions({item::m_CustomerUnit_CopyLocalToDevice});
  return v.done();
}
