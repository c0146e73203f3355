#include "refhost/ref_host.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "host/module.h"
#include "refhost/scripted_context.h"
#include "refhost/trace.h"
#include "refhost/values.h"

namespace refhost {

namespace {

// Stands in for a definition pointer the module never passes null (an empty definition, made only
// then); keeps every operation total.
class Given {
 public:
  explicit Given(const CDDDefinition* definition) : definition_(definition != nullptr ? definition : &none_.emplace()) {}
  const CDDDefinition& operator*() const noexcept { return *definition_; }
  const CDDDefinition* operator->() const noexcept { return definition_; }

 private:
  std::optional<CDDDefinition> none_;
  const CDDDefinition* definition_;
};

// Depth of the host's own requests to the module on the calling thread (start values, objects it
// returns): the module's calls back into the host meanwhile are the host's business, not the
// caller's, so they are neither recorded nor seen by the hooks.
thread_local int t_ownWork = 0;

class OwnWork {
 public:
  OwnWork() : paused_(ddrt::currentRecorder()) {
    ddrt::installRecorder(nullptr);
    ++t_ownWork;
  }
  ~OwnWork() {
    --t_ownWork;
    ddrt::installRecorder(paused_);
  }
  OwnWork(const OwnWork&) = delete;
  OwnWork& operator=(const OwnWork&) = delete;

