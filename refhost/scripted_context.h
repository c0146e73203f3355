// The reference host's method context: one run of a method on the host's current values (the same
// store `show` reads), with commands against the simulated device (or the host's command hook),
// messages, traces and events in the host's transcript, and user input and aborts from the host's
// script. An operation that needs what the host has not got (a value whose start value the module
// answered as not available, an array element the host cannot resolve: HostFailure) throws and ends
// the run; the host keeps the exception for whoever ran the method (RefHost::takeRunException). Every
// operation is one of the host's (RefHost::serve): a failure of the host's own in it (memory that
// ran out) is kept for RefHost::takeOwnFailure.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/method_context.h"
#include "runtime/runtime.h"

namespace refhost {

class RefHost;

// An answer typed at an input that is no value of the variable the input asks for (read as a --set
// value is). It ends the run at the input: it passes out of the method's run to whoever ran it.
class RefusedAnswer : public std::invalid_argument {
 public:
  RefusedAnswer(std::string answer, const std::string& reason)
      : std::invalid_argument(reason), answer_(std::move(answer)) {}
  const std::string& answer() const noexcept { return answer_; }

 private:
  std::string answer_;
};

class ScriptedMethodContext final : public MethodContext {
 public:
  // Starts with the host's contextResult; counts itself among the host's live method contexts.
  ScriptedMethodContext(RefHost& host, int context);
  ~ScriptedMethodContext() override;
  ScriptedMethodContext(const ScriptedMethodContext&) = delete;
  ScriptedMethodContext& operator=(const ScriptedMethodContext&) = delete;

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
  // The locals handed over last and not yet shown by a dialog, or null.
  const CVBCollection* locals() const noexcept { return locals_.get(); }

 private:
  // Stores the value under the name in the kind of the variable's registered type.
  void store(const std::string& name, const CDDCommonVariant& value);
  // Notes the locals a dialog shows in the transcript and lets them go.
  void showLocals();

  RefHost& host_;
  int context_;
  int result_;
  int checks_ = 0;  // checkAbort calls so far
  std::string method_;
  std::unique_ptr<CVBCollection> locals_;
};

}  // namespace refhost
