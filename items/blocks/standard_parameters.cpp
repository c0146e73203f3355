// The fill function of the standard block parameters.
#include "items/blocks/standard_parameters.h"

#include "frame/attr_calc.h"
#include "items/variable_model.h"

namespace blocks {

namespace {

// Emits the type step: the type call, then the default only where the row has one, then the
// enumerators. Any type other than enumerated, bit-enumerated or string is answered as unsigned
// with no range.
void typeBlock(VariableCall& v, const StandardParameter& row) {
  switch (row.type) {
    case DDTypeEnumerated:
      v.enumeratedType(row.size, maxEnumIndex(row));
      if (row.defaultValue) v.defaultValue(*row.defaultValue);
      v.enumerators(row.enumerators.data(), row.enumerators.size());
      break;
    case DDTypeBitEnumerated:
      v.bitEnumeratedType(row.size, maxEnumIndex(row));
      if (row.defaultValue) v.defaultValue(*row.defaultValue);
      // Bit-enumerated members add each mask with its own description and help, while enumerated
      // ones pass the whole span in one call.
      for (const EnumeratorRow& bit : row.enumerators) v.bitEnumerator(bit.value, bit.description, bit.help);
      break;
    case DDTypeString:
      v.stringType(row.size);
      if (row.defaultValue) v.defaultValue(*row.defaultValue);
      break;
    default:
      v.unsignedType(row.size, Ranges::None);
      if (row.defaultValue) v.defaultValue(*row.defaultValue);
      break;
  }
}

}  // namespace

// Takes the row's steps in the order of its span, so two rows with equal fields but different step
// spans answer the runtime in different orders.
CDDObject* answerStandardParameter(CAttrCalc& calc, int context, CDDVariable* variable, const StandardParameter& row) {
  VariableCall v(calc, context, variable);
  for (const Step step : row.steps) {
    switch (step) {
      case Step::EmptyLabel: v.noLabel(); break;
      case Step::ContainedClass: v.classBits({DDVarClassContained}); break;
      case Step::Label: v.label(row.label); break;
      case Step::Help: v.help(row.help); break;
      case Step::Class:
        if (row.dynamic) {
          v.classBits({DDVarClassDynamic, DDVarClassContained});
        } else {
          v.classBits({DDVarClassContained});
        }
        break;
      case Step::Type: typeBlock(v, row); break;
      case Step::Handling:
        if (row.writable) {
          v.handlingReadWrite();
        } else {
          v.handlingRead();
        }
        break;
      case Step::PostEdit:
        // Does nothing unless the row sets tagPostEdit, even where the step is listed.
        if (row.tagPostEdit) v.postEditActions({item::post_edit_phys_tag_desc});
        break;
    }
  }
  return v.done();
}

}  // namespace blocks
