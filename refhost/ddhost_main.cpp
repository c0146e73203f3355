// ddhost: loads the module as a frame application does (dlopen, then only its exported functions),
// initialises it and registers its catalogue, then answers one question.
//
//   ddhost [--module PATH] [--format json|text] items
//       the catalogue as the module registered it, in registration order
//   ddhost show NAME... | --all [--set NAME=VALUE]... [--context N] [--trace]
//       every attribute the module puts on each item under the context, with the item's validity;
//       --trace adds the module's calls on the host and the runtime for the item, in order
//   ddhost commands
//       the command map: each command transaction with its request and reply variables
//   ddhost info
//       every answer of the module's information object, with its standard menu and item names
//   ddhost register|unregister --registry DIR
//       runs the module's self-registration against the registry store in DIR and prints the
//       function's result and what the store holds afterwards
//   ddhost run METHOD [--set NAME=VALUE]... [--answer TEXT]... [--abort-at N]...
//              [--device-keeps NAME=VALUE]... [--suppress-abort]
//       runs the method on the current values (set as for show): each input takes the next answer,
//       and so does the text of a running action, which without one is the current text of the text
//       variable whose action runs (as --set and the start values make it); the N-th abort check of
//       the run (N from 1) reports an abort, and the simulated device holds
//       each --device-keeps value and keeps it whatever the method writes (a setting the device
//       refuses); prints the result and the transcript. An answer left over and an abort check the
//       run never reached are noted on standard error; they change neither output nor status. So is
//       what the host failed in a run that it ended (a value it had not got, an array element it
//       could not resolve): the result is then the module's answer to the failed run.
//
// JSON output is one object per line (JSON Lines), one line per item or transaction; --format text
// prints text for people instead: each item or transaction a block of aligned lines, blocks a blank
// line apart, lists as small tables, long texts wrapped at the terminal's width (100 columns when
// not on a terminal), with type codes, class bits and handling in words. A word of ASCII letters,
// digits and "_.,+-" only (a name, a number, but also a class word such as "contained" or a long word
// of a text) is never cut: a line passes the width only where one is longer than the room left on
// it. Output is always valid UTF-8: a byte sequence that is not UTF-8 is written as U+FFFD. Text
// output writes every control character of a text (C0, DEL and C1) and every bidirectional control
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) as its escape (\n, \t, \x1b, \u009b,
// \u061c, \u202e) and every backslash as \\, and shows a text that starts or ends with a blank in
// single quotes ('trail  '), as it does a text in single quotes around such a text ('x ' as ''x ''),
// so that each text reads back one way. A blank is any of Unicode's white space that shows only as
// room (U+0020, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000); a tab, a
// line feed and U+0085 show as their escapes and need no quotes.
//
// A --set or --device-keeps value, and an answer to an input, is read by the type the variable was
// registered with: integers, enumerations, bit enumerations and time stamps take a whole decimal
// integer in the range of their kind, floats a decimal number (with an optional fraction and
// exponent) within the float range (a nonzero number that a float would hold as 0, 1e-50, is out of
// it as 3.5e38 is; one that rounds to a subnormal float is in it) or inf or nan, strings any text as
// typed of at most the variable's size in characters (not bytes). --context takes a whole decimal
// integer as an integer variable does, --abort-at one from 1.
// Any other value is a usage error.
//
// Every message on standard error is one line that starts "ddhost: ", what it echoes written by the
// rule of text output (control characters and bidirectional controls escaped, backslashes doubled);
// a usage error names the option and the value it refuses and what the option takes, and is
// followed by a line on where the help is: the verb's ('ddhost show --help'), or for an error with
// no verb or about --module, --format or an unknown option before the verb ddhost's own ('ddhost
// --help'), which lists the options before the verb.
// After an unknown item or method name the line points at 'ddhost --format text items' instead (with
// the --module given, if one was), and the message names the items of the kind asked for whose names
// differ from it only in letter case. An unknown verb or option names the verbs or options a letter
// or two away; a verb's option before the verb says that it goes after it, and after another verb
// whose option it is. A --set or --device-keeps whose value lacks '=' says so, and where a word
// follows that is a value of the variable's type it names the blank that stands in its place. A
// command a message suggests is written in words that a shell reads back as they are, and every name
// or value a message echoes is quoted by the one rule of text output. Each verb's help lists ddhost's
// own options after its own, in the words of ddhost's own help.
// The help names what each option takes (--set NAME=VALUE) and marks those that may be given again,
// one value each time (--set A=1 --set B=2). A path or value that fails names the option it came
// from (--module PATH: it cannot be loaded: ...).
//
// Exit status: 0 done; 1 the module could not be loaded or used (a call into it threw, whatever it
// threw: one line names the module and the call), or ddhost itself could not make the answer ("the
// answer could not be made: out of memory"), or the output could not be written (the help's too); 2
// a usage error (unknown verb or option, a missing or refused option value, unknown item or method
// name, a --set that names no variable, has no '=' or holds no value of the variable's type, an
// answer that is no value of the variable its input asks for, a missing or empty --registry, an
// empty --module); 3 register or unregister ran but the registry store could not be written or read
// (the function's result and the store are printed all the same), or the module threw once the
// function was called, or ddhost itself failed to read the store or judge the run after the
// function answered (the message names the answer; nothing is printed then), or the answer could
// not be made or written once the function was called. Every failure to make or write an answer is
// one line and a status other than 0, never an abort; so is the reference host's own failure inside
// a call into the module (memory that ran out while it kept a registration or wrote a transcript
// line, a start value it has not got outside a method run), for the module's answer to that call is
// then none; and so is the module's report that memory ran out in a call (host/module.h): "--module
// PATH: CALL could not be completed: the module ran out of memory". Where memory runs out before main
// or where the runtime cannot even make the exception that would say so, the line is "ran out of
// memory where it could not recover". A verb that may have changed the store never exits 1 for it,
// and ignores SIGPIPE (a closed pipe is said and exits 3); the other verbs end on SIGPIPE like any
// filter when their reader goes away. A failure to write the output names the system's reason.
#include <CLI/CLI.hpp>
#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "refhost/describe.h"
#include "refhost/identity_verbs.h"
#include "refhost/method_run.h"
#include "refhost/module_loader.h"
#include "refhost/text_output.h"
#include "refhost/trace.h"
#include "refhost/values.h"

namespace {

using refhost::Json;

constexpr int kModuleError = 1;
constexpr int kUsageError = 2;
constexpr int kStoreError = 3;

constexpr const char* kVerbs = "items, show, commands, run, info, register, unregister";

// A wrong use of ddhost; its text names what was given and what is taken instead.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A name that names no item (or no item of the kind asked for); the hint after it points at the
// list of names rather than at the help.
struct UnknownName : UsageError {
  using UsageError::UsageError;
};

struct Options {
  std::string module = DD_MODULE_DEFAULT_PATH;
  std::string format = "json";
  std::vector<std::string> names;
  bool all = false;
  std::vector<std::string> sets;
  std::string contextText = "0";  // as given; read into context
  int context = 0;
  bool trace = false;
  std::string method;
  std::vector<std::string> answers;
  std::vector<std::string> abortAtTexts;  // as given; read into abortAt
  std::vector<int> abortAt;
  std::vector<std::string> deviceKeeps;
  bool suppressAbort = false;
  std::string registry;
  bool moduleGiven = false;            // --module was given
  std::vector<std::string> afterVerb;  // the words of the command line after the verb
};

// "OPTION VALUE: reason", the start of every message about a value given to an option.
UsageError refused(const std::string& option, const std::string& value, const std::string& reason) {
  return UsageError(option + " " + refhost::shownValue(value) + ": " + reason);
}

// The byte with an ASCII capital letter in lower case; any other byte as it is.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two names are the same but for the letter case of ASCII letters.
bool sameButForCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
    return lowerAscii(x) == lowerAscii(y);
  });
}

