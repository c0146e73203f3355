// The reference host: implementations of the host interfaces that the module calls, with an
// in-memory store of what the module registered and of current values per context.
//
// What the module relies on holds here: no operation returns null, the host copies what it is
// given, and what it returns is a new object that the caller owns (apart from error objects, which
// stay the host's). Every operation appends one line to the thread's call recorder, when one is
// installed, in the runtime's format. All operations are safe to call from several threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/method_context.h"
#include "runtime/runtime.h"

class CAttrCalcBase;

namespace refhost {

class RefHost;

// An error the module reports; the host keeps it for its own life.
class RefError final : public HostError {
 public:
  RefError(RefHost& host, std::string text) : host_(host), text_(std::move(text)) {}
  // Appends the text to the host's reported errors.
  int report() override;
  const std::string& text() const noexcept { return text_; }

 private:
  RefHost& host_;
  std::string text_;
};

// One run of a method. Messages and traces go to the host's transcript; values, commands, user
// input and aborts are answered plainly: reads give zero, writes and commands are accepted and
// change nothing, the run is never asked to stop.
class RefMethodContext final : public MethodContext {
 public:
  RefMethodContext(RefHost& host, int context) : host_(host), context_(context) {}
  ~RefMethodContext() override;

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

  int context() const noexcept { return context_; }
  // Name of the method that begin named; empty before begin.
  const std::string& method() const noexcept { return method_; }
  // The locals handed over last, or null.
  const CVBCollection* locals() const noexcept { return locals_.get(); }

 private:
  RefHost& host_;
  int context_;
  std::string method_;
  std::optional<int> result_;
  std::unique_ptr<CVBCollection> locals_;
};

// One transaction of a command as the module registered it: its request and reply variables.
struct CommandMapEntry {
  CDDDefinition command;
  int transaction = 0;
  std::optional<std::vector<CDDDefinition>> request;
  std::optional<std::vector<CDDDefinition>> reply;
};

class RefHost final : public HostContext, public HostRegistry {
 public:
  RefHost() = default;
  ~RefHost() override;
  RefHost(const RefHost&) = delete;
  RefHost& operator=(const RefHost&) = delete;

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

  // Sets a variable's current value under a context, kept exactly as given; from then on
  // getCurrentValue returns it for that name and context.
  void setValue(int context, const std::string& name, const CDDCommonVariant& value);
  // The current value under a context: the value set, else the variable's start value, which it
  // keeps from then on. A name that no variable has reads as int 0.
  CDDCommonVariant currentValue(int context, const std::string& name);

  // The attribute calculation that gives variables their initial and default values (not owned;
  // null to forget it). Without one, every variable starts at the zero of its registered type.
  void useAttributeCalculation(CAttrCalcBase* calc) noexcept { calc_.store(calc); }

  // Copies of the registered objects, in registration order. The pointers stay valid for the
  // host's life.
  std::vector<const CDDObject*> registered() const;
  // The registered object of that name or identifier (the last one registered), or null.
  const CDDObject* findRegistered(const std::string& name) const;
  const CDDObject* findRegistered(std::int32_t id) const;

  std::vector<CommandMapEntry> commandMap() const;
  // Definition sets by variable name, as last put.
  std::map<std::string, std::vector<CDDDefinition>> definitionSets() const;

  // Texts delivered through HostError::report, in order.
  std::vector<std::string> reportedErrors() const;
  // Messages, traces and method events of every method run, in order.
  std::vector<std::string> transcript() const;
  void appendTranscript(std::string line);
  void appendReportedError(std::string text);

  // Number of HostContext::getRegistry calls so far.
  long registryFetches() const noexcept { return registryFetches_.load(); }

  // Makes the method contexts of later runs; empty: the plain context above.
  void useMethodContexts(std::function<MethodContext*(int context)> make);

 private:
  // The definition registered under the given one's identifier, else the given one.
  CDDDefinition registeredDefinition(const CDDDefinition& definition) const;
  // The start value from the variable's attributes as the module calculates them under the context.
  std::optional<CDDCommonVariant> calculatedStartValue(CAttrCalcBase& calc, int context,
                                                       const CDDDefinition& variable,
                                                       const CDDCommonVariant& fallback);

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<CDDObject>> objects_;
  std::map<std::string, std::size_t> byName_;
  std::map<std::int32_t, std::size_t> byId_;
  std::vector<CommandMapEntry> commandMap_;
  std::map<std::string, std::vector<CDDDefinition>> definitionSets_;
  std::map<int, std::map<std::string, CDDCommonVariant>> values_;
  std::deque<RefError> errors_;  // a deque keeps the addresses handed out
  std::vector<std::string> reported_;
  std::vector<std::string> transcript_;
  std::atomic<long> registryFetches_{0};
  std::atomic<CAttrCalcBase*> calc_{nullptr};
  std::function<MethodContext*(int context)> makeMethodContext_;
};

}  // namespace refhost
