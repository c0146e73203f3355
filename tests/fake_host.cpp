#include "tests/fake_host.h"

namespace testhost {

int FakeError::report() {
  ddrt::record("HostError::report");
  host_.addReport(text_);
  return 0;
}

FakeMethodContext::~FakeMethodContext() {
  ddrt::record("MethodContext::~MethodContext");
  --*liveCounter_;
}
void FakeMethodContext::begin(int context, HostContext*, const CDDDefinition* method, int argument) {
  ddrt::record("MethodContext::begin", context, *method, argument);
}
void FakeMethodContext::setLocals(CVBCollection*) { ddrt::record("MethodContext::setLocals"); }
int FakeMethodContext::getResult() {
  ddrt::record("MethodContext::getResult");
  return result;
}
void FakeMethodContext::setResult(int value) {
  ddrt::record("MethodContext::setResult", value);
  result = value;
}
bool FakeMethodContext::checkAbort() {
  ddrt::record("MethodContext::checkAbort");
  return false;
}
void FakeMethodContext::abort(int code) { ddrt::record("MethodContext::abort", code); }
int FakeMethodContext::showMessage(const CStrPP& text, int flags) {
  ddrt::record("MethodContext::showMessage", text, flags);
  return 0;
}
bool FakeMethodContext::addAbortMethod(const CStrPP& method) {
  ddrt::record("MethodContext::addAbortMethod", method);
  return true;
}
void FakeMethodContext::traceMessage(const CStrPP& text, int flags) { ddrt::record("MethodContext::traceMessage", text, flags); }
bool FakeMethodContext::putFloatValue(const CStrPP& name, float value) {
  ddrt::record("MethodContext::putFloatValue", name, value);
  return true;
}
float FakeMethodContext::getFloatValue(const CStrPP& name) {
  ddrt::record("MethodContext::getFloatValue", name);
  return 0.0F;
}
int FakeMethodContext::editVariable(const CStrPP& prompt, int flags, const CStrPP& name) {
  ddrt::record("MethodContext::editVariable", prompt, flags, name);
  return 0;
}
int FakeMethodContext::getActionString(char* buffer, int length) {
  ddrt::record("MethodContext::getActionString", length);
  if (buffer != nullptr && length >= 0) buffer[0] = '\0';
  return 0;
}
bool FakeMethodContext::putIntValue(const CStrPP& name, int value) {
  ddrt::record("MethodContext::putIntValue", name, value);
  return true;
}
std::int32_t FakeMethodContext::getIntValue(const CStrPP& name) {
  ddrt::record("MethodContext::getIntValue", name);
  return 0;
}
CStrPP FakeMethodContext::intToText(int value) { return CStrPP(std::to_string(value)); }
bool FakeMethodContext::putLongValue(const CStrPP& name, std::int32_t value) {
  ddrt::record("MethodContext::putLongValue", name, value);
  return true;
}
std::int32_t FakeMethodContext::getLongValue(const CStrPP& name) {
  ddrt::record("MethodContext::getLongValue", name);
  return 0;
}
void FakeMethodContext::stopMethod() { ddrt::record("MethodContext::stopMethod"); }
void FakeMethodContext::saveValues() { ddrt::record("MethodContext::saveValues"); }
std::int32_t FakeMethodContext::getVariableId(const CStrPP& name) {
  ddrt::record("MethodContext::getVariableId", name);
  return 0;
}
bool FakeMethodContext::assignValue(const CStrPP& destination, const CStrPP& source) {
  ddrt::record("MethodContext::assignValue", destination, source);
  return true;
}
void FakeMethodContext::sendReadCommand(const CStrPP& command) { ddrt::record("MethodContext::sendReadCommand", command); }
void FakeMethodContext::sendWriteCommand(const CStrPP& command) { ddrt::record("MethodContext::sendWriteCommand", command); }
bool FakeMethodContext::putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) {
  ddrt::record("MethodContext::putArrayValue", itemArray, element, value);
  return true;
}

void FakeHost::enter(const char* operation) {
  if (beforeCall) beforeCall(operation);
}

MethodContext* FakeHost::createMethodContext(int context) {
  enter("HostContext::createMethodContext");
  ddrt::record("HostContext::createMethodContext", context);
  return new FakeMethodContext(&liveMethodContexts);
}

HostRegistry* FakeHost::getRegistry() {
  enter("HostContext::getRegistry");
  ddrt::record("HostContext::getRegistry");
  return this;
}

HostError* FakeHost::createError(const CStrPP& text) {
  enter("HostContext::createError");
  ddrt::record("HostContext::createError", text);
  const std::lock_guard lock(mutex_);
  errors_.push_back(std::make_unique<FakeError>(*this, text.str()));
  return errors_.back().get();
}

int FakeHost::addObject(const CDDObject& object) {
  enter("HostRegistry::addObject");
  ddrt::record("HostRegistry::addObject", object.getcDefinition()->getID());
  const std::lock_guard lock(mutex_);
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
  return new CDDVariable(CDDDefinition(-1, member, DDKindVariable));
}

CDDCommonVariant* FakeHost::getCurrentValue(int context, const CDDDefinition* variable) {
  enter("HostRegistry::getCurrentValue");
  ddrt::record("HostRegistry::getCurrentValue", context, *variable);
  const std::lock_guard lock(mutex_);
  const auto perContext = values_.find(context);
  if (perContext != values_.end()) {
    const auto found = perContext->second.find(variable->name().str());
    if (found != perContext->second.end()) return new CDDCommonVariant(found->second);
  }
  return new CDDCommonVariant(0);
}

void FakeHost::addReport(const std::string& text) {
  const std::lock_guard lock(mutex_);
  reports.push_back(text);
}

void FakeHost::setValue(int context, const std::string& name, const CDDCommonVariant& value) {
  const std::lock_guard lock(mutex_);
  values_[context][name] = value;
}

}  // namespace testhost
