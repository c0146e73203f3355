/*
 * Defines the unit tables and parameter shapes shared by the service items. Each shape opens a
 * VariableCall on the calling CAttrCalc and applies one row's attributes in a fixed order: label,
 * class bits, handling, unit, type, formats, range, default. It then returns what done() gives.
 * handling(), classes() and unit() turn a row's enums and texts into VariableCall calls so several
 * shapes can reuse them. Only sampledDistance works out its maximum at run time, from the distance
 * unit and the device's max sample distance.
 */
#include "items/service/parameter_shapes.h"

#include "frame/attr_calc.h"
#include "items/shared_conditions.h"
#include "unlock_codes.h"

using namespace unlock;

namespace service {

const UnitTextSelect kLengthUnit{{{unit::metre, "mm"}, {unit::foot, "in"}, {unit::inch, "in"}, {unit::millimetre, "mm"}}, "mm"};
const UnitTextSelect kSpeedUnit{{{unit::metre, "mm/s"}, {unit::foot, "inch/s"}, {unit::inch, "inch/s"}, {unit::millimetre, "mm/s"}}, "mm/s"};
const UnitSelect kZeroInEveryUnit{{{unit::metre, 0.0}, {unit::foot, 0.0}, {unit::inch, 0.0}, {unit::millimetre, 0.0}}, 0.0};
const UnitSelect kScanWidthMaximum{{{unit::millimetre, 9999.0}, {unit::inch, 393.66063}, {unit::metre, 9999.0}, {unit::foot, 393.66063}}, 0.0};

// Never gives read-only handling. The other two rules allow writing only while the current unlock
// code is one of those listed.
void handling(VariableCall& v, WriteRule rule) {
  switch (rule) {
    case WriteRule::Never: v.handlingRead(); break;
    case WriteRule::U1U2U3: v.handlingIf(unlockedBy({U1, U2, U3})); break;
    case WriteRule::U2U3: v.handlingIf(unlockedBy({U2, U3})); break;
  }
}

// DynamicContained sets both bits in one call, dynamic first.
void classes(VariableCall& v, Classes bits) {
  switch (bits) {
    case Classes::Dynamic: v.classBits({DDVarClassDynamic}); break;
    case Classes::Contained: v.classBits({DDVarClassContained}); break;
    case Classes::Service: v.classBits({DDVarClassService}); break;
    case Classes::DynamicContained: v.classBits({DDVarClassDynamic, DDVarClassContained}); break;
  }
}

// With both fields null, no unit is set. The header comment means a row normally uses at most one
// of them.
void unit(VariableCall& v, const UnitText& text) {
  if (text.constant != nullptr) v.unit(text.constant);
  if (text.byDistanceUnit != nullptr) v.unitByUnit(*text.byDistanceUnit);
}

CDDObject* deviceValue(CAttrCalc& calc, int context, CDDVariable* object, const DeviceValue& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  classes(v, row.classes);
  v.handlingRead();
  unit(v, row.unit);
  // Integer and unsigned values always have size 1, and no value type gets a range.
  switch (row.type) {
    case ValueType::Float: v.floatType(Ranges::None); break;
    case ValueType::Integer: v.integerType(1, Ranges::None); break;
    case ValueType::Unsigned: v.unsignedType(1, Ranges::None); break;
  }
  if (row.format != nullptr) {
    v.displayFormat(row.format);
    v.editFormat(row.format);
  }
  // The default is the int 0, set only when zeroDefault is true.
  if (row.zeroDefault) v.defaultValue(0);
  return v.done();
}

CDDObject* byteParameter(CAttrCalc& calc, int context, CDDVariable* object, const ByteParameter& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U2, U3}));
  if (row.unit != nullptr) v.unit(row.unit);
  v.unsignedType(1, Ranges::One);
  v.displayFormat(row.format);
  v.editFormat(row.format);
  v.minimum(row.minimum);
  v.maximum(row.maximum);
  // Only an engaged optional sets a default. An engaged 0, as in kFefThreshold, still sets 0.
  if (row.defaultValue) v.defaultValue(*row.defaultValue);
  return v.done();
}

CDDObject* textParameter(CAttrCalc& calc, int context, CDDVariable* object, const TextParameter& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassContained});
  handling(v, row.write);
  v.stringType(row.length);
  if (row.defaultText != nullptr) v.defaultValue(row.defaultText);
  return v.done();
}

CDDObject* choice(CAttrCalc& calc, int context, CDDVariable* object, const Choice& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  classes(v, row.classes);
  handling(v, row.write);
  // largest starts at 0, so an empty table (count 0) or one with only negative values yields 0.
  // For kNoYes it yields 1. kTemperatureUnits would give 1002, but its default makes the index 0.
  std::int32_t largest = 0;
  for (std::size_t i = 0; i < row.count; ++i) {
    if (row.enumerators[i].value > largest) largest = row.enumerators[i].value;
  }
  // Type comes first, then the default, then the enumerators, matching the order described in the
  // header.
  v.enumeratedType(row.size, row.defaultValue ? 0 : largest);
  if (row.defaultValue) v.defaultValue(*row.defaultValue);
  v.enumerators(row.enumerators, row.count);
  return v.done();
}

CDDObject* width(CAttrCalc& calc, int context, CDDVariable* object, const Width& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U2, U3}));
  v.unitByUnit(kLengthUnit);
  v.floatType(Ranges::One);
  v.displayFormat("9.3f");
  v.editFormat("9.3f");
  v.minimum(0.0);
  // row.maximum is dereferenced without a check, so every Width row needs a non-null maximum.
  v.maximumByUnit(*row.maximum);
  return v.done();
}

CDDObject* sampledDistance(CAttrCalc& calc, int context, CDDVariable* object, const SampledDistance& row) {
  VariableCall v(calc, context, object);
  v.label(row.label);
  v.classBits({DDVarClassContained});
  v.handlingIf(unlockedBy({U2, U3}));
  v.unitByUnit(*row.unit);
  v.floatType(Ranges::One);
  v.editFormat("9.3f");
  v.displayFormat("9.3f");
  v.minimum(0.0);
  // The sample distance the device reports, in metres or feet, turned into millimetres or inches;
  // without a service or write code, or in another unit, the fixed maximum.
  v.presetValue();
  // select gives the position of the current parDistanceUnit in the list. For example, a reported
  // 6.5 m gives 6500.0 mm, and 20 ft gives 240.0 inches.
  if (v.holds(kServiceCodes)) {
    switch (v.select(item::parDistanceUnit, {unit::metre, unit::foot, unit::inch, unit::millimetre})) {
      case 0: v.assignProduct(item::parEditRangeMaxSampleDist, 1000.0); break;
      case 1: v.assignProduct(item::parEditRangeMaxSampleDist, 12.0); break;
      case 2:
      case 3: v.assignCurrent(item::parEditRangeMaxSampleDist); break;
      default: v.assignValue(6500.0); break;
    }
  } else {
    v.assignValue(6500.0);
  }
  // The maximum is taken from the value assigned above, so every branch must assign a value before
  // this call.
  v.putMaximumValue();
  v.defaultByUnit(*row.defaultValue);
  // These are the same two post-read actions that the max-sample-distance parameter uses.
  v.postReadActions({item::setReadDevice, item::setReadDevice_online});
  return v.done();
}

}  // namespace service
