#include "refhost/method_run.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "frame/attr_calc.h"
#include "refhost/values.h"

namespace refhost {

namespace {

// The value as the variable's kind holds it: a text variable takes the text as typed, a number
// variable the number in its own kind.
CDDCommonVariant typedValue(const CDDCommonVariant& current, const std::string& text) {
  if (current.getKind() == DDVariantKind::Text) return CDDCommonVariant(text.c_str());
  return inKindOf(current, parseValueText(text));
}

// Every transaction of the named command, in registration order.
std::vector<CommandMapEntry> transactionsOf(const RefHost& host, const std::string& command) {
  std::vector<CommandMapEntry> found;
  for (CommandMapEntry& entry : host.commandMap()) {
    if (entry.command.name().str() == command) found.push_back(std::move(entry));
  }
  return found;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SimulatedDevice

bool SimulatedDevice::read(RefHost& host, int context, const std::string& command) {
  const std::vector<CommandMapEntry> transactions = transactionsOf(host, command);
  if (transactions.empty()) return false;
  for (const CommandMapEntry& transaction : transactions) {
    if (!transaction.reply) continue;
    for (const CDDDefinition& variable : *transaction.reply) {
      std::optional<CDDCommonVariant> held;
      {
        const std::lock_guard lock(mutex_);
        const auto& parameters = parameters_[context];
        const auto found = parameters.find(variable.name().str());
        if (found != parameters.end()) held = found->second;
      }
      if (held) host.setValue(context, variable.name().str(), *held);
    }
  }
  return true;
}

bool SimulatedDevice::write(RefHost& host, int context, const std::string& command) {
  const std::vector<CommandMapEntry> transactions = transactionsOf(host, command);
  if (transactions.empty()) return false;
  for (const CommandMapEntry& transaction : transactions) {
    if (!transaction.request) continue;
    for (const CDDDefinition& variable : *transaction.request) {
      const CDDCommonVariant value = host.currentValue(context, variable.name().str());
      const std::lock_guard lock(mutex_);
      parameters_[context][variable.name().str()] = value;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// RunState

bool RunState::nextAnswer(std::string& answer) {
  const std::lock_guard lock(mutex_);
  if (answered_ >= script_.answers.size()) return false;
  answer = script_.answers[answered_++];
  return true;
}

bool RunState::abortAtNextCheck() {
  const std::lock_guard lock(mutex_);
  return script_.abortAt.count(++checks_) != 0;
}

void RunState::addAbortMethod(const std::string& method) {
  const std::lock_guard lock(mutex_);
  abortMethods_.push_back(method);
}

std::vector<std::string> RunState::abortMethods() const {
  const std::lock_guard lock(mutex_);
  return abortMethods_;
}

void RunState::note(std::string line) {
  const std::lock_guard lock(mutex_);
  transcript_.push_back(std::move(line));
}

std::vector<std::string> RunState::transcript() const {
  const std::lock_guard lock(mutex_);
  return transcript_;
}

// ---------------------------------------------------------------------------------------------
// ScriptedMethodContext

ScriptedMethodContext::~ScriptedMethodContext() { ddrt::record("MethodContext::~MethodContext"); }

void ScriptedMethodContext::begin(int context, HostContext*, const CDDDefinition* method, int argument) {
  const CDDDefinition none;
  const CDDDefinition& named = method != nullptr ? *method : none;
  ddrt::record("MethodContext::begin", context, named, argument);
  state_.note("begin " + named.name().str() + " context " + std::to_string(context) + " argument " +
              std::to_string(argument));
}

void ScriptedMethodContext::setLocals(CVBCollection* locals) {
  std::unique_ptr<CVBCollection> owned(locals);
  ddrt::record("MethodContext::setLocals");
  locals_ = std::move(owned);
}

int ScriptedMethodContext::getResult() {
  ddrt::record("MethodContext::getResult");
  return result_;
}

void ScriptedMethodContext::setResult(int result) {
  ddrt::record("MethodContext::setResult", result);
  result_ = result;
  state_.note("result " + std::to_string(result));
}

bool ScriptedMethodContext::checkAbort() {
  ddrt::record("MethodContext::checkAbort");
  const bool abort = state_.abortAtNextCheck();
  if (abort) state_.note("user aborts");
  return abort;
}

void ScriptedMethodContext::abort(int code) {
  ddrt::record("MethodContext::abort", code);
  state_.note("abort " + std::to_string(code));
}

// The locals the dialog was handed, as "name=kind:value" pairs.
void ScriptedMethodContext::noteLocals() {
  if (!locals_) return;
  std::string line = "locals";
  for (std::size_t i = 0; i < locals_->size(); ++i) {
    line += (i == 0 ? " " : ", ") + locals_->nameAt(i).str() + "=" + locals_->valueAt(i).toString();
  }
  state_.note(line);
  locals_.reset();
}

int ScriptedMethodContext::showMessage(const CStrPP& text, int flags) {
  ddrt::record("MethodContext::showMessage", text, flags);
  noteLocals();
  state_.note("message " + text.str());
  return 0;
}

bool ScriptedMethodContext::addAbortMethod(const CStrPP& method) {
  ddrt::record("MethodContext::addAbortMethod", method);
  state_.addAbortMethod(method.str());
  state_.note("abort method " + method.str());
  return true;
}

void ScriptedMethodContext::traceMessage(const CStrPP& text, int flags) {
  ddrt::record("MethodContext::traceMessage", text, flags);
  state_.note("trace " + text.str());
}

void ScriptedMethodContext::store(const std::string& name, const CDDCommonVariant& value) {
  const CDDCommonVariant current = state_.host.currentValue(context_, name);
  const CDDCommonVariant stored = inKindOf(current, value);
  state_.host.setValue(context_, name, stored);
  state_.note("set " + name + " = " + stored.toString());
}

bool ScriptedMethodContext::putFloatValue(const CStrPP& name, float value) {
  ddrt::record("MethodContext::putFloatValue", name, value);
  store(name.str(), CDDCommonVariant(value));
  return true;
}

float ScriptedMethodContext::getFloatValue(const CStrPP& name) {
  ddrt::record("MethodContext::getFloatValue", name);
  return state_.host.currentValue(context_, name.str()).getFloat();
}

// The variable takes the next answer of the script; with none left the user confirms its value.
int ScriptedMethodContext::editVariable(const CStrPP& prompt, int flags, const CStrPP& name) {
  ddrt::record("MethodContext::editVariable", prompt, flags, name);
  noteLocals();
  state_.note("input " + name.str() + ": " + prompt.str());
  std::string answer;
  if (state_.nextAnswer(answer)) {
    const CDDCommonVariant current = state_.host.currentValue(context_, name.str());
    const CDDCommonVariant value = typedValue(current, answer);
    state_.host.setValue(context_, name.str(), value);
    state_.note("answer " + name.str() + " = " + value.toString());
  } else {
    state_.note("answer none");
  }
  return 0;
}

// The text of the running action is the script's next answer (empty with none left).
int ScriptedMethodContext::getActionString(char* buffer, int length) {
  ddrt::record("MethodContext::getActionString", length);
  if (buffer == nullptr || length < 0) return 0;
  std::string text;
  state_.nextAnswer(text);
  const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length));
  std::fill(buffer, buffer + length + 1, '\0');
  text.copy(buffer, copied);
  state_.note("action text " + std::string(buffer));
  return 0;
}

bool ScriptedMethodContext::putIntValue(const CStrPP& name, int value) {
  ddrt::record("MethodContext::putIntValue", name, value);
  store(name.str(), CDDCommonVariant(value));
  return true;
}

std::int32_t ScriptedMethodContext::getIntValue(const CStrPP& name) {
  ddrt::record("MethodContext::getIntValue", name);
  return state_.host.currentValue(context_, name.str()).getLong();
}

CStrPP ScriptedMethodContext::intToText(int value) {
  ddrt::record("MethodContext::intToText", value);
  return CStrPP(std::to_string(value));
}

bool ScriptedMethodContext::putLongValue(const CStrPP& name, std::int32_t value) {
  ddrt::record("MethodContext::putLongValue", name, value);
  store(name.str(), CDDCommonVariant::fromLong(value));
  return true;
}

std::int32_t ScriptedMethodContext::getLongValue(const CStrPP& name) {
  ddrt::record("MethodContext::getLongValue", name);
  return state_.host.currentValue(context_, name.str()).getLong();
}

void ScriptedMethodContext::stopMethod() {
  ddrt::record("MethodContext::stopMethod");
  state_.note("stop");
}

void ScriptedMethodContext::saveValues() {
  ddrt::record("MethodContext::saveValues");
  state_.note("save values");
}

std::int32_t ScriptedMethodContext::getVariableId(const CStrPP& name) {
  ddrt::record("MethodContext::getVariableId", name);
  const CDDObject* object = state_.host.findRegistered(name.str());
  return object != nullptr ? object->getcDefinition()->getID() : 0;
}

bool ScriptedMethodContext::assignValue(const CStrPP& destination, const CStrPP& source) {
  ddrt::record("MethodContext::assignValue", destination, source);
  store(destination.str(), state_.host.currentValue(context_, source.str()));
  return true;
}

void ScriptedMethodContext::sendReadCommand(const CStrPP& command) {
  ddrt::record("MethodContext::sendReadCommand", command);
  const bool known = state_.device.read(state_.host, context_, command.str());
  state_.note("read " + command.str() + (known ? "" : " (no such command)"));
}

void ScriptedMethodContext::sendWriteCommand(const CStrPP& command) {
  ddrt::record("MethodContext::sendWriteCommand", command);
  const bool known = state_.device.write(state_.host, context_, command.str());
  state_.note("write " + command.str() + (known ? "" : " (no such command)"));
}

// An element is kept under "array[key]".
bool ScriptedMethodContext::putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) {
  ddrt::record("MethodContext::putArrayValue", itemArray, element, value);
  const std::string name = itemArray.str() + "[" + std::to_string(element) + "]";
  state_.host.setValue(context_, name, value);
  state_.note("set " + name + " = " + value.toString());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Runs

namespace {

// Runs one method on scripted contexts and returns the result and the transcript.
int executeOn(RefHost& host, CAttrCalcBase& calc, RunState& state, const CDDObject& method, int context,
              bool suppressAbort) {
  host.useMethodContexts([&state](int number) { return new ScriptedMethodContext(state, number); });
  struct Restore {
    RefHost& host;
    ~Restore() { host.useMethodContexts(nullptr); }
  } restore{host};
  const std::unique_ptr<CDDObject> object(createObjectOfKind(*method.getcDefinition()));
  return calc.ExecuteMethod(context, object.get(), 0, suppressAbort);
}

const CDDObject& methodNamed(const RefHost& host, const std::string& name) {
  const CDDObject* object = host.findRegistered(name);
  if (object == nullptr || object->getKind() != DDKindMethod) throw std::invalid_argument("no method named '" + name + "'");
  return *object;
}

}  // namespace

RunReport runMethod(RefHost& host, CAttrCalcBase& calc, SimulatedDevice& device, const std::string& method,
                    int context, const RunScript& script, bool suppressAbort) {
  const CDDObject& run = methodNamed(host, method);
  RunReport report;
  report.method = method;
  report.context = context;
  RunState state(host, device, script);
  report.result = executeOn(host, calc, state, run, context, suppressAbort);
  report.transcript = state.transcript();
  // An aborted run's abort methods run next, in the order registered, on contexts that never abort.
  if (report.result == -2) {
    for (const std::string& abortMethod : state.abortMethods()) {
      RunState abortState(host, device, RunScript{});
      executeOn(host, calc, abortState, methodNamed(host, abortMethod), context, false);
      for (std::string& line : abortState.transcript()) report.transcript.push_back(std::move(line));
    }
  }
  return report;
}

Json describeRun(const RunReport& report) {
  Json out;
  out["method"] = report.method;
  out["context"] = report.context;
  out["result"] = report.result;
  out["transcript"] = report.transcript;
  return out;
}

}  // namespace refhost
