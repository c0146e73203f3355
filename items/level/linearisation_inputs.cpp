// The linearisation table point (number, level, volume), the maximum volume and the vessel
// diameter.
#include "frame/attr_calc.h"
#include "items/codes/enumerations.h"
#include "items/linearisation/table_point_numbers.h"
#include "items/shared_conditions.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;
using namespace linearisationMode;

namespace {
// The metre constants times 3.2808, 39.37 and 1000.
constexpr ByUnit kLengthMaximum{19.0, 62.3352, 748.03, 19000.0};
// The all-zero row gives the input level a default of 0 in every distance unit.
constexpr ByUnit kZero{0.0, 0.0, 0.0, 0.0};
// The 5.0 m default converted: 5.0 × 3.2808 = 16.404 ft, 5.0 × 39.37 = 196.85 in, and 5.0 × 1000 =
// 5000 mm.
constexpr ByUnit kDiameterDefault{5.0, 16.404, 196.85, 5000.0};

// Writable with an unlock code, in one of the given linearisation modes and in a customer-unit mode.
Condition writableIn(std::initializer_list<int> linearisationModes) {
  // All three parts must hold. For example, writableIn({manual, semiAutomatic}) allows writing
  // when an unlock code is set, parLinearisation is semiAutomatic, and kCustomerUnitMode holds; in
  // linear mode it does not.
  return unlockedBy({U1, U2, U3}) && anyOf(item::parLinearisation, linearisationModes) && kCustomerUnitMode;
}
}  // namespace

// This is the only item here with plain read and write handling, needing no unlock code or mode.
// Its values run from 1 to kTablePoints, and the default is 1.
CDDObject* CAttrCalc::calc_parTableNumber(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("table no.|de|Tabellen Nr.|fr|n° tableau|es|nº tabla|it|n. tabella|nl|tabel nr.");
  v.help("volume xx custunitlevel xx m/ft|de|Volumen xx KEFüllstand xx m/ft|fr|volume xx UCniveau xx m/ft|es|volumen xx UCnivel xx m/ft|it|volume xx UCliv. xx m/ft|nl|volume xx KEniveau xx m/ft");
  v.classBits({DDVarClassContained});
  v.handlingReadWrite();
  v.unsignedType(1, Ranges::One);
  v.displayFormat("2.1u");
  v.editFormat("2.1u");
  v.minimum(1);
  v.maximum(kTablePoints);
  v.defaultValue(1);
  return v.done();
}

CDDObject* CAttrCalc::calc_parInputLevelManual(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("input level|de|Eingabe Füllst.|fr|entrée niveau|es|introd. nivel|it|immiss. livello|nl|invoer niveau");
  v.help("volume xx custunittable no. X|de|Volumen xx KETabellen Nr. X|fr|volume xx UCn° tableau X|es|volumen xx UCnº tabla X|it|volume xx UCn. tabella X|nl|volume xx KEtabel nr. X");
  v.classBits({DDVarClassContained});
  // The level is writable only in manual mode, while the volume below also accepts semiAutomatic.
  v.handlingIf(writableIn({manual}));
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  // The length limits are taken from parMaxAbs and parAbsMaxMessDist together with kLengthMaximum.
  // For example, kLengthMaximum gives 62.3352 in feet.
  v.maximumFromDeviceOrUnit(item::parMaxAbs, item::parAbsMaxMessDist, kLengthMaximum);
  v.defaultByUnit(kZero);
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  // Editing the level or the volume runs method_table_modified. The maximum volume and the
  // diameter do not run it.
  v.postEditActions({item::method_table_modified});
  return v.done();
}

CDDObject* CAttrCalc::calc_parInputVolume(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("input volume|de|Eingabe Volumen|fr|entrée volume|es|introd. volumen|it|immiss. volume|nl|invoer volume");
  v.help("level xx m/fttable no. X|de|Füllstand xx m/ftTabellen Nr. X|fr|niveau xx m/ftn° tableau X|es|nivel xx m/ftnº tabla X|it|livello xx m/ftn. tabella X|nl|niveau xx m/fttabel nr. X");
  v.classBits({DDVarClassContained});
  v.handlingIf(writableIn({manual, semiAutomatic}));
  v.floatType(Ranges::One);
  v.displayFormat("10.3f");
  v.editFormat("10.3f");
  // The volume range of −99999 to 99999 is the same in every distance unit, unlike the length
  // limits, and the default is 0.
  v.minimum(-99999.0);
  v.maximum(99999.0);
  v.defaultValue(0);
  v.postEditActions({item::method_table_modified});
  return v.done();
}

CDDObject* CAttrCalc::calc_parMaxVolume(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("max. scale|de|Endwert Messber.|fr|fin d'échelle|es|fondo de escala|it|fondo scala|nl|schaaleinde");
  v.classBits({DDVarClassContained});
  // The maximum volume is writable in linear, horizontalCylinder and clearTable modes, and its
  // default is 100.0. Its range matches the input volume.
  v.handlingIf(writableIn({linear, horizontalCylinder, clearTable}));
  v.floatType(Ranges::One);
  v.displayFormat("10.3f");
  v.editFormat("10.3f");
  v.minimum(-99999.0);
  v.maximum(99999.0);
  v.defaultValue(100.0);
  return v.done();
}

CDDObject* CAttrCalc::calc_parCylinderVessel(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label("diameter vessel|de|Durchmesser Beh.|fr|diamètre réserv.|es|diámetro depós.|it|diametro serbat.|nl|diameter tank");
  v.classBits({DDVarClassContained});
  // The diameter is writable only in horizontalCylinder mode, which also opens parMaxVolume, so
  // both can be edited together there.
  v.handlingIf(writableIn({horizontalCylinder}));
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  // The diameter uses the same maximum sources and post-read pair as the input level. Only its
  // default differs, with kDiameterDefault instead of zero.
  v.maximumFromDeviceOrUnit(item::parMaxAbs, item::parAbsMaxMessDist, kLengthMaximum);
  v.defaultByUnit(kDiameterDefault);
  v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  return v.done();
}