// "; did you mean 'a', 'b' or 'c'?" naming what was meant; nothing when nothing was.
std::string didYouMean(const std::vector<std::string>& meant) {
  std::string text;
  for (std::size_t i = 0; i < meant.size(); ++i) {
    text += (i == 0 ? "; did you mean " : i + 1 == meant.size() ? " or " : ", ") + refhost::quotedValue(meant[i]);
  }
  return meant.empty() ? text : text + "?";
}

// "no item named 'NAME'" ("no method named ..." for a method), and where the catalogue holds items of
// the kind that `fits` takes whose names differ from it only in letter case, "; did you mean 'Name'?"
// naming them. One pass over the catalogue.
template <typename Fits>
std::string noItemNamed(const refhost::RefHost& host, const std::string& noun, const std::string& name, Fits fits) {
  std::vector<std::string> meant;
  for (const CDDObject* item : host.registered()) {
    const std::string& candidate = item->getcDefinition()->name().str();
    if (sameButForCase(candidate, name) && fits(*item)) meant.push_back(candidate);
  }
  return "no " + noun + " named " + refhost::quotedValue(name) + didYouMean(meant);
}

// An unknown name given to an option or a verb: "OPTION VALUE: no item named 'NAME'...".
UnknownName unknownName(const std::string& option, const std::string& value, const std::string& reason) {
  return UnknownName(refused(option, value, reason).what());
}

// What the options that take a value take, for the messages about them.
std::string whatOptionTakes(const std::string& option) {
  static const std::vector<std::pair<std::string, std::string>> takes = {
      {"--module", "the path of the module's shared library"},
      {"--format", "json or text"},
      {"--set", "NAME=VALUE, a variable's name and a value of its type"},
      {"--device-keeps", "NAME=VALUE, a variable's name and a value of its type"},
      {"--context", "a context number, " + refhost::acceptedValuesOfType(DDTypeInteger)},
      {"--answer", "the text of an answer, read by the type of the variable the input asks for"},
      {"--abort-at", "the number of an abort check, a whole decimal integer from 1 (the run's first check) to " +
                         std::to_string(std::numeric_limits<int>::max())},
      {"--registry", "the directory of the registry store"},
  };
  for (const auto& [name, what] : takes) {
    if (name == option) return what;
  }
  return "a value";
}

// A whole decimal integer, by the rule of an integer --set value, from `low`; refused with the
// option's words otherwise.
int wholeNumberOption(const std::string& option, const std::string& text, int low) {
  const std::optional<CDDCommonVariant> number = refhost::parseValueOfType(DDTypeInteger, text);
  if (!number || number->getInt() < low) throw refused(option, text, "it takes " + whatOptionTakes(option));
  return number->getInt();
}

// The system's reason (errno) why standard output first failed, kept at once: the calls made after
// the failing write may change errno. 0 while it has not failed.
int outputError = 0;

void keepOutputError() {
  if (!std::cout && outputError == 0) outputError = errno;
}

// Every text goes out as valid UTF-8.
void write(std::string_view text) {
  std::cout << refhost::validUtf8(text);
  keepOutputError();
}

