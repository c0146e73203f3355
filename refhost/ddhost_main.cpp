// ddhost: loads the module as a frame application does (dlopen, then only its exported functions),
// initialises it and registers its catalogue, then answers one question.
//
//   ddhost [--module PATH] [--format json|text] items
//       the catalogue as the module registered it, in registration order
//   ddhost show NAME... | --all [--set NAME=VALUE]... [--context N]
//       every attribute the module puts on each item under the context, with the item's validity
//   ddhost commands
//       the command map: each command transaction with its request and reply variables
//   ddhost info
//       every answer of the module's information object, with its standard menu and item names
//   ddhost register|unregister --registry DIR
//       runs the module's self-registration against the registry store in DIR and prints the
//       function's result and what the store holds afterwards
//   ddhost run METHOD [--set NAME=VALUE]... [--answer TEXT]... [--abort-at N]... [--suppress-abort]
//       runs the method on the current values (set as for show): each input takes the next answer,
//       the N-th abort check of the run reports an abort; prints the result and the transcript
//
// JSON output is one object per line (JSON Lines), one line per item or transaction; --format text
// prints a readable table instead.
//
// A --set value is an int when it is a decimal integer, a double when it has a decimal point or
// an exponent, else text. It is then stored in the variant kind of the variable's zero value when
// both are numbers (a float variable set to 19 holds float 19); a text variable takes the text as
// typed (so --set Tag=123 holds the text "123").
//
// Exit status: 0 done, 1 the module could not be loaded or used, 2 a usage error (unknown item
// name, a --set that names no variable or has no '=', bad options).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "refhost/describe.h"
#include "refhost/identity_verbs.h"
#include "refhost/method_run.h"
#include "refhost/module_loader.h"
#include "refhost/values.h"

namespace {

using refhost::Json;

constexpr int kUsageError = 2;
constexpr int kModuleError = 1;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string module = DD_MODULE_DEFAULT_PATH;
  std::string format = "json";
  std::vector<std::string> names;
  bool all = false;
  std::vector<std::string> sets;
  int context = 0;
  std::string method;
  std::vector<std::string> answers;
  std::vector<int> abortAt;
  bool suppressAbort = false;
  std::string registry;
};

void printLines(const std::vector<Json>& objects) {
  for (const Json& object : objects) std::cout << object.dump() << '\n';
}

std::string cell(const Json& object, const char* key) {
  if (!object.contains(key)) return "";
  const Json& value = object[key];
  if (value.is_string()) return value.get<std::string>();
  if (value.is_array()) {
    std::string joined;
    for (const Json& element : value) {
      joined += (joined.empty() ? "" : " ") + (element.is_string() ? element.get<std::string>() : element.dump());
    }
    return joined;
  }
  if (value.is_object() && value.contains("code")) return value["code"].dump();
  return value.dump();
}

// Columns padded to their widest cell.
void printTable(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths(heads.size());
  for (std::size_t c = 0; c < heads.size(); ++c) widths[c] = heads[c].size();
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  auto printRow = [&](const std::vector<std::string>& row) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
    }
    std::cout << line << '\n';
  };
  printRow(heads);
  for (const auto& row : rows) printRow(row);
}

void printObjects(const std::vector<Json>& objects, const std::string& format,
                  const std::vector<std::pair<std::string, const char*>>& columns) {
  if (format == "json") return printLines(objects);
  std::vector<std::string> heads;
  for (const auto& column : columns) heads.push_back(column.first);
  std::vector<std::vector<std::string>> rows;
  for (const Json& object : objects) {
    std::vector<std::string> row;
    for (const auto& column : columns) row.push_back(cell(object, column.second));
    rows.push_back(std::move(row));
  }
  printTable(heads, rows);
}

int runItems(refhost::Session& session, const Options& options) {
  std::vector<Json> objects;
  for (const CDDObject* object : session.host().registered()) objects.push_back(refhost::describeObject(*object));
  printObjects(objects, options.format,
               {{"id", "id"}, {"name", "name"}, {"kind", "kind"}, {"type", "type"}, {"class", "class"}});
  return 0;
}

int runCommands(refhost::Session& session, const Options& options) {
  std::vector<Json> objects;
  for (const refhost::CommandMapEntry& entry : session.host().commandMap()) {
    objects.push_back(refhost::describeCommandMapEntry(entry));
  }
  printObjects(objects, options.format,
               {{"command", "command"}, {"id", "id"}, {"transaction", "transaction"}, {"request", "request"},
                {"reply", "reply"}});
  return 0;
}

// Applies one NAME=VALUE to the host's current values under the context.
void applySet(refhost::RefHost& host, const std::string& assignment, int context) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--set expects NAME=VALUE, got '" + assignment + "'");
  }
  const std::string name = assignment.substr(0, equals);
  const std::string text = assignment.substr(equals + 1);
  const auto* variable = dynamic_cast<const CDDVariable*>(host.findRegistered(name));
  if (variable == nullptr) {
    throw UsageError(host.findRegistered(name) != nullptr ? "'" + name + "' is not a variable"
                                                          : "no item named '" + name + "'");
  }
  const CDDType* type = variable->getTypeInfo();
  const CDDCommonVariant zero = type != nullptr ? refhost::zeroOfType(type->getType()) : CDDCommonVariant(0);
  const CDDCommonVariant value = zero.getKind() == DDVariantKind::Text
                                     ? CDDCommonVariant(text.c_str())
                                     : refhost::inKindOf(zero, refhost::parseValueText(text));
  host.setValue(context, name, value);
}

