// A small host for tests: records every call through the thread's call recorder, returns given
// current values, keeps copies of what it is given, and can be told to throw. Safe to call from
// several threads once set up.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/method_context.h"

namespace testhost {

class FakeHost;

class FakeError : public HostError {
 public:
  FakeError(FakeHost& host, std::string text) : host_(host), text_(std::move(text)) {}
  int report() override;

 private:
  FakeHost& host_;
  std::string text_;
};

// A method context. Made by a FakeHost, it reads and writes the host's method values of its context,
// answers checkAbort, editVariable and getActionString from the host's script, and hands the locals
// it receives to the host; made alone, it answers zeros.
class FakeMethodContext : public MethodContext {
 public:
  explicit FakeMethodContext(std::atomic<int>* liveCounter) : liveCounter_(liveCounter) { ++*liveCounter_; }
  FakeMethodContext(std::atomic<int>* liveCounter, FakeHost* host, int context)
      : liveCounter_(liveCounter), host_(host), context_(context) {
    ++*liveCounter_;
  }
  ~FakeMethodContext() override;
  void begin(int context, HostContext* host, const CDDDefinition* method, int argument) override;
  void setLocals(CVBCollection* locals) override;
  int getResult() override;
  void setResult(int result) override;
  bool checkAbort() override;
  void abort(int code) override;
  int showMessage(const CStrPP& text, int flags) override;
  bool addAbortMethod(const CStrPP& method) override;
  void traceMessage(const CStrPP& text, int flags) override;
  bool putFloatValue(const CStrPP& name, float value) override;
  float getFloatValue(const CStrPP& name) override;
  int editVariable(const CStrPP& prompt, int flags, const CStrPP& name) override;
  int getActionString(char* buffer, int length) override;
  bool putIntValue(const CStrPP& name, int value) override;
  std::int32_t getIntValue(const CStrPP& name) override;
  CStrPP intToText(int value) override;
  bool putLongValue(const CStrPP& name, std::int32_t value) override;
  std::int32_t getLongValue(const CStrPP& name) override;
  void stopMethod() override;
  void saveValues() override;
  std::int32_t getVariableId(const CStrPP& name) override;
  bool assignValue(const CStrPP& destination, const CStrPP& source) override;
  void sendReadCommand(const CStrPP& command) override;
  void sendWriteCommand(const CStrPP& command) override;
  bool putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) override;

  int result = 0;

 private:
  std::atomic<int>* liveCounter_;
  FakeHost* host_ = nullptr;
  int context_ = 0;
  int checks_ = 0;  // checkAbort calls so far

  void enter(const char* operation);
};

// What a method context received as locals before one dialog: names and values, in order.
using HandedLocals = std::vector<std::pair<std::string, CDDCommonVariant>>;

class FakeHost : public HostContext, public HostRegistry {
 public:
  FakeHost() = default;
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // HostContext
  MethodContext* createMethodContext(int context) override;
  HostRegistry* getRegistry() override;
  HostError* createError(const CStrPP& text) override;

  // HostRegistry
  int addObject(const CDDObject& object) override;
  void setRequestItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) override;
  void setReplyItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) override;
  void putDefinitionSet(const CDDDefinition& variable, const CDDDefinitionSet& items) override;
  CDDBlock* getBlock(int context, const CDDDefinition* block) override;
  CDDObject* getObject(int context, const CDDDefinition* item) override;
  CDDObject* getCollectionMember(int context, CDDObject* collection, CStrPP member) override;
  CDDCommonVariant* getCurrentValue(int context, const CDDDefinition* variable) override;

  // The current value a variable reads under a context (by name); unset values read as int 0.
  void setValue(int context, const std::string& name, const CDDCommonVariant& value);
  // Variables and blocks (by name) the host has no object for: getCurrentValue and getBlock answer null.
  std::set<std::string> missing;

  // Called before every host operation with its name; a test makes it throw to simulate a failing host.
  std::function<void(const std::string& operation)> beforeCall;

  std::vector<std::unique_ptr<CDDObject>> added;   // copies of the registered objects, in order
  std::vector<std::string> reports;                // texts delivered through HostError::report
  void addReport(const std::string& text);
  std::atomic<int> liveMethodContexts{0};

  // Method runs. Method values live per context apart from the current values above; unset values
  // read as 0. Array elements are kept under "array[element]".
  void setMethodValue(int context, const std::string& name, const CDDCommonVariant& value);
  std::optional<CDDCommonVariant> methodValue(int context, const std::string& name);
  // Script of a run: the checkAbort calls (counted from 1 in each run) that answer true, the result a
  // new context starts with, the value editVariable stores into the edited variable (none: nothing is
  // stored), the text getActionString delivers, the identifiers getVariableId answers (0 for others),
  // and what a command does to the method values (called with the context and the command's name).
  std::set<int> abortAtChecks;
  int contextResult = 0;
  std::optional<CDDCommonVariant> editAnswer;
  std::string actionString;
  std::map<std::string, std::int32_t> variableIds;
  std::function<void(int context, const std::string& command)> onCommand;
  // Called at the start of every method-context operation but the destructor, with its name; a test
  // makes it throw to simulate a failing host.
  std::function<void(const std::string& operation)> beforeMethodCall;
  // The locals every dialog received, in order.
  std::vector<HandedLocals> handedLocals;
  void addHandedLocals(HandedLocals locals);
  // Variants the host keeps (current values, method values, handed locals), for counts of live objects.
  long heldVariants();

 private:
  void enter(const char* operation);

  std::mutex mutex_;  // the module may call from several threads at once
  std::map<int, std::map<std::string, CDDCommonVariant>> values_;
  std::map<int, std::map<std::string, CDDCommonVariant>> methodValues_;
  std::vector<std::unique_ptr<FakeError>> errors_;
};

}  // namespace testhost