// A message on standard error: "ddhost: " and the text on one line, valid UTF-8, with what it echoes
// (a value, a path) written with its control characters and backslashes escaped (oneLine). Where
// memory for that runs out, the text goes out byte by byte, every byte but printable ASCII as \xHH
// and a backslash as \\, so that a failure is still said and reads back one way.
void say(std::string_view text) {
  try {
    std::cerr << "ddhost: " + refhost::oneLine(text) + '\n';
    return;
  } catch (...) {
  }
  std::fputs("ddhost: ", stderr);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      std::fputs("\\\\", stderr);
    } else if (byte >= 0x20 && byte < 0x7F) {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", static_cast<unsigned>(byte));
    }
  }
  std::fputc('\n', stderr);
}

constexpr const char* kOutOfMemory = "the answer could not be made: out of memory";

// The message for the exception being handled when ddhost itself failed to make an answer: memory
// that ran out, or another failure of its own, with the reason. Memory that runs out while the
// message is made is said instead.
void sayAnswerFailed() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    say(kOutOfMemory);
  } catch (const std::exception& error) {
    std::string message;
    try {
      message = std::string("the answer could not be made: ") + error.what();
    } catch (...) {
      return say(kOutOfMemory);
    }
    say(message);
  } catch (...) {
    say("the answer could not be made");
  }
}

// The message for output that could not be written, with the system's reason where there is one.
void sayOutputFailed() {
  say(outputError != 0 ? "the output could not be written: " + std::string(std::strerror(outputError))
                       : std::string("the output could not be written"));
}

template <typename JsonValue>
void writeLine(const JsonValue& object) {
  write(refhost::jsonLine(object) + '\n');
}

template <typename JsonValue>
std::string cell(const JsonValue& value) {
  if (value.is_string()) return value.template get<std::string>();
  if (value.is_array()) {
    std::string joined;
    for (const auto& element : value) joined += (joined.empty() ? "" : " ") + cell(element);
    return joined;
  }
  if (value.is_object() && value.contains("code")) return cell(value["code"]);
  return refhost::jsonLine(value);
}

std::string cell(const Json& object, const char* key) { return object.contains(key) ? cell(object[key]) : ""; }

// A table laid out for the output's width.
void printTable(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& rows,
                std::size_t indent = 0) {
  write(refhost::tableText(heads, rows, indent, refhost::outputWidth()));
}

// JSON written as it is made; it is valid UTF-8 already.
void writeJson(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  keepOutputError();
}

void writeJsonLine(const std::string& line) { writeJson(line); }

// The described trees of the text format are made one at a time and held as refhost::Tree, so that
// none is copied or destroyed in a way that asks for memory.
int runItems(refhost::Session& session, const Options& options) {
  if (options.format == "json") {
    std::string line;
    for (const CDDObject* object : session.host().registered()) {
      line.clear();
      refhost::appendObjectLine(line, *object);
      writeJsonLine(line);
    }
    return 0;
  }
  const std::vector<std::pair<std::string, const char*>> columns = {
      {"id", "id"}, {"name", "name"}, {"kind", "kind"}, {"type", "type"}, {"class", "class"}};
  std::vector<std::vector<std::string>> rows;
  for (const CDDObject* object : session.host().registered()) {
    refhost::Tree shown(refhost::describeObject(*object));
    refhost::inWords(*shown);
    std::vector<std::string> row;
    for (const auto& column : columns) row.push_back(cell(*shown, column.second));
    rows.push_back(std::move(row));
  }
  std::vector<std::string> heads;
  for (const auto& column : columns) heads.push_back(column.first);
  printTable(heads, rows);
  return 0;
}

// JSON lines, or in text each transaction a block, blocks a blank line apart.
int runCommands(refhost::Session& session, const Options& options) {
  const std::size_t columns = refhost::outputWidth();
  bool first = true;
  for (const refhost::CommandMapEntry& entry : session.host().commandMap()) {
    const refhost::Tree described(refhost::describeCommandMapEntry(entry));
    if (options.format == "json") {
      writeLine(*described);
    } else {
      write((first ? "" : "\n") + refhost::commandMapEntryAsText(*described, columns));
    }
    first = false;
  }
  return 0;
}

// NAME=VALUE of an option, read by the type of the variable NAME (a text, by its size under the context).
std::pair<std::string, CDDCommonVariant> valueAssignment(refhost::RefHost& host, const Options& options,
                                                         const std::string& option, const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw refused(option, assignment, "it takes " + whatOptionTakes(option));
  }
  const std::string name = assignment.substr(0, equals);
  const std::string text = assignment.substr(equals + 1);
  const CDDObject* item = host.findRegistered(name);
  if (item == nullptr) {
    throw unknownName(option, assignment, noItemNamed(host, "item", name, [](const CDDObject& candidate) {
                        return dynamic_cast<const CDDVariable*>(&candidate) != nullptr;
                      }));
  }
  const auto* variable = dynamic_cast<const CDDVariable*>(item);
  if (variable == nullptr) {
    throw refused(option, assignment,
                  refhost::quotedValue(name) + " is not a variable (its kind: " + objectKindName(item->getKind()) + ")");
  }
  const CDDType* type = variable->getTypeInfo();
  const enumDDVariableType code = type != nullptr ? type->getType() : DDTypeInteger;
  // A text holds no more characters than the size the module gives its variable under the context.
  std::optional<int> size;
  if (code == DDTypeString) {
    size = refhost::callIntoModule(host, options.module, "the request for the attributes of " + name,
                                   [&] { return host.textSize(options.context, name); });
  }
  const std::optional<CDDCommonVariant> value = refhost::parseValueOfType(code, text, size);
  if (!value) throw refused(option, assignment, refhost::notAValueOf(name, code, text, size));
  return {name, *value};
}

