// What the README and the headers under host/ tell a host's developer: the example of a host
// (examples/minimal_host.cpp) is the program the README shows, answers the module as host/host.h
// says and gets the module's right answers, and refuses what it cannot use; a host runs the abort
// methods of an aborted run, and may call the module from inside its own operations; any of the
// eighteen attribute operations serves any item.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "refhost/describe.h"
#include "refhost/method_run.h"
#include "refhost/module_loader.h"
#include "tests/attribute_operations.h"
#include "tests/ddhost_runner.h"

namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README shows the example whole, in the fenced block that follows the marker line.
TEST(MinimalHost, TheReadmeShowsTheExampleFileWhole) {
  const std::string readme = fileText(std::filesystem::path(DD_SOURCE_DIR) / "README.md");
  const std::string marker = "<!-- examples/minimal_host.cpp, whole -->\n```cpp\n";
  const std::size_t start = readme.find(marker);
  ASSERT_NE(start, std::string::npos) << "README.md shows no example host";
  EXPECT_EQ(readme.find(marker, start + 1), std::string::npos) << "README.md shows the example twice";
  const std::size_t begin = start + marker.size();
  const std::size_t end = readme.find("\n```\n", begin);
  ASSERT_NE(end, std::string::npos) << "the example's block in README.md does not end";
  const std::string shown = readme.substr(begin, end + 1 - begin);
  const std::string file = fileText(std::filesystem::path(DD_SOURCE_DIR) / "examples" / "minimal_host.cpp");
  ASSERT_FALSE(file.empty());
  if (shown == file) return;
  std::istringstream readmeLines(shown);
  std::istringstream fileLines(file);
  const auto next = [](std::istringstream& lines) {
    std::string text;
    return std::getline(lines, text) ? "\"" + text + "\"" : std::string("its end");
  };
  int line = 1;
  std::string inReadme = next(readmeLines);
  std::string inFile = next(fileLines);
  for (; inReadme == inFile; ++line) {
    inReadme = next(readmeLines);
    inFile = next(fileLines);
  }
  ADD_FAILURE() << "README.md shows examples/minimal_host.cpp otherwise from its line " << line << ": the README has "
                << inReadme << ", the file " << inFile;
}

struct ExampleRun {
  int status = -1;  // -1: the program did not exit (a signal ended it)
  std::string out;
  std::string err;
};

// Runs the example with one argument in the directory, standard output captured or redirected, under
// a guard that ends a run which would wait for ever (status 124, that of timeout(1)): a guard far
// above the time a run takes, never a measure of speed.
ExampleRun runExample(const std::string& argument, const std::string& directory = ".",
                      const std::string& redirect = "") {
  const std::string errors = testing::TempDir() + "minimal_host_" + std::to_string(getpid()) + ".err";
  const std::string command = "cd " + ddhostrun::shellQuoted(directory) + " && timeout -k 10 60 " +
                              ddhostrun::shellQuoted(DD_MINIMAL_HOST_PATH) + " " + ddhostrun::shellQuoted(argument) +
                              " " + redirect + " 2>" + ddhostrun::shellQuoted(errors);
  ExampleRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = fileText(errors);
  std::remove(errors.c_str());
  return run;
}

// What the example prints: a variable's attributes, and the command and the menu whose answers
// depend on the block, the collection and the member the example answers as host/host.h says. The
// command carries the block item's type and number (a bare block has none), and the menu lists the
// items the collection's members name (a made-up member would list "hi_hi_alm_state (-1)").
const std::string kExampleOutput =
    "parOperationCode (432)\n"
    "label  unlock parameter|de|Freigabecode|fr|code d\xC3\xA9verrouil.|es|c\xC3\xB3"
    "digo desbloqueo|it|codice sblocco|nl|vrijgavecode\n"
    "read   1\n"
    "write  1\n"
    "valid  1\n"
    "read_id_phys_blk (116)\n"
    "block  id_physical_block: type 0, number 1, kind 0\n"
    "Page_alarm_overview_func1 (244)\n"
    "entry  func1_AI_hi_hi_lim (277)\n"
    "entry  func1_AI_hi_lim (278)\n"
    "entry  func1_AI_lo_lim (279)\n"
    "entry  func1_AI_lo_lo_lim (280)\n"
    "entry  func1_AI_hi_hi_alm_state (313)\n"
    "entry  func1_AI_hi_alm_state (318)\n"
    "entry  func1_AI_lo_alm_state (323)\n"
    "entry  func1_AI_lo_lo_alm_state (328)\n"
    "entry  func1_AI_hi_hi_alm_value (316)\n"
    "entry  func1_AI_hi_alm_value (321)\n"
    "entry  func1_AI_lo_alm_value (326)\n"
    "entry  func1_AI_lo_lo_alm_value (331)\n";

