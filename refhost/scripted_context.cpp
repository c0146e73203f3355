#include "refhost/scripted_context.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "refhost/describe.h"
#include "refhost/ref_host.h"
#include "refhost/values.h"

namespace refhost {

namespace {

// The registered type of a variable, where the host registered one under the name.
const CDDType* registeredType(const RefHost& host, const std::string& name) {
  const auto* variable = dynamic_cast<const CDDVariable*>(host.findRegistered(name));
  return variable != nullptr ? variable->getTypeInfo() : nullptr;
}

// The value as the variable holds it: in the kind of its registered type, as a --set value is read
// (zeroOfType: float for float, int for integer, unsigned for unsigned, enumerated and
// bit-enumerated, long for time stamp), whatever the kind of the put and whatever was held before.
// A number converts as the runtime reads it in that kind (an integer variable put 2.75 holds int 2,
// an unsigned variable put -1 holds unsigned 4294967295, which getIntValue reads back as -1); a
// text put to a number's variable, or a number put to a text variable, is kept as put. A name that
// no registered variable with a type has keeps the kind of the value it holds, and one that holds
// none takes the value as put.
CDDCommonVariant inKindOfVariable(const RefHost& host, const std::string& name,
                                  const std::optional<CDDCommonVariant>& current, const CDDCommonVariant& value) {
  if (const CDDType* type = registeredType(host, name)) return inKindOf(zeroOfType(type->getType()), value);
  return current ? inKindOf(*current, value) : value;
}

// A typed answer as the variable holds it: read by the variable's registered type, in that type's
// kind, a text of no more characters than the variable's size under the context (RefHost::textSize);
// throws RefusedAnswer for a text that is no value of that type. A name that no registered variable
// has takes a text variable's answer as typed, else the number the text reads as.
CDDCommonVariant typedValue(RefHost& host, int context, const std::string& name,
                            const std::optional<CDDCommonVariant>& current, const std::string& text) {
  const CDDType* type = registeredType(host, name);
  if (type == nullptr) {
    if (current && current->getKind() == DDVariantKind::Text) return CDDCommonVariant(text.c_str());
    return inKindOfVariable(host, name, current, parseValueText(text));
  }
  const enumDDVariableType code = type->getType();
  const std::optional<int> size = code == DDTypeString ? host.textSize(context, name) : std::nullopt;
  const std::optional<CDDCommonVariant> value = parseValueOfType(code, text, size);
  if (!value) throw RefusedAnswer(text, notAValueOf(name, code, text, size));
  return *value;
}

// Every operation records itself first, then lets the host's hook fail it. Each runs as one of the
// host's operations (RefHost::serve), so that the host keeps its own failure in it.
template <typename... Args>
void enter(RefHost& host, const char* operation, const Args&... args) {
  ddrt::record(operation, args...);
  host.enterMethodOperation(operation);
}

// The work of an operation. What ends the run at the host's side (an answer the input refuses, a
// value or an array element the host has not got) passes on to the module, which answers the run
// as failed and keeps the exception to itself: the host keeps it too, for whoever ran the method.
template <typename Work>
auto endingTheRun(RefHost& host, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const RefusedAnswer&) {
    host.keepRunException(std::current_exception());
    throw;
  } catch (const HostFailure&) {
    host.keepRunException(std::current_exception());
    throw;
  }
}

// Whether the list names the method.
bool namesMethod(const CDDDefinitionList* actions, const std::string& method) {
  if (actions == nullptr) return false;
  const auto& methods = actions->items();
  return std::any_of(methods.begin(), methods.end(),
                     [&](const CDDDefinition& action) { return action.name().str() == method; });
}

// The text variable whose action the method is: one of whose action lists (pre-edit, post-edit,
// post-read, post-write), as the module computes its attributes under the context, names the
// method. A method that is an action of several text variables (post_edit_phys_tag_desc is one of
// id_phys_tag_desc, phys_tag_desc and func1_AI_tag_desc) is taken for the first one's, in
// registration order: a run does not say for which of them it runs. Only the variables registered
// with a text type are computed, each at most once, up to the first that has the method.
std::optional<std::string> actionVariable(RefHost& host, int context, const std::string& method) {
  if (method.empty()) return std::nullopt;
  for (const CDDObject* registered : host.registered()) {
    const auto* variable = dynamic_cast<const CDDVariable*>(registered);
    if (variable == nullptr || variable->getKind() != DDKindVariable) continue;
    const CDDType* type = variable->getTypeInfo();
    if (type == nullptr || type->getType() != DDTypeString) continue;
    const std::unique_ptr<CDDObject> computed = host.objectFor(context, *variable->getcDefinition());
    const auto* attributes = dynamic_cast<const CDDVariable*>(computed.get());
    if (attributes == nullptr) continue;
    for (const CDDDefinitionList* actions :
         {attributes->getPreEditActions(), attributes->getPostEditActions(), attributes->getPostReadActions(),
          attributes->getPostWriteActions()}) {
      if (namesMethod(actions, method)) return variable->getcDefinition()->name().str();
    }
  }
  return std::nullopt;
}

// The action's text as its transcript line shows it: as it is, but in single quotes where it is
// empty (action text '', where the line would end in its separator's blank) and where it is itself in
// single quotes around such a text ('' shows as '''', '''' as ''''''), so that the line reads back one
// way: in quotes around a text that would be quoted, it is that text; any other shows as it is ('x').
std::string shownActionText(const std::string& text) {
  std::string_view inner = text;
  while (inner.size() >= 2 && inner.front() == '\'' && inner.back() == '\'') inner = inner.substr(1, inner.size() - 2);
  return inner.empty() ? "'" + text + "'" : text;
}

}  // namespace

