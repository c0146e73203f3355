// A minimal host: loads the module named by its first argument, registers the module's catalogue and
// prints the attributes of one variable. It answers every current value with 0 and runs no methods.
#include <dlfcn.h>

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/module.h"

namespace {

class Error final : public HostError {
 public:
  explicit Error(std::string text) : text_(std::move(text)) {}
  int report() override {
    std::fprintf(stderr, "the module reports: %s\n", text_.c_str());
    return 0;
  }

 private:
  std::string text_;
};

class Host final : public HostContext, public HostRegistry {
 public:
  // HostContext
  MethodContext* createMethodContext(int) override { return nullptr; }  // no methods: a run answers -1
  HostRegistry* getRegistry() override { return this; }
  HostError* createError(const CStrPP& text) override { return &errors_.emplace_back(text.str()); }

  // HostRegistry: keeps the registered items' definitions; the command map and definition sets are
  // for method runs and commands, which this host does not make.
  int addObject(const CDDObject& object) override {
    items_.insert_or_assign(object.getcDefinition()->name().str(), *object.getcDefinition());
    return 0;
  }
  void setRequestItems(const CDDTransactionRef&, const CDDDefinitionSet&) override {}
  void setReplyItems(const CDDTransactionRef&, const CDDDefinitionSet&) override {}
  void putDefinitionSet(const CDDDefinition&, const CDDDefinitionSet&) override {}
  CDDBlock* getBlock(int, const CDDDefinition* block) override { return new CDDBlock(*block, DDBlockKind0); }
  CDDObject* getObject(int, const CDDDefinition* item) override { return createObjectOfKind(*item); }
  CDDObject* getCollectionMember(int, CDDObject*, CStrPP member) override {
    return new CDDVariable(CDDDefinition(-1, member, DDKindVariable));
  }
  CDDCommonVariant* getCurrentValue(int, const CDDDefinition*) override { return new CDDCommonVariant(0); }

  const CDDDefinition* item(const std::string& name) const {
    const auto found = items_.find(name);
    return found != items_.end() ? &found->second : nullptr;
  }

 private:
  std::map<std::string, CDDDefinition> items_;
  std::deque<Error> errors_;  // stay where they are while the module holds them
};

// Asks the module for the attributes and the validity of a variable under context 0.
int printVariable(CAttrCalcBase& calc, const Host& host, const std::string& name) {
  const CDDDefinition* definition = host.item(name);
  if (definition == nullptr) return 1;
  const std::unique_ptr<CDDObject> object(createObjectOfKind(*definition));
  const auto* variable = dynamic_cast<CDDVariable*>(calc.CalculateAttributes05(0, object.get()));
  if (variable == nullptr || !variable->getAttributesAvailable()) return 1;
  std::printf("%s (%d)\n", name.c_str(), definition->getID());
  std::printf("label  %s\n", variable->getLabel().value_or(CStrPP()).GetString());
  std::printf("read   %d\n", variable->getHandling(DDHandlingRead).value_or(false));
  std::printf("write  %d\n", variable->getHandling(DDHandlingWrite).value_or(false));
  std::printf("valid  %d\n", calc.CalculateVariableValidity(0, object.get()));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  int status = 1;
  const auto getAttributeCalculation =
      reinterpret_cast<GetAttributeCalculationFunction>(dlsym(module, "GetAttributeCalculation"));
  if (getAttributeCalculation != nullptr) {
    Host host;
    const std::unique_ptr<CAttrCalcBase> calc(getAttributeCalculation());
    if (calc != nullptr) {
      calc->Initialize(&host);
      calc->RegisterDictionary();
      status = printVariable(*calc, host, "parOperationCode");
      calc->Terminate();
    }
  }
  dlclose(module);  // after the module's object is gone
  return status;
}