// The word that follows the option's value on the command line after the verb (--set NAME WORD,
// --set=NAME WORD), where there is one and it is no option.
std::optional<std::string> wordAfter(const std::vector<std::string>& words, const std::string& option,
                                     const std::string& value) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::size_t next = 0;
    if (words[i] == option && i + 1 < words.size() && words[i + 1] == value) {
      next = i + 2;
    } else if (words[i] == option + "=" + value) {
      next = i + 1;
    } else {
      continue;
    }
    if (next < words.size() && !words[next].starts_with("-")) return words[next];
    return std::nullopt;
  }
  return std::nullopt;
}

// A --set or --device-keeps value without '='. Where a word follows it that is a value of the type of
// the variable it names (--set NAME VALUE), the likelier mistake is the blank in place of '=', and the
// message says the command meant, its words as a shell reads them; otherwise, and where the message
// would not show that command as it is (a backslash, a control character, a separator in the value),
// it says that the value is missing.
UsageError assignmentWithoutValue(refhost::RefHost& host, const Options& options, const std::string& option,
                                  const std::string& assignment) {
  const std::string takes = "it takes " + whatOptionTakes(option);
  const auto* variable = dynamic_cast<const CDDVariable*>(host.findRegistered(assignment));
  const std::optional<std::string> following = wordAfter(options.afterVerb, option, assignment);
  if (variable != nullptr && following) {
    const std::string meant = assignment + "=" + *following;
    const std::string command = option + " " + refhost::shellWord(meant);
    try {
      if (refhost::showsAsItIs(command)) {
        valueAssignment(host, options, option, meant);
        return refused(option, assignment, takes + "; did you mean " + refhost::shownValue(command) + "?");
      }
    } catch (const UsageError&) {
      // No value of the variable: the value is missing.
    }
  }
  return refused(option, assignment, takes + "; the =VALUE is missing");
}

// Every --set and --device-keeps value holds its '=', before anything else of the verb is read.
void checkAssignmentsHaveValues(refhost::RefHost& host, const Options& options) {
  for (const auto& [option, assignments] :
       {std::pair<std::string, const std::vector<std::string>*>{"--set", &options.sets}, {"--device-keeps", &options.deviceKeeps}}) {
    for (const std::string& assignment : *assignments) {
      if (assignment.find('=') == std::string::npos) throw assignmentWithoutValue(host, options, option, assignment);
    }
  }
}

void applySet(refhost::RefHost& host, const Options& options, const std::string& assignment) {
  const auto [name, value] = valueAssignment(host, options, "--set", assignment);
  host.setValue(options.context, name, value);
}

int runShow(refhost::Session& session, const Options& options) {
  refhost::RefHost& host = session.host();
  checkAssignmentsHaveValues(host, options);
  if (options.all && !options.names.empty()) throw UsageError("show takes item names or --all, not both");
  if (!options.all && options.names.empty()) throw UsageError("show needs item names or --all");
  std::vector<const CDDObject*> items;
  if (options.all) {
    items = host.registered();
  } else {
    for (const std::string& name : options.names) {
      const CDDObject* object = host.findRegistered(name);
      if (object == nullptr) {
        throw unknownName("show", name, noItemNamed(host, "item", name, [](const CDDObject&) { return true; }));
      }
      items.push_back(object);
    }
  }
  for (const std::string& assignment : options.sets) applySet(host, options, assignment);

  std::string line;
  bool first = true;
  for (const CDDObject* item : items) {
    std::optional<refhost::Trace> trace;
    if (options.trace) trace.emplace();
    const std::string name = item->getcDefinition()->name().str();
    const refhost::CalculatedItem calculated =
        refhost::callIntoModule(host, options.module, "the request for the attributes and validity of " + name, [&] {
          return refhost::CalculatedItem(session.calc(), *item->getcDefinition(), options.context);
        });
    const std::vector<std::string> calls = trace ? trace->lines() : std::vector<std::string>();
    trace.reset();
    if (options.format == "json") {
      line.clear();
      refhost::appendItemLine(line, calculated, options.trace ? &calls : nullptr);
      writeJsonLine(line);
    } else {
      // Items a blank line apart.
      const std::size_t columns = refhost::outputWidth();
      refhost::Tree described(refhost::describeItem(calculated));
      refhost::inWords(*described);
      write((first ? "" : "\n") + refhost::describeAsText(*described, columns));
      if (options.trace) write(refhost::traceAsText(calls, columns));
      first = false;
    }
  }
  return 0;
}

// "1 answer", "2 answers".
std::string counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The answers and abort checks of the script that the run never came to, as notes.
void notePartsNotUsed(const Options& options, const refhost::RunReport& report) {
  const std::size_t used = options.answers.size() - report.unusedAnswers.size();
  for (const std::string& answer : report.unusedAnswers) {
    say("note: --answer " + refhost::shownValue(answer) + " was not used: the run used " + counted(used, "answer") + " of " +
        std::to_string(options.answers.size()));
  }
  for (const int check : std::set<int>(options.abortAt.begin(), options.abortAt.end())) {
    if (check <= report.abortChecks) continue;
    say("note: --abort-at " + std::to_string(check) + " was never reached: the run made " +
        counted(static_cast<std::size_t>(report.abortChecks), "abort check"));
  }
}

