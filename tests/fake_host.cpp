/*
 * Records each call a runtime makes into a host through ddrt::record and runs a test's hook before
 * it, so a test can check the calls and their order and act at any one of them. FakeHost answers
 * the registry and context calls and keeps everything it is handed (values per context, method
 * values, locals, reports, errors, added objects) under its mutex_. Each FakeMethodContext holds
 * the host, which may be null, and its own context number; it reads and writes method values only
 * through the host's setMethodValue and methodValue. On a null host the context's calls still
 * record and return their defaults. FakeHost's calls run the hook before recording, and the
 * context's calls record first.
 */
#include "tests/fake_host.h"

#include <algorithm>

#include "runtime/vb_collection.h"

namespace testhost {

// Hands the text to the host's reports under the host's lock and always answers 0.
int FakeError::report() {
  ddrt::record("HostError::report");
  host_.addReport(text_);
  return 0;
}

// Lowers by one the counter it was given at creation; createMethodContext passes the host's
// liveMethodContexts.
FakeMethodContext::~FakeMethodContext() {
  ddrt::record("MethodContext::~MethodContext");
  --*liveCounter_;
}
// Runs only when there is a host and its beforeMethodCall hook is set; the hook gets the
// operation's name, so a test can act at one chosen call.
void FakeMethodContext::enter(const char* operation) {
  if (host_ != nullptr && host_->beforeMethodCall) host_->beforeMethodCall(operation);
}

void FakeMethodContext::begin(int context, HostContext*, const CDDDefinition* method, int argument) {
  ddrt::record("MethodContext::begin", context, *method, argument);
  enter("MethodContext::begin");
}
void FakeMethodContext::setLocals(CVBCollection* locals) {
  const std::unique_ptr<CVBCollection> owned(locals);  // owned from the call on, a throw included
  ddrt::record("MethodContext::setLocals");
  enter("MethodContext::setLocals");
  // A null host or null locals hands nothing on, and owned still frees the collection on return.
  if (host_ == nullptr || !owned) return;
  HandedLocals handed;
  // Copies each name and value pair in collection order; heldVariants later counts these entries.
  for (std::size_t i = 0; i < owned->size(); ++i) handed.emplace_back(owned->nameAt(i).str(), owned->valueAt(i));
  host_->addHandedLocals(std::move(handed));
}
int FakeMethodContext::getResult() {
  ddrt::record("MethodContext::getResult");
  enter("MethodContext::getResult");
  return result;
}
void FakeMethodContext::setResult(int value) {
  ddrt::record("MethodContext::setResult", value);
  enter("MethodContext::setResult");
  result = value;
}
// checks_ counts this context's calls from 1, so with abortAtChecks holding {2} only the second
// call answers true.
bool FakeMethodContext::checkAbort() {
  ddrt::record("MethodContext::checkAbort");
  enter("MethodContext::checkAbort");
  ++checks_;
  return host_ != nullptr && host_->abortAtChecks.count(checks_) != 0;
}
void FakeMethodContext::abort(int code) {
  ddrt::record("MethodContext::abort", code);
  enter("MethodContext::abort");
}
int FakeMethodContext::showMessage(const CStrPP& text, int flags) {
  ddrt::record("MethodContext::showMessage", text, flags);
  enter("MethodContext::showMessage");
  return 0;
}
bool FakeMethodContext::addAbortMethod(const CStrPP& method) {
  ddrt::record("MethodContext::addAbortMethod", method);
  enter("MethodContext::addAbortMethod");
  return true;
}
void FakeMethodContext::traceMessage(const CStrPP& text, int flags) {
  ddrt::record("MethodContext::traceMessage", text, flags);
  enter("MethodContext::traceMessage");
}
bool FakeMethodContext::putFloatValue(const CStrPP& name, float value) {
  ddrt::record("MethodContext::putFloatValue", name, value);
  enter("MethodContext::putFloatValue");
  // Method values are keyed by context number and then by name, so contexts with the same number
  // share them.
  if (host_ != nullptr) host_->setMethodValue(context_, name.str(), CDDCommonVariant(value));
  return true;
}
float FakeMethodContext::getFloatValue(const CStrPP& name) {
  ddrt::record("MethodContext::getFloatValue", name);
  enter("MethodContext::getFloatValue");
  if (host_ == nullptr) return 0.0F;
  // A name never set, or a null host, reads as 0.0F.
  return host_->methodValue(context_, name.str()).value_or(CDDCommonVariant(0.0F)).getFloat();
}
int FakeMethodContext::editVariable(const CStrPP& prompt, int flags, const CStrPP& name) {
  ddrt::record("MethodContext::editVariable", prompt, flags, name);
  enter("MethodContext::editVariable");
  // Only when the host has an editAnswer does the named variable take it, as if it had been
  // entered; the call always answers 0.
  if (host_ != nullptr && host_->editAnswer) host_->setMethodValue(context_, name.str(), *host_->editAnswer);
  return 0;
}
int FakeMethodContext::getActionString(char* buffer, int length) {
  ddrt::record("MethodContext::getActionString", length);
  enter("MethodContext::getActionString");
  // A null buffer or a negative length writes nothing.
  if (buffer == nullptr || length < 0) return 0;
  const std::string text = host_ != nullptr ? host_->actionString : std::string();
  // Copies at most length characters and then writes the terminator at buffer[copied], so the
  // buffer needs length + 1 bytes: "abcdef" with length 4 gives "abcd" and a '\0' at index 4.
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length));
  text.copy(buffer, copied);
  buffer[copied] = '\0';
  return 0;
}
bool FakeMethodContext::putIntValue(const CStrPP& name, int value) {
  ddrt::record("MethodContext::putIntValue", name, value);
  enter("MethodContext::putIntValue");
  if (host_ != nullptr) host_->setMethodValue(context_, name.str(), CDDCommonVariant(value));
  return true;
}
std::int32_t FakeMethodContext::getIntValue(const CStrPP& name) {
  ddrt::record("MethodContext::getIntValue", name);
  enter("MethodContext::getIntValue");
  if (host_ == nullptr) return 0;
  return host_->methodValue(context_, name.str()).value_or(CDDCommonVariant(0)).getLong();
}
// Runs the hook but records nothing.
CStrPP FakeMethodContext::intToText(int value) {
  enter("MethodContext::intToText");
  return CStrPP(std::to_string(value));
}
bool FakeMethodContext::putLongValue(const CStrPP& name, std::int32_t value) {
  ddrt::record("MethodContext::putLongValue", name, value);
  enter("MethodContext::putLongValue");
  if (host_ != nullptr) host_->setMethodValue(context_, name.str(), CDDCommonVariant::fromLong(value));
  return true;
}
std::int32_t FakeMethodContext::getLongValue(const CStrPP& name) {
  ddrt::record("MethodContext::getLongValue", name);
  enter("MethodContext::getLongValue");
  if (host_ == nullptr) return 0;
  return host_->methodValue(context_, name.str()).value_or(CDDCommonVariant(0)).getLong();
}
void FakeMethodContext::stopMethod() {
  ddrt::record("MethodContext::stopMethod");
  enter("MethodContext::stopMethod");
}
void FakeMethodContext::saveValues() {
  ddrt::record("MethodContext::saveValues");
  enter("MethodContext::saveValues");
}
std::int32_t FakeMethodContext::getVariableId(const CStrPP& name) {
  ddrt::record("MethodContext::getVariableId", name);
  enter("MethodContext::getVariableId");
  if (host_ == nullptr) return 0;
  const auto found = host_->variableIds.find(name.str());
  return found != host_->variableIds.end() ? found->second : 0;
}
bool FakeMethodContext::assignValue(const CStrPP& destination, const CStrPP& source) {
  ddrt::record("MethodContext::assignValue", destination, source);
  enter("MethodContext::assignValue");
  if (host_ != nullptr) {
    // A source never set gives the destination 0.
    host_->setMethodValue(context_, destination.str(), host_->methodValue(context_, source.str()).value_or(CDDCommonVariant(0)));
  }
  return true;
}
void FakeMethodContext::sendReadCommand(const CStrPP& command) {
  ddrt::record("MethodContext::sendReadCommand", command);
  enter("MethodContext::sendReadCommand");
  // Read and write commands go to the same onCommand hook with the context number.
  if (host_ != nullptr && host_->onCommand) host_->onCommand(context_, command.str());
}
void FakeMethodContext::sendWriteCommand(const CStrPP& command) {
  ddrt::record("MethodContext::sendWriteCommand", command);
  enter("MethodContext::sendWriteCommand");
  if (host_ != nullptr && host_->onCommand) host_->onCommand(context_, command.str());
}
bool FakeMethodContext::putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) {
  ddrt::record("MethodContext::putArrayValue", itemArray, element, value);
  enter("MethodContext::putArrayValue");
  // Stores the element under a name like "arr[3]" (itemArray "arr", element 3), so
  // getIntValue("arr[3]") reads it back.
  if (host_ != nullptr) host_->setMethodValue(context_, itemArray.str() + "[" + std::to_string(element) + "]", value);
  return true;
}

