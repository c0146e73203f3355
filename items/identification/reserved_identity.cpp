// The reserved identity items: parameters read from the physical block beside the fixed values of
// this device type, and the fillers of the block record. None has a label text or a help text, and
// only the values read from the device carry handling.
#include "frame/attr_calc.h"
#include "frame/identity.h"
#include "items/variable_model.h"

namespace {

// Shapes of the items, by what they hold.
enum class Shape {
  ReadInteger,   // an integer read from the device
  FixedInteger,  // an integer with this device type's value as default
  ReadText,      // a text read from the device
  Filler,        // an unsigned field of the block record that nothing keeps
  FixedValue,    // an enumeration whose one entry is this device type's value
};

struct IdentityRow {
  Shape shape;
  int size;
  std::int32_t value;       // default or enumerator value
  const char* description;  // enumerator description
};

CDDObject* identityItem(CAttrCalc& calc, int context, CDDVariable* object, const IdentityRow& row) {
  VariableCall v(calc, context, object);
  v.noLabel();
  switch (row.shape) {
    case Shape::ReadInteger:
      v.classBits({DDVarClassContained});
      v.integerType(row.size, Ranges::None);
      v.handlingRead();
      break;
    case Shape::FixedInteger:
      v.classBits({DDVarClassLocal});
      v.integerType(row.size, Ranges::None);
      v.defaultValue(row.value);
      break;
    case Shape::ReadText:
      v.classBits({DDVarClassContained});
      v.stringType(row.size);
      v.handlingRead();
      break;
    case Shape::Filler:
      v.classBits({DDVarClassContained});
      v.unsignedType(row.size, Ranges::None);
      break;
    case Shape::FixedValue:
      v.classBits({DDVarClassLocal});
      v.enumeratedType(row.size, row.value);
      v.enumerator({row.value, row.description});
      break;
  }
  return v.done();
}

}  // namespace

#define DD_IDENTITY(name, ...)                                            \
  CDDObject* CAttrCalc::calc_##name(int context, CDDVariable* object) { \
    return identityItem(*this, context, object, {__VA_ARGS__});           \
  }
DD_IDENTITY(__VNT__phys_device_man_id, Shape::ReadInteger, 2, 0, nullptr)
DD_IDENTITY(__VNT__device_man_id, Shape::FixedInteger, 2, kManufacturerId, nullptr)
DD_IDENTITY(__VNT__phys_device_id, Shape::ReadText, 16, 0, nullptr)
DD_IDENTITY(__VNT__DD_device_id, Shape::FixedValue, 1, 0, "ARDIMO M        ")
DD_IDENTITY(__VNT__phys_software_rev, Shape::ReadText, 16, 0, nullptr)
DD_IDENTITY(__VNT__software_rev, Shape::FixedValue, 1, 1, "01.02.04        ")
DD_IDENTITY(__VNT__dummy__8bit, Shape::Filler, 1, 0, nullptr)
DD_IDENTITY(__VNT__dummy__16bit, Shape::Filler, 2, 0, nullptr)
DD_IDENTITY(__VNT__dummy__32bit, Shape::Filler, 4, 0, nullptr)
DD_IDENTITY(__VNT__phys_profile_rev, Shape::ReadInteger, 2, 0, nullptr)
DD_IDENTITY(__VNT__profile_rev, Shape::FixedValue, 2, 768, "3.0")
DD_IDENTITY(__VNT__ident_number, Shape::FixedValue, 2, kIdentNumber, kDeviceText)
#undef DD_IDENTITY