ScriptedMethodContext::ScriptedMethodContext(RefHost& host, int context)
    : host_(host), context_(context), result_(host.contextResult) {
  ++host_.liveMethodContexts;
}

ScriptedMethodContext::~ScriptedMethodContext() {
  // Nothing leaves a destructor: a line of the call log that cannot be kept (memory that ran out) is
  // the host's own failure, kept for whoever called the module.
  try {
    host_.serve([] { ddrt::record("MethodContext::~MethodContext"); });
  } catch (...) {
  }
  --host_.liveMethodContexts;
}

void ScriptedMethodContext::begin(int context, HostContext*, const CDDDefinition* method, int argument) {
  host_.serve([&] {
    const CDDDefinition none;
    const CDDDefinition& named = method != nullptr ? *method : none;
    enter(host_, "MethodContext::begin", context, named, argument);
    method_ = named.name().str();
    host_.appendTranscript("begin " + method_ + " context " + std::to_string(context) + " argument " +
                           std::to_string(argument));
  });
}

// The context owns the locals from the call on (a failing host included) and keeps the latest
// until the next dialog shows them; the host notes every collection handed.
void ScriptedMethodContext::setLocals(CVBCollection* locals) {
  host_.serve([&] {
    std::unique_ptr<CVBCollection> owned(locals);
    enter(host_, "MethodContext::setLocals");
    if (!owned) {
      locals_.reset();
      return;
    }
    HandedLocals handed;
    for (std::size_t i = 0; i < owned->size(); ++i) handed.emplace_back(owned->nameAt(i).str(), owned->valueAt(i));
    host_.appendHandedLocals(std::move(handed));
    locals_ = std::move(owned);
  });
}

int ScriptedMethodContext::getResult() {
  return host_.serve([&] {
    enter(host_, "MethodContext::getResult");
    return result_;
  });
}

void ScriptedMethodContext::setResult(int result) {
  host_.serve([&] {
    enter(host_, "MethodContext::setResult", result);
    result_ = result;
    host_.appendTranscript("result " + std::to_string(result));
  });
}

bool ScriptedMethodContext::checkAbort() {
  return host_.serve([&] {
    enter(host_, "MethodContext::checkAbort");
    const int check = ++checks_;
    int made = host_.abortChecksMade.load();
    while (made < check && !host_.abortChecksMade.compare_exchange_weak(made, check)) {
    }
    const bool abort = host_.abortAtChecks.count(check) != 0;
    if (abort) host_.appendTranscript("user aborts");
    return abort;
  });
}

void ScriptedMethodContext::abort(int code) {
  host_.serve([&] {
    enter(host_, "MethodContext::abort", code);
    host_.appendTranscript("abort " + std::to_string(code));
  });
}

