#include "refhost/ref_host.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "frame/attr_calc.h"
#include "refhost/values.h"

namespace refhost {

// ---------------------------------------------------------------------------------------------
// RefError

int RefError::report() {
  ddrt::record("HostError::report");
  host_.appendReportedError(text_);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// RefMethodContext

RefMethodContext::~RefMethodContext() { ddrt::record("MethodContext::~MethodContext"); }

void RefMethodContext::begin(int context, HostContext*, const CDDDefinition* method, int argument) {
  const CDDDefinition none;
  const CDDDefinition& named = method != nullptr ? *method : none;
  ddrt::record("MethodContext::begin", context, named, argument);
  method_ = named.name().str();
  host_.appendTranscript("begin " + method_ + " context " + std::to_string(context) + " argument " +
                         std::to_string(argument));
}

// The context owns the locals from the call on and keeps the latest until the next dialog, which
// shows them; the earlier ones are deleted.
void RefMethodContext::setLocals(CVBCollection* locals) {
  std::unique_ptr<CVBCollection> owned(locals);
  ddrt::record("MethodContext::setLocals");
  locals_ = std::move(owned);
}

int RefMethodContext::getResult() {
  ddrt::record("MethodContext::getResult");
  return result_.value_or(0);
}

void RefMethodContext::setResult(int result) {
  ddrt::record("MethodContext::setResult", result);
  result_ = result;
}

bool RefMethodContext::checkAbort() {
  ddrt::record("MethodContext::checkAbort");
  return false;
}

void RefMethodContext::abort(int code) {
  ddrt::record("MethodContext::abort", code);
  host_.appendTranscript("abort " + std::to_string(code));
}

int RefMethodContext::showMessage(const CStrPP& text, int flags) {
  ddrt::record("MethodContext::showMessage", text, flags);
  host_.appendTranscript("message " + text.str());
  return 0;
}

bool RefMethodContext::addAbortMethod(const CStrPP& method) {
  ddrt::record("MethodContext::addAbortMethod", method);
  return true;
}

void RefMethodContext::traceMessage(const CStrPP& text, int flags) {
  ddrt::record("MethodContext::traceMessage", text, flags);
  host_.appendTranscript("trace " + text.str());
}

bool RefMethodContext::putFloatValue(const CStrPP& name, float value) {
  ddrt::record("MethodContext::putFloatValue", name, value);
  return true;
}

float RefMethodContext::getFloatValue(const CStrPP& name) {
  ddrt::record("MethodContext::getFloatValue", name);
  return 0.0F;
}

int RefMethodContext::editVariable(const CStrPP& prompt, int flags, const CStrPP& name) {
  ddrt::record("MethodContext::editVariable", prompt, flags, name);
  return 0;
}

// No text variable's action runs here: the text is empty.
int RefMethodContext::getActionString(char* buffer, int length) {
  ddrt::record("MethodContext::getActionString", length);
  if (buffer != nullptr && length >= 0) buffer[0] = '\0';
  return 0;
}

bool RefMethodContext::putIntValue(const CStrPP& name, int value) {
  ddrt::record("MethodContext::putIntValue", name, value);
  return true;
}

std::int32_t RefMethodContext::getIntValue(const CStrPP& name) {
  ddrt::record("MethodContext::getIntValue", name);
  return 0;
}

CStrPP RefMethodContext::intToText(int value) {
  ddrt::record("MethodContext::intToText", value);
  return CStrPP(std::to_string(value));
}

bool RefMethodContext::putLongValue(const CStrPP& name, std::int32_t value) {
  ddrt::record("MethodContext::putLongValue", name, value);
  return true;
}

std::int32_t RefMethodContext::getLongValue(const CStrPP& name) {
  ddrt::record("MethodContext::getLongValue", name);
  return 0;
}

void RefMethodContext::stopMethod() {
  ddrt::record("MethodContext::stopMethod");
  host_.appendTranscript("stop");
}

void RefMethodContext::saveValues() { ddrt::record("MethodContext::saveValues"); }

std::int32_t RefMethodContext::getVariableId(const CStrPP& name) {
  ddrt::record("MethodContext::getVariableId", name);
  const CDDObject* object = host_.findRegistered(name.str());
  return object != nullptr ? object->getcDefinition()->getID() : 0;
}

bool RefMethodContext::assignValue(const CStrPP& destination, const CStrPP& source) {
  ddrt::record("MethodContext::assignValue", destination, source);
  return true;
}

void RefMethodContext::sendReadCommand(const CStrPP& command) {
  ddrt::record("MethodContext::sendReadCommand", command);
  host_.appendTranscript("read " + command.str());
}

void RefMethodContext::sendWriteCommand(const CStrPP& command) {
  ddrt::record("MethodContext::sendWriteCommand", command);
  host_.appendTranscript("write " + command.str());
}

bool RefMethodContext::putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) {
  ddrt::record("MethodContext::putArrayValue", itemArray, element, value);
  return true;
}

// ---------------------------------------------------------------------------------------------
// RefHost

namespace {

// Stands in for a definition pointer the module never passes null; keeps every operation total.
CDDDefinition orEmpty(const CDDDefinition* definition) { return definition != nullptr ? *definition : CDDDefinition(); }

}  // namespace

RefHost::~RefHost() = default;

MethodContext* RefHost::createMethodContext(int context) {
  ddrt::record("HostContext::createMethodContext", context);
  std::function<MethodContext*(int)> make;
  {
    const std::lock_guard lock(mutex_);
    make = makeMethodContext_;
  }
  return make ? make(context) : new RefMethodContext(*this, context);
}

void RefHost::useMethodContexts(std::function<MethodContext*(int context)> make) {
  const std::lock_guard lock(mutex_);
  makeMethodContext_ = std::move(make);
}

HostRegistry* RefHost::getRegistry() {
  ddrt::record("HostContext::getRegistry");
  registryFetches_.fetch_add(1);
  return this;
}

HostError* RefHost::createError(const CStrPP& text) {
  ddrt::record("HostContext::createError", text);
  const std::lock_guard lock(mutex_);
  return &errors_.emplace_back(*this, text.str());
}

int RefHost::addObject(const CDDObject& object) {
  const CDDDefinition& definition = *object.getcDefinition();
  ddrt::record("HostRegistry::addObject", definition.getID());
  std::unique_ptr<CDDObject> copy(object.clone());
  const std::lock_guard lock(mutex_);
  objects_.push_back(std::move(copy));
  byName_[definition.name().str()] = objects_.size() - 1;
  byId_[definition.getID()] = objects_.size() - 1;
  return 0;
}

void RefHost::setRequestItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) {
  ddrt::record("HostRegistry::setRequestItems", transaction.getCommand(), static_cast<int>(items.size()));
  const std::lock_guard lock(mutex_);
  CommandMapEntry entry{transaction.getCommand(), transaction.getTransaction(), items.items(), std::nullopt};
  commandMap_.push_back(std::move(entry));
}