// Given the module's path, or its bare name in its own directory, the example registers the
// catalogue and prints what the module computes, with the right answers for the command and the
// menu; the README shows that output.
TEST(MinimalHost, PrintsWhatTheModuleComputesWithTheHostsRightAnswers) {
  const std::string readme = fileText(std::filesystem::path(DD_SOURCE_DIR) / "README.md");
  const std::string shownRun = "    ./build/default/minimal_host ./build/default/VNTKVPB152C0102.so\n\nit prints\n\n";
  const std::size_t start = readme.find(shownRun);
  ASSERT_NE(start, std::string::npos) << "README.md shows no run of the example";
  std::string shownOutput;
  std::istringstream lines(readme.substr(start + shownRun.size()));
  for (std::string line; std::getline(lines, line) && line.starts_with("    ");) shownOutput += line.substr(4) + "\n";
  EXPECT_EQ(shownOutput, kExampleOutput) << "README.md shows another output of the example";

  const std::filesystem::path module = std::filesystem::absolute(DD_MODULE_DEFAULT_PATH);
  for (const auto& [argument, directory] : {std::pair{module.string(), std::string(".")},
                                            std::pair{module.filename().string(), module.parent_path().string()}}) {
    const ExampleRun run = runExample(argument, directory);
    EXPECT_EQ(run.status, 0) << argument << "\n" << run.err;
    EXPECT_EQ(run.out, kExampleOutput) << argument;
    EXPECT_EQ(run.err, "") << argument;
  }
}

// What the example cannot use it refuses with the reason on standard error and the status 1, and
// never waits: a named pipe or a directory before it is opened, a bare name looked for only in the
// working directory (libc.so.6 is on the library path, not there), a file the loader refuses with
// the loader's reason, a library that is not a module, a module without the example's items, and an
// output that cannot be written.
TEST(MinimalHost, RefusesWhatItCannotUseAndSaysWhy) {
  const std::filesystem::path scratch =
      std::filesystem::absolute(testing::TempDir()) / ("minimal_host_refuses_" + std::to_string(getpid()));
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "folder");
  const std::string s = scratch.string();
  ASSERT_EQ(mkfifo((s + "/pipe.so").c_str(), 0600), 0);
  std::ofstream(s + "/text.so") << "not a shared library, but long enough for the loader to read a header of\n";
  // The loader's own reason for the text file, as the example must pass it on.
  ASSERT_EQ(dlopen((s + "/text.so").c_str(), RTLD_NOW | RTLD_LOCAL), nullptr);
  const std::string loaderReason = dlerror();
  const std::string module = std::filesystem::absolute(DD_MODULE_DEFAULT_PATH).string();
  struct Case {
    const char* what;
    std::string argument;
    std::string redirect;
    std::string err;
  };
  const Case cases[] = {
      {"a named pipe", s + "/pipe.so", "", "minimal_host: " + s + "/pipe.so: not a regular file\n"},
      {"a directory", s + "/folder", "", "minimal_host: " + s + "/folder: not a regular file\n"},
      {"a missing file", s + "/none.so", "", "minimal_host: " + s + "/none.so: No such file or directory\n"},
      {"a bare name", "libc.so.6", "", "minimal_host: ./libc.so.6: No such file or directory\n"},
      {"no shared library", s + "/text.so", "", "minimal_host: " + loaderReason + "\n"},
      {"a library that is not a module", DD_RUNTIME_LIBRARY_PATH, "",
       std::string("minimal_host: ") + DD_RUNTIME_LIBRARY_PATH +
           ": it is no device-description module: it exports no GetAttributeCalculation\n"},
      {"a module without the items", DD_STUB_MODULE_PATH, "",
       "minimal_host: the module registers no variable named parOperationCode\n"},
      {"a full output", module, ">/dev/full",
       "minimal_host: the output could not be written: No space left on device\n"},
  };
  for (const Case& c : cases) {
    const ExampleRun run = runExample(c.argument, s, c.redirect);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
  }
  std::filesystem::remove_all(scratch);
}

// A run that ends aborted leaves what its abort methods set undone until the host runs them: the
// module runs none itself. ReadTableFromDevice_StdLin aborted at its tenth check, run alone, leaves
// the transfer's status at ENTRY_READ_TABLE (7) and its progress at the seventh point; run as
// host/method_context.h says (refhost::runMethod), its abort method sets INVALID (21) and 0.
TEST(HostContract, TheHostRunsTheAbortMethodsOfAnAbortedRun) {
  refhost::Session session;
  refhost::RefHost& host = session.host();
  const CDDObject* method = host.findRegistered("ReadTableFromDevice_StdLin");
  ASSERT_NE(method, nullptr);
  const std::unique_ptr<CDDObject> object(createObjectOfKind(*method->getcDefinition()));
  host.takeAbortMethods();
  host.abortAtChecks = {10};
  EXPECT_EQ(session.calc().ExecuteMethod(1, object.get(), 0, false), -2);
  host.abortAtChecks.clear();
  EXPECT_EQ(host.takeAbortMethods(), std::vector<std::string>{"abort_ReadTableFromDevice_StdLin"});
  EXPECT_EQ(host.currentValue(1, "StatusCallback_StdLin").getLong(), 7);
  EXPECT_EQ(host.currentValue(1, "ProgressCallback_StdLin").getLong(), 7);

  const refhost::RunReport run =
      refhost::runMethod(host, session.calc(), "ReadTableFromDevice_StdLin", 2, refhost::RunScript{{}, {10}}, false);
  EXPECT_EQ(run.result, -2);
  EXPECT_EQ(host.currentValue(2, "StatusCallback_StdLin").getLong(), 21);
  EXPECT_EQ(host.currentValue(2, "ProgressCallback_StdLin").getLong(), 0);
}