// This hook is the host's own and is separate from the beforeMethodCall hook that contexts use.
void FakeHost::enter(const char* operation) {
  if (beforeCall) beforeCall(operation);
}

MethodContext* FakeHost::createMethodContext(int context) {
  enter("HostContext::createMethodContext");
  ddrt::record("HostContext::createMethodContext", context);
  // Each context gets the host's live counter and the host itself, and its result starts at
  // contextResult.
  auto* method = new FakeMethodContext(&liveMethodContexts, this, context);
  method->result = contextResult;
  return method;
}

HostRegistry* FakeHost::getRegistry() {
  enter("HostContext::getRegistry");
  ddrt::record("HostContext::getRegistry");
  // The host answers the registry calls itself.
  return this;
}

HostError* FakeHost::createError(const CStrPP& text) {
  enter("HostContext::createError");
  ddrt::record("HostContext::createError", text);
  const std::lock_guard lock(mutex_);
  // errors_ owns each error, so the pointer returned stays valid as long as the host lives.
  errors_.push_back(std::make_unique<FakeError>(*this, text.str()));
  return errors_.back().get();
}

int FakeHost::addObject(const CDDObject& object) {
  enter("HostRegistry::addObject");
  ddrt::record("HostRegistry::addObject", object.getcDefinition()->getID());
  const std::lock_guard lock(mutex_);
  // Stores a clone, so the caller's object is not kept.
  added.emplace_back(object.clone());
  return 0;
}

