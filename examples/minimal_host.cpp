// A minimal host: loads the module named by its first argument, registers the module's catalogue and
// prints what the module computes for a variable, a command and a menu. Meanwhile the module asks
// the host for a block, a collection and a collection member; the host answers each with the item's
// object as the module computes it, asking the module from inside the request, as host/host.h says
// a host must. It holds no current values and answers every one with 0 (a host that holds values
// answers those, host/host.h), and runs no methods.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
  // The module's object that computes the objects this host answers with.
  explicit Host(CAttrCalcBase& calc) : calc_(calc) {}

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
  CDDBlock* getBlock(int context, const CDDDefinition* block) override {
    std::unique_ptr<CDDObject> object = computed(context, *block);
    auto* answer = dynamic_cast<CDDBlock*>(object.get());
    if (answer == nullptr) return new CDDBlock(*block, DDBlockKind0);  // not a block item
    object.release();
    return answer;
  }
  CDDObject* getObject(int context, const CDDDefinition* item) override {
    return computed(context, *item).release();
  }
  // The item that the collection's member of that key names.
  CDDObject* getCollectionMember(int context, CDDObject* collection, CStrPP member) override {
    const auto* members = dynamic_cast<const CDDCollection*>(collection);
    const CDDMemberSet* set = members != nullptr ? members->getMemberSet() : nullptr;
    const CDDMember* found = set != nullptr ? set->getItem(member) : nullptr;
    if (found == nullptr || !found->getDefinition()) {
      return new CDDVariable(CDDDefinition(-1, member, DDKindVariable));  // no such member: no item
    }
    return computed(context, *found->getDefinition()).release();
  }
  CDDCommonVariant* getCurrentValue(int, const CDDDefinition*) override { return new CDDCommonVariant(0); }

  // A new object of the item's kind, filled by the module under the context.
  std::unique_ptr<CDDObject> computed(int context, const CDDDefinition& item) {
    std::unique_ptr<CDDObject> object(createObjectOfKind(item));
    calc_.CalculateAttributes05(context, object.get());
    return object;
  }

  const CDDDefinition* item(const std::string& name) const {
    const auto found = items_.find(name);
    return found != items_.end() ? &found->second : nullptr;
  }

 private:
  CAttrCalcBase& calc_;
  std::map<std::string, CDDDefinition> items_;
  std::deque<Error> errors_;  // stay where they are while the module holds them
};

// What the module computes under context 0 for the registered item of that name and class; null,
// with the reason on standard error, when it registers no such item or cannot compute it.
template <typename Item>
std::unique_ptr<Item> computedItem(Host& host, const std::string& name, const char* kind) {
  const CDDDefinition* definition = host.item(name);
  std::unique_ptr<CDDObject> object;
  if (definition != nullptr) object = host.computed(0, *definition);
  if (dynamic_cast<Item*>(object.get()) == nullptr) {
    std::fprintf(stderr, "minimal_host: the module registers no %s named %s\n", kind, name.c_str());
    return nullptr;
  }
  if (!object->getAttributesAvailable()) {
    std::fprintf(stderr, "minimal_host: the module answered %s as not available\n", name.c_str());
    return nullptr;
  }
  return std::unique_ptr<Item>(static_cast<Item*>(object.release()));
}

void printName(const CDDObject& object) {
  std::printf("%s (%d)\n", object.getcDefinition()->name().GetString(), object.getcDefinition()->getID());
}

// A block's type or number, if it has one.
std::string shown(const auto& attribute) {
  return attribute ? std::to_string(static_cast<int>(*attribute)) : std::string("none");
}

// A variable's label, access and validity, the block a command addresses and a menu's entries.
int printItems(CAttrCalcBase& calc, Host& host) {
  const auto variable = computedItem<CDDVariable>(host, "parOperationCode", "variable");
  if (!variable) return 1;
  printName(*variable);
  std::printf("label  %s\n", variable->getLabel().value_or(CStrPP()).GetString());
  std::printf("read   %d\n", variable->getHandling(DDHandlingRead).value_or(false));
  std::printf("write  %d\n", variable->getHandling(DDHandlingWrite).value_or(false));
  std::printf("valid  %d\n", calc.CalculateVariableValidity(0, variable.get()));

  const auto command = computedItem<CDDCommand>(host, "read_id_phys_blk", "command");
  if (!command) return 1;
  printName(*command);
  if (const CDDBlock* block = command->getBlock()) {
    std::printf("block  %s: type %s, number %s, kind %d\n", block->getcDefinition()->name().GetString(),
                shown(block->getType()).c_str(), shown(block->getNumber()).c_str(), block->getBlockKind());
  }

  const auto menu = computedItem<CDDMenu>(host, "Page_alarm_overview_func1", "menu");
  if (!menu) return 1;
  printName(*menu);
  if (const CDDMenuItemList* entries = menu->getMenuItems()) {
    for (const CDDMenuItem& entry : entries->items()) {
      const CDDDefinition item = entry.getDefinition().value_or(CDDDefinition());
      std::printf("entry  %s (%d)\n", item.name().GetString(), item.getID());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
    return 2;
  }
  // A name without a slash names a file in the working directory: dlopen would search the library
  // path for it.
  const std::string path = std::strchr(argv[1], '/') != nullptr ? argv[1] : std::string("./") + argv[1];
  // dlopen would wait for ever on a named pipe, and read a device for as long as it gives bytes.
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) {
    std::fprintf(stderr, "minimal_host: %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  if (!S_ISREG(file.st_mode)) {
    std::fprintf(stderr, "minimal_host: %s: not a regular file\n", path.c_str());
    return 1;
  }
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "minimal_host: %s\n", dlerror());
    return 1;
  }
  int status = 1;
  {
    const auto getAttributeCalculation =
        reinterpret_cast<GetAttributeCalculationFunction>(dlsym(module, "GetAttributeCalculation"));
    const std::unique_ptr<CAttrCalcBase> calc(getAttributeCalculation ? getAttributeCalculation() : nullptr);
    if (calc != nullptr) {
      Host host(*calc);
      calc->Initialize(&host);
      calc->RegisterDictionary();
      status = printItems(*calc, host);
      calc->Terminate();
    } else if (getAttributeCalculation == nullptr) {
      std::fprintf(stderr,
                   "minimal_host: %s: it is no device-description module: it exports no GetAttributeCalculation\n",
                   path.c_str());
    } else {
      std::fprintf(stderr, "minimal_host: %s: its GetAttributeCalculation gave no object\n", path.c_str());
    }
  }
  dlclose(module);  // after the module's object is gone
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::perror("minimal_host: the output could not be written");
    return 1;
  }
  return status;
}
