// ddhost with a module that fails (the small test module, tests/stub_module/): an exception of any
// type from any of its exports or operations is one line that names the module and the call, and a
// method run that the host fails answers its failure and says what failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/module.h"
#include "platform/regedit_text.h"
#include "refhost/identity_verbs.h"
#include "tests/ddhost_runner.h"
#include "tests/failing_allocation.h"
#include "tests/temporary_registry.h"

namespace {

using Json = nlohmann::ordered_json;
using ddhostrun::Result;
using ddhostrun::shown;

const std::string kStub = DD_STUB_MODULE_PATH;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Whatever the module throws, from whichever call, ddhost answers one line that names the module and
// the call: status 1, or 3 once a registration function was called (the store may have changed).
TEST(DdhostFailingModule, AnExceptionFromTheModuleIsOneLineThatNamesIt) {
  const testregistry::TemporaryRegistry store;
  const std::string registry = store.directory().string();
  struct Case {
    const char* throws;  // DD_STUB_THROWS: the call that throws, an int or (":std") a std::runtime_error
    std::vector<std::string> arguments;
    int status;
    std::string message;  // after "ddhost: --module PATH: "
  };
  const std::string stdError = "an exception of type std::runtime_error: ";
  const Case cases[] = {
      {"GetAttributeCalculation", {"items"}, 1, "GetAttributeCalculation threw an exception of type int"},
      {"Initialize", {"commands"}, 1, "Initialize threw an exception of type int"},
      {"RegisterDictionary:std", {"items"}, 1, "RegisterDictionary threw " + stdError + "RegisterDictionary broke"},
      {"CalculateAttributes05", {"show", "level"}, 1,
       "the request for the attributes and validity of level threw an exception of type int"},
      {"CalculateVariableValidity:std", {"--format", "text", "show", "level"}, 1,
       "the request for the attributes and validity of level threw " + stdError + "CalculateVariableValidity broke"},
      {"ExecuteMethod", {"run", "fill"}, 1, "ExecuteMethod running fill threw an exception of type int"},
      {"Terminate", {"show", "level"}, 1, "Terminate threw an exception of type int"},
      {"GetInformation", {"info"}, 1, "GetInformation or its information object threw an exception of type int"},
      {"GetDeviceName:std", {"--format", "text", "info"}, 1,
       "GetInformation or its information object threw " + stdError + "GetDeviceName broke"},
      {"DllRegisterServer", {"register", "--registry", registry}, 3, "DllRegisterServer threw an exception of type int"},
      {"DllUnregisterServer:std", {"unregister", "--registry", registry}, 3,
       "DllUnregisterServer threw " + stdError + "DllUnregisterServer broke"},
      {"GetInformation", {"register", "--registry", registry}, 3,
       "GetInformation or its information object, asked for the module's key after DllRegisterServer answered, "
       "threw an exception of type int"},
      // Every call on the information object is the module's: the path it registers, the standard names.
      {"GetModulePath", {"register", "--registry", registry}, 3,
       "GetInformation or its information object, asked for the module's key after DllRegisterServer answered, "
       "threw an exception of type int"},
      {"GetModulePath:std", {"unregister", "--registry", registry}, 3,
       "GetInformation or its information object, asked for the module's key after DllUnregisterServer answered, "
       "threw " + stdError + "GetModulePath broke"},
      {"GetModulePath", {"info"}, 1, "GetInformation or its information object threw an exception of type int"},
      {"GetStandardMenuName:std", {"info"}, 1,
       "GetInformation or its information object threw " + stdError + "GetStandardMenuName broke"},
      {"GetStandardItemName", {"--format", "text", "info"}, 1,
       "GetInformation or its information object threw an exception of type int"},
      {"GetStandardItemName:std", {"info"}, 1,
       "GetInformation or its information object threw " + stdError + "GetStandardItemName broke"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--module", kStub};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Result result = ddhostrun::run(arguments, {std::string("DD_STUB_THROWS=") + c.throws});
    const std::string label = std::string(c.throws) + ": " + shown(c.arguments);
    EXPECT_EQ(result.status, c.status) << label << "\n" << result.err;
    EXPECT_EQ(linesOf(result.err), std::vector<std::string>{"ddhost: --module " + kStub + ": " + c.message}) << label;
  }
}

// A registration function that throws leaves DD_REGISTRY_DIR as it was before the call, set or not.
std::int32_t throwingRegistration() { throw 42; }

TEST(DdhostFailingModule, RegistryDirectoryComesBackWhenTheRegistrationThrows) {
  const testregistry::TemporaryRegistry store;  // restores the variable at the end
  for (const std::optional<std::string>& before : {std::optional<std::string>("/before"), std::optional<std::string>()}) {
    if (before) {
      setenv(regedit::kRegistryDirVariable, before->c_str(), 1);
    } else {
      unsetenv(regedit::kRegistryDirVariable);
    }
    EXPECT_THROW(judgedRegistration(throwingRegistration, store.directory().string(), true, nullptr),
                 RegistrationModuleThrew);
    const char* after = std::getenv(regedit::kRegistryDirVariable);
    EXPECT_EQ(after != nullptr ? std::optional<std::string>(after) : std::nullopt, before);
  }
}

// Only what comes out of a call into the module is the module's. Memory that runs out in the host's
// own reading of the store once the function answered (a hive larger than a bound on the process's
// memory lets it hold) is the host's failure, named with what the function answered.
TEST(DdhostFailingModule, HostsOwnFailureAfterTheCallIsNotTheModules) {
  const testregistry::TemporaryRegistry store;
  const std::string directory = store.directory().string();
  std::filesystem::create_directories(store.directory());
  {
    std::ofstream hive(store.hiveFile());
    hive << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\n";
    for (int value = 0; value < 2000; ++value) hive << "\"V" << value << "\"=\"" << std::string(1000, 'x') << "\"\n";
  }
  constexpr std::size_t kLargest = 1 << 20;  // below the hive's size
  ASSERT_GT(std::filesystem::file_size(store.hiveFile()), kLargest);
  struct Case {
    bool registering;
    std::int32_t result;  // what the function answers
    std::string message;
  };
  const std::string failed = "then ddhost itself could not read the registry store: out of memory";
  const Case cases[] = {
      {true, 0, "DllRegisterServer answered 0x00000000; " + failed},
      {false, static_cast<std::int32_t>(0x80070005), "DllUnregisterServer answered 0x80070005; " + failed},
  };
  for (const Case& c : cases) {
    bool called = false;
    const std::function<std::int32_t()> function = [&] {
      called = true;
      return c.result;
    };
    try {
      failingallocation::runWithin(kLargest, [&] { judgedRegistration(function, directory, c.registering, nullptr); });
      ADD_FAILURE() << c.message << ": no failure";
    } catch (const RegistrationHostFailed& failure) {
      EXPECT_EQ(failure.what(), c.message);
    } catch (const std::exception& other) {
      ADD_FAILURE() << c.message << ": " << other.what();
    }
    EXPECT_TRUE(called) << c.message;
  }
}

// ddhost as built for the tests with an allocation that fails on demand: DD_FAIL_ALLOCATIONS_ABOVE=N
// fails every allocation of more than N bytes, as under a bound on its memory.
const std::string kBoundedDdhost = DDHOST_FAILING_ALLOCATION_PATH;

// ddhost's own failure to make an answer, where a bound on its memory trips its own work and not the
// module's, is one line that says so and a failure: status 3 once a registration function was called
// (the store may have changed), 1 otherwise; never the module's, never an abort. Reading the store
// after the function answered is named with the function's answer.
TEST(DdhostFailingModule, HostsOwnFailureIsOneLineAndAFailure) {
  const testregistry::TemporaryRegistry store;
  const std::string directory = store.directory().string();
  std::filesystem::create_directories(store.directory());
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string moduleKey = "[HKEY_LOCAL_MACHINE\\" + std::string(kRegistryKeyPrefix) + "Stub]\n\"DLLPATH\"=\"/stub.so\"\n\n";
  // A small file whose answer is large: 3000 control characters, each six bytes in JSON, four in text.
  const std::string escaped = "[HKEY_LOCAL_MACHINE\\K]\n\"v\"=\"" + std::string(3000, '\x01') + "\"\n\n";
  // A file larger than the bound: reading it fails.
  std::string large = "[HKEY_LOCAL_MACHINE\\K]\n";
  for (int value = 0; value < 1000; ++value) large += "\"V" + std::to_string(value) + "\"=\"" + std::string(20, 'x') + "\"\n";
  struct Case {
    const char* what;
    std::string hive;  // the store's hive file before the run
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const std::string outOfMemory = "the answer could not be made: out of memory";
  const std::string readFailed = "then ddhost itself could not read the registry store: out of memory";
  const Case cases[] = {
      {"the store's answer in JSON", escaped, {"DD_FAIL_ALLOCATIONS_ABOVE=8000"}, {"unregister", "--registry", directory},
       3, outOfMemory},
      {"the store's answer in text", escaped + moduleKey, {"DD_FAIL_ALLOCATIONS_ABOVE=8000"},
       {"--format", "text", "register", "--registry", directory}, 3, outOfMemory},
      {"reading the store", large, {"DD_FAIL_ALLOCATIONS_ABOVE=20000"}, {"unregister", "--registry", directory}, 3,
       "DllUnregisterServer answered 0x00000000; " + readFailed},
      {"reading the store", large + moduleKey, {"DD_FAIL_ALLOCATIONS_ABOVE=20000"},
       {"--format", "text", "register", "--registry", directory}, 3, "DllRegisterServer answered 0x00000000; " + readFailed},
      // A name/value table of 1000 names: the module's list takes some 6 KB, the host's table of them
      // more than the bound.
      {"the information answers", "", {"DD_FAIL_ALLOCATIONS_ABOVE=20000", "DD_STUB_NAMES=1000"}, {"info"}, 1, outOfMemory},
      {"the information answers in text", "", {"DD_FAIL_ALLOCATIONS_ABOVE=20000", "DD_STUB_NAMES=1000"},
       {"--format", "text", "info"}, 1, outOfMemory},
  };
  for (const Case& c : cases) {
    std::ofstream(store.hiveFile(), std::ios::trunc) << header << c.hive;
    std::vector<std::string> arguments = {"--module", kStub};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Result result = ddhostrun::runProgram(kBoundedDdhost, arguments, c.environment);
    const std::string label = std::string(c.what) + ": " + shown(c.arguments);
    EXPECT_EQ(result.status, c.status) << label << "\n" << result.err;
    EXPECT_EQ(linesOf(result.err), std::vector<std::string>{"ddhost: " + c.message}) << label;
  }
  // Without the bound each of them is an answer.
  for (const Case& c : cases) {
    std::ofstream(store.hiveFile(), std::ios::trunc) << header << c.hive;
    std::vector<std::string> arguments = {"--module", kStub};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<std::string> environment = c.environment;
    environment.erase(environment.begin());
    const Result result = ddhostrun::runProgram(kBoundedDdhost, arguments, environment);
    EXPECT_EQ(result.status, 0) << c.what << ": " << shown(c.arguments) << "\n" << result.err;
  }
}

// The host's own failure inside a call into the module is ddhost's failure: memory that runs out
// while the host keeps a registration, notes for the trace what it returned to the module, or writes
// a line of a method's transcript ends the module's call, which the module answers as it answers where
// it has nothing to serve, and that is no answer. Under each bound of a range, from too little memory
// to start to more than those calls need, ddhost gives the answer it gives without a bound, or one
// line that says it could not make the answer and status 1, with no more output than the start of
// the answer; never another answer with status 0, a usage error for a name the module has, or an
// abort.
TEST(DdhostFailingModule, HostsOwnFailureInsideACallIntoTheModuleIsAFailure) {
  // A text the host writes four bytes a character (\x01) where it notes or transcribes it: its
  // copies there are larger than any the module or ddhost make before.
  const std::string text(30000, '\x01');
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      // Past 2048 registrations the host's tables of them grow.
      {"registering", {"DD_STUB_VARIABLES=2100"}, {"items"}},
      {"an item's request, traced", {}, {"show", "reader", "--trace", "--set", "text=" + text}},
      {"a method run", {}, {"run", "copy_text", "--set", "text=" + text}},
  };
  const std::string failed = "ddhost: the answer could not be made: out of memory\n";
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--module", kStub};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Result answer = ddhostrun::runProgram(kBoundedDdhost, arguments, c.environment);
    ASSERT_EQ(answer.status, 0) << c.what << "\n" << answer.err;
    ASSERT_EQ(answer.err, "") << c.what;
    for (std::size_t bound = 60000; bound <= 260000; bound += 20000) {
      std::vector<std::string> environment = c.environment;
      environment.push_back("DD_FAIL_ALLOCATIONS_ABOVE=" + std::to_string(bound));
      const Result result = ddhostrun::runProgram(kBoundedDdhost, arguments, environment);
      const std::string label = std::string(c.what) + " within " + std::to_string(bound) + " bytes";
      // The outputs are large: a mismatch is told by its label and sizes.
      if (result.status == 0) {
        EXPECT_TRUE(result.out == answer.out)
            << label << ": another answer with status 0, " << result.out.size() << " bytes for " << answer.out.size();
        EXPECT_EQ(result.err, "") << label;
      } else {
        EXPECT_EQ(result.status, 1) << label;
        EXPECT_EQ(result.err, failed) << label;
        EXPECT_TRUE(answer.out.compare(0, result.out.size(), result.out) == 0)
            << label << ": " << result.out.size() << " bytes of output that do not start the answer";
      }
    }
  }
}

// Under a bound on its memory, from too little to start to enough for each answer, every verb in
// either format gives its whole answer with status 0, or one line that says memory ran out (ddhost's
// own or the module's, whose failed answer is then no answer) with status 1 and no more output than
// the start of the answer (status 3 where the verb may have changed the registry store): never a
// short answer with status 0, a usage error for a name the module has, the line of memory that could
// not be recovered from, or a signal. The bounds are those where the runs change from one failure to
// another or to the answer, and a few beyond.
TEST(DdhostWithoutMemory, EveryVerbGivesItsWholeAnswerOrOneLine) {
  const testregistry::TemporaryRegistry store;
  const std::string registry = store.directory().string();
  const std::vector<std::vector<std::string>> verbs = {
      {"items"}, {"commands"}, {"show", "--all"}, {"show", "Tab_s_func1", "parOperationCode"}, {"info"},
      {"run", "ReadTableFromDevice_StdLin"}, {"register", "--registry", registry},
      {"unregister", "--registry", registry}};
  const std::size_t bounds[] = {256, 512, 1536, 4096, 66000, 70000, 84000, 90000, 103000, 140000, 210000, 340000};
  for (const std::vector<std::string>& verb : verbs) {
    for (const char* format : {"json", "text"}) {
      std::vector<std::string> arguments = {"--format", format};
      arguments.insert(arguments.end(), verb.begin(), verb.end());
      const Result answer = ddhostrun::runProgram(kBoundedDdhost, arguments);
      ASSERT_EQ(answer.status, 0) << shown(arguments) << "\n" << answer.err;
      for (const std::size_t bound : bounds) {
        const Result result =
            ddhostrun::runProgram(kBoundedDdhost, arguments, {"DD_FAIL_ALLOCATIONS_ABOVE=" + std::to_string(bound)});
        const std::string label = shown(arguments) + " within " + std::to_string(bound) + " bytes";
        if (result.status == 0) {
          EXPECT_TRUE(result.out == answer.out)
              << label << ": another answer with status 0, " << result.out.size() << " bytes for " << answer.out.size();
          EXPECT_EQ(result.err, "") << label;
          continue;
        }
        const bool store = verb.front() == "register" || verb.front() == "unregister";
        EXPECT_TRUE(result.status == 1 || (store && result.status == 3)) << label << ": " << result.status << "\n"
                                                                          << result.err;
        const std::vector<std::string> lines = linesOf(result.err);
        ASSERT_EQ(lines.size(), 1U) << label << "\n" << result.err;
        EXPECT_TRUE(lines[0].starts_with("ddhost: ") && lines[0].ends_with("out of memory") &&
                    lines[0].find("could not recover") == std::string::npos)
            << label << ": " << lines[0];
        EXPECT_TRUE(answer.out.compare(0, result.out.size(), result.out) == 0)
            << label << ": " << result.out.size() << " bytes of output that do not start the answer";
      }
    }
  }
}

// A help under a bound on memory is whole with status 0, or nothing on standard output and one line
// that says memory ran out with status 1. The command-line library formats the help in string
// streams that stop growing without a word where memory runs out: the bounds are those where a help
// came out cut short (512 bytes of the top-level help at 1000 bytes, 1024 of run's at 1500), and
// about them.
TEST(DdhostWithoutMemory, HelpIsWholeOrOneLine) {
  const std::vector<std::vector<std::string>> helps = {
      {"--help"}, {"show", "--help"}, {"run", "--help"}, {"register", "--help"}, {"--format", "text", "--help"}};
  const std::size_t bounds[] = {600, 800, 900, 1000, 1100, 1500, 2000, 2200};
  for (const std::vector<std::string>& arguments : helps) {
    const Result answer = ddhostrun::runProgram(kBoundedDdhost, arguments);
    ASSERT_EQ(answer.status, 0) << shown(arguments) << "\n" << answer.err;
    bool whole = false;
    bool failed = false;
    for (const std::size_t bound : bounds) {
      const Result result =
          ddhostrun::runProgram(kBoundedDdhost, arguments, {"DD_FAIL_ALLOCATIONS_ABOVE=" + std::to_string(bound)});
      const std::string label = shown(arguments) + " within " + std::to_string(bound) + " bytes";
      if (result.status == 0) {
        whole = true;
        EXPECT_EQ(result.out, answer.out) << label;
        EXPECT_EQ(result.err, "") << label;
        continue;
      }
      failed = true;
      EXPECT_EQ(result.status, 1) << label;
      EXPECT_EQ(result.out, "") << label;
      EXPECT_EQ(result.err, "ddhost: the answer could not be made: out of memory\n") << label;
    }
    // The bounds reach both.
    EXPECT_TRUE(whole && failed) << shown(arguments);
  }
}

// Where memory runs out while a message is made, the message goes out byte by byte, every byte but
// printable ASCII as \xHH and a backslash doubled, so that it is still one line that reads back one
// way: a module path of 1500 DEL characters takes more to escape than the bound allows.
TEST(DdhostWithoutMemory, MessageWithoutMemoryForItsEscapesReadsBackOneWay) {
  const std::string path = "dir\\\xc3\xa9" + std::string(1500, '\x7f');
  const Result result =
      ddhostrun::runProgram(kBoundedDdhost, {"--module", path, "items"}, {"DD_FAIL_ALLOCATIONS_ABOVE=8000"});
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> lines = linesOf(result.err);
  ASSERT_EQ(lines.size(), 1U) << result.err;
  std::string escapedDels;
  for (int i = 0; i < 1500; ++i) escapedDels += "\\x7f";
  EXPECT_TRUE(lines[0].starts_with("ddhost: --module 'dir\\\\\\xc3\\xa9" + escapedDels + "'")) << lines[0].substr(0, 80);
  EXPECT_TRUE(std::all_of(lines[0].begin(), lines[0].end(), [](char c) { return c >= 0x20 && c < 0x7f; }));
}

// Where memory runs out so that even the failure cannot be said as the verb would (the message about a
// module path of 300 quotes takes more than the bound), the last resort still fails with the verb's
// status: 3 for a verb that may have changed the store, 1 for another.
TEST(DdhostWithoutMemory, LastResortKeepsTheVerbsFailureStatus) {
  const testregistry::TemporaryRegistry store;
  const std::string path = "/tmp/no/" + std::string(300, '\'') + ".so";
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"register", "--registry", store.directory().string()}, 3},
      {{"unregister", "--registry", store.directory().string()}, 3},
      {{"items"}, 1},
  };
  for (const auto& [verb, status] : cases) {
    std::vector<std::string> arguments = {"--module", path};
    arguments.insert(arguments.end(), verb.begin(), verb.end());
    const Result result = ddhostrun::runProgram(kBoundedDdhost, arguments, {"DD_FAIL_ALLOCATIONS_ABOVE=900"});
    EXPECT_EQ(result.status, status) << verb.front() << "\n" << result.err;
    EXPECT_EQ(linesOf(result.err), std::vector<std::string>{"ddhost: the answer could not be made: out of memory"})
        << verb.front();
  }
}

