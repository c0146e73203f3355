// The ddhost driver, run as a program: output shape, exit status and error messages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"
#include "tests/temporary_registry.h"
#include "tests/json_checks.h"

namespace {

using Json = nlohmann::ordered_json;
using ddhostrun::Result;
using ddhostrun::run;

std::vector<Json> lines(const std::string& out) {
  std::vector<Json> objects;
  std::istringstream stream(out);
  std::string line;
  while (std::getline(stream, line)) objects.push_back(Json::parse(line));
  return objects;
}

TEST(Ddhost, ItemsListsTheCatalogueInRegistrationOrder) {
  const Result result = run({"items"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto items = lines(result.out);
  ASSERT_EQ(items.size(), 1262U);
  EXPECT_EQ(items.front(), Json::parse(R"({"id":58,"name":"id_physical_block","kind":"block","blockKind":0})"));
  for (const Json& item : items) {
    EXPECT_TRUE(item["id"].is_number_integer()) << item.dump();
    EXPECT_TRUE(item["name"].is_string()) << item.dump();
    EXPECT_TRUE(item["kind"].is_string()) << item.dump();
    const bool variable = item["kind"] == "variable";
    EXPECT_EQ(item.contains("type"), variable) << item.dump();
    EXPECT_EQ(item.contains("class"), variable) << item.dump();
  }
  const auto first = std::find_if(items.begin(), items.end(), [](const Json& item) { return item["id"] == 1; });
  ASSERT_NE(first, items.end());
  EXPECT_EQ(*first, Json::parse(R"({"id":1,"name":"CommError_0000_009F","kind":"variable","class":[12],"type":{"code":4}})"));
}

TEST(Ddhost, TextFormatIsATable) {
  const Result result = run({"--format", "text", "items"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::istringstream stream(result.out);
  std::string head;
  std::getline(stream, head);
  EXPECT_EQ(head.rfind("id", 0), 0U) << head;
  EXPECT_NE(head.find("name"), std::string::npos);
  EXPECT_NE(result.out.find("CommError_0000_009F"), std::string::npos);
}

// Every item shown: attributes never put are absent, never null; "valid" for variables, methods
// and menus only.
TEST(Ddhost, ShowAllHasNoNullAttributes) {
  const Result result = run({"show", "--all", "--context", "3"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto items = lines(result.out);
  ASSERT_EQ(items.size(), 1262U);
  for (const Json& item : items) {
    EXPECT_TRUE(jsoncheck::hasNoNull(item)) << item.dump();
    const std::string kind = item["kind"];
    EXPECT_EQ(item.contains("valid"), kind == "variable" || kind == "method" || kind == "menu") << item.dump();
  }
}

TEST(Ddhost, ShowNamedItemsInTheGivenOrder) {
  const Result result = run({"show", "id_transducer_block", "CommError_0000_009F", "--set", "CommError_0000_009F=3"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto items = lines(result.out);
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0]["name"], "id_transducer_block");
  EXPECT_EQ(items[1]["name"], "CommError_0000_009F");
  EXPECT_TRUE(items[1]["valid"].is_boolean());
}

// Usage errors: a clear message on standard error, nothing on standard output, status 2.
TEST(Ddhost, UsageErrorsExitWithStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"show", "NoSuchItem"}, "NoSuchItem"},
      {{"show", "CommError_0000_009F", "NoSuchItem"}, "NoSuchItem"},
      {{"show", "CommError_0000_009F", "--set", "NoSuchItem=1"}, "NoSuchItem"},
      {{"show", "CommError_0000_009F", "--set", "CommError_0000_009F"}, "NAME=VALUE"},
      {{"show", "CommError_0000_009F", "--set", "id_physical_block=1"}, "not a variable"},
      {{"run", "WriteTableToDevice_StdLin", "--device-keeps", "parLinearisation"}, "--device-keeps parLinearisation: it takes NAME=VALUE"},
      {{"run", "WriteTableToDevice_StdLin", "--device-keeps", "parLinearisation=on"}, "not a value of parLinearisation"},
      {{"show"}, "--all"},
      {{"show", "--all", "CommError_0000_009F"}, "--all"},
      {{"--format", "xml", "items"}, "xml"},
      {{}, ""},
  };
  const std::vector<Result> results = ddhostrun::runEachCase(cases);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Result& result = results[i];
    std::string shown;
    for (const auto& argument : c.arguments) shown += argument + " ";
    EXPECT_EQ(result.status, 2) << shown << result.err;
    EXPECT_TRUE(result.out.empty()) << shown << result.out;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << shown << result.err;
  }
}

// A module that cannot be loaded or is no module of this kind: status 1 and one line that names the
// option and the path, before anything is shown or registered. Only a regular file (a link is
// followed) is loaded: a named pipe, a device or a directory is refused at once, for the loader
// would wait on a pipe for a writer.
TEST(Ddhost, ModuleThatCannotBeHadExitsWithStatusOne) {
  const testregistry::TemporaryRegistry store;
  const std::string notALibrary = (store.directory() / "module.so").string();
  { std::ofstream(notALibrary) << "not a shared library\n"; }
  const std::string runtime = (std::filesystem::path(DD_MODULE_DEFAULT_PATH).parent_path() / "libddruntime.so").string();
  // A named pipe, and a link to it: a ddhost that opened it would wait for a writer for ever, so
  // every run has a guard.
  const std::string pipe = (store.directory() / "pipe.so").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string linkToPipe = (store.directory() / "link.so").string();
  std::filesystem::create_symlink(pipe, linkToPipe);
  const std::string directory = store.directory().string();
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--module", "/nonexistent/VNTKVPB152C0102.so", "items"},
       "ddhost: --module /nonexistent/VNTKVPB152C0102.so: it cannot be loaded: cannot open shared object file"},
      {{"--module", notALibrary, "info"}, "ddhost: --module " + notALibrary + ": it cannot be loaded: "},
      // A name without a slash is looked for in the working directory alone, and the message says so.
      {{"--module", "no_such_module.so", "items"},
       "ddhost: --module no_such_module.so: it cannot be loaded from the working directory, as ./no_such_module.so: "
       "cannot open shared object file: No such file or directory\n"},
      {{"--module", runtime, "register", "--registry", store.directory().string()},
       "ddhost: --module " + runtime + ": it is no device-description module: it does not export GetAttributeCalculation"},
      {{"--module", pipe, "items"},
       "ddhost: --module " + pipe + ": it cannot be loaded: it is a named pipe, not a regular file\n"},
      {{"--module", linkToPipe, "register", "--registry", directory},
       "ddhost: --module " + linkToPipe + ": it cannot be loaded: it is a named pipe, not a regular file\n"},
      {{"--module", directory, "info"},
       "ddhost: --module " + directory + ": it cannot be loaded: it is a directory, not a regular file\n"},
      {{"--module", "/dev/zero", "unregister", "--registry", directory},
       "ddhost: --module /dev/zero: it cannot be loaded: it is a character device, not a regular file\n"},
  };
  for (const Case& c : cases) {
    constexpr int kGuardSeconds = 60;
    const Result result = run(c.arguments, {}, "", kGuardSeconds);
    EXPECT_NE(result.status, ddhostrun::kGuardEnded) << c.arguments[1] << ": did not end within the guard";
    EXPECT_EQ(result.status, 1) << c.arguments[1] << result.err;
    EXPECT_TRUE(result.out.empty()) << c.arguments[1] << result.out;
    EXPECT_EQ(result.err.rfind(c.message, 0), 0U) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
  EXPECT_FALSE(std::filesystem::exists(store.hiveFile()));
}

TEST(Ddhost, CommandsPrintsTheCommandMap) {
  const Result result = run({"commands"});
  ASSERT_EQ(result.status, 0) << result.err;
  for (const Json& entry : lines(result.out)) {
    EXPECT_TRUE(entry["command"].is_string()) << entry.dump();
    EXPECT_TRUE(entry["transaction"].is_number_integer()) << entry.dump();
  }
}

TEST(Ddhost, InfoAnswersForTheLoadedModule) {
  const Result result = run({"info"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Json info = Json::parse(result.out);
  EXPECT_EQ(info["helpFileName"], "VNTKVPB152C0102.html");
  EXPECT_TRUE(info["modulePath"].get<std::string>().ends_with("VNTKVPB152C0102.so"));
  EXPECT_TRUE(info["standardMenuNames"].is_array());
}

// Registration writes the module's key into the store named on the command line, removal takes
// it out again, and the keys above it stay.
TEST(Ddhost, RegisterAndUnregisterShowTheStore) {
  const testregistry::TemporaryRegistry store;
  const std::string directory = store.directory().string();
  const Result registered = run({"register", "--registry", directory});
  ASSERT_EQ(registered.status, 0) << registered.err;
  const Json after = Json::parse(registered.out);
  EXPECT_EQ(after["result"], 0) << after.dump();
  const std::string text = after["registry"].dump();
  EXPECT_NE(text.find("DLLPATH"), std::string::npos);

  const Result removed = run({"unregister", "--registry", directory});
  ASSERT_EQ(removed.status, 0) << removed.err;
  const Json gone = Json::parse(removed.out);
  EXPECT_EQ(gone["registry"].dump().find("DLLPATH"), std::string::npos);
  EXPECT_NE(gone["registry"].dump().find("J58"), std::string::npos);

  EXPECT_EQ(run({"register"}).status, 2);  // the store must be named
}

}  // namespace
