// Shapes that several echo-processing and service parameters share. Each shape is one function
// fed with one row per item: the items differ only in what their row holds.
#pragma once

#include <cstddef>
#include <optional>

#include "items/codes/units.h"
#include "items/variable_model.h"

class CAttrCalc;

namespace service {

// Lengths in millimetres or inches, speeds in millimetres or inches per second.
extern const UnitTextSelect kLengthUnit;
extern const UnitTextSelect kSpeedUnit;
// A default that is 0.0 in every unit, chosen all the same.
extern const UnitSelect kZeroInEveryUnit;
// The largest scan width: 9999 mm, or as many inches (times 0.03937); 0.0 in another unit.
extern const UnitSelect kScanWidthMaximum;

// Who may write a parameter: nobody, U1, U2 or U3, or U2 or U3 only.
enum class WriteRule { Never, U1U2U3, U2U3 };
void handling(VariableCall& v, WriteRule rule);

// Which class bits a parameter carries, set in this order.
enum class Classes { Dynamic, Contained, Service, DynamicContained };
void classes(VariableCall& v, Classes bits);

// A unit text: none, a constant, or chosen by the distance unit.
struct UnitText {
  const char* constant = nullptr;
  const UnitTextSelect* byDistanceUnit = nullptr;
};
void unit(VariableCall& v, const UnitText& text);

// A value the device reports and nobody writes: read only, no range; its own format (display,
// then edit) where it has one, and the int 0 as default where it has one.
enum class ValueType { Float, Integer, Unsigned };
struct DeviceValue {
  const char* label;
  Classes classes;
  ValueType type;  // integer and unsigned values have size 1
  UnitText unit;
  const char* format;  // null: the base formats stay
  bool zeroDefault;
};
CDDObject* deviceValue(CAttrCalc& calc, int context, CDDVariable* object, const DeviceValue& row);

// A one-byte block parameter that U2 and U3 open: display and edit format, range, default.
struct ByteParameter {
  const char* label;
  const char* unit;  // null: no unit text at all
  const char* format;
  int minimum;
  int maximum;
  std::optional<int> defaultValue;
};
CDDObject* byteParameter(CAttrCalc& calc, int context, CDDVariable* object, const ByteParameter& row);

// A text parameter: its length, and its default text where it has one.
struct TextParameter {
  const char* label;
  WriteRule write;
  int length;
  const char* defaultText;  // null: no default
};
CDDObject* textParameter(CAttrCalc& calc, int context, CDDVariable* object, const TextParameter& row);

// A choice: an enumeration whose default, where it has one, comes before the enumerators with the
// maximum enumerator index 0; without a default the index is the largest value.
struct Choice {
  const char* label;
  Classes classes;
  WriteRule write;
  int size;
  std::optional<int> defaultValue;
  const EnumeratorRow* enumerators;
  std::size_t count;
};
CDDObject* choice(CAttrCalc& calc, int context, CDDVariable* object, const Choice& row);

// A width of the envelope evaluation that U2 and U3 open: a length in "9.3f" from 0.0 to a maximum
// chosen by the distance unit, without default.
struct Width {
  const char* label;
  const UnitSelect* maximum;
};
CDDObject* width(CAttrCalc& calc, int context, CDDVariable* object, const Width& row);

// A distance or speed within the sample distance that U2 and U3 open: edit format before display
// format ("9.3f"), from 0.0 to the sample-distance maximum, a default chosen by the distance unit,
// and the methods that note a read of the device.
struct SampledDistance {
  const char* label;
  const UnitTextSelect* unit;
  const UnitSelect* defaultValue;
};
CDDObject* sampledDistance(CAttrCalc& calc, int context, CDDVariable* object, const SampledDistance& row);

}  // namespace service