// The locals the dialog was handed, as "name=value" pairs, each value as valueText writes it.
void ScriptedMethodContext::showLocals() {
  if (!locals_) return;
  std::string line = "locals";
  for (std::size_t i = 0; i < locals_->size(); ++i) {
    line += (i == 0 ? " " : ", ") + locals_->nameAt(i).str() + "=" + valueText(locals_->valueAt(i));
  }
  host_.appendTranscript(std::move(line));
  locals_.reset();
}

int ScriptedMethodContext::showMessage(const CStrPP& text, int flags) {
  return host_.serve([&] {
    enter(host_, "MethodContext::showMessage", text, flags);
    showLocals();
    host_.appendTranscript("message " + text.str());
    return 0;
  });
}

bool ScriptedMethodContext::addAbortMethod(const CStrPP& method) {
  return host_.serve([&] {
    enter(host_, "MethodContext::addAbortMethod", method);
    host_.appendAbortMethod(method.str());
    host_.appendTranscript("abort method " + method.str());
    return true;
  });
}

void ScriptedMethodContext::traceMessage(const CStrPP& text, int flags) {
  host_.serve([&] {
    enter(host_, "MethodContext::traceMessage", text, flags);
    host_.appendTranscript("trace " + text.str());
  });
}

// The value in the kind of the variable's type (inKindOfVariable). The value held before is read
// first: a variable whose start value the host has not got ends the run, as a read of it does.
void ScriptedMethodContext::store(const std::string& name, const CDDCommonVariant& value) {
  const CDDCommonVariant stored = inKindOfVariable(host_, name, host_.knownValue(context_, name), value);
  host_.setValue(context_, name, stored);
  host_.appendTranscript("set " + name + " = " + valueText(stored));
}

bool ScriptedMethodContext::putFloatValue(const CStrPP& name, float value) {
  return host_.serve([&] {
    enter(host_, "MethodContext::putFloatValue", name, value);
    endingTheRun(host_, [&] { store(name.str(), CDDCommonVariant(value)); });
    return true;
  });
}

float ScriptedMethodContext::getFloatValue(const CStrPP& name) {
  return host_.serve([&] {
    enter(host_, "MethodContext::getFloatValue", name);
    return endingTheRun(host_, [&] { return host_.currentValue(context_, name.str()).getFloat(); });
  });
}

// The variable takes the next typed answer (an answer that is no value of its type ends the run
// with RefusedAnswer); with none left, the host's standing answer; with neither, the user confirms
// its value.
int ScriptedMethodContext::editVariable(const CStrPP& prompt, int flags, const CStrPP& name) {
  return host_.serve([&] {
    enter(host_, "MethodContext::editVariable", prompt, flags, name);
    showLocals();
    host_.appendTranscript("input " + name.str() + ": " + prompt.str());
    std::optional<CDDCommonVariant> value;
    if (const std::optional<std::string> answer = host_.nextAnswer()) {
      value = endingTheRun(host_, [&] {
        return typedValue(host_, context_, name.str(), host_.knownValue(context_, name.str()), *answer);
      });
    } else if (host_.editAnswer) {
      value = endingTheRun(host_, [&] {
        return inKindOfVariable(host_, name.str(), host_.knownValue(context_, name.str()), *host_.editAnswer);
      });
    }
    if (value) {
      host_.setValue(context_, name.str(), *value);
      host_.appendTranscript("answer " + name.str() + " = " + valueText(*value));
    } else {
      host_.appendTranscript("answer none");
    }
    return 0;
  });
}

// The text of the running action is the next typed answer, else the host's standing text, else the
// current text under the run's context of the text variable whose action the method is (its value
// set, else its start value: a value the host has not got ends the run); a method that is no text
// variable's action gets the empty text. At most `length` characters, the rest of the buffer up to
// index `length` cleared; the transcript shows what the buffer holds as shownActionText writes it.
int ScriptedMethodContext::getActionString(char* buffer, int length) {
  return host_.serve([&] {
    enter(host_, "MethodContext::getActionString", length);
    if (buffer == nullptr || length < 0) return 0;
    std::string text;
    if (std::optional<std::string> answer = host_.nextAnswer()) {
      text = std::move(*answer);
    } else if (host_.actionString) {
      text = *host_.actionString;
    } else if (const std::optional<std::string> variable = actionVariable(host_, context_, method_)) {
      text = endingTheRun(host_, [&] { return host_.currentValue(context_, *variable).getCharString().str(); });
    }
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(length));
    std::fill(buffer, buffer + length + 1, '\0');
    text.copy(buffer, copied);
    host_.appendTranscript("action text " + shownActionText(buffer));
    return 0;
  });
}

