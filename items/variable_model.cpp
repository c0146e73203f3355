/*
 * Implements the steps of VariableCall, each of which writes into the CDDVariable at once. Type
 * steps replace the variable's CDDType, and the later format, range, default and enumerator steps
 * write into whichever type type() then returns, so a type step must come first. Unit-dependent
 * steps run a SELECT on parDistanceUnit through values_ and map the matching case index to a
 * constant. Value steps stage a variant in value_, which one put passes on. done() marks the
 * attributes available and is the last step.
 */
#include "items/variable_model.h"

#include "frame/attr_calc.h"
#include "items/codes/units.h"
#include "items/shared_conditions.h"

// owned_ is declared before values_, so it is already constructed when values_ receives a
// reference to it.
VariableCall::VariableCall(CAttrCalc& calc, int context, CDDVariable* variable)
    : calc_(calc), variable_(variable), values_(calc, context, owned_) {}

VariableCall::~VariableCall() = default;

void VariableCall::label(const char* text) {
  variable_->putLabel(CStrPP(""));
  variable_->putLabel(CStrPP(text));
}

void VariableCall::noLabel() { variable_->putLabel(CStrPP("")); }

void VariableCall::help(const char* text) {
  variable_->putHelp(CStrPP(""));
  variable_->putHelp(CStrPP(text));
}

void VariableCall::help(const CStrPP& text) {
  variable_->putHelp(CStrPP(""));
  variable_->putHelp(text);
}

void VariableCall::unit(const char* text) {
  variable_->putConstantUnit(CStrPP(""));
  variable_->putConstantUnit(CStrPP(text));
}

void VariableCall::unitByUnit(const UnitTextSelect& texts) {
  variable_->putConstantUnit(CStrPP(""));
  const UnitTextCase* c = texts.cases;
  // select yields the index of the matching case. Any index of 4 or more falls to the otherwise
  // text. For example, with kSonicSpeedUnit, inch matches case 2 and gives "ft/s", and an unlisted
  // code gives "m/s".
  const std::size_t arm = values_.select(item::parDistanceUnit, {c[0].unit, c[1].unit, c[2].unit, c[3].unit});
  variable_->putConstantUnit(CStrPP(arm < 4 ? c[arm].text : texts.otherwise));
}

void VariableCall::classBits(std::initializer_list<enumDDVariableClassType> bits) {
  // Clearing the class first means the bits given here replace earlier bits instead of adding to
  // them.
  CAttrCalc::ResetVariableClass(variable_->getClass());
  for (enumDDVariableClassType bit : bits) variable_->getClass()->putClassInfo(bit, true);
}

void VariableCall::handlingRead() {
  CAttrCalc::ResetVariableHandling(variable_);
  variable_->putHandling(DDHandlingRead, true);
}

void VariableCall::handlingReadWrite() {
  CAttrCalc::ResetVariableHandling(variable_);
  variable_->putHandling(DDHandlingRead, true);
  variable_->putHandling(DDHandlingWrite, true);
}

void VariableCall::handlingIf(const Condition& writable) {
  CAttrCalc::ResetVariableHandling(variable_);
  if (values_.holds(writable)) {
    variable_->putHandling(DDHandlingWrite, true);
    variable_->putHandling(DDHandlingRead, true);
  } else {
    variable_->putHandling(DDHandlingRead, true);
  }
}

CDDType* VariableCall::type() { return variable_->getTypeInfo(); }

void VariableCall::arithmeticType(enumDDVariableType code, int size, const char* baseFormat, Ranges ranges) {
  variable_->setTypeInfo(new CDDType(code));
  // floatType passes a size of 0, so a float never gets putSize.
  if (size > 0) type()->putSize(size);
  type()->putScalingFactor(1.0);
  // One CStrPP serves both formats, so the display and edit formats start out equal until
  // displayFormat or editFormat overrides them.
  const CStrPP format(baseFormat);
  type()->putDisplayFormat(format);
  type()->putEditFormat(format);
  // Ranges::One gives the maximum range number 0, so range index 0 exists. Ranges::None gives -1.
  type()->putMaxRangeNo(ranges == Ranges::One ? 0 : -1);
}

void VariableCall::floatType(Ranges ranges) { arithmeticType(DDTypeFloat, 0, "%G", ranges); }
void VariableCall::integerType(int size, Ranges ranges) { arithmeticType(DDTypeInteger, size, "%d", ranges); }
void VariableCall::unsignedType(int size, Ranges ranges) { arithmeticType(DDTypeUnsigned, size, "%u", ranges); }