int runRun(refhost::Session& session, const Options& options) {
  refhost::RefHost& host = session.host();
  checkAssignmentsHaveValues(host, options);
  const CDDObject* method = host.findRegistered(options.method);
  if (method == nullptr) {
    throw unknownName("run", options.method, noItemNamed(host, "method", options.method, [](const CDDObject& item) {
                        return item.getKind() == DDKindMethod;
                      }));
  }
  if (method->getKind() != DDKindMethod) {
    throw refused("run", options.method,
                  refhost::quotedValue(options.method) + " is not a method (its kind: " + objectKindName(method->getKind()) +
                      ")");
  }
  for (const std::string& assignment : options.sets) applySet(host, options, assignment);
  for (const std::string& assignment : options.deviceKeeps) {
    const auto [name, value] = valueAssignment(host, options, "--device-keeps", assignment);
    host.device().keep(options.context, name, value);
  }
  refhost::RunScript script;
  script.answers = options.answers;
  script.abortAt.insert(options.abortAt.begin(), options.abortAt.end());
  refhost::RunReport report;
  try {
    report = refhost::runMethod(host, session.calc(), options.method, options.context, script, options.suppressAbort);
  } catch (const refhost::RefusedAnswer& answer) {
    throw refused("--answer", answer.answer(), answer.what());
  } catch (const refhost::MethodThrew& threw) {
    // Only what came out of the call into the module is the module's; ddhost's own failure around
    // it (the host's included) passes as its own.
    throw refhost::ModuleError(options.module, "ExecuteMethod running " + options.method + " threw " + threw.what());
  } catch (const refhost::ModuleRanOutOfMemory& failure) {
    throw refhost::ModuleError(options.module,
                               "ExecuteMethod running " + options.method + " could not be completed: " + failure.what());
  }
  if (options.format == "json") {
    const refhost::Tree described(refhost::describeRun(report));
    writeLine(*described);
  } else {
    const std::size_t columns = refhost::outputWidth();
    write(refhost::hangingText(report.method + "  result " + std::to_string(report.result), 0, columns));
    for (const std::string& line : report.transcript) write(refhost::hangingText(line, 2, columns));
  }
  if (report.failure) say("the run failed at the host: " + *report.failure);
  notePartsNotUsed(options, report);
  return 0;
}

int runInfo(const Options& options) {
  const refhost::ModuleLoader module(options.module);
  InformationAnswers answers;
  try {
    answers = informationAnswers(module.getInformation);
  } catch (const InformationThrew& threw) {
    throw refhost::ModuleError(options.module, std::string("GetInformation or its information object threw ") + threw.what());
  }
  if (options.format == "json") {
    writeInformationJson(answers, writeJson);
  } else {
    writeInformationText(answers, refhost::outputWidth(), write);
  }
  return 0;
}

// From the function's call on the store may have changed: a store that could not be written or read
// gives status 3, and so does an exception from the module once the function was called, ddhost's
// own failure after the function answered (nothing is printed then), or an answer that could not be
// made or written (said here, or at the end for the output).
int runRegistration(const Options& options, bool registering) {
  const refhost::ModuleLoader module(options.module);
  const char* name = registering ? "DllRegisterServer" : "DllUnregisterServer";
  const RegistrationFunction function = registering ? module.dllRegisterServer : module.dllUnregisterServer;
  if (function == nullptr) throw refhost::ModuleError(options.module, std::string("it does not export ") + name);
  // Only what came out of a call into the module is the module's; ddhost's own failure after the
  // call is its own. Either way the store may have changed.
  RegistrationRun run;
  try {
    run = judgedRegistration(function, options.registry, registering, module.getInformation);
  } catch (const RegistrationModuleThrew& threw) {
    say("--module " + refhost::shownValue(options.module) + ": " + threw.what());
    return kStoreError;
  } catch (const RegistrationHostFailed& failed) {
    say(failed.what());
    return kStoreError;
  }
  // The answer is written as it is made, a key at a time.
  try {
    if (options.format == "json") {
      writeRegistrationJson(run, writeJson);
    } else {
      writeRegistrationText(run, refhost::outputWidth(), write);
    }
  } catch (...) {
    sayAnswerFailed();
    return kStoreError;
  }
  if (run.problem) {
    say(*run.problem);
    return kStoreError;
  }
  return 0;
}

constexpr const char* kNoMethod = "run needs the name of the METHOD to run";

// The option an error of the command-line parser is about, or "".
std::string failedOption(const CLI::ParseError& error) {
  const std::string what = error.what();
  const std::size_t colon = what.find(": ");
  const std::string option = colon == std::string::npos ? "" : what.substr(0, colon);
  return option.rfind("--", 0) == 0 ? option : "";
}

// The message for an error of the command-line parser, in the words of the other usage errors.
std::string parseErrorMessage(const CLI::ParseError& error) {
  const std::string what = error.what();
  if (what == "METHOD is required") return kNoMethod;
  const std::string option = failedOption(error);
  if (!option.empty()) {
    if (what.find("missing") != std::string::npos) return option + " needs a value: " + whatOptionTakes(option);
    if (what.find("At Most") != std::string::npos) {
      return option + " is given more than once; it takes one value: " + whatOptionTakes(option);
    }
  }
  return what;
}

// The values of the options before the verb, checked.
void readTopLevelOptions(const Options& options) {
  if (options.format != "json" && options.format != "text") {
    throw refused("--format", options.format, "it takes " + whatOptionTakes("--format"));
  }
  // An empty path would load ddhost itself.
  if (options.module.empty()) {
    throw refused("--module", options.module, "names no module; it takes " + whatOptionTakes("--module"));
  }
}