// The reply belongs to the request registered just before it for the same transaction; a reply
// with no such request gets an entry of its own.
void RefHost::setReplyItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) {
  ddrt::record("HostRegistry::setReplyItems", transaction.getCommand(), static_cast<int>(items.size()));
  const std::lock_guard lock(mutex_);
  if (!commandMap_.empty()) {
    CommandMapEntry& last = commandMap_.back();
    if (last.command.getID() == transaction.getCommand().getID() && last.transaction == transaction.getTransaction() &&
        !last.reply) {
      last.reply = items.items();
      return;
    }
  }
  CommandMapEntry entry{transaction.getCommand(), transaction.getTransaction(), std::nullopt, items.items()};
  commandMap_.push_back(std::move(entry));
}

void RefHost::putDefinitionSet(const CDDDefinition& variable, const CDDDefinitionSet& items) {
  ddrt::record("HostRegistry::putDefinitionSet", variable, static_cast<int>(items.size()));
  const std::lock_guard lock(mutex_);
  definitionSets_[variable.name().str()] = items.items();
}

CDDDefinition RefHost::registeredDefinition(const CDDDefinition& definition) const {
  const std::lock_guard lock(mutex_);
  const auto found = byId_.find(definition.getID());
  return found != byId_.end() ? *objects_[found->second]->getcDefinition() : definition;
}

CDDBlock* RefHost::getBlock(int context, const CDDDefinition* block) {
  const CDDDefinition given = orEmpty(block);
  ddrt::record("HostRegistry::getBlock", context, given);
  return new CDDBlock(registeredDefinition(given), DDBlockKind0);
}

CDDObject* RefHost::getObject(int context, const CDDDefinition* item) {
  const CDDDefinition given = orEmpty(item);
  ddrt::record("HostRegistry::getObject", context, given);
  const CDDDefinition definition = registeredDefinition(given);
  CDDObject* object = createObjectOfKind(definition);
  return object != nullptr ? object : new CDDCollection(definition);
}

