// The linearisation table: the level (X value) and the volume (Y value) of each of its points,
// and the four item arrays that list the X values and the Y values by point.
#include "frame/attr_calc.h"
#include "items/item_array_model.h"
#include "items/linearisation/table_point_numbers.h"
#include "items/variable_model.h"

namespace {

// The level of a point: 0 to 100000, shown and edited as "8.3f". The class comes before the label,
// and the maximum before the minimum.
CDDObject* levelOfPoint(CAttrCalc& calc, int context, CDDVariable* object, const char* label) {
  VariableCall v(calc, context, object);
  v.classBits({DDVarClassLocal});
  v.label(label);
  v.floatType(Ranges::One);
  v.displayFormat("8.3f");
  v.editFormat("8.3f");
  v.maximum(100000.0);
  v.minimum(0.0);
  return v.done();
}

// The volume of a point: -999999 to 999999 in the base formats; the negative minimum is passed
// through the call's value variant.
CDDObject* volumeOfPoint(CAttrCalc& calc, int context, CDDVariable* object, const char* label) {
  VariableCall v(calc, context, object);
  v.classBits({DDVarClassLocal});
  v.label(label);
  v.floatType(Ranges::One);
  v.maximum(999999.0);
  v.assignValue(-999999.0);
  v.putMinimumValue();
  return v.done();
}

}  // namespace

// Labels count the points from 0: "X-Value 0" to "Y-Value 31".
#define DD_TABLE_POINT_VARIABLES(n)                                                      \
  CDDObject* CAttrCalc::calc_LEInputLevelManual_1_##n(int context, CDDVariable* object) { \
    return levelOfPoint(*this, context, object, "X-Value " #n);                          \
  }                                                                                      \
  CDDObject* CAttrCalc::calc_LE_InputVolume_1_##n(int context, CDDVariable* object) {    \
    return volumeOfPoint(*this, context, object, "Y-Value " #n);                         \
  }
DD_FOR_EACH_TABLE_POINT(DD_TABLE_POINT_VARIABLES)
#undef DD_TABLE_POINT_VARIABLES

// The columns by point: element n stands for the value of point n, under the index n, or 212 + n in
// the two arrays that end in "_com".
CDDObject* CAttrCalc::calc_XValue_00_00(int, CDDItemArray* object) {
  return answerItemArray(*this, object, {0, item::LEInputLevelManual_1_0, kTablePoints});
}

CDDObject* CAttrCalc::calc_XValue_00_00_com(int, CDDItemArray* object) {
  return answerItemArray(*this, object, {212, item::LEInputLevelManual_1_0, kTablePoints});
}

CDDObject* CAttrCalc::calc_YValue_00_00(int, CDDItemArray* object) {
  return answerItemArray(*this, object, {0, item::LE_InputVolume_1_0, kTablePoints});
}

CDDObject* CAttrCalc::calc_YValue_00_00_com(int, CDDItemArray* object) {
  return answerItemArray(*this, object, {212, item::LE_InputVolume_1_0, kTablePoints});
}

static_assert(item::LEInputLevelManual_1_0 + kTablePoints - 1 == item::LEInputLevelManual_1_31);
static_assert(item::LE_InputVolume_1_0 + kTablePoints - 1 == item::LE_InputVolume_1_31);
