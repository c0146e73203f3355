#include "frame/attr_calc.h"

#include "frame/answer.h"
#include "frame/text.h"

CAttrCalc::CAttrCalc() {
  for (int id = 0; id < kItemTableSize; ++id) {
    calculators[id] = nullptr;
    definitions[id] = nullptr;
  }
}

CAttrCalc::~CAttrCalc() { hostContext = nullptr; }

void CAttrCalc::Initialize(HostContext* context) {
  hostContext = context;
  FillCalculatorTable();
  OnInitialized();
}

void CAttrCalc::OnInitialized() {}

bool CAttrCalc::IsReady() { return true; }

void CAttrCalc::Terminate() { hostContext = nullptr; }

// Serves identifiers 1 to kItemCount through the item's callback. Any other identifier, and an
// identifier whose table entry is empty, returns the object unchanged: no catalogue object carries
// one, and the table must never be read past its end. A null object, and a request while no host
// context is held (before Initialize, after Terminate, or initialised with none) or before the
// catalogue is registered, are answered the same way; so is a request that an exception ends (the
// object then holds what the callback put before it), and memory that ran out is reported to the host.
CDDObject* CAttrCalc::calculateAttributes(int context, CDDObject* object) {
  if (object == nullptr || !serving()) return object;
  return answerOrReport(hostContext, object, [&] {
    const std::int32_t id = object->getcDefinition()->getID();
    if (!isCatalogueId(id) || calculators[id] == nullptr) return object;
    return calculators[id](*this, context, object);
  });
}

#define DD_ATTRIBUTE_OPERATION(NN) \
  CDDObject* CAttrCalc::CalculateAttributes##NN(int context, CDDObject* object) { return calculateAttributes(context, object); }
DD_ATTRIBUTE_OPERATION(05)
DD_ATTRIBUTE_OPERATION(06)
DD_ATTRIBUTE_OPERATION(07)
DD_ATTRIBUTE_OPERATION(08)
DD_ATTRIBUTE_OPERATION(09)
DD_ATTRIBUTE_OPERATION(10)
DD_ATTRIBUTE_OPERATION(11)
DD_ATTRIBUTE_OPERATION(12)
DD_ATTRIBUTE_OPERATION(13)
DD_ATTRIBUTE_OPERATION(15)
DD_ATTRIBUTE_OPERATION(18)
DD_ATTRIBUTE_OPERATION(19)
DD_ATTRIBUTE_OPERATION(20)
DD_ATTRIBUTE_OPERATION(21)
DD_ATTRIBUTE_OPERATION(22)
DD_ATTRIBUTE_OPERATION(24)
DD_ATTRIBUTE_OPERATION(25)
DD_ATTRIBUTE_OPERATION(26)
#undef DD_ATTRIBUTE_OPERATION

namespace {

// Puts false for the class bits that a callback sets, in this order; a variable's class and a
// method's class are reset alike.
template <class ClassBits>
void resetClass(ClassBits* classBits) {
  for (enumDDVariableClassType bit : {DDVarClassService, DDVarClassOutput, DDVarClassContained, DDVarClassDynamic,
                                      DDVarClassBit10, DDVarClassBit11, DDVarClassBit16, DDVarClassBit13,
                                      DDVarClassBit18, DDVarClassLocal}) {
    classBits->putClassInfo(bit, false);
  }
}

}  // namespace

void CAttrCalc::ResetVariableClass(CDDVariableClass* variableClass) { resetClass(variableClass); }

void CAttrCalc::ResetVariableHandling(CDDVariable* variable) {
  variable->putHandling(DDHandlingWrite, false);
  variable->putHandling(DDHandlingRead, false);
}

void CAttrCalc::ResetMethodClass(CDDMethodClass* methodClass) { resetClass(methodClass); }