 private:
  ddrt::CallRecorder* paused_;
};

// The latest exception on the calling thread that came out of a test's hook or out of the module's
// answer to a request of the host's own: it passes through the host's operations without being the
// host's own failure. Held until the next one, so that no other exception shares its address.
thread_local std::exception_ptr t_notTheHosts;

template <typename Call>
decltype(auto) notTheHosts(Call&& call) {
  try {
    return call();
  } catch (...) {
    t_notTheHosts = std::current_exception();
    throw;
  }
}

// The host's own failure kept on the calling thread, and the serial of the host that kept it (0:
// none). Kept without allocating: memory may be what ran out.
struct KeptFailure {
  std::uint64_t host = 0;
  std::exception_ptr failure;
};
thread_local KeptFailure t_kept;

// The exception that ends the method run on the calling thread, kept by keepRunException: it has its
// own way out, and is not the host's own failure. Held until the next one, as t_notTheHosts.
thread_local std::exception_ptr t_endsRun;

// What the host keeps when the module reports that memory ran out: made before memory can run out,
// with the first host, so that keeping it takes none.
const std::exception_ptr& moduleRanOutOfMemory() {
  static const std::exception_ptr made = std::make_exception_ptr(ModuleRanOutOfMemory());
  return made;
}

std::atomic<std::uint64_t> hostSerials{0};

// The variables whose start value the calling thread is calculating, by context and name.
thread_local std::vector<std::pair<int, std::string>> t_starting;

class Starting {
 public:
  Starting(int context, const std::string& name) { t_starting.emplace_back(context, name); }
  ~Starting() { t_starting.pop_back(); }
  Starting(const Starting&) = delete;
  Starting& operator=(const Starting&) = delete;
  static bool active(int context, const std::string& name) {
    return std::find(t_starting.begin(), t_starting.end(), std::make_pair(context, name)) != t_starting.end();
  }
};

// While the calling thread looks up a text's size (RefHost::textSize), start values are answered but
// not kept: the look-up leaves the host's values as they were.
thread_local int t_keepingNoStartValues = 0;

class KeepingNoStartValues {
 public:
  KeepingNoStartValues() { ++t_keepingNoStartValues; }
  ~KeepingNoStartValues() { --t_keepingNoStartValues; }
  KeepingNoStartValues(const KeepingNoStartValues&) = delete;
  KeepingNoStartValues& operator=(const KeepingNoStartValues&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// RefError

int RefError::report() {
  return host_.serve([&] {
    if (text_ == kOutOfMemoryReport) host_.keepFailure(moduleRanOutOfMemory());
    const TracedResult result;
    ddrt::record("HostError::report");
    host_.appendReport(text_);
    result.note(0);
    return 0;
  });
}

// ---------------------------------------------------------------------------------------------
// RefHost: HostContext

namespace {
// Room for a whole catalogue of registrations and command transactions, so that registering one
// does not move what is already kept.
constexpr std::size_t kExpectedItems = 2048;
constexpr std::size_t kExpectedTransactions = 512;
constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
}  // namespace

RefHost::RefHost() : serial_(hostSerials.fetch_add(1) + 1) {
  moduleRanOutOfMemory();
  objects_.reserve(kExpectedItems);
  byName_.reserve(kExpectedItems);
  byId_.reserve(kExpectedItems);
  setOf_.reserve(kExpectedItems);
  commandEntries_.reserve(kExpectedTransactions);
  nextEntry_.reserve(kExpectedTransactions);
}

RefHost::~RefHost() {
  if (t_kept.host == serial_) t_kept = KeptFailure{};
}

void RefHost::enter(const char* operation) {
  if (t_ownWork == 0 && beforeCall) notTheHosts([&] { beforeCall(operation); });
}

void RefHost::enterMethodOperation(const char* operation) {
  if (t_ownWork == 0 && beforeMethodCall) notTheHosts([&] { beforeMethodCall(operation); });
}

void RefHost::runCommandHook(int context, const std::string& command) {
  notTheHosts([&] { onCommand(context, command); });
}

void RefHost::keepOwnFailure() noexcept {
  std::exception_ptr failure = std::current_exception();
  if (failure == nullptr || failure == t_notTheHosts || failure == t_endsRun) return;
  try {
    throw;
  } catch (const RefusedAnswer&) {
    return;
  } catch (...) {
  }
  keepFailure(std::move(failure));
}

void RefHost::keepFailure(std::exception_ptr failure) noexcept {
  if (t_kept.failure != nullptr && t_kept.host == serial_) return;  // the first is kept
  t_kept.host = serial_;
  t_kept.failure = std::move(failure);
}

std::exception_ptr RefHost::takeOwnFailure() noexcept {
  if (t_kept.host != serial_) return nullptr;
  t_kept.host = 0;
  return std::exchange(t_kept.failure, nullptr);
}

void RefHost::raiseOwnFailure() {
  if (std::exception_ptr failure = takeOwnFailure()) std::rethrow_exception(failure);
}

MethodContext* RefHost::createMethodContext(int context) {
  return serve([&] {
    enter("HostContext::createMethodContext");
    const TracedResult result;
    ddrt::record("HostContext::createMethodContext", context);
    auto created = std::make_unique<ScriptedMethodContext>(*this, context);
    result.note("method context");
    return static_cast<MethodContext*>(created.release());
  });
}

HostRegistry* RefHost::getRegistry() {
  return serve([&] {
    enter("HostContext::getRegistry");
    const TracedResult result;
    ddrt::record("HostContext::getRegistry");
    registryFetches_.fetch_add(1);
    result.note("registry");
    return static_cast<HostRegistry*>(this);
  });
}

HostError* RefHost::createError(const CStrPP& text) {
  return serve([&] {
    enter("HostContext::createError");
    const TracedResult result;
    ddrt::record("HostContext::createError", text);
    RefError* error = nullptr;
    {
      const std::lock_guard lock(mutex_);
      error = &errors_.emplace_back(*this, text.str());
    }
    result.note("error");
    return static_cast<HostError*>(error);
  });
}

// ---------------------------------------------------------------------------------------------
// RefHost: HostRegistry

int RefHost::addObject(const CDDObject& object) {
  return serve([&] {
    enter("HostRegistry::addObject");
    const CDDDefinition& definition = *object.getcDefinition();
    const TracedResult result;
    ddrt::record("HostRegistry::addObject", definition.getID());
    std::unique_ptr<CDDObject> copy(object.clone());
    const std::lock_guard lock(mutex_);
    const std::size_t index = objects_.size();
    objects_.push_back(std::move(copy));
    setOf_.emplace_back();
    const CDDDefinition& kept = *objects_.back()->getcDefinition();
    // The latest registration of a name or an identifier is the one found.
    byName_.insert_or_assign(std::string_view(kept.name().str()), index);
    byId_.insert_or_assign(kept.getID(), index);
    result.note(0);
    return 0;
  });
}

void RefHost::addCommandEntry() {
  const std::size_t index = commandMap_.size() - 1;
  nextEntry_.push_back(kNoEntry);
  const auto [entries, added] =
      commandEntries_.try_emplace(commandMap_.back().command.name().str(), CommandEntries{index, index});
  if (added) return;
  nextEntry_[entries->second.last] = index;
  entries->second.last = index;
}

void RefHost::setRequestItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) {
  serve([&] {
    enter("HostRegistry::setRequestItems");
    ddrt::record("HostRegistry::setRequestItems", transaction.getCommand(), static_cast<int>(items.size()));
    const std::lock_guard lock(mutex_);
    commandMap_.emplace_back(transaction.getCommand(), transaction.getTransaction(), items.items(), std::nullopt);
    addCommandEntry();
  });
}

// The reply belongs to the request registered just before it for the same transaction; a reply
// with no such request gets an entry of its own.
void RefHost::setReplyItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) {
  serve([&] {
    enter("HostRegistry::setReplyItems");
    ddrt::record("HostRegistry::setReplyItems", transaction.getCommand(), static_cast<int>(items.size()));
    const std::lock_guard lock(mutex_);
    if (!commandMap_.empty()) {
      CommandMapEntry& last = commandMap_.back();
      if (last.command.getID() == transaction.getCommand().getID() &&
          last.transaction == transaction.getTransaction() && !last.reply) {
        last.reply = items.items();
        return;
      }
    }
    commandMap_.emplace_back(transaction.getCommand(), transaction.getTransaction(), std::nullopt, items.items());
    addCommandEntry();
  });
}

void RefHost::putDefinitionSet(const CDDDefinition& variable, const CDDDefinitionSet& items) {
  serve([&] {
    enter("HostRegistry::putDefinitionSet");
    ddrt::record("HostRegistry::putDefinitionSet", variable, static_cast<int>(items.size()));
    const std::lock_guard lock(mutex_);
    const auto registered = byName_.find(variable.name().str());
    if (registered != byName_.end()) {
      setOf_[registered->second] = items.items();
    } else {
      otherSets_.insert_or_assign(variable.name().str(), items.items());
    }
  });
}

CDDDefinition RefHost::registeredDefinition(const CDDDefinition& definition) const {
  const std::lock_guard lock(mutex_);
  const auto found = byId_.find(definition.getID());
  return found != byId_.end() ? *objects_[found->second]->getcDefinition() : definition;
}

std::unique_ptr<CDDObject> RefHost::objectFor(int context, const CDDDefinition& item) {
  std::unique_ptr<CDDObject> object;
  {
    const std::lock_guard lock(mutex_);
    const auto found = byId_.find(item.getID());
    if (found != byId_.end()) object.reset(objects_[found->second]->clone());
  }
  if (!object) object.reset(createObjectOfKind(item));
  if (!object) object = std::make_unique<CDDCollection>(item);  // a kind the runtime does not know
  if (CAttrCalcBase* calc = calc_.load()) {
    const OwnWork own;
    // The module fills the object it is given; should it hand back another, that one stays its own.
    notTheHosts([&] { calc->CalculateAttributes05(context, object.get()); });
  }
  return object;
}

std::optional<int> RefHost::textSize(int context, const std::string& name) {
  std::optional<CDDDefinition> definition;
  {
    const std::lock_guard lock(mutex_);
    const auto registered = byName_.find(name);
    if (registered == byName_.end()) return std::nullopt;
    const auto* variable = dynamic_cast<const CDDVariable*>(objects_[registered->second].get());
    if (variable == nullptr || variable->getTypeInfo() == nullptr || variable->getTypeInfo()->getType() != DDTypeString) {
      return std::nullopt;
    }
    definition = *variable->getcDefinition();
  }
  const KeepingNoStartValues lookingOnly;
  const std::unique_ptr<CDDObject> computed = objectFor(context, *definition);
  const auto* attributes = dynamic_cast<const CDDVariable*>(computed.get());
  if (attributes == nullptr || !attributes->getAttributesAvailable()) return std::nullopt;
  const CDDType* type = attributes->getTypeInfo();
  if (type == nullptr || type->getType() != DDTypeString) return std::nullopt;
  return type->getSize();
}

CDDBlock* RefHost::getBlock(int context, const CDDDefinition* block) {
  return serve([&] {
    enter("HostRegistry::getBlock");
    const Given given(block);
    const TracedResult result;
    ddrt::record("HostRegistry::getBlock", context, *given);
    const CDDDefinition definition = registeredDefinition(*given);
    std::unique_ptr<CDDObject> object = objectFor(context, definition);
    std::unique_ptr<CDDBlock> computed;
    if (auto* asBlock = dynamic_cast<CDDBlock*>(object.get())) {
      object.release();
      computed.reset(asBlock);
    } else {
      computed = std::make_unique<CDDBlock>(definition, DDBlockKind0);
    }
    result.note(computed.get());
    return computed.release();
  });
}

CDDObject* RefHost::getObject(int context, const CDDDefinition* item) {
  return serve([&] {
    enter("HostRegistry::getObject");
    const Given given(item);
    const TracedResult result;
    ddrt::record("HostRegistry::getObject", context, *given);
    std::unique_ptr<CDDObject> object = objectFor(context, registeredDefinition(*given));
    result.note(object.get());
    return object.release();
  });
}

CDDObject* RefHost::getCollectionMember(int context, CDDObject* collection, CStrPP member) {
  return serve([&] {
    enter("HostRegistry::getCollectionMember");
    const Given owner(collection != nullptr ? collection->getcDefinition() : nullptr);
    const TracedResult result;
    ddrt::record("HostRegistry::getCollectionMember", context, *owner, member);
    const auto* members = dynamic_cast<const CDDCollection*>(collection);
    const CDDMemberSet* set = members != nullptr ? members->getMemberSet() : nullptr;
    const CDDMember* found = set != nullptr ? set->getItem(member) : nullptr;
    if (found == nullptr || !found->getDefinition()) {
      result.note("no such member (a variable of its name, id -1)");
      return static_cast<CDDObject*>(new CDDVariable(CDDDefinition(-1, member, DDKindVariable)));
    }
    std::unique_ptr<CDDObject> object = objectFor(context, registeredDefinition(*found->getDefinition()));
    result.note(object.get());
    return object.release();
  });
}

CDDCommonVariant* RefHost::getCurrentValue(int context, const CDDDefinition* variable) {
  return serve([&] {
    enter("HostRegistry::getCurrentValue");
    const Given given(variable);
    const TracedResult result;
    ddrt::record("HostRegistry::getCurrentValue", context, *given);
    auto value = std::make_unique<CDDCommonVariant>(currentValue(context, given->name().str()));
    result.note(*value);
    return value.release();
  });
}

// ---------------------------------------------------------------------------------------------
// Current values

void RefHost::setValue(int context, const std::string& name, const CDDCommonVariant& value) {
  const std::lock_guard lock(mutex_);
  values_[context][name] = value;
}

std::optional<CDDCommonVariant> RefHost::storedValue(int context, const std::string& name) const {
  const std::lock_guard lock(mutex_);
  const auto perContext = values_.find(context);
  if (perContext == values_.end()) return std::nullopt;
  const auto found = perContext->second.find(name);
  if (found == perContext->second.end()) return std::nullopt;
  return found->second;
}

CDDCommonVariant RefHost::currentValue(int context, const std::string& name) {
  return knownValue(context, name).value_or(CDDCommonVariant(0));
}

std::optional<CDDCommonVariant> RefHost::knownValue(int context, const std::string& name) {
  std::optional<CDDCommonVariant> definitionStart;
  std::optional<CDDDefinition> definition;
  {
    const std::lock_guard lock(mutex_);
    const auto perContext = values_.find(context);
    if (perContext != values_.end()) {
      const auto found = perContext->second.find(name);
      if (found != perContext->second.end()) return found->second;
    }
    const auto registered = byName_.find(name);
    if (registered == byName_.end()) return std::nullopt;
    const auto* variable = dynamic_cast<const CDDVariable*>(objects_[registered->second].get());
    if (variable == nullptr) return std::nullopt;
    definition = *variable->getcDefinition();
    definitionStart = startValue(*variable);
  }
  CAttrCalcBase* calc = calc_.load();
  if (calc == nullptr) return definitionStart;
  // The module runs without the lock held: it calls back into the host.
  const std::optional<CDDCommonVariant> start = calculatedStartValue(*calc, context, *definition, *definitionStart);
  if (!start) return definitionStart;
  if (t_keepingNoStartValues > 0) return start;
  const std::lock_guard lock(mutex_);
  // A value set meanwhile by another thread wins.
  return values_[context].try_emplace(name, *start).first->second;
}

// Nothing while the calling thread is already calculating this variable's start value: a variable
// whose attributes read its own current value (directly or through other variables) reads the
// fallback meanwhile, which is not kept, so the calculation always ends. A request the module answers
// as not available has failed (memory or the host failed it): its object holds no start value, and
// the fallback is no value the module gave.
std::optional<CDDCommonVariant> RefHost::calculatedStartValue(CAttrCalcBase& calc, int context,
                                                              const CDDDefinition& variable,
                                                              const CDDCommonVariant& fallback) {
  const std::string& name = variable.name().str();
  if (Starting::active(context, name)) return std::nullopt;
  const Starting starting(context, name);
  const OwnWork own;
  const std::unique_ptr<CDDObject> object(createObjectOfKind(variable));
  if (!object) return std::nullopt;
  CDDObject* filled = notTheHosts([&] { return calc.CalculateAttributes05(context, object.get()); });
  if (filled == nullptr) filled = object.get();
  if (!filled->getAttributesAvailable()) {
    throw HostFailure("the module answered the attributes of " + name +
                      " as not available, so the host has no value of it");
  }
  const auto* attributes = dynamic_cast<const CDDVariable*>(filled);
  if (attributes == nullptr) return fallback;
  if (auto value = initialOrDefaultValue(*attributes)) return *value;
  return fallback;
}

std::string RefHost::elementItem(int context, const std::string& itemArray, std::int32_t key) {
  const std::string element = "element " + std::to_string(key) + " of the item array " + itemArray;
  const CDDObject* registered = findRegistered(itemArray);
  if (registered == nullptr || registered->getKind() != DDKindItemArray) {
    throw HostFailure("the host cannot resolve " + element + ": no item array has that name");
  }
  // Without an attribute calculation the array is the one registered, as the module registered it.
  const bool computed = calc_.load() != nullptr;
  const std::unique_ptr<CDDObject> object = objectFor(context, *registered->getcDefinition());
  if (computed && !object->getAttributesAvailable()) {
    throw HostFailure("the host cannot resolve " + element +
                      ": the module answered the array's attributes as not available");
  }
  const auto* array = dynamic_cast<const CDDItemArray*>(object.get());
  const CDDElementSet* elements = array != nullptr ? array->getElementSet() : nullptr;
  const CDDElement* found = elements != nullptr ? elements->getItem(key) : nullptr;
  if (found == nullptr || !found->getDefinition()) {
    throw HostFailure("the host cannot resolve " + element + ": the array has no such element");
  }
  return found->getDefinition()->name().str();
}

// ---------------------------------------------------------------------------------------------
// Registrations

std::vector<const CDDObject*> RefHost::registered() const {
  const std::lock_guard lock(mutex_);
  std::vector<const CDDObject*> out;
  out.reserve(objects_.size());
  for (const auto& object : objects_) out.push_back(object.get());
  return out;
}

const CDDObject* RefHost::findRegistered(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  const auto found = byName_.find(name);
  return found != byName_.end() ? objects_[found->second].get() : nullptr;
}

const CDDObject* RefHost::findRegistered(std::int32_t id) const {
  const std::lock_guard lock(mutex_);
  const auto found = byId_.find(id);
  return found != byId_.end() ? objects_[found->second].get() : nullptr;
}

std::vector<CommandMapEntry> RefHost::commandMap() const {
  const std::lock_guard lock(mutex_);
  return {commandMap_.begin(), commandMap_.end()};
}

std::vector<CommandMapEntry> RefHost::commandTransactions(const std::string& command) const {
  const std::lock_guard lock(mutex_);
  std::vector<CommandMapEntry> found;
  const auto entries = commandEntries_.find(command);
  if (entries == commandEntries_.end()) return found;
  for (std::size_t index = entries->second.first; index != kNoEntry; index = nextEntry_[index]) {
    found.push_back(commandMap_[index]);
  }
  return found;
}

std::map<std::string, std::vector<CDDDefinition>> RefHost::definitionSets() const {
  const std::lock_guard lock(mutex_);
  std::map<std::string, std::vector<CDDDefinition>> sets;
  for (const auto& [name, set] : otherSets_) sets.emplace(name, set);
  // A name registered again is looked up at its latest registration, whose set was put last.
  for (std::size_t index = 0; index < setOf_.size(); ++index) {
    if (setOf_[index]) sets.insert_or_assign(objects_[index]->getcDefinition()->name().str(), *setOf_[index]);
  }
  return sets;
}

void RefHost::forgetRegistrations() {
  const std::lock_guard lock(mutex_);
  setOf_.clear();
  otherSets_.clear();
  {
    // The indexes' memory goes back only once nothing in it is used any more.
    decltype(byName_) names(&indexMemory_);
    decltype(byId_) ids(&indexMemory_);
    decltype(commandEntries_) commands(&indexMemory_);
    byName_.swap(names);
    byId_.swap(ids);
    commandEntries_.swap(commands);
  }
  indexMemory_.release();
  byName_.reserve(kExpectedItems);
  byId_.reserve(kExpectedItems);
  commandEntries_.reserve(kExpectedTransactions);
  nextEntry_.clear();
  commandMap_.clear();
  objects_.clear();
}

// ---------------------------------------------------------------------------------------------
// What the host received

std::vector<std::string> RefHost::reportedErrors() const {
  const std::lock_guard lock(mutex_);
  return reports;
}

std::vector<std::string> RefHost::transcript() const {
  const std::lock_guard lock(mutex_);
  return transcript_;
}

std::vector<std::string> RefHost::takeAbortMethods() {
  const std::lock_guard lock(mutex_);
  return std::exchange(abortMethods_, {});
}

long RefHost::heldVariants() const {
  long held = static_cast<long>(device_.heldParameters());
  const std::lock_guard lock(mutex_);
  for (const auto& [context, values] : values_) held += static_cast<long>(values.size());
  for (const auto& locals : handedLocals) held += static_cast<long>(locals.size());
  return held;
}

std::optional<std::string> RefHost::nextAnswer() {
  const std::lock_guard lock(mutex_);
  if (answers.empty()) return std::nullopt;
  std::string answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

void RefHost::keepRunException(std::exception_ptr exception) {
  t_endsRun = exception;
  const std::lock_guard lock(mutex_);
  runException_ = std::move(exception);
}

std::exception_ptr RefHost::takeRunException() {
  const std::lock_guard lock(mutex_);
  return std::exchange(runException_, nullptr);
}

void RefHost::appendTranscript(std::string line) {
  const std::lock_guard lock(mutex_);
  transcript_.push_back(std::move(line));
}

void RefHost::appendReport(std::string text) {
  const std::lock_guard lock(mutex_);
  reports.push_back(std::move(text));
}

void RefHost::appendHandedLocals(HandedLocals locals) {
  const std::lock_guard lock(mutex_);
  handedLocals.push_back(std::move(locals));
}

void RefHost::appendAbortMethod(std::string method) {
  const std::lock_guard lock(mutex_);
  abortMethods_.push_back(std::move(method));
}

}  // namespace refhost
