// Method runs on the reference host: a method context that works on the host's current values (the
// same store `show` reads), runs commands by name against a simulated device, writes messages,
// traces and events into a transcript, and takes user input and aborts from a script.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "refhost/describe.h"
#include "refhost/ref_host.h"

namespace refhost {

// The device's parameters per context, as commands move them: a write command stores the current
// values of its request variables in the device, a read command gives its reply variables the
// values the device holds. A parameter the device never received keeps the host's current value.
class SimulatedDevice {
 public:
  // Runs the command of that name; false when the host knows no such command.
  bool read(RefHost& host, int context, const std::string& command);
  bool write(RefHost& host, int context, const std::string& command);

 private:
  std::mutex mutex_;
  std::map<int, std::map<std::string, CDDCommonVariant>> parameters_;
};

// What the user does during one run: the answers typed at inputs (an input takes the next answer,
// the text of a running action is the next answer too), and the checkAbort calls, counted from 1,
// that report an abort.
struct RunScript {
  std::vector<std::string> answers;
  std::set<int> abortAt;
};

// Shared by the contexts of one method run and the driver: the script's progress, the abort
// methods registered, and the transcript lines.
class RunState {
 public:
  RunState(RefHost& host, SimulatedDevice& device, RunScript script)
      : host(host), device(device), script_(std::move(script)) {}

  RefHost& host;
  SimulatedDevice& device;

  // The next answer, or none once the script has no more.
  bool nextAnswer(std::string& answer);
  // True when the script reports an abort at this check.
  bool abortAtNextCheck();
  void addAbortMethod(const std::string& method);
  std::vector<std::string> abortMethods() const;
  void note(std::string line);
  std::vector<std::string> transcript() const;

 private:
  mutable std::mutex mutex_;
  RunScript script_;
  std::size_t answered_ = 0;
  int checks_ = 0;
  std::vector<std::string> abortMethods_;
  std::vector<std::string> transcript_;
};

class ScriptedMethodContext final : public MethodContext {
 public:
  ScriptedMethodContext(RunState& state, int context) : state_(state), context_(context) {}
  ~ScriptedMethodContext() override;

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

 private:
  // Stores the value under the name in the kind of the variable's current value.
  void store(const std::string& name, const CDDCommonVariant& value);
  void noteLocals();

  RunState& state_;
  int context_;
  int result_ = 0;
  std::unique_ptr<CVBCollection> locals_;
};

// One run as the host carries it out: the method's run, and when it ends with -2 the abort methods
// it registered, each run in turn under the same context.
struct RunReport {
  std::string method;
  int context = 0;
  int result = 0;
  std::vector<std::string> transcript;
};

// Runs the named method through CAttrCalcBase::ExecuteMethod on contexts of the script, the given
// device and the host's current values. Throws std::invalid_argument when no method has the name.
RunReport runMethod(RefHost& host, CAttrCalcBase& calc, SimulatedDevice& device, const std::string& method,
                    int context, const RunScript& script, bool suppressAbort);

// {"method", "context", "result", "transcript"}.
Json describeRun(const RunReport& report);

}  // namespace refhost
