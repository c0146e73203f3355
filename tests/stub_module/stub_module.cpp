// A small module of the kind ddhost loads, for the tests of how the host meets a module that fails:
// it exports the five functions and serves a catalogue of twelve items. DD_STUB_THROWS names one of
// its exports or operations that then throws: an int (`RegisterDictionary`), or a std::runtime_error
// (`RegisterDictionary:std`). DD_STUB_NAMES=N makes its information object's name list N names long;
// DD_STUB_VARIABLES=N registers N more float variables, `v0` to `v<N-1>`.
//
// The catalogue: the float variable `level` (default 2.5); the variable `broken`, whose attributes it
// answers as not available, as a module answers a request that memory failed; the item array
// `slots`, whose element 1 stands for `level`; the method `fill`, which writes elements 1 and 2 of
// `slots`; the method `read_broken`, which writes the value of `broken` into `level`; the string
// variable `text`; the string variable `reader`, whose default value is the current value of `text`;
// the method `copy_text`, which assigns the value of `text` to `copied`, a name no item has; the
// string variable `tag`, of 4 characters (8 under any context but 0), and the method `edit_tag`,
// which asks for its value; the string variable `broken_tag`, registered with the post-edit action
// `read_tag`, whose attributes it answers as not available; the method `read_tag`, which asks for
// its action's text and traces it.
// As a module does, it answers a call that an exception from the host ends as it answers where it
// has nothing to serve: a registration stops there, a method answers -1, the attributes of `reader`
// are not available.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/method_context.h"
#include "host/module.h"

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Throws when DD_STUB_THROWS names the operation.
void failIfAsked(const char* operation) {
  const char* asked = std::getenv("DD_STUB_THROWS");
  if (asked == nullptr) return;
  const std::string named = asked;
  if (named == operation) throw 42;
  if (named == std::string(operation) + ":std") throw std::runtime_error(std::string(operation) + " broke");
}

const CDDDefinition kLevel(1, "level", DDKindVariable);
const CDDDefinition kBroken(2, "broken", DDKindVariable);
const CDDDefinition kSlots(3, "slots", DDKindItemArray);
const CDDDefinition kFill(4, "fill", DDKindMethod);
const CDDDefinition kReadBroken(5, "read_broken", DDKindMethod);
const CDDDefinition kText(6, "text", DDKindVariable);
const CDDDefinition kReader(7, "reader", DDKindVariable);
const CDDDefinition kCopyText(8, "copy_text", DDKindMethod);
const CDDDefinition kTag(9, "tag", DDKindVariable);
const CDDDefinition kEditTag(10, "edit_tag", DDKindMethod);
const CDDDefinition kBrokenTag(11, "broken_tag", DDKindVariable);
const CDDDefinition kReadTag(12, "read_tag", DDKindMethod);
constexpr std::int32_t kFirstMoreVariable = 100;

class StubCalc final : public CAttrCalcBase {
 public:
  void Initialize(HostContext* host) override {
    failIfAsked("Initialize");
    host_ = host;
  }
  bool IsReady() override { return true; }
  void Terminate() override { failIfAsked("Terminate"); }
  void RegisterDictionary() override {
    failIfAsked("RegisterDictionary");
    try {
      HostRegistry* registry = host_->getRegistry();
      const auto addVariable = [registry](const CDDDefinition& variable, enumDDVariableType type) {
        CDDVariable object(variable);
        object.setTypeInfo(new CDDType(type));
        registry->addObject(object);
      };
      addVariable(kLevel, DDTypeFloat);
      addVariable(kBroken, DDTypeFloat);
      registry->addObject(CDDItemArray(kSlots));
      registry->addObject(CDDMethod(kFill));
      registry->addObject(CDDMethod(kReadBroken));
      addVariable(kText, DDTypeString);
      addVariable(kReader, DDTypeString);
      registry->addObject(CDDMethod(kCopyText));
      addVariable(kTag, DDTypeString);
      registry->addObject(CDDMethod(kEditTag));
      CDDVariable brokenTag(kBrokenTag);
      brokenTag.setTypeInfo(new CDDType(DDTypeString));
      auto* postEdit = new CDDDefinitionList;
      postEdit->Add(kReadTag);
      brokenTag.setPostEditActions(postEdit);
      registry->addObject(brokenTag);
      registry->addObject(CDDMethod(kReadTag));
      const char* more = std::getenv("DD_STUB_VARIABLES");
      for (long n = 0; more != nullptr && n < std::atol(more); ++n) {
        std::string name = "v";
        name += std::to_string(n);
        addVariable(CDDDefinition(kFirstMoreVariable + static_cast<std::int32_t>(n), CStrPP(name), DDKindVariable),
                    DDTypeFloat);
      }
    } catch (...) {
    }
  }
#define STUB_SLOT(NN) \
  CDDObject* CalculateAttributes##NN(int context, CDDObject* object) override { return calculate(context, object); }
  STUB_SLOT(05) STUB_SLOT(06) STUB_SLOT(07) STUB_SLOT(08) STUB_SLOT(09) STUB_SLOT(10) STUB_SLOT(11) STUB_SLOT(12)
  STUB_SLOT(13) STUB_SLOT(15) STUB_SLOT(18) STUB_SLOT(19) STUB_SLOT(20) STUB_SLOT(21) STUB_SLOT(22) STUB_SLOT(24)
  STUB_SLOT(25) STUB_SLOT(26)
#undef STUB_SLOT
  bool CalculateMenuValidity(int, CDDObject*) override { return true; }
  bool CalculateMethodValidity(int, CDDObject*) override { return true; }
  bool CalculateVariableValidity(int, CDDObject*) override {
    failIfAsked("CalculateVariableValidity");
    return true;
  }
  int ExecuteMethod(int context, CDDObject* method, int argument, bool) override {
    failIfAsked("ExecuteMethod");
    try {
      const std::unique_ptr<MethodContext> run(host_->createMethodContext(context));
      run->begin(context, host_, method->getcDefinition(), argument);
      if (method->getcDefinition()->getID() == kFill.getID()) {
        run->putArrayValue("slots", 1, CDDCommonVariant(7.5F));
        run->putArrayValue("slots", 2, CDDCommonVariant(8.5F));
      } else if (method->getcDefinition()->getID() == kCopyText.getID()) {
        run->assignValue("copied", "text");
      } else if (method->getcDefinition()->getID() == kEditTag.getID()) {
        run->editVariable("Tag", 0, "tag");
      } else if (method->getcDefinition()->getID() == kReadTag.getID()) {
        char text[6] = {};
        run->getActionString(text, 5);
        run->traceMessage(text, 0);
      } else {
        run->putFloatValue("level", run->getFloatValue("broken"));
      }
      return run->getResult();
    } catch (...) {
      return -1;
    }
  }