void FakeHost::setRequestItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) {
  enter("HostRegistry::setRequestItems");
  ddrt::record("HostRegistry::setRequestItems", transaction.getCommand(), static_cast<int>(items.size()));
}

void FakeHost::setReplyItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) {
  enter("HostRegistry::setReplyItems");
  ddrt::record("HostRegistry::setReplyItems", transaction.getCommand(), static_cast<int>(items.size()));
}

void FakeHost::putDefinitionSet(const CDDDefinition& variable, const CDDDefinitionSet& items) {
  enter("HostRegistry::putDefinitionSet");
  ddrt::record("HostRegistry::putDefinitionSet", variable, static_cast<int>(items.size()));
}

CDDBlock* FakeHost::getBlock(int context, const CDDDefinition* block) {
  enter("HostRegistry::getBlock");
  ddrt::record("HostRegistry::getBlock", context, *block);
  // Names listed in missing answer null; any other name gets a new block.
  if (missing.count(block->name().str()) != 0) return nullptr;
  return new CDDBlock(*block, DDBlockKind0);
}

CDDObject* FakeHost::getObject(int context, const CDDDefinition* item) {
  enter("HostRegistry::getObject");
  ddrt::record("HostRegistry::getObject", context, *item);
  return createObjectOfKind(*item);
}

CDDObject* FakeHost::getCollectionMember(int context, CDDObject* collection, CStrPP member) {
  enter("HostRegistry::getCollectionMember");
  ddrt::record("HostRegistry::getCollectionMember", context, *collection->getcDefinition(), member);
  // The member comes back as a new variable with id -1, named by member.
  return new CDDVariable(CDDDefinition(-1, member, DDKindVariable));
}

CDDCommonVariant* FakeHost::getCurrentValue(int context, const CDDDefinition* variable) {
  enter("HostRegistry::getCurrentValue");
  ddrt::record("HostRegistry::getCurrentValue", context, *variable);
  const std::lock_guard lock(mutex_);
  // missing is checked before any stored value, so a listed name answers null even when it has a
  // value.
  if (missing.count(variable->name().str()) != 0) return nullptr;
  const auto perContext = values_.find(context);
  if (perContext != values_.end()) {
    const auto found = perContext->second.find(variable->name().str());
    // Answers a new copy of the stored value; a name with no value answers a new variant of 0.
    if (found != perContext->second.end()) return new CDDCommonVariant(found->second);
  }
  return new CDDCommonVariant(0);
}

void FakeHost::addReport(const std::string& text) {
  const std::lock_guard lock(mutex_);
  reports.push_back(text);
}

void FakeHost::setMethodValue(int context, const std::string& name, const CDDCommonVariant& value) {
  const std::lock_guard lock(mutex_);
  methodValues_[context][name] = value;
}

std::optional<CDDCommonVariant> FakeHost::methodValue(int context, const std::string& name) {
  const std::lock_guard lock(mutex_);
  const auto perContext = methodValues_.find(context);
  if (perContext == methodValues_.end()) return std::nullopt;
  const auto found = perContext->second.find(name);
  if (found == perContext->second.end()) return std::nullopt;
  return found->second;
}

void FakeHost::addHandedLocals(HandedLocals locals) {
  const std::lock_guard lock(mutex_);
  handedLocals.push_back(std::move(locals));
}

// Counts the entries across all three stores under one lock.
long FakeHost::heldVariants() {
  const std::lock_guard lock(mutex_);
  long held = 0;
  for (const auto& [context, values] : values_) held += static_cast<long>(values.size());
  for (const auto& [context, values] : methodValues_) held += static_cast<long>(values.size());
  for (const auto& locals : handedLocals) held += static_cast<long>(locals.size());
  return held;
}

// Values set here feed only getCurrentValue; method values are kept apart in methodValues_.
void FakeHost::setValue(int context, const std::string& name, const CDDCommonVariant& value) {
  const std::lock_guard lock(mutex_);
  values_[context][name] = value;
}

}  // namespace testhost