bool ScriptedMethodContext::putIntValue(const CStrPP& name, int value) {
  return host_.serve([&] {
    enter(host_, "MethodContext::putIntValue", name, value);
    endingTheRun(host_, [&] { store(name.str(), CDDCommonVariant(value)); });
    return true;
  });
}

std::int32_t ScriptedMethodContext::getIntValue(const CStrPP& name) {
  return host_.serve([&] {
    enter(host_, "MethodContext::getIntValue", name);
    return endingTheRun(host_, [&] { return host_.currentValue(context_, name.str()).getLong(); });
  });
}

CStrPP ScriptedMethodContext::intToText(int value) {
  return host_.serve([&] {
    enter(host_, "MethodContext::intToText", value);
    return CStrPP(std::to_string(value));
  });
}

bool ScriptedMethodContext::putLongValue(const CStrPP& name, std::int32_t value) {
  return host_.serve([&] {
    enter(host_, "MethodContext::putLongValue", name, value);
    endingTheRun(host_, [&] { store(name.str(), CDDCommonVariant::fromLong(value)); });
    return true;
  });
}

std::int32_t ScriptedMethodContext::getLongValue(const CStrPP& name) {
  return host_.serve([&] {
    enter(host_, "MethodContext::getLongValue", name);
    return endingTheRun(host_, [&] { return host_.currentValue(context_, name.str()).getLong(); });
  });
}

void ScriptedMethodContext::stopMethod() {
  host_.serve([&] {
    enter(host_, "MethodContext::stopMethod");
    host_.appendTranscript("stop");
  });
}

void ScriptedMethodContext::saveValues() {
  host_.serve([&] {
    enter(host_, "MethodContext::saveValues");
    host_.appendTranscript("save values");
  });
}

// The host's listed identifier, else the registered item's, else 0.
std::int32_t ScriptedMethodContext::getVariableId(const CStrPP& name) {
  return host_.serve([&] {
    enter(host_, "MethodContext::getVariableId", name);
    const auto listed = host_.variableIds.find(name.str());
    if (listed != host_.variableIds.end()) return listed->second;
    const CDDObject* object = host_.findRegistered(name.str());
    return object != nullptr ? object->getcDefinition()->getID() : 0;
  });
}

bool ScriptedMethodContext::assignValue(const CStrPP& destination, const CStrPP& source) {
  return host_.serve([&] {
    enter(host_, "MethodContext::assignValue", destination, source);
    endingTheRun(host_, [&] { store(destination.str(), host_.currentValue(context_, source.str())); });
    return true;
  });
}

void ScriptedMethodContext::sendReadCommand(const CStrPP& command) {
  host_.serve([&] {
    enter(host_, "MethodContext::sendReadCommand", command);
    if (host_.onCommand) {
      host_.runCommandHook(context_, command.str());
      host_.appendTranscript("read " + command.str());
      return;
    }
    const bool known = endingTheRun(host_, [&] { return host_.device().read(host_, context_, command.str()); });
    host_.appendTranscript("read " + command.str() + (known ? "" : " (no such command)"));
  });
}

void ScriptedMethodContext::sendWriteCommand(const CStrPP& command) {
  host_.serve([&] {
    enter(host_, "MethodContext::sendWriteCommand", command);
    if (host_.onCommand) {
      host_.runCommandHook(context_, command.str());
      host_.appendTranscript("write " + command.str());
      return;
    }
    const bool known = endingTheRun(host_, [&] { return host_.device().write(host_, context_, command.str()); });
    host_.appendTranscript("write " + command.str() + (known ? "" : " (no such command)"));
  });
}

// The element's item takes the value. An element the host cannot resolve (see RefHost::elementItem)
// takes nothing and ends the run.
bool ScriptedMethodContext::putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) {
  return host_.serve([&] {
    enter(host_, "MethodContext::putArrayValue", itemArray, element, value);
    endingTheRun(host_, [&] { store(host_.elementItem(context_, itemArray.str(), element), value); });
    return true;
  });
}

}  // namespace refhost