 private:
  CDDObject* calculate(int context, CDDObject* object) {
    failIfAsked("CalculateAttributes05");
    const std::int32_t id = object->getcDefinition()->getID();
    if (id == kBroken.getID() || id == kBrokenTag.getID()) return object;
    if (auto* variable = dynamic_cast<CDDVariable*>(object); variable != nullptr && id == kReader.getID()) {
      try {
        const std::unique_ptr<CDDCommonVariant> text(host_->getRegistry()->getCurrentValue(context, &kText));
        auto* type = new CDDType(DDTypeString);
        variable->setTypeInfo(type);
        type->putDefaultValue(*text);
      } catch (...) {
        return object;
      }
    } else if (auto* variable = dynamic_cast<CDDVariable*>(object); variable != nullptr && id == kTag.getID()) {
      auto* type = new CDDType(DDTypeString);
      type->putSize(context == 0 ? 4 : 8);
      variable->setTypeInfo(type);
    } else if (auto* variable = dynamic_cast<CDDVariable*>(object); variable != nullptr && id == kLevel.getID()) {
      auto* type = new CDDType(DDTypeFloat);
      type->putDefaultValue(CDDCommonVariant(2.5F));
      variable->setTypeInfo(type);
    } else if (auto* array = dynamic_cast<CDDItemArray*>(object)) {
      array->setElementSet(new CDDElementSet);
      CDDElement element;
      element.putValue(1);
      element.putDefinition(kLevel);
      array->getElementSet()->Add(1, element);
    }
    object->putAttributesAvailable(true);
    return object;
  }

  HostContext* host_ = nullptr;
};

class StubInformation final : public CInformationBase {
 public:
  int GetInfoCode() override { return 0; }
  int GetManufacturerId() override { return 0; }
  int GetResourceId101() override { return 0; }
  int GetLogoBitmapId() override { return 0; }
  CStrPP GetManufacturerName() override { return CStrPP("stub"); }
  int GetIdentNumber() override { return 0; }
  int GetIconId() override { return 0; }
  int GetDeviceBitmapId() override { return 0; }
  CStrPP GetDeviceName() override {
    failIfAsked("GetDeviceName");
    return CStrPP("Stub");
  }
  CStrPP GetDeviceCategory() override { return CStrPP(); }
  int GetInfoCode11() override { return 0; }
  CStrPP GetHelpFileName() override { return CStrPP(); }
  CStrPP GetStandardMenuName(int) override {
    failIfAsked("GetStandardMenuName");
    return CStrPP();
  }
  // DD_STUB_NAMES=N: a name list of N names ("n0,n1,..."); none without it.
  CStrPP GetNameList() override {
    const char* count = std::getenv("DD_STUB_NAMES");
    std::string list;
    for (long n = 0; count != nullptr && n < std::atol(count); ++n) list += (n == 0 ? "n" : ",n") + std::to_string(n);
    return CStrPP(list);
  }
  CStrPP GetNameValue(const CStrPP&) override { return CStrPP(); }
  CStrPP GetStandardItemName(int) override {
    failIfAsked("GetStandardItemName");
    return CStrPP();
  }
  CStrPP GetModuleBasePath() override { return CStrPP(); }
  CStrPP GetModulePath() override {
    failIfAsked("GetModulePath");
    return CStrPP("/stub.so");
  }
  CStrPP GetVersionLabel() override { return CStrPP(); }
  CStrPP GetModuleVersion() override { return CStrPP(); }
  CStrPP GetSecondVersion() override { return CStrPP(); }
  CStrPP GetTechnicalDescription() override { return CStrPP(); }
  CStrPP GetBuildDate() override { return CStrPP(); }
};

const std::uint16_t kCategories[6] = {};

}  // namespace

STUB_EXPORT CAttrCalcBase* GetAttributeCalculation() {
  failIfAsked("GetAttributeCalculation");
  return new StubCalc;
}

STUB_EXPORT void GetAttributeCalcDataCategory(const std::uint16_t** table, int* count) {
  *table = kCategories;
  *count = 6;
}

STUB_EXPORT CInformationBase* GetInformation() {
  failIfAsked("GetInformation");
  return new StubInformation;
}

// Registration writes nothing; it only answers, or throws.
STUB_EXPORT std::int32_t DllRegisterServer() {
  failIfAsked("DllRegisterServer");
  return 0;
}

STUB_EXPORT std::int32_t DllUnregisterServer() {
  failIfAsked("DllUnregisterServer");
  return 0;
}
