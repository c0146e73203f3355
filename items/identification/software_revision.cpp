// The physical block's software revision read character by character, so that a method can turn it
// into a number: the first six characters as codes, the rest as text, and the number itself.
#include "frame/attr_calc.h"
#include "items/blocks/texts.h"
#include "items/variable_model.h"

using namespace block_texts;

namespace {

// One character code of the revision, filled by the device.
CDDObject* characterCode(CAttrCalc& calc, int context, CDDVariable* object) {
  VariableCall v(calc, context, object);
  v.label(kSoftwareRevisionLabel);
  v.classBits({DDVarClassContained});
  v.unsignedType(1, Ranges::None);
  v.handlingRead();
  return v.done();
}

}  // namespace

CDDObject* CAttrCalc::calc_phys_software_rev_numeric(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kSoftwareRevisionLabel);
  v.classBits({DDVarClassLocal});
  v.unsignedType(2, Ranges::None);
  v.defaultValue(0);
  v.handlingRead();
  return v.done();
}

#define DD_CHARACTER(name)                                                \
  CDDObject* CAttrCalc::calc_##name(int context, CDDVariable* object) { \
    return characterCode(*this, context, object);                         \
  }
DD_CHARACTER(phys_software_rev_000)
DD_CHARACTER(phys_software_rev_001)
DD_CHARACTER(phys_software_rev_002)
DD_CHARACTER(phys_software_rev_003)
DD_CHARACTER(phys_software_rev_004)
DD_CHARACTER(phys_software_rev_005)
#undef DD_CHARACTER

// The last ten characters, as text.
CDDObject* CAttrCalc::calc_phys_software_rev_rest(int context, CDDVariable* object) {
  VariableCall v(*this, context, object);
  v.label(kSoftwareRevisionLabel);
  v.classBits({DDVarClassContained});
  v.stringType(10);
  v.handlingRead();
  return v.done();
}