// The values of the verbs' options that the parser takes as text, read and checked.
void readOptionValues(Options& options, const CLI::App& show, const CLI::App& run,
                      const std::vector<const CLI::App*>& stores) {
  if (show.parsed()) options.context = wholeNumberOption("--context", options.contextText, std::numeric_limits<int>::min());
  for (const std::string& text : options.abortAtTexts) options.abortAt.push_back(wholeNumberOption("--abort-at", text, 1));
  if (run.parsed() && options.method.empty()) throw UsageError(kNoMethod);
  for (const CLI::App* store : stores) {
    if (!store->parsed()) continue;
    if (store->count("--registry") == 0) {
      throw UsageError(store->get_name() + " needs --registry DIR, the directory of the registry store");
    }
    if (options.registry.empty()) {
      throw refused("--registry", options.registry, "names no directory; it takes " + whatOptionTakes("--registry"));
    }
  }
}

// The line after a usage error that says where the help is: the verb's help, or ddhost's own, which
// lists the options before the verb, for an error with no verb or about such an option.
std::string helpHint(const CLI::App* verb) {
  return "Run 'ddhost " + (verb != nullptr ? verb->get_name() + " " : std::string()) + "--help' for more information.";
}

// The hint is made before anything is said, so that memory that runs out meanwhile is the one line.
int usageError(const std::string& message, const CLI::App* verb) {
  const std::string hint = helpHint(verb) + '\n';
  say(message);
  std::cerr << hint;
  return kUsageError;
}

// The line after an unknown name: where every name is listed, one a line, of the module the user
// named, the command in words a shell reads back as they are. Where the line would not show the
// module's path as it is, it names the verb and its options without the command.
std::string namesHint(const Options& options) {
  const std::string module = options.moduleGiven ? "--module " + refhost::shellWord(options.module) + " " : "";
  const std::string command = "ddhost " + module + "--format text items";
  if (!refhost::showsAsItIs(command)) {
    return "Run the verb items with the same --module and --format text for every item's name.";
  }
  return "Run " + refhost::shownValue(command) + " for every item's name.";
}

// The hint is made before anything is said, as for usageError.
int unknownNameError(const UnknownName& error, const Options& options) {
  const std::string hint = namesHint(options) + '\n';
  say(error.what());
  std::cerr << hint;
  return kUsageError;
}

// The edits that make one word the other, letter case aside: letters put in, left out or changed,
// and two neighbours swapped, each one edit.
std::size_t editsBetween(std::string_view a, std::string_view b) {
  const auto lower = lowerAscii;
  std::vector<std::vector<std::size_t>> edits(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) edits[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) edits[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t changed = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      edits[i][j] = std::min({edits[i - 1][j] + 1, edits[i][j - 1] + 1, edits[i - 1][j - 1] + changed});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
        edits[i][j] = std::min(edits[i][j], edits[i - 2][j - 2] + 1);
      }
    }
  }
  return edits[a.size()][b.size()];
}

// Of the candidates, those at most two edits from the word (one for a word of up to four letters) and
// nearest to it, in the candidates' order.
std::vector<std::string> nearestWords(std::string_view word, const std::vector<std::string>& candidates) {
  if (word.size() > 40) return {};  // nothing is near a long word, and its edits are not worth counting
  const std::size_t most = word.size() <= 4 ? 1 : 2;
  std::size_t nearest = most + 1;
  std::vector<std::string> meant;
  for (const std::string& candidate : candidates) {
    const std::size_t edits = editsBetween(word, candidate);
    if (edits > most || edits > nearest) continue;
    if (edits < nearest) meant.clear();
    nearest = edits;
    meant.push_back(candidate);
  }
  return meant;
}

// "unknown verb 'WORD'; the verbs are ...", and "; did you mean 'show'?" naming the nearest verbs.
std::string unknownVerb(const std::string& word, const CLI::App& app) {
  std::vector<std::string> verbs;
  for (const CLI::App* verb : app.get_subcommands([](const CLI::App*) { return true; })) verbs.push_back(verb->get_name());
  return "unknown verb " + refhost::quotedValue(word) + "; the verbs are " + kVerbs + didYouMean(nearestWords(word, verbs));
}

// The verbs that take the option (--set, --set=VALUE), in the order of the help.
std::vector<std::string> verbsTaking(const std::string& option, const CLI::App& app) {
  const std::string name = option.substr(0, option.find('='));
  std::vector<std::string> verbs;
  for (const CLI::App* verb : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (verb->get_option_no_throw(name) != nullptr) verbs.push_back(verb->get_name());
  }
  return verbs;
}

// "a, b and c".
std::string listed(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
  return text;
}

// The long options that an app takes, as --name, in the order of its help.
void addLongOptions(const CLI::App& app, std::vector<std::string>& names) {
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back(name);
  }
}

// "unknown option '--x'", and where it goes or what was meant: an option of verbs before the verb
// goes after it; after the verb, an option of other verbs is theirs; an option a letter or two away
// from one that may stand there (ddhost's own, and after the verb the verb's) is named.
// `owners` are the verbs that take the option (verbsTaking).
std::string unknownOption(const std::string& word, const CLI::App& app, const CLI::App* verb, bool beforeVerb,
                          std::vector<std::string> owners) {
  const std::string text = "unknown option " + refhost::quotedValue(word);
  if (!beforeVerb) std::erase(owners, verb->get_name());
  if (!owners.empty()) {
    return text + (beforeVerb ? " before the verb: it is an option of " + listed(owners) + ", and goes after the verb"
                              : ": it is an option of " + listed(owners) + ", not of " + verb->get_name());
  }
  std::vector<std::string> names;
  if (!beforeVerb) addLongOptions(*verb, names);
  addLongOptions(app, names);
  const std::string given = word.substr(0, word.find('='));
  const std::size_t letters = std::min(given.find_first_not_of('-'), given.size());
  std::vector<std::string> meant = nearestWords(std::string_view(given).substr(letters), names);
  for (std::string& name : meant) name.insert(0, "--");
  return text + didYouMean(meant);
}