void VariableCall::enumeratedType(int size, std::int32_t maxEnumIndex) {
  variable_->setTypeInfo(new CDDType(DDTypeEnumerated));
  type()->putSize(size);
  type()->putMaxEnumIndex(maxEnumIndex);
}

void VariableCall::bitEnumeratedType(int size, std::int32_t maxBitEnumIndex) {
  variable_->setTypeInfo(new CDDType(DDTypeBitEnumerated));
  type()->putSize(size);
  type()->putMaxBitEnumIndex(maxBitEnumIndex);
}

void VariableCall::stringType(int length) {
  variable_->setTypeInfo(new CDDType(DDTypeString));
  type()->putSize(length);
}

void VariableCall::timeStampType() { variable_->setTypeInfo(new CDDType(DDTypeTimeStamp)); }

// format_ is shared, so each call overwrites the text the previous one assigned. The put helpers
// always put whatever format_ currently holds.
void VariableCall::displayFormat(const char* format) {
  format_.assign(format);
  putDisplayFormat();
}

void VariableCall::editFormat(const char* format) {
  format_.assign(format);
  putEditFormat();
}

void VariableCall::putDisplayFormat() { type()->putDisplayFormat(format_); }
void VariableCall::putEditFormat() { type()->putEditFormat(format_); }

// Only range index 0 is written, so unsignedType or floatType must have been called with
// Ranges::One.
void VariableCall::minimum(const CDDCommonVariant& constant) { type()->putMinValues(0, constant); }
void VariableCall::maximum(const CDDCommonVariant& constant) { type()->putMaxValues(0, constant); }
void VariableCall::defaultValue(const CDDCommonVariant& constant) { type()->putDefaultValue(constant); }
void VariableCall::initialValue(const CDDCommonVariant& constant) { type()->putInitialValue(constant); }

// The case list comes from distance_units.def in its order. byUnit maps arm 1 to ft, arm 2 to in
// and arm 3 to mm. Arm 0 and every code with no match give m.
std::size_t VariableCall::selectUnit() {
  return values_.select(item::parDistanceUnit, {
#define DD_DISTANCE_UNIT(name, text) unit::name,
#include "items/codes/distance_units.def"
#undef DD_DISTANCE_UNIT
  });
}

double VariableCall::byUnit(const ByUnit& constants, std::size_t arm) {
  switch (arm) {
    case 1: return constants.ft;
    case 2: return constants.in;
    case 3: return constants.mm;
    default: return constants.m;  // metres and every other code
  }
}

void VariableCall::minimumByUnit(const ByUnit& constants) { minimum(byUnit(constants, selectUnit())); }
void VariableCall::maximumByUnit(const ByUnit& constants) { maximum(byUnit(constants, selectUnit())); }
void VariableCall::defaultByUnit(const ByUnit& constants) { defaultValue(byUnit(constants, selectUnit())); }

// The cases keep the item's own order. For example, kZeroDistanceMinimum with inch matches case 1
// and gives -7.874. A code not among the four gives -200.0.
double VariableCall::selectByUnit(const UnitSelect& constants) {
  const UnitCase* c = constants.cases;
  const std::size_t arm = values_.select(item::parDistanceUnit, {c[0].unit, c[1].unit, c[2].unit, c[3].unit});
  return arm < 4 ? c[arm].value : constants.otherwise;
}

void VariableCall::minimumByUnit(const UnitSelect& constants) { minimum(selectByUnit(constants)); }
void VariableCall::maximumByUnit(const UnitSelect& constants) { maximum(selectByUnit(constants)); }
void VariableCall::defaultByUnit(const UnitSelect& constants) { defaultValue(selectByUnit(constants)); }

// The integer 1 is the preset, so value_ holds a defined value even when no arm assigns one.
void VariableCall::presetValue() { value_ = CDDCommonVariant(1); }
void VariableCall::assignValue(const CDDCommonVariant& constant) { value_ = constant; }
void VariableCall::assignCurrent(item::Id variable) { value_ = *values_.fetch(variable); }

// K is the left operand here, and the fetch happens before the product is formed.
void VariableCall::assignProduct(double constant, item::Id variable) {
  const CDDCommonVariant* current = values_.fetch(variable);
  value_ = CDDCommonVariant(constant) * *current;
}