// The runtime keeps no members of a collection yet, so every member is unknown: it comes back as
// a fresh variable object named after the member, with an identifier that names no item.
CDDObject* RefHost::getCollectionMember(int context, CDDObject* collection, CStrPP member) {
  const CDDDefinition owner = orEmpty(collection != nullptr ? collection->getcDefinition() : nullptr);
  ddrt::record("HostRegistry::getCollectionMember", context, owner, member);
  return new CDDVariable(CDDDefinition(-1, member, DDKindVariable));
}

CDDCommonVariant* RefHost::getCurrentValue(int context, const CDDDefinition* variable) {
  const CDDDefinition given = orEmpty(variable);
  ddrt::record("HostRegistry::getCurrentValue", context, given);
  return new CDDCommonVariant(currentValue(context, given.name().str()));
}

void RefHost::setValue(int context, const std::string& name, const CDDCommonVariant& value) {
  const std::lock_guard lock(mutex_);
  values_[context][name] = value;
}

CDDCommonVariant RefHost::currentValue(int context, const std::string& name) {
  std::optional<CDDDefinition> definition;
  CDDCommonVariant registeredStart;
  {
    const std::lock_guard lock(mutex_);
    const auto perContext = values_.find(context);
    if (perContext != values_.end()) {
      const auto found = perContext->second.find(name);
      if (found != perContext->second.end()) return found->second;
    }
    const auto registered = byName_.find(name);
    if (registered == byName_.end()) return CDDCommonVariant(0);
    const auto* variable = dynamic_cast<const CDDVariable*>(objects_[registered->second].get());
    if (variable == nullptr) return CDDCommonVariant(0);
    definition = *variable->getcDefinition();
    registeredStart = startValue(*variable);
  }
  CAttrCalcBase* calc = calc_.load();
  if (calc == nullptr) return registeredStart;
  // The module runs without the lock held: it calls back into the host.
  const std::optional<CDDCommonVariant> start = calculatedStartValue(*calc, context, *definition, registeredStart);
  if (!start) return registeredStart;
  const std::lock_guard lock(mutex_);
  // A value set meanwhile by another thread wins.
  return values_[context].try_emplace(name, *start).first->second;
}

namespace {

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

// Keeps the calling thread's call log free of the host's own attribute requests.
class RecorderPause {
 public:
  RecorderPause() : paused_(ddrt::currentRecorder()) { ddrt::installRecorder(nullptr); }
  ~RecorderPause() { ddrt::installRecorder(paused_); }
  RecorderPause(const RecorderPause&) = delete;
  RecorderPause& operator=(const RecorderPause&) = delete;

 private:
  ddrt::CallRecorder* paused_;
};

}  // namespace

// Nothing while the calling thread is already calculating this variable's start value: a variable
// whose attributes read its own current value (directly or through other variables) reads the
// fallback meanwhile, which is not kept, so the calculation always ends.
std::optional<CDDCommonVariant> RefHost::calculatedStartValue(CAttrCalcBase& calc, int context,
                                                              const CDDDefinition& variable,
                                                              const CDDCommonVariant& fallback) {
  const std::string& name = variable.name().str();
  if (Starting::active(context, name)) return std::nullopt;
  const Starting starting(context, name);
  const RecorderPause pause;
  const std::unique_ptr<CDDObject> object(createObjectOfKind(variable));
  if (!object) return std::nullopt;
  CDDObject* filled = calc.CalculateAttributes05(context, object.get());
  const auto* attributes = dynamic_cast<const CDDVariable*>(filled != nullptr ? filled : object.get());
  if (attributes == nullptr) return fallback;
  if (auto value = initialOrDefaultValue(*attributes)) return *value;
  return fallback;
}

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
  return commandMap_;
}

std::map<std::string, std::vector<CDDDefinition>> RefHost::definitionSets() const {
  const std::lock_guard lock(mutex_);
  return definitionSets_;
}

std::vector<std::string> RefHost::reportedErrors() const {
  const std::lock_guard lock(mutex_);
  return reported_;
}

std::vector<std::string> RefHost::transcript() const {
  const std::lock_guard lock(mutex_);
  return transcript_;
}

void RefHost::appendTranscript(std::string line) {
  const std::lock_guard lock(mutex_);
  transcript_.push_back(std::move(line));
}

void RefHost::appendReportedError(std::string text) {
  const std::lock_guard lock(mutex_);
  reported_.push_back(std::move(text));
}

}  // namespace refhost