// Where a word stands on the command line: the first place that holds it and is no value of
// ddhost's own options (ddhost --module items xyz items: the verb is the second items); argc where
// none is.
int wordPosition(int argc, char** argv, const std::string& word) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view here = argv[i];
    if (here == "--module" || here == "--format") {
      ++i;
    } else if (here == word) {
      return i;
    }
  }
  return argc;
}

// The usage error for the words the parser left over: a word in place of the verb, a word after the
// verb that it takes no place for, an unknown option. A word after the verb is taken for part of a
// --set or --device-keeps without '=' where there is one (--set NAME VALUE), which is said once the
// variables are known. Nothing when no word is left over and a verb was given.
std::optional<int> strayWords(const CLI::App& app, const CLI::App* verb, const Options& options, int argc, char** argv) {
  if (verb == nullptr && app.remaining().empty()) {
    return usageError(std::string("a verb is required, one of ") + kVerbs, nullptr);
  }
  const auto withoutValue = [](const std::string& assignment) { return assignment.find('=') == std::string::npos; };
  const bool assignmentWithoutValue =
      std::ranges::any_of(options.sets, withoutValue) || std::ranges::any_of(options.deviceKeeps, withoutValue);
  const int verbAt = verb != nullptr ? wordPosition(argc, argv, verb->get_name()) : argc;
  for (const std::string& word : app.remaining()) {
    const bool beforeVerb = verb == nullptr || wordPosition(argc, argv, word) < verbAt;
    if (word.starts_with("-")) {
      // Before the verb ddhost's own help, but where the option is the verb's own, meant after it.
      const std::vector<std::string> owners = verbsTaking(word, app);
      const bool ownHelp =
          beforeVerb && (verb == nullptr || std::find(owners.begin(), owners.end(), verb->get_name()) == owners.end());
      return usageError(unknownOption(word, app, verb, beforeVerb, owners), ownHelp ? nullptr : verb);
    }
    if (beforeVerb) return usageError(unknownVerb(word, app), nullptr);
    if (!assignmentWithoutValue) return usageError("unexpected argument " + refhost::quotedValue(word), verb);
  }
  return std::nullopt;
}

// The status of a failure that ends ddhost wherever it comes: 3 once a verb that may change the
// store has begun, else 1.
std::atomic<int> failureStatus{kModuleError};

// Where the runtime has to end the program for want of memory (the exception that would say so
// could not be made, or memory ran out inside a destructor, or before main, while the command-line
// library builds objects of its own), ddhost still says so in one line and fails with its status,
// rather than aborting. Any other reason to end it ends it as the runtime would.
std::terminate_handler runtimeEnding = nullptr;

[[noreturn]] void endForWantOfMemory() noexcept {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (type != nullptr && *type != typeid(std::bad_alloc) && runtimeEnding != nullptr) runtimeEnding();
  static constexpr char kLine[] = "ddhost: ran out of memory where it could not recover\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
  std::_Exit(failureStatus.load());
}

// Installed before every other object of the program is built.
struct EndingForWantOfMemory {
  EndingForWantOfMemory() noexcept { runtimeEnding = std::set_terminate(endForWantOfMemory); }
};
__attribute__((init_priority(101))) const EndingForWantOfMemory endingForWantOfMemory;

// Whether an allocation failed while the help was made. The command-line library formats the help
// in string streams, which stop growing without a word when memory runs out, leaving the text cut
// short; operator new calls the new-handler on every allocation that fails, and this one notes it.
bool helpAllocationFailed = false;

void noteHelpAllocationFailed() {
  helpAllocationFailed = true;
  throw std::bad_alloc();
}