// A run that the host fails (an array element it cannot resolve, a value whose attributes the module
// answered as not available, the running action's text among them) is printed with the module's answer, and one line on standard error says
// what failed; the status is that of any answer.
TEST(DdhostFailingModule, RunThatTheHostFailedSaysWhatFailed) {
  struct Case {
    const char* method;
    std::vector<std::string> transcript;
    std::string failure;
  };
  const Case cases[] = {
      {"fill",
       {"begin fill context 0 argument 0", "set level = float 7.5"},
       "the host cannot resolve element 2 of the item array slots: the array has no such element"},
      {"read_broken",
       {"begin read_broken context 0 argument 0"},
       "the module answered the attributes of broken as not available, so the host has no value of it"},
      // The text of the running action is the current text of broken_tag, whose action it is.
      {"read_tag",
       {"begin read_tag context 0 argument 0"},
       "the module answered the attributes of broken_tag as not available, so the host has no value of it"},
  };
  for (const Case& c : cases) {
    const Result result = ddhostrun::run({"--module", kStub, "run", c.method});
    EXPECT_EQ(result.status, 0) << c.method << "\n" << result.err;
    const Json run = Json::parse(result.out);
    EXPECT_EQ(run["result"], -1) << c.method;
    EXPECT_EQ(run["transcript"], Json(c.transcript)) << c.method;
    EXPECT_EQ(linesOf(result.err), std::vector<std::string>{"ddhost: the run failed at the host: " + c.failure})
        << c.method;
  }
  const Result text = ddhostrun::run({"--module", kStub, "--format", "text", "run", "fill"});
  EXPECT_EQ(text.out, "fill  result -1\n  begin fill context 0 argument 0\n  set level = float 7.5\n");
}

}  // namespace
