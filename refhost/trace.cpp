#include "refhost/trace.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "refhost/describe.h"
#include "refhost/text_output.h"

namespace refhost {

namespace {

constexpr std::array<std::string_view, 4> kHostInterfaces = {"HostContext::", "HostRegistry::", "HostError::",
                                                              "MethodContext::"};

// Host operations whose first argument is the context of the request.
constexpr std::array<std::string_view, 5> kPerContext = {"getCurrentValue", "getBlock", "getObject",
                                                         "getCollectionMember", "createMethodContext"};

// The arguments of a recorded call, split at the ", " between them; quoted texts may hold both.
std::vector<std::string> splitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  if (text.empty()) return arguments;
  std::string current;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted && c == '\\' && i + 1 < text.size()) {
      current += c;
      current += text[++i];
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ',' && i + 1 < text.size() && text[i + 1] == ' ') {
      arguments.push_back(std::move(current));
      current.clear();
      ++i;
      continue;
    }
    current += c;
  }
  arguments.push_back(std::move(current));
  return arguments;
}

bool isNameCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  return letter || (!first && c >= '0' && c <= '9');
}

// "name" -> name for a quoted plain name; everything else unchanged.
std::string bareIfName(const std::string& argument) {
  if (argument.size() < 3 || argument.front() != '"' || argument.back() != '"') return argument;
  const std::string_view inner(argument.data() + 1, argument.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (!isNameCharacter(inner[i], i == 0)) return argument;
  }
  return std::string(inner);
}

// The whole text as a number, or nothing.
std::optional<long long> wholeNumber(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> realNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// A value as the call log records it (kind:value, as int:3, double:0.5, text:"a \"b\"", or empty),
// read back; nothing for an argument of another shape.
std::optional<CDDCommonVariant> recordedValue(const std::string& argument) {
  if (argument == variantKindName(DDVariantKind::Empty)) return CDDCommonVariant();
  const std::size_t colon = argument.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string kind = argument.substr(0, colon);
  const std::string value = argument.substr(colon + 1);
  const auto is = [&kind](DDVariantKind k) { return kind == variantKindName(k); };
  if (is(DDVariantKind::Int) || is(DDVariantKind::Long) || is(DDVariantKind::Unsigned)) {
    const std::optional<long long> number = wholeNumber(value);
    if (!number) return std::nullopt;
    if (is(DDVariantKind::Int)) return CDDCommonVariant(static_cast<int>(*number));
    if (is(DDVariantKind::Long)) return CDDCommonVariant::fromLong(static_cast<std::int32_t>(*number));
    return CDDCommonVariant(static_cast<unsigned>(*number));
  }
  if (is(DDVariantKind::Float) || is(DDVariantKind::Double)) {
    const std::optional<double> number = realNumber(value);
    if (!number) return std::nullopt;
    return is(DDVariantKind::Float) ? CDDCommonVariant(static_cast<float>(*number)) : CDDCommonVariant(*number);
  }
  if (is(DDVariantKind::Bool) && (value == "true" || value == "false")) return CDDCommonVariant(value == "true");
  if (is(DDVariantKind::Text) && value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
      if (value[i] == '\\' && i + 2 < value.size()) ++i;  // the log backslashes a quote and a backslash
      text += value[i];
    }
    return CDDCommonVariant(CStrPP(text));
  }
  return std::nullopt;
}

// An argument as the trace shows it: a value as people read values, a quoted plain name bare.
std::string shownArgument(const std::string& argument) {
  if (const std::optional<CDDCommonVariant> value = recordedValue(argument)) return valueText(*value);
  return bareIfName(argument);
}

}  // namespace

std::string traceLine(const std::string& recorded) {
  const std::size_t open = recorded.find('(');
  if (open == std::string::npos || open == 0 || recorded.back() != ')') return recorded;
  std::string operation = recorded.substr(0, open);
  std::vector<std::string> arguments =
      splitArguments(std::string_view(recorded).substr(open + 1, recorded.size() - open - 2));
  for (const std::string_view prefix : kHostInterfaces) {
    if (operation.starts_with(prefix)) {
      operation.erase(0, prefix.size());
      for (const std::string_view perContext : kPerContext) {
        if (operation == perContext && !arguments.empty()) arguments.erase(arguments.begin());
      }
      break;
    }
  }
  std::string line = std::move(operation);
  for (const std::string& argument : arguments) {
    line += ' ';
    line += shownArgument(argument);
  }
  return line;
}

namespace {
// The trace recording the calling thread, if any.
thread_local Trace* t_trace = nullptr;
}  // namespace

Trace::Trace() : scope_(recorder_), previous_(t_trace) { t_trace = this; }

Trace::~Trace() { t_trace = previous_; }

std::vector<std::string> Trace::lines() const {
  std::vector<std::string> out;
  out.reserve(recorder_.calls.size());
  for (std::size_t i = 0; i < recorder_.calls.size(); ++i) {
    out.push_back(traceLine(recorder_.calls[i]));
    const auto returned = returned_.find(i);
    if (returned != returned_.end()) out.back() += kReturned + returned->second;
  }
  return out;
}

// Only while the trace's own recorder records: the host's own work in between records nothing.
void TracedResult::find() noexcept {
  if (t_trace == nullptr || ddrt::currentRecorder() != &t_trace->recorder_) return;
  trace_ = t_trace;
  position_ = trace_->recorder_.calls.size();
}

void TracedResult::keep(std::string text) const {
  // Only a call that was recorded in the meantime has a line to go with.
  if (position_ < trace_->recorder_.calls.size()) trace_->returned_.insert_or_assign(position_, std::move(text));
}

void TracedResult::keep(const CDDCommonVariant& value) const { keep(valueText(value)); }

void TracedResult::keep(int value) const { keep(CDDCommonVariant(value)); }

void TracedResult::keep(const CDDObject* object) const {
  if (object == nullptr) return keep(std::string("null"));
  const std::string name = bareIfName(ddrt::recordArg(object->getcDefinition()->name().str()));
  keep(std::string(objectKindName(object->getKind())) + " " + name);
}

std::string traceAsText(const std::vector<std::string>& lines, std::size_t width) {
  std::string out = "  trace\n";
  for (const std::string& line : lines) out += hangingText(line, 4, width);
  return out;
}

}  // namespace refhost
