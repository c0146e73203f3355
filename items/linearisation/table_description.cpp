// What the table's columns hold, the standard tank shapes, the table's display type (twice), the kind
// of device and the differential units, for the linearisation tool.
#include <optional>
#include <span>

#include "frame/attr_calc.h"
#include "items/variable_model.h"
#include "unlock_codes.h"

using namespace unlock;

namespace {

// A column: -99999.9 to 99999.9 as "5.3f", writable with one of the unlock codes U1, U2, U3; the
// handling comes last.
CDDObject* column(CAttrCalc& calc, int context, CDDVariable* object, const char* label) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassLocal});
  v.floatType(Ranges::One);
  v.displayFormat("5.3f");
  v.editFormat("5.3f");
  v.maximum(99999.9);
  v.assignValue(-99999.9);
  v.putMinimumValue();
  v.handlingIf(unlockedBy({U1, U2, U3}));
  return v.done();
}

constexpr EnumeratorRow kTankShapes[] = {
    {0, "StandardCircularModules"}, {1, "StandardCylinder"}, {2, "StandardCylinder90"},
    {3, "StandardRectangularModules"}, {4, "StandardSphere"},
};
constexpr EnumeratorRow kDisplayTypes[] = {{0, "Undefined"}, {1, "Standard"}, {2, "DipTable"}};
constexpr EnumeratorRow kDeviceKinds[] = {{0, "Undefined"}, {1, "Level"}, {2, "Pressure"}};
constexpr EnumeratorRow kDifferentialUnits[] = {{45, "mm"}, {44, "inch"}};

// An enumeration of one byte without a label text: the largest value as the maximum enumerator
// index, the enumerators, then the default where there is one (after the enumerators).
CDDObject* enumeration(CAttrCalc& calc, int context, CDDVariable* object, std::int32_t maxEnumIndex,
                       std::span<const EnumeratorRow> enumerators, std::optional<int> defaultValue = std::nullopt) {
  VariableCall v(calc, context, object);
  v.noLabel();
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, maxEnumIndex);
  v.enumerators(enumerators.data(), enumerators.size());
  if (defaultValue) v.defaultValue(*defaultValue);
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_LinTypeX_StdLin(int context, CDDVariable* object) {
  return column(*this, context, object,
                "|en|input level|de|Eingabe Füllst.|fr|entrée niveau|it|Dato livello|es|introducir nivel");
}

CDDObject* CAttrCalc::calc_LinTypeY_StdLin(int context, CDDVariable* object) {
  return column(*this, context, object,
                "|en|input volume|de|Eingabe Volumen|fr|entrée volume|it|Dato volume|es|introducir vol.");
}

CDDObject* CAttrCalc::calc_LinTankList_StdLin(int context, CDDVariable* object) {
  return enumeration(*this, context, object, 4, kTankShapes);
}

// The display type twice, alike; "Standard" by default.
CDDObject* CAttrCalc::calc_TableDisplayType_StdLin(int context, CDDVariable* object) {
  return enumeration(*this, context, object, 2, kDisplayTypes, 1);
}

CDDObject* CAttrCalc::calc_TableDisplayType(int context, CDDVariable* object) {
  return enumeration(*this, context, object, 2, kDisplayTypes, 1);
}

CDDObject* CAttrCalc::calc_DeviceKind(int context, CDDVariable* object) {
  return enumeration(*this, context, object, 2, kDeviceKinds, 1);
}

// 45 is listed before 44, and is the maximum enumerator index.
CDDObject* CAttrCalc::calc_DifferentialUnitMap(int context, CDDVariable* object) {
  return enumeration(*this, context, object, 45, kDifferentialUnits);
}