// A host may call the module again from inside its own operations (host/host.h): a menu's attributes
// and validity and a method run, asked from inside every getCurrentValue of an attribute request and
// from inside every command of a method run, are answered as they are alone, and the outer request
// answers as it does without them. The inner requests run under contexts of their own, the outer
// ones under contexts whose values differ from theirs.
TEST(HostContract, TheModuleAnswersRequestsMadeFromInsideTheHostsOperations) {
  refhost::Session session;
  refhost::RefHost& host = session.host();
  CAttrCalcBase& calc = session.calc();
  const auto definition = [&](const char* name) { return *host.findRegistered(name)->getcDefinition(); };
  for (const int context : {0, 1, 2}) host.setValue(context, "parDistanceUnit", CDDCommonVariant(1018));

  const refhost::Json menu = refhost::describeItem(calc, definition("Page_alarm_overview_func1"), 100);
  const refhost::Json variable = refhost::describeItem(calc, definition("parBlockingDistance"), 0);
  const refhost::RunReport run = refhost::runMethod(host, calc, "ReadTableFromDevice_StdLin", 1, {}, false);
  ASSERT_EQ(run.result, 0);

  // The inner requests: the menu, with its validity, and setAbsMax, which sets parMaxAbs to 1.
  int innerContext = 100;
  std::vector<refhost::Json> innerMenus;
  std::vector<int> innerResults;
  bool inside = false;
  const auto innerAt = [&](const char* at) {
    return [&, at](const std::string& operation) {
      if (inside || operation != at) return;
      inside = true;
      const int context = ++innerContext;
      innerMenus.push_back(refhost::describeItem(calc, definition("Page_alarm_overview_func1"), context));
      const std::unique_ptr<CDDObject> method(createObjectOfKind(definition("setAbsMax")));
      innerResults.push_back(calc.ExecuteMethod(context, method.get(), 0, false));
      inside = false;
    };
  };
  host.beforeCall = innerAt("HostRegistry::getCurrentValue");
  EXPECT_EQ(refhost::describeItem(calc, definition("parBlockingDistance"), 0), variable);
  host.beforeCall = nullptr;
  const int inAttributes = innerContext - 100;
  EXPECT_GT(inAttributes, 0);
  host.beforeMethodCall = innerAt("MethodContext::sendReadCommand");
  const refhost::RunReport again = refhost::runMethod(host, calc, "ReadTableFromDevice_StdLin", 2, {}, false);
  host.beforeMethodCall = nullptr;
  EXPECT_GT(innerContext - 100, inAttributes);

  EXPECT_EQ(again.result, run.result);
  for (const char* name : {"StatusCallback_StdLin", "ProgressCallback_StdLin", "parCustomerUnit"}) {
    EXPECT_EQ(host.currentValue(2, name), host.currentValue(1, name)) << name;
  }
  ASSERT_EQ(innerMenus.size(), static_cast<std::size_t>(innerContext - 100));
  for (int context = 101; context <= innerContext; ++context) {
    EXPECT_EQ(innerMenus[static_cast<std::size_t>(context - 101)], menu) << context;
    EXPECT_EQ(innerResults[static_cast<std::size_t>(context - 101)], 0) << context;
    EXPECT_EQ(host.currentValue(context, "parMaxAbs").getLong(), 1) << context;
  }
}

// The eighteen CalculateAttributesNN operations of the loaded module compute the same attributes,
// with the same calls on the runtime and the host, for items of every kind of the catalogue.
TEST(AttributeOperations, EveryOneServesEveryKindOfItemAlike) {
  refhost::Session session;
  // The first two items of each kind.
  std::map<enumDDObjectKind, std::vector<CDDDefinition>> sample;
  for (const CDDObject* object : session.host().registered()) {
    std::vector<CDDDefinition>& ofKind = sample[object->getKind()];
    if (ofKind.size() < 2) ofKind.push_back(*object->getcDefinition());
  }
  ASSERT_GE(sample.size(), 7u);
  for (const auto& [kind, items] : sample) {
    for (const CDDDefinition& item : items) {
      std::vector<std::string> first;
      for (const testoperations::AttributeOperation operation : testoperations::kAttributeOperations) {
        const std::unique_ptr<CDDObject> object(createObjectOfKind(item));
        ddrt::CallRecorder recorder;
        {
          const ddrt::ScopedRecorder scope(recorder);
          EXPECT_EQ((session.calc().*operation)(0, object.get()), object.get()) << item.name().str();
        }
        EXPECT_TRUE(object->getAttributesAvailable()) << item.name().str();
        if (operation == testoperations::kAttributeOperations[0]) {
          first = recorder.calls;
          EXPECT_FALSE(first.empty()) << item.name().str();
        } else {
          EXPECT_EQ(recorder.calls, first) << item.name().str();
        }
      }
    }
  }
}

}  // namespace