// The help the parse called for, whole; false where memory ran out while it was made.
bool madeHelp(const CLI::App& app, std::string& help) {
  struct Noting {
    std::new_handler before = std::set_new_handler(noteHelpAllocationFailed);
    ~Noting() { std::set_new_handler(before); }
  };
  helpAllocationFailed = false;
  try {
    const Noting noting;
    help = app.help();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return !helpAllocationFailed;
}

int ddhost(int argc, char** argv) {
  Options options;
  CLI::App app{"Loads the device-description module and shows what it registers and computes"};
  app.require_subcommand(0, 1);
  app.fallthrough();
  // ddhost's own options, in the same words in its help and, after their own, in each verb's.
  const std::string moduleHelp = "Path of the module to load (default: " + options.module + ")";
  const std::string formatHelp = "Output format (default: " + options.format + ")";
  app.add_option("--module", options.module, moduleHelp)->option_text("PATH");
  app.add_option("--format", options.format, formatHelp)->option_text("json|text");

  CLI::App* items = app.add_subcommand("items", "The catalogue as registered");
  CLI::App* show = app.add_subcommand("show", "Attributes and validity of items");
  show->add_option("NAME", options.names, "Item names");
  show->add_flag("--all", options.all, "Every registered item");
  show->add_option("--set", options.sets, "A variable's current value (repeatable)")
      ->option_text("NAME=VALUE")
      ->allow_extra_args(false);
  show->add_option("--context", options.contextText, "Context number: a whole decimal integer")
      ->option_text("N")
      ->capture_default_str();
  show->add_flag("--trace", options.trace, "Also the module's calls on the host and the runtime, in order");
  CLI::App* commands = app.add_subcommand("commands", "The command map as registered");
  CLI::App* info = app.add_subcommand("info", "The module's identity");
  CLI::App* registerServer = app.add_subcommand("register", "Self-registration in a registry store");
  registerServer->add_option("--registry", options.registry, "Directory of the registry store (required)")
      ->option_text("DIR");
  CLI::App* unregisterServer = app.add_subcommand("unregister", "Removal of the self-registration");
  unregisterServer->add_option("--registry", options.registry, "Directory of the registry store (required)")
      ->option_text("DIR");
  CLI::App* run = app.add_subcommand("run", "Runs a method and shows its result and transcript");
  run->add_option("METHOD", options.method, "Name of the method to run")->required();
  run->add_option("--set", options.sets, "A variable's current value (repeatable)")
      ->option_text("NAME=VALUE")
      ->allow_extra_args(false);
  run->add_option("--answer", options.answers,
                  "Answer to the next input, read by the type of the variable it asks for; or the text of a "
                  "running action, taken as typed in place of the current text of the text variable whose "
                  "action runs (repeatable)")
      ->option_text("TEXT")
      ->allow_extra_args(false);
  run->add_option("--abort-at", options.abortAtTexts,
                  "The abort check, counted from 1, that reports an abort (repeatable)")
      ->option_text("N")
      ->allow_extra_args(false);
  run->add_option("--device-keeps", options.deviceKeeps,
                  "A variable's value that the simulated device holds and keeps whatever is written (repeatable)")
      ->option_text("NAME=VALUE")
      ->allow_extra_args(false);
  run->add_flag("--suppress-abort", options.suppressAbort, "Run with aborts suppressed");
  // Each verb's help lists ddhost's own options too, which it takes after the verb as well.
  const std::string ownOptions = "Options of ddhost itself, before or after the verb:\n"
                                 "  --module PATH               " + moduleHelp + "\n"
                                 "  --format json|text          " + formatHelp + "\n";
  for (CLI::App* verb : {items, show, commands, info, registerServer, unregisterServer, run}) verb->footer(ownOptions);
  // Words that are no verb stay over for the check below rather than failing the parse.
  app.allow_extras();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {  // --help: the whole help on standard output, which must be written
      std::string help;
      if (!madeHelp(app, help)) {
        say(kOutOfMemory);
        return kModuleError;
      }
      std::cout << help;
      std::cout.flush();
      keepOutputError();
      if (!std::cout) {
        sayOutputFailed();
        return kModuleError;
      }
      return 0;
    }
    // ddhost's own help where there is no verb or the option is one of ddhost's own (--format).
    const std::string option = failedOption(error);
    const bool ownHelp = app.get_subcommands().empty() || (!option.empty() && app.get_option_no_throw(option) != nullptr);
    return usageError(parseErrorMessage(error), ownHelp ? nullptr : app.get_subcommands().front());
  }
  const std::vector<CLI::App*> verbs = app.get_subcommands();
  const CLI::App* verb = verbs.empty() ? nullptr : verbs.front();
  options.moduleGiven = app.count("--module") > 0;
  if (verb != nullptr) {
    options.afterVerb.assign(argv + std::min(wordPosition(argc, argv, verb->get_name()) + 1, argc), argv + argc);
  }
  if (const std::optional<int> status = strayWords(app, verb, options, argc, argv)) return *status;
  try {
    readTopLevelOptions(options);
  } catch (const UsageError& error) {
    return usageError(error.what(), nullptr);
  }
  try {
    readOptionValues(options, *show, *run, {registerServer, unregisterServer});
  } catch (const UsageError& error) {
    return usageError(error.what(), verb);
  }

  // A verb that changes the store reports a closed output on standard error, never by dying.
  const bool changesStore = registerServer->parsed() || unregisterServer->parsed();
  if (changesStore) {
    std::signal(SIGPIPE, SIG_IGN);
    failureStatus = kStoreError;
  }
  int status = 0;
  try {
    if (info->parsed()) {
      status = runInfo(options);
    } else if (changesStore) {
      status = runRegistration(options, registerServer->parsed());
    } else {
      refhost::Session session(options.module);
      if (items->parsed()) status = runItems(session, options);
      if (commands->parsed()) status = runCommands(session, options);
      if (show->parsed()) status = runShow(session, options);
      if (run->parsed()) status = runRun(session, options);
      session.close();
    }
  } catch (const UnknownName& error) {
    return unknownNameError(error, options);
  } catch (const UsageError& error) {
    return usageError(error.what(), verb);
  } catch (const refhost::ModuleError& error) {
    say("--module " + refhost::shownValue(error.path()) + ": " + error.reason());
    return kModuleError;
  } catch (const std::exception&) {
    // What is left is ddhost's own failure to make the answer (memory that ran out).
    sayAnswerFailed();
    return kModuleError;
  } catch (...) {
    // Only a module throws what is no std::exception.
    say("--module " + refhost::shownValue(options.module) + ": it threw " + refhost::handledException());
    return kModuleError;
  }
  std::cout.flush();
  keepOutputError();
  if (!std::cout) {
    sayOutputFailed();
    return changesStore ? kStoreError : kModuleError;
  }
  return status;
}

}  // namespace

// Whatever fails, memory included, is one line and a failure status.
int main(int argc, char** argv) {
  try {
    return ddhost(argc, argv);
  } catch (...) {
    sayAnswerFailed();
    return failureStatus;
  }
}