int runShow(refhost::Session& session, const Options& options) {
  refhost::RefHost& host = session.host();
  if (options.all && !options.names.empty()) throw UsageError("show takes item names or --all, not both");
  if (!options.all && options.names.empty()) throw UsageError("show needs item names or --all");
  std::vector<const CDDObject*> items;
  if (options.all) {
    items = host.registered();
  } else {
    for (const std::string& name : options.names) {
      const CDDObject* object = host.findRegistered(name);
      if (object == nullptr) throw UsageError("no item named '" + name + "'");
      items.push_back(object);
    }
  }
  for (const std::string& assignment : options.sets) applySet(host, assignment, options.context);

  for (const CDDObject* item : items) {
    const Json described = refhost::describeItem(session.calc(), *item->getcDefinition(), options.context);
    if (options.format == "json") {
      std::cout << described.dump() << '\n';
    } else {
      std::cout << refhost::describeAsText(described);
    }
  }
  return 0;
}

int runRun(refhost::Session& session, const Options& options) {
  refhost::RefHost& host = session.host();
  const CDDObject* method = host.findRegistered(options.method);
  if (method == nullptr || method->getKind() != DDKindMethod) throw UsageError("no method named '" + options.method + "'");
  for (const std::string& assignment : options.sets) applySet(host, assignment, options.context);
  refhost::RunScript script;
  script.answers = options.answers;
  script.abortAt.insert(options.abortAt.begin(), options.abortAt.end());
  const refhost::RunReport report =
      refhost::runMethod(host, session.calc(), options.method, options.context, script, options.suppressAbort);
  if (options.format == "json") {
    std::cout << refhost::describeRun(report).dump() << '\n';
  } else {
    std::cout << report.method << "  result " << report.result << '\n';
    for (const std::string& line : report.transcript) std::cout << "  " << line << '\n';
  }
  return 0;
}

// Prints one JSON answer: a line, or indented for reading.
void printAnswer(const nlohmann::json& answer, const std::string& format) {
  std::cout << (format == "json" ? answer.dump() : answer.dump(2)) << '\n';
}

int runInfo(const Options& options) {
  const refhost::ModuleLoader module(options.module);
  printAnswer(infoJson(module.getInformation), options.format);
  return 0;
}

int runRegistration(const Options& options, bool registering) {
  const refhost::ModuleLoader module(options.module);
  printAnswer(registrationJson(registering ? module.dllRegisterServer : module.dllUnregisterServer, options.registry),
              options.format);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Loads the device-description module and shows what it registers and computes"};
  app.require_subcommand(1);
  app.fallthrough();
  app.add_option("--module", options.module, "Path of the module to load")->capture_default_str();
  app.add_option("--format", options.format, "Output format")->check(CLI::IsMember({"json", "text"}))->capture_default_str();

  CLI::App* items = app.add_subcommand("items", "The catalogue as registered");
  CLI::App* show = app.add_subcommand("show", "Attributes and validity of items");
  show->add_option("names", options.names, "Item names");
  show->add_flag("--all", options.all, "Every registered item");
  show->add_option("--set", options.sets, "Current value NAME=VALUE (repeatable)")->allow_extra_args(false);
  show->add_option("--context", options.context, "Context number")->capture_default_str();
  CLI::App* commands = app.add_subcommand("commands", "The command map as registered");
  CLI::App* info = app.add_subcommand("info", "The module's identity");
  CLI::App* registerServer = app.add_subcommand("register", "Self-registration in a registry store");
  registerServer->add_option("--registry", options.registry, "Directory of the registry store")->required();
  CLI::App* unregisterServer = app.add_subcommand("unregister", "Removal of the self-registration");
  unregisterServer->add_option("--registry", options.registry, "Directory of the registry store")->required();
  CLI::App* run = app.add_subcommand("run", "Runs a method and shows its result and transcript");
  run->add_option("method", options.method, "Method name")->required();
  run->add_option("--set", options.sets, "Current value NAME=VALUE (repeatable)")->allow_extra_args(false);
  run->add_option("--answer", options.answers, "Answer to the next input (repeatable)")->allow_extra_args(false);
  run->add_option("--abort-at", options.abortAt, "The abort check, counted from 1, that reports an abort (repeatable)")
      ->allow_extra_args(false)
      ->check(CLI::PositiveNumber);
  run->add_flag("--suppress-abort", options.suppressAbort, "Run with aborts suppressed");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : kUsageError;
  }

  try {
    if (info->parsed()) return runInfo(options);
    if (registerServer->parsed()) return runRegistration(options, true);
    if (unregisterServer->parsed()) return runRegistration(options, false);
    refhost::Session session(options.module);
    if (items->parsed()) return runItems(session, options);
    if (commands->parsed()) return runCommands(session, options);
    if (show->parsed()) return runShow(session, options);
    if (run->parsed()) return runRun(session, options);
  } catch (const UsageError& error) {
    std::cerr << "ddhost: " << error.what() << '\n';
    return kUsageError;
  } catch (const refhost::ModuleError& error) {
    std::cerr << "ddhost: " << error.what() << '\n';
    return kModuleError;
  } catch (const std::exception& error) {
    std::cerr << "ddhost: " << error.what() << '\n';
    return kModuleError;
  }
  return 0;
}