// The constant variant is built before the fetch, and the fetched value is the left operand.
void VariableCall::assignProduct(item::Id variable, double constant) {
  const CDDCommonVariant factor(constant);
  const CDDCommonVariant* current = values_.fetch(variable);
  value_ = *current * factor;
}

void VariableCall::assignByUnit(const ByUnit& constants) { value_ = CDDCommonVariant(byUnit(constants, selectUnit())); }
void VariableCall::assignByUnit(const UnitSelect& constants) { value_ = CDDCommonVariant(selectByUnit(constants)); }

void VariableCall::putMinimumValue() { type()->putMinValues(0, value_); }
void VariableCall::putMaximumValue() { type()->putMaxValues(0, value_); }
void VariableCall::putDefaultValue() { type()->putDefaultValue(value_); }

// The flag is tested before the service codes, which are tried in the order U4, U5, U2, U3. When
// the flag is 0 or no service code holds, the ByUnit constant for the current distance unit is
// used.
void VariableCall::maximumFromDeviceOrUnit(item::Id flag, item::Id deviceValue, const ByUnit& constants) {
  presetValue();
  if (holds(current(flag) != 0 && kServiceCodes)) {
    assignCurrent(deviceValue);
  } else {
    assignByUnit(constants);
  }
  putMaximumValue();
}

// The enumerator is built locally and then added to the type's enumerator set, so an enumerated
// type must already be set.
void VariableCall::enumerator(const EnumeratorRow& row) {
  CDDEnumerator enumerator;
  enumerator.putValue(row.value);
  enumerator.putDescription(CStrPP(row.description));
  enumerator.putHelp(CStrPP(row.help));
  type()->getEnumeratorSet()->Add(enumerator);
}

void VariableCall::enumerators(const EnumeratorRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) enumerator(rows[i]);
}

void VariableCall::enumeratorWithCurrentText(std::int32_t value, item::Id variable, const char* help) {
  CDDEnumerator enumerator;
  enumerator.putValue(value);
  enumerator.putDescription(values_.fetch(variable)->getCharString());
  enumerator.putHelp(CStrPP(help));
  type()->getEnumeratorSet()->Add(enumerator);
}

void VariableCall::bitEnumerator(std::int32_t bit, const char* description, const char* help) {
  CDDBitEnumerator enumerator(bit);
  enumerator.putDescription(CStrPP(description));
  enumerator.putHelp(CStrPP(help));
  // The empty definition is handed to owned_, which the call releases when it ends.
  CDDDefinition* noMethod = owned_.hold(new CDDDefinition);
  enumerator.putMethod(*noMethod);
  type()->getBitEnumeratorSet()->Add(enumerator);
}

// The list exists from construction. The destructor deletes it unless release() has handed it out;
// release() sets list_ to null, and deleting a null pointer does nothing.
VariableCall::ActionList::ActionList(CAttrCalc& calc) : calc_(calc), list_(new CDDDefinitionList) {}
VariableCall::ActionList::~ActionList() { delete list_; }

VariableCall::ActionList& VariableCall::ActionList::add(item::Id method) {
  list_->Add(*calc_.definitions[method], -1, -1);
  return *this;
}

CDDDefinitionList* VariableCall::ActionList::release() noexcept {
  CDDDefinitionList* list = list_;
  list_ = nullptr;
  return list;
}

void VariableCall::setPostEditActions(ActionList& list) { variable_->setPostEditActions(list.release()); }

namespace {
CDDDefinitionList* listOf(CAttrCalc& calc, std::initializer_list<item::Id> methods) {
  // unique_ptr frees the list if an Add throws before release hands it to the variable.
  auto list = std::make_unique<CDDDefinitionList>();
  for (item::Id method : methods) list->Add(*calc.definitions[method], -1, -1);
  return list.release();
}
}  // namespace

void VariableCall::preEditActions(std::initializer_list<item::Id> methods) {
  variable_->setPreEditActions(listOf(calc_, methods));
}
void VariableCall::postEditActions(std::initializer_list<item::Id> methods) {
  variable_->setPostEditActions(listOf(calc_, methods));
}
void VariableCall::postReadActions(std::initializer_list<item::Id> methods) {
  variable_->setPostReadActions(listOf(calc_, methods));
}
void VariableCall::postWriteActions(std::initializer_list<item::Id> methods) {
  variable_->setPostWriteActions(listOf(calc_, methods));
}

// Call this last: it marks the attributes available and returns the variable itself.
CDDObject* VariableCall::done() {
  variable_->putAttributesAvailable(true);
  return variable_;
}
