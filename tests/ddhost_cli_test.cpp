// The ddhost driver, run as a program: strict input, store failures that must not look like success,
// output that never fails on text, readable tables.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hive_file.h"
#include "platform/regedit_text.h"
#include "refhost/text_output.h"
#include "tests/ddhost_runner.h"
#include "unlock_codes.h"

namespace {

using Json = nlohmann::ordered_json;
using ddhostrun::Result;
using ddhostrun::run;
using ddhostrun::shown;

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// A fresh directory for one test, removed afterwards (made writable again first).
class Scratch {
 public:
  Scratch() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(testing::TempDir()) /
            ("ddhost_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" + test->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string hiveOf(const std::filesystem::path& directory) {
  return (directory / regedit::hiveFileName(regedit::kMachineHive)).string();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) out.push_back(line);
  return out;
}

// The first line that starts with the text, or "".
std::string lineStarting(const std::string& text, const std::string& start) {
  for (const std::string& line : lines(text)) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

// The cells of a table line: the texts between runs of two or more spaces.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = line.find("  ", at);
    out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return out;
}

// Whether some line of the text has exactly these cells.
bool hasRow(const std::string& text, const std::vector<std::string>& row) {
  for (const std::string& line : lines(text)) {
    if (cells(line) == row) return true;
  }
  return false;
}

// An empty --registry names no store: with HOME set, the default store must stay untouched too.
TEST(DdhostRegistry, EmptyOrMissingStoreIsAUsageError) {
  const Scratch home;
  const std::vector<std::string> environment = {"-u", "DD_REGISTRY_DIR", "-u", "XDG_STATE_HOME",
                                                "HOME=" + home.path().string()};
  const std::vector<std::vector<std::string>> cases = {
      {"register", "--registry", ""}, {"unregister", "--registry", ""}, {"register"}, {"unregister"},
      {"register", "--registry="}};
  for (const auto& arguments : cases) {
    const Result result = run(arguments, environment);
    EXPECT_EQ(result.status, 2) << shown(arguments) << result.err;
    EXPECT_TRUE(result.out.empty()) << shown(arguments) << result.out;
    EXPECT_NE(result.err.find("--registry"), std::string::npos) << shown(arguments) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << shown(arguments);
  }
}

// A store that could not be written or read: the function's failure and the store are printed, the
// reason goes to standard error, and the status is 3. Anything but a regular file in the hive's place
// is refused at once, and so is anything but a regular file in the lock's place.
TEST(DdhostRegistry, StoreThatCannotBeWrittenOrReadExitsWithStatusThree) {
  struct Case {
    const char* what;
    std::function<std::string(const std::filesystem::path& scratch)> prepare;  // gives the --registry
    const char* verb;
    const char* failure;  // "written" or "read"
    std::string reason;
    const char* module = nullptr;  // a name in the scratch directory to load the module by, if any
    std::function<void(const std::filesystem::path& scratch)> check = nullptr;  // more to hold afterwards
  };
  const auto regularFile = [](const std::filesystem::path& scratch) {
    std::ofstream(scratch / "file") << "not a directory";
    return (scratch / "file").string();
  };
  const auto belowAFile = [&](const std::filesystem::path& scratch) {
    regularFile(scratch);
    return (scratch / "file" / "store").string();
  };
  const auto twoBelowAFile = [&](const std::filesystem::path& scratch) {
    regularFile(scratch);
    return (scratch / "file" / "a" / "store").string();
  };
  const auto belowALinkToNothing = [](const std::filesystem::path& scratch) {
    std::filesystem::create_symlink(scratch / "nothing", scratch / "gone");
    return (scratch / "gone" / "store").string();
  };
  const auto lockIsADirectory = [](const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch / "store" / "HKEY_LOCAL_MACHINE.reg.lock");
    return (scratch / "store").string();
  };
  // Registered first, then the lock path turned into a directory: the key cannot be taken out.
  const auto registeredThenLocked = [](const std::filesystem::path& scratch) {
    const std::string directory = (scratch / "store").string();
    EXPECT_EQ(run({"register", "--registry", directory}).status, 0);
    std::filesystem::remove(scratch / "store" / "HKEY_LOCAL_MACHINE.reg.lock");
    std::filesystem::create_directory(scratch / "store" / "HKEY_LOCAL_MACHINE.reg.lock");
    return directory;
  };
  const auto damagedHive = [](const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch / "store");
    std::ofstream(hiveOf(scratch / "store")) << "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"cut";
    return (scratch / "store").string();
  };
  // The hive's name taken by something that is not a regular file.
  const auto hiveIs = [](std::function<void(const std::string& hive)> make) {
    return [make](const std::filesystem::path& scratch) {
      std::filesystem::create_directories(scratch / "store");
      make(hiveOf(scratch / "store"));
      return (scratch / "store").string();
    };
  };
  // A hive file one byte above the bound (sparse: its bytes are never read).
  const auto tooLarge = hiveIs([](const std::string& hive) {
    std::ofstream(hive) << "Windows Registry Editor Version 5.00\n";
    std::filesystem::resize_file(hive, regedit::kMaxHiveFileSize + 1);
  });
  // Registered, then a subkey added under the module's key.
  const auto withSubkey = [](const std::filesystem::path& scratch) {
    const std::string directory = (scratch / "store").string();
    EXPECT_EQ(run({"register", "--registry", directory}).status, 0);
    std::ofstream(hiveOf(scratch / "store"), std::ios::app)
        << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnotek\\PB\\DTMs\\J58\\Ardimo M / QZW4x / PA / V2.04\\Settings]\n\n";
    return directory;
  };
  const std::string moduleKey = "SOFTWARE\\Varnotek\\PB\\DTMs\\J58\\Ardimo M / QZW4x / PA / V2.04";
  const std::string moduleSection = "[HKEY_LOCAL_MACHINE\\" + moduleKey + "]\n\"DLLPATH\"=\"/x.so\"\n\n";
  // The module's key, then a section of the text given, on line 6.
  const auto sectionAfterTheKey = [&](const std::string& section) {
    return hiveIs([=](const std::string& hive) {
      std::ofstream(hive) << "Windows Registry Editor Version 5.00\n\n" << moduleSection << "[HKEY_LOCAL_MACHINE\\" << section
                          << "]\n\n";
    });
  };
  // The lock's name taken by a link to a file that does not exist, or (registered first) to one that does.
  const auto lockLinksToNothing = [](const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch / "store");
    std::filesystem::create_symlink(scratch / "target", scratch / "store" / "HKEY_LOCAL_MACHINE.reg.lock");
    return (scratch / "store").string();
  };
  const auto registeredThenLinked = [](const std::filesystem::path& scratch) {
    const std::string directory = (scratch / "store").string();
    EXPECT_EQ(run({"register", "--registry", directory}).status, 0);
    std::filesystem::remove(scratch / "store" / "HKEY_LOCAL_MACHINE.reg.lock");
    std::ofstream(scratch / "target") << "kept";
    std::filesystem::create_symlink(scratch / "target", scratch / "store" / "HKEY_LOCAL_MACHINE.reg.lock");
    return directory;
  };
  const auto targetAsItWas = [](const std::filesystem::path& scratch) {
    EXPECT_TRUE(std::filesystem::is_symlink(scratch / "store" / "HKEY_LOCAL_MACHINE.reg.lock"));
    if (std::filesystem::exists(scratch / "store" / "HKEY_LOCAL_MACHINE.reg")) {  // registered first
      std::ifstream in(scratch / "target");
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str(), "kept");
    } else {
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(scratch / "target")));
    }
  };
  const auto aStore = [](const std::filesystem::path& scratch) { return (scratch / "store").string(); };
  const auto pipe = hiveIs([](const std::string& hive) { EXPECT_EQ(mkfifo(hive.c_str(), 0600), 0); });
  const auto device = hiveIs([](const std::string& hive) { std::filesystem::create_symlink("/dev/zero", hive); });
  const auto directory = hiveIs([](const std::string& hive) { std::filesystem::create_directory(hive); });
  const Case cases[] = {
      {"directory is a regular file", regularFile, "register", "written", "file: Not a directory"},
      {"directory is a regular file", regularFile, "unregister", "written", "file: Not a directory"},
      // The path that is not a directory is named, not the store's below it.
      {"directory is below a regular file", belowAFile, "register", "written",
       "file/store: the directory does not exist and could not be made: "},
      {"directory is below a regular file", belowAFile, "unregister", "written",
       "file/store: the directory does not exist and could not be made: "},
      {"directory is two below a regular file", twoBelowAFile, "register", "written",
       "file/a/store: the directory does not exist and could not be made: "},
      {"directory is below a link to nothing", belowALinkToNothing, "register", "written",
       "/gone: File exists (DllRegisterServer answered 0x80070"},
      {"lock path is a directory", lockIsADirectory, "register", "written", "Is a directory"},
      {"lock path is a directory", registeredThenLocked, "unregister", "written", "Is a directory"},
      {"hive is damaged", damagedHive, "register", "read", "not a hive file in the registry editor's format: "},
      {"hive is damaged", damagedHive, "unregister", "read", "HKEY_LOCAL_MACHINE.reg, line 3"},
      {"hive is a pipe", pipe, "register", "read", "HKEY_LOCAL_MACHINE.reg: not a regular file"},
      {"hive is a pipe", pipe, "unregister", "read", "HKEY_LOCAL_MACHINE.reg: not a regular file"},
      {"hive is a link to a device", device, "register", "read", "HKEY_LOCAL_MACHINE.reg: not a regular file"},
      {"hive is a link to a device", device, "unregister", "read", "HKEY_LOCAL_MACHINE.reg: not a regular file"},
      {"hive is a directory", directory, "register", "read", "HKEY_LOCAL_MACHINE.reg: not a regular file"},
      {"hive is above the size bound", tooLarge, "register", "read",
       "HKEY_LOCAL_MACHINE.reg: the file is larger than the 16 MiB (16777216 bytes) that the registry store reads"},
      {"hive is above the size bound", tooLarge, "unregister", "read",
       "HKEY_LOCAL_MACHINE.reg: the file is larger than the 16 MiB (16777216 bytes) that the registry store reads"},
      {"module's key has a subkey", withSubkey, "unregister", "written",
       "the module's key SOFTWARE\\\\Varnotek\\\\PB\\\\DTMs\\\\J58\\\\Ardimo M / QZW4x / PA / V2.04 has subkeys, such as "
       "Settings, "
       "and the registry deletes no key that has subkeys (DllUnregisterServer answered 0x80070005)"},
      {"a section ends in a backslash", sectionAfterTheKey(moduleKey + "\\"), "register", "read",
       "HKEY_LOCAL_MACHINE.reg, line 6"},
      {"a section ends in a backslash", sectionAfterTheKey(moduleKey + "\\"), "unregister", "read",
       "HKEY_LOCAL_MACHINE.reg, line 6"},
      {"a section has an empty name", sectionAfterTheKey(moduleKey + "\\\\Child"), "register", "read",
       "HKEY_LOCAL_MACHINE.reg, line 6"},
      {"a section has an empty name", sectionAfterTheKey(moduleKey + "\\\\Child"), "unregister", "read",
       "HKEY_LOCAL_MACHINE.reg, line 6"},
      {"lock is a link to nothing", lockLinksToNothing, "register", "written",
       "HKEY_LOCAL_MACHINE.reg.lock: a symbolic link, which the registry store does not follow", nullptr, targetAsItWas},
      {"lock is a link to a file", registeredThenLinked, "unregister", "written",
       "HKEY_LOCAL_MACHINE.reg.lock: a symbolic link, which the registry store does not follow", nullptr, targetAsItWas},
      {"module's path holds a line feed", aStore, "register", "written",
       "/mod\\nule.so' holds a character that the registry cannot store (DllRegisterServer answered 0x80070057)",
       "mod\nule.so"},
      {"module's path holds a delete", aStore, "register", "written",
       "/mod\\x7fule.so' holds a character that the registry cannot store (DllRegisterServer answered 0x80070057)",
       "mod\x7Fule.so"},
  };
  for (const Case& c : cases) {
    const Scratch scratch;
    const std::string store = c.prepare(scratch.path());
    std::vector<std::string> arguments = {c.verb, "--registry", store};
    if (c.module != nullptr) {
      const std::filesystem::path module = scratch.path() / c.module;
      std::filesystem::create_symlink(std::filesystem::absolute(DD_MODULE_DEFAULT_PATH), module);
      arguments.insert(arguments.begin(), {"--module", module.string()});
    }
    const Result result = run(arguments);
    const std::string label = std::string(c.verb) + ", " + c.what;
    EXPECT_EQ(result.status, 3) << label << result.err;
    EXPECT_NE(result.err.find(std::string("ddhost: the registry store could not be ") + c.failure), std::string::npos)
        << label << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << label << result.err;
    // "PATH: Not a directory" names a path that is there and is no directory, in the message and in
    // the hive's error alike.
    for (const std::string& said : {result.err, Json::accept(result.out) ? Json::parse(result.out).dump() : ""}) {
      const std::size_t notADirectory = said.find(": Not a directory");
      if (notADirectory == std::string::npos) continue;
      const std::size_t before = said.rfind(": ", notADirectory - 1);
      const std::size_t start = before == std::string::npos ? 0 : before + 2;
      const std::string path = said.substr(start, notADirectory - start);
      EXPECT_TRUE(std::filesystem::exists(path) && !std::filesystem::is_directory(path)) << label << ": " << path;
    }
    EXPECT_NE(result.err.find(store), std::string::npos) << label << result.err;
    EXPECT_EQ(result.err.find("Permission denied"), std::string::npos) << label << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << label << result.err;
    const Json answer = Json::parse(result.out);
    EXPECT_LT(answer["result"], 0) << label;  // the function's failure, never a success beside the error
    EXPECT_EQ(answer["registry"]["directory"], store) << label;
    if (c.check) c.check(scratch.path());
  }
}

// A small file whose sections imply keys that, each written as a section with its full path as the
// store writes a hive, would take the hive past the bound the store reads: 64 chains of 512 levels,
// each a key c0 to c63 with 511 levels of one-byte names below it, 67 KB, some 17 MB written (names
// that differ only in case would be one chain). The store reads no such hive, and the message says
// why.
TEST(DdhostRegistry, HiveWhoseWrittenFormPassesTheBoundExitsWithStatusThree) {
  const Scratch scratch;
  const std::filesystem::path store = scratch.path() / "store";
  std::filesystem::create_directories(store);
  {
    std::ofstream hive(hiveOf(store));
    hive << "Windows Registry Editor Version 5.00\n\n";
    for (int chain = 0; chain < 64; ++chain) {
      hive << "[HKEY_LOCAL_MACHINE\\c" << chain;
      for (std::size_t level = 1; level < regedit::kMaxKeyDepth; ++level) hive << "\\k";
      hive << "]\n\n";
    }
  }
  const std::string reason = "a hive file that the registry store cannot hold: " + hiveOf(store) +
                             ": written with a section for every key, as the registry store writes it, the keys its "
                             "sections imply would take the hive past the 16 MiB (16777216 bytes) that the registry "
                             "store reads";
  for (const char* verb : {"register", "unregister"}) {
    const Result result = run({verb, "--registry", store.string()});
    EXPECT_EQ(result.status, 3) << verb << result.err;
    EXPECT_EQ(lines(result.err).size(), 1U) << verb << result.err;
    EXPECT_EQ(result.err.rfind("ddhost: the registry store could not be read: " + reason, 0), 0U) << verb << result.err;
    ASSERT_TRUE(Json::accept(result.out)) << verb << result.out;
    const Json hive = Json::parse(result.out)["registry"]["hives"]["HKEY_LOCAL_MACHINE"];
    EXPECT_EQ(hive, Json({{"error", reason}})) << verb;
  }
}

// The status of a run as the user nobody whose build directory that user cannot reach.
constexpr int kBuildOutOfReach = 125;

// Runs ddhost as a user whose rights over files are bound by their modes: as the test's own user, or,
// when that is the superuser, as the user nobody.
Result runWithoutPrivileges(const std::vector<std::string>& arguments) {
  if (geteuid() != 0) return run(arguments);
  constexpr uid_t kNobody = 65534;
  char outPath[] = "/tmp/ddhost_out_XXXXXX";
  char errPath[] = "/tmp/ddhost_err_XXXXXX";
  const int out = mkstemp(outPath);
  const int err = mkstemp(errPath);
  Result result;
  const pid_t child = out >= 0 && err >= 0 ? fork() : -1;
  if (child == 0) {
    std::vector<char*> argv = {const_cast<char*>(DDHOST_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 || setgroups(0, nullptr) != 0 ||
        setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      _exit(126);
    }
    if (access(DDHOST_PATH, X_OK) != 0) _exit(kBuildOutOfReach);
    execv(DDHOST_PATH, argv.data());
    _exit(127);
  }
  if (child > 0) {
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto slurp = [](const char* path) {
      std::ifstream in(path);
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    };
    result.out = slurp(outPath);
    result.err = slurp(errPath);
  }
  for (const int fd : {out, err}) {
    if (fd >= 0) close(fd);
  }
  std::remove(outPath);
  std::remove(errPath);
  return result;
}

// A store whose directory the user may not write: neither registering again nor removing changes it.
TEST(DdhostRegistry, UnwritableDirectoryExitsWithStatusThree) {
  const Scratch scratch;
  const std::filesystem::path store = scratch.path() / "store";
  ASSERT_EQ(run({"register", "--registry", store.string()}).status, 0);
  std::ifstream in(hiveOf(store));
  std::stringstream before;
  before << in.rdbuf();
  using std::filesystem::perms;
  std::filesystem::permissions(scratch.path(), perms::owner_all | perms::others_exec);
  std::filesystem::permissions(store, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
  std::filesystem::permissions(hiveOf(store), perms::owner_read | perms::others_read);
  for (const char* verb : {"register", "unregister"}) {
    const Result result = runWithoutPrivileges({verb, "--registry", store.string()});
    if (result.status == kBuildOutOfReach) GTEST_SKIP() << "the user nobody cannot reach the build directory";
    EXPECT_EQ(result.status, 3) << verb << result.err;
    EXPECT_NE(result.err.find("could not be written"), std::string::npos) << verb << result.err;
    EXPECT_NE(result.err.find("Permission denied"), std::string::npos) << verb << result.err;
    EXPECT_LT(Json::parse(result.out)["result"], 0) << verb;
    std::ifstream after(hiveOf(store));
    std::stringstream text;
    text << after.rdbuf();
    EXPECT_EQ(text.str(), before.str()) << verb;
  }
  // A store below a directory the user may not write cannot be made, and the message says why.
  const std::filesystem::path readOnly = scratch.path() / "read-only";
  std::filesystem::create_directory(readOnly);
  std::filesystem::permissions(readOnly, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
  const std::string below = (readOnly / "sub" / "store").string();
  const Result result = runWithoutPrivileges({"register", "--registry", below});
  EXPECT_EQ(result.status, 3) << result.err;
  EXPECT_EQ(result.err, "ddhost: the registry store could not be written: " + below +
                            ": the directory does not exist and could not be made: " + readOnly.string() +
                            ": Permission denied (DllRegisterServer answered 0x80070005)\n");
  EXPECT_FALSE(std::filesystem::exists(readOnly / "sub"));
}

// A working store: status 0 and nothing on standard error, also for a removal from a store that
// does not exist yet (it holds no keys).
TEST(DdhostRegistry, WorkingStoreIsQuiet) {
  const Scratch scratch;
  for (const char* verb : {"unregister", "register", "register", "unregister", "unregister"}) {
    const Result result = run({verb, "--registry", (scratch.path() / "store").string()});
    EXPECT_EQ(result.status, 0) << verb << result.err;
    EXPECT_TRUE(result.err.empty()) << verb << result.err;
  }
  // A hive written by hand with the module's key as its only section: the keys above it are there as
  // the registry editor imports them, and the removal takes the key away.
  const std::string key = "SOFTWARE\\Varnotek\\PB\\DTMs\\J58\\Ardimo M / QZW4x / PA / V2.04";
  std::ofstream(hiveOf(scratch.path() / "store"), std::ios::trunc)
      << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" << key << "]\n\"DLLPATH\"=\"/x.so\"\n";
  const Result result = run({"unregister", "--registry", (scratch.path() / "store").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.err.empty()) << result.err;
  const Json keys = Json::parse(result.out)["registry"]["hives"]["HKEY_LOCAL_MACHINE"];
  ASSERT_EQ(keys.size(), 5u) << keys;
  EXPECT_EQ(keys[4]["key"], "SOFTWARE\\Varnotek\\PB\\DTMs\\J58");
}

// Text that is not UTF-8 (an answer, a store directory, the module's path) is written with U+FFFD,
// in JSON and in text alike; the run does not fail for it.
TEST(DdhostOutput, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  const Scratch scratch;
  const std::string store = (scratch.path() / "caf\xE9").string();
  const std::filesystem::path module = scratch.path() / "mod\xFFule.so";
  std::filesystem::create_symlink(std::filesystem::absolute(DD_MODULE_DEFAULT_PATH), module);
  const std::vector<std::vector<std::string>> cases = {
      {"run", "PostReadId_phys_software_rev", "--answer", "\xFF"},
      {"register", "--registry", store},
      {"unregister", "--registry", store},
      {"--module", module.string(), "info"},
      {"--module", module.string(), "register", "--registry", store},
  };
  for (const auto& arguments : cases) {
    for (const char* format : {"json", "text"}) {
      std::vector<std::string> withFormat = {"--format", format};
      withFormat.insert(withFormat.end(), arguments.begin(), arguments.end());
      const Result result = run(withFormat);
      EXPECT_EQ(result.status, 0) << shown(withFormat) << result.err;
      EXPECT_EQ(refhost::validUtf8(result.out), result.out) << shown(withFormat);
      EXPECT_NE(result.out.find(kReplacement), std::string::npos) << shown(withFormat) << result.out;
      if (std::string(format) == "json") {
        EXPECT_TRUE(Json::accept(result.out)) << shown(withFormat);
      }
    }
  }
  EXPECT_TRUE(std::filesystem::exists(hiveOf(store)));
}

// Runs ddhost with its standard output a pipe that nobody reads any more (its reading end closed
// before ddhost starts), so that every write fails at once, with SIGPIPE as the system sets it.
Result runIntoClosedPipe(const std::vector<std::string>& arguments) {
  char errPath[] = "/tmp/ddhost_err_XXXXXX";
  const int err = mkstemp(errPath);
  int ends[2] = {-1, -1};
  Result result;
  if (err < 0 || pipe(ends) != 0) return result;
  close(ends[0]);
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv = {const_cast<char*>(DDHOST_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::signal(SIGPIPE, SIG_DFL);
    if (dup2(ends[1], STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(126);
    execv(DDHOST_PATH, argv.data());
    _exit(127);
  }
  close(ends[1]);
  if (child > 0) {
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errPath);
    std::stringstream text;
    text << in.rdbuf();
    result.err = text.str();
  }
  close(err);
  std::remove(errPath);
  return result;
}

// Output that cannot be written is a failure of every verb, the help included: one line that names
// the system's reason, whether the write that failed was the last (a short output) or came before it.
// A verb that may have changed the store exits 3 then, and a closed pipe does not end it; a verb that
// only shows exits 1, or ends by SIGPIPE as a filter does when its reader has gone.
TEST(DdhostOutput, OutputThatCannotBeWritten) {
  const std::string full = "ddhost: the output could not be written: No space left on device\n";
  const std::string closed = "ddhost: the output could not be written: Broken pipe\n";
  const Scratch scratch;
  const std::string store = (scratch.path() / "store").string();
  enum class Output { full, closedPipe };
  struct Case {
    std::vector<std::string> arguments;
    Output output;
    int status;  // -1: ended by a signal
    std::string err;
  };
  const Case cases[] = {
      {{"register", "--registry", store}, Output::full, 3, full},
      {{"--format", "text", "register", "--registry", store}, Output::full, 3, full},
      {{"unregister", "--registry", store}, Output::closedPipe, 3, closed},
      {{"register", "--registry", store}, Output::closedPipe, 3, closed},
      {{"items"}, Output::full, 1, full},
      {{"--format", "text", "show", "--all"}, Output::full, 1, full},
      {{"info"}, Output::full, 1, full},
      {{"items"}, Output::closedPipe, -1, ""},
      // The help of ddhost and of each verb.
      {{"--help"}, Output::full, 1, full},
      {{"-h"}, Output::full, 1, full},
      {{"show", "--help"}, Output::full, 1, full},
      {{"run", "--help"}, Output::full, 1, full},
      {{"--format", "text", "register", "--help"}, Output::full, 1, full},
      {{"unregister", "-h"}, Output::full, 1, full},
      {{"--help"}, Output::closedPipe, -1, ""},
  };
  for (const Case& c : cases) {
    const Result result = c.output == Output::full ? run(c.arguments, {}, ">/dev/full") : runIntoClosedPipe(c.arguments);
    const std::string label = shown(c.arguments) + (c.output == Output::full ? " >/dev/full" : " | closed");
    EXPECT_EQ(result.status, c.status) << label << "\n" << result.err;
    EXPECT_EQ(result.err, c.err) << label;
  }
  // The store changed all the same.
  std::ifstream hive(hiveOf(store));
  std::stringstream text;
  text << hive.rdbuf();
  EXPECT_NE(text.str().find("DLLPATH"), std::string::npos);
  // Written where it can be, the help is a success.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, std::vector<std::string>{"run", "-h"}}) {
    const Result help = run(arguments);
    EXPECT_EQ(help.status, 0) << shown(arguments) << help.err;
    EXPECT_NE(help.out.find("\nUsage: "), std::string::npos) << shown(arguments) << help.out;
    EXPECT_TRUE(help.err.empty()) << shown(arguments) << help.err;
  }
}

// --set reads the value by the variable's registered type; anything else is a usage error that names
// the variable and the value.
TEST(DdhostSet, ValuesAreReadByTheVariablesType) {
  struct Case {
    const char* variable;
    std::string value;
    bool accepted;
  };
  const std::string umlaut = "\xC3\xA4";  // two bytes, one character
  std::string umlauts32;
  for (int i = 0; i < 32; ++i) umlauts32 += umlaut;
  const Case cases[] = {
      // unsigned
      {"parOperationCode", "2457", true},
      {"parOperationCode", "4294967295", true},
      {"parOperationCode", "+7", true},
      {"parOperationCode", "abc", false},
      {"parOperationCode", "2457x", false},
      {"parOperationCode", "", false},
      {"parOperationCode", "0x999", false},
      {"parOperationCode", "-1", false},
      {"parOperationCode", "4294967296", false},
      {"parOperationCode", " 5", false},
      {"parOperationCode", "5.0", false},
      // integer
      {"phys_factory_reset", "-2147483648", true},
      {"phys_factory_reset", "2147483648", false},
      {"phys_factory_reset", "1e3", false},
      {"phys_factory_reset", "inf", false},
      // enumerated and bit-enumerated
      {"CommError_0000_009F", "3", true},
      {"CommError_0000_009F", "three", false},
      {"phys_permitted_mode", "128", true},
      {"phys_permitted_mode", "-128", false},
      // float
      {"func1_AI_hi_lim", "19", true},
      {"func1_AI_hi_lim", "-2.5e-3", true},
      {"func1_AI_hi_lim", ".5", true},
      {"func1_AI_hi_lim", "-inf", true},
      {"func1_AI_hi_lim", "NaN", true},
      {"func1_AI_hi_lim", "1e39", false},
      {"func1_AI_hi_lim", "1e-45", true},  // the smallest float, a subnormal one
      {"func1_AI_hi_lim", "1e-50", false},  // nonzero, but a float would hold it as 0
      {"func1_AI_hi_lim", "1,5", false},
      {"func1_AI_hi_lim", "0x10", false},
      {"func1_AI_hi_lim", "e5", false},
      {"func1_AI_hi_lim", "", false},
      // time stamp
      {"func1_AI_hi_alm_time_stamp", "12", true},
      {"func1_AI_hi_alm_time_stamp", "1.5", false},
      // string
      {"id_phys_tag_desc", "", true},
      {"id_phys_tag_desc", "tank 3, north", true},
      {"id_phys_tag_desc", "123", true},
      // no longer than the size, in characters: phys_tag_desc 32, phys_diagnosis_extension 6
      {"phys_tag_desc", std::string(32, 'x'), true},
      {"phys_tag_desc", std::string(33, 'x'), false},
      {"phys_tag_desc", umlauts32, true},
      {"phys_tag_desc", umlauts32 + umlaut, false},
      {"phys_diagnosis_extension", "123456", true},
      {"phys_diagnosis_extension", "1234567", false},
  };
  std::vector<std::vector<std::string>> runs;
  for (const Case& c : cases) runs.push_back({"show", c.variable, "--set", std::string(c.variable) + "=" + c.value});
  const std::vector<Result> results = ddhostrun::runEach(runs);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Result& result = results[i];
    const std::string assignment = std::string(c.variable) + "=" + c.value;
    if (c.accepted) {
      EXPECT_EQ(result.status, 0) << assignment << result.err;
      EXPECT_FALSE(result.out.empty()) << assignment;
    } else {
      EXPECT_EQ(result.status, 2) << assignment << result.out;
      EXPECT_TRUE(result.out.empty()) << assignment;
      EXPECT_NE(result.err.find("'" + c.value + "' is not a value of " + c.variable), std::string::npos)
          << assignment << result.err;
    }
  }
}

// What a value set does: the unlock code given as text reaches the module as that number. Under any
// context the README allows, negative ones and both ends of the range included, the value is set
// under the context the module is asked under.
TEST(DdhostSet, AcceptedValueReachesTheModule) {
  const Result locked = run({"show", "parBlockingDistance", "--set", "parOperationCode=" + std::to_string(unlock::U1)});
  const Result unlocked = run({"show", "parBlockingDistance", "--set", "parOperationCode=+" + std::to_string(unlock::U2)});
  ASSERT_EQ(locked.status, 0) << locked.err;
  ASSERT_EQ(unlocked.status, 0) << unlocked.err;
  EXPECT_NE(Json::parse(locked.out)["handling"], Json::parse(unlocked.out)["handling"]);
  for (const char* context : {"-1", "-2147483648", "2147483647"}) {
    const Result under = run({"show", "parBlockingDistance", "--context", context, "--set",
                              "parOperationCode=" + std::to_string(unlock::U2)});
    ASSERT_EQ(under.status, 0) << context << "\n" << under.err;
    EXPECT_EQ(Json::parse(under.out)["handling"], Json::parse(unlocked.out)["handling"]) << context;
  }
}

// Every wrong use is a usage error in one style: nothing on standard output, status 2, one line that
// starts "ddhost: " and names the option (or verb) and the value refused, then the help hint: the
// verb's help, or ddhost's own, which lists the options before the verb, where there is no verb or
// the error is about such an option.
TEST(DdhostUsage, EveryWrongUseNamesOptionAndValue) {
  // The second line: the verb's help, ddhost's own help, or (after an unknown name) the list of names.
  enum class Hint { verb, own, names };
  struct Case {
    std::vector<std::string> arguments;
    std::string message;     // the first line of standard error, from its start
    Hint hint = Hint::verb;
  };
  const std::string missing = "it takes NAME=VALUE, a variable's name and a value of its type; the =VALUE is missing\n";
  const std::string abortAt = "it takes the number of an abort check, a whole decimal integer from 1";
  const std::string context = "it takes a context number, a whole decimal integer from -2147483648 to 2147483647";
  const std::string reset = "method_phys_factory_reset_device_specific";
  const std::string table = "ReadTableFromDevice_StdLin";
  const std::string integer = "which takes a whole decimal integer from -2147483648 to 2147483647";
  const Case cases[] = {
      {{"frobnicate"},
       "unknown verb 'frobnicate'; the verbs are items, show, commands, run, info, register, unregister",
       Hint::own},
      {{"--format", "text", "frobnicate", "items"}, "unknown verb 'frobnicate'", Hint::own},
      // A verb a letter or two away (swapped, left out, in another case) is named; nothing is near x.
      {{"shwo", "parOperationCode"},
       "unknown verb 'shwo'; the verbs are items, show, commands, run, info, register, unregister; did you mean "
       "'show'?",
       Hint::own},
      {{"Itms"}, "unknown verb 'Itms'; the verbs are items, show, commands, run, info, register, unregister; did you "
                 "mean 'items'?", Hint::own},
      {{"regster", "--registry", "/r"}, "unknown verb 'regster'; the verbs are items, show, commands, run, info, "
                                        "register, unregister; did you mean 'register'?", Hint::own},
      {{"x"}, "unknown verb 'x'; the verbs are items, show, commands, run, info, register, unregister\n", Hint::own},
      // One edit at most for a word of four letters; of verbs tied for nearest each, of others none.
      {{"stop"}, "unknown verb 'stop'; the verbs are items, show, commands, run, info, register, unregister\n", Hint::own},
      {{"nregister"}, "unknown verb 'nregister'; the verbs are items, show, commands, run, info, register, unregister; "
                      "did you mean 'register' or 'unregister'?\n", Hint::own},
      {{"inregister"}, "unknown verb 'inregister'; the verbs are items, show, commands, run, info, register, "
                       "unregister; did you mean 'unregister'?\n", Hint::own},
      // The verb is the first word that names one and is no value of ddhost's own options.
      {{"--module", "items", "xyz", "items"}, "unknown verb 'xyz'", Hint::own},
      // Every name or value a message quotes is quoted by one rule.
      {{"show", "a'b"}, "show 'a'\"'\"'b': no item named 'a'\"'\"'b'\n", Hint::names},
      {{"it's"}, "unknown verb 'it'\"'\"'s'; the verbs are", Hint::own},
      {{"items", "it's"}, "unexpected argument 'it'\"'\"'s'\n"},
      {{"show", "parOperationCode", "--set", "parOperationCode=it's"},
       "--set 'parOperationCode=it'\"'\"'s': 'it'\"'\"'s' is not a value of parOperationCode"},
      {{"show", "a\xE2\x80\xA8" "b\xE2\x80\xA9"},
       "show 'a\\u2028b\\u2029': no item named 'a\\u2028b\\u2029'\n", Hint::names},
      {{}, "a verb is required, one of items", Hint::own},
      {{"items", "extra"}, "unexpected argument 'extra'"},
      // A word after the verb that names a verb is no verb of its own.
      {{"items", "items"}, "unexpected argument 'items'\n"},
      {{"info", "info"}, "unexpected argument 'info'\n"},
      {{"show", "--all", "--bogus"}, "unknown option '--bogus'\n"},
      // An option of other verbs, or one a letter or two from an option that stands there.
      {{"items", "--set", "a=1"}, "unknown option '--set': it is an option of show and run, not of items\n"},
      {{"show", "--answer", "x", "parOperationCode"}, "unknown option '--answer': it is an option of run, not of show\n"},
      {{"show", "--sett", "parOperationCode"}, "unknown option '--sett'; did you mean '--set'?\n"},
      {{"--formt", "text", "items"}, "unknown option '--formt'; did you mean '--format'?\n", Hint::own},
      {{"--bogus", "show", "--all"}, "unknown option '--bogus'\n", Hint::own},
      // A verb's option before the verb goes after it.
      {{"--set", "parOperationCode=13579", "show", "parBlockingDistance"},
       "unknown option '--set' before the verb: it is an option of show and run, and goes after the verb\n"},
      {{"--set", "x", "show", "parOperationCode"},
       "unknown option '--set' before the verb: it is an option of show and run, and goes after the verb\n"},
      {{"--set", "--set", "show"},
       "unknown option '--set' before the verb: it is an option of show and run, and goes after the verb\n"},
      {{"--device-keeps=a=1", "show", "x"},
       "unknown option '--device-keeps=a=1' before the verb: it is an option of run, and goes after the verb\n",
       Hint::own},
      {{"--format", "xml", "items"}, "--format xml: it takes json or text", Hint::own},
      {{"--format", "text ", "items"}, "--format 'text ': it takes json or text", Hint::own},
      {{"items", "--format", "xml"}, "--format xml: it takes json or text", Hint::own},
      {{"items", "--format"}, "--format needs a value: json or text", Hint::own},
      {{"--format", "json", "--format", "text", "items"}, "--format is given more than once; it takes one value", Hint::own},
      {{"run", "ReadTableFromDevice_StdLin", "--module"}, "--module needs a value", Hint::own},
      {{"show", "nosuchitem"}, "show nosuchitem: no item named 'nosuchitem'\n", Hint::names},
      // A name that differs from items' names only in letter case names them; --set and
      // --device-keeps name variables, run names methods.
      {{"show", "paroperationcode"},
       "show paroperationcode: no item named 'paroperationcode'; did you mean 'parOperationCode'?\n", Hint::names},
      {{"show", "parzerodistance"},
       "show parzerodistance: no item named 'parzerodistance'; did you mean 'parZeroDistance'?\n", Hint::names},
      {{"show", "onlinedialog_reset"},
       "show onlinedialog_reset: no item named 'onlinedialog_reset'; did you mean 'OnlineDialog_reset' or "
       "'OnlineDialog_Reset'?\n",
       Hint::names},
      {{"show", "parOperationCode", "--set", "PAROPERATIONCODE=3"},
       "--set PAROPERATIONCODE=3: no item named 'PAROPERATIONCODE'; did you mean 'parOperationCode'?\n", Hint::names},
      {{"show", "parOperationCode", "--set", "READ_parOperationCode=3"},
       "--set READ_parOperationCode=3: no item named 'READ_parOperationCode'\n", Hint::names},
      {{"run", "readtablefromdevice_stdlin"},
       "run readtablefromdevice_stdlin: no method named 'readtablefromdevice_stdlin'; did you mean "
       "'ReadTableFromDevice_StdLin'?\n",
       Hint::names},
      {{"run", "paroperationcode"}, "run paroperationcode: no method named 'paroperationcode'\n", Hint::names},
      {{"run", "ReadTableFromDevice_StdLin", "--device-keeps", "parblockingdistance=1"},
       "--device-keeps parblockingdistance=1: no item named 'parblockingdistance'; did you mean "
       "'parBlockingDistance'?\n",
       Hint::names},
      {{"show", "parOperationCode", "--set", "nosuchvar=3"}, "--set nosuchvar=3: no item named 'nosuchvar'\n",
       Hint::names},
      {{"show", "parOperationCode", "--set", "read_parOperationCode=3"},
       "--set read_parOperationCode=3: 'read_parOperationCode' is not a variable (its kind: command)"},
      {{"show", "parOperationCode", "--set", "parOperationCode"}, "--set parOperationCode: " + missing},
      // Before the names are asked for.
      {{"show", "--set", "parOperationCode"}, "--set parOperationCode: " + missing},
      // A blank in place of '=' is the likelier mistake where a word follows.
      {{"show", "--set", "parOperationCode", "13579", "parBlockingDistance"},
       "--set parOperationCode: it takes NAME=VALUE, a variable's name and a value of its type; did you mean "
       "'--set parOperationCode=13579'?\n"},
      {{"run", table, "--device-keeps=parBlockingDistance", "1.5"},
       "--device-keeps parBlockingDistance: it takes NAME=VALUE, a variable's name and a value of its type; did you "
       "mean '--device-keeps parBlockingDistance=1.5'?\n"},
      // Only where the word is a value of the variable named, and no option; the command meant in
      // words as a shell reads them back.
      {{"show", "--set", "parOperationCode", "parBlockingDistance"}, "--set parOperationCode: " + missing},
      {{"show", "--set", "parOperationCode:", "13579"}, "--set parOperationCode:: " + missing},
      {{"show", "--set", "a b", "c"}, "--set 'a b': " + missing},
      {{"run", table, "--set", "phys_tag_desc", "--answer", "1"}, "--set phys_tag_desc: " + missing},
      {{"show", "--set", "phys_tag_desc", "my tag", "x"},
       "--set phys_tag_desc: it takes NAME=VALUE, a variable's name and a value of its type; did you mean '--set "
       "\"phys_tag_desc=my tag\"'?\n"},
      // A blank beyond ASCII is a blank too: one word, in quotes.
      {{"show", "--set", "phys_tag_desc", "my\xC2\xA0tag", "x"},
       "--set phys_tag_desc: it takes NAME=VALUE, a variable's name and a value of its type; did you mean '--set "
       "\"phys_tag_desc=my\xC2\xA0tag\"'?\n"},
      {{"show", "--set", "phys_tag_desc", "a$b", "x"},
       "--set phys_tag_desc: it takes NAME=VALUE, a variable's name and a value of its type; did you mean '--set "
       "'\"'\"'phys_tag_desc=a$b'\"'\"''?\n"},
      {{"show", "parOperationCode", "--set"}, "--set needs a value: NAME=VALUE"},
      // One value to each --set: the next word is an item name.
      {{"show", "parOperationCode", "--set", "parOperationCode=1", "B=2"}, "show B=2: no item named 'B=2'\n",
       Hint::names},
      {{"show", "parOperationCode", "--set", "parEmptyCalibration=1e40"},
       "--set parEmptyCalibration=1e40: '1e40' is not a value of parEmptyCalibration, which takes a decimal number "
       "with an optional fraction and exponent within the float range"},
      // Nonzero, but a float would hold it as 0.
      {{"show", "parOperationCode", "--set", "parBlockingDistance=1e-50"},
       "--set parBlockingDistance=1e-50: '1e-50' is not a value of parBlockingDistance, which takes a decimal number "
       "with an optional fraction and exponent within the float range"},
      {{"run", table, "--device-keeps", "parBlockingDistance=-7e-46"},
       "--device-keeps parBlockingDistance=-7e-46: '-7e-46' is not a value of parBlockingDistance"},
      // A text longer than its variable's size, in characters.
      {{"show", "phys_tag_desc", "--set", "phys_tag_desc=" + std::string(33, 'x')},
       "--set phys_tag_desc=" + std::string(33, 'x') + ": '" + std::string(33, 'x') +
           "' is not a value of phys_tag_desc, which takes a text of at most 32 characters\n"},
      {{"run", "post_edit_phys_tag_desc", "--device-keeps", "parTagNumber=" + std::string(33, 'x')},
       "--device-keeps parTagNumber=" + std::string(33, 'x') + ": '" + std::string(33, 'x') +
           "' is not a value of parTagNumber, which takes a text of at most 32 characters\n"},
      // The size under the context given.
      {{"--module", DD_STUB_MODULE_PATH, "show", "tag", "--context", "1", "--set", "tag=123456789"},
       "--set tag=123456789: '123456789' is not a value of tag, which takes a text of at most 8 characters\n"},
      {{"--module", DD_STUB_MODULE_PATH, "run", "edit_tag", "--answer", "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4x"},
       "--answer \xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4x: '\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4x' is not a value of tag, which takes "
       "a text of at most 4 characters\n"},
      {{"show", "parOperationCode", "--context"}, "--context needs a value: a context number"},
      {{"show", "parOperationCode", "--context", "abc"}, "--context abc: " + context},
      {{"show", "parOperationCode", "--context", "0x10"}, "--context 0x10: " + context},
      {{"show", "parOperationCode", "--context", ""}, "--context '': " + context},
      {{"show", "parOperationCode", "--context", " 5"}, "--context ' 5': " + context},
      {{"show", "parOperationCode", "--context", "5\xC2\xA0"}, "--context '5\xC2\xA0': " + context},
      {{"show", "parOperationCode", "--context", "1.0"}, "--context 1.0: " + context},
      {{"show", "parOperationCode", "--context", "2147483648"}, "--context 2147483648: " + context},
      {{"show", "parOperationCode", "--context", "-2147483649"}, "--context -2147483649: " + context},
      // A value with a quote is echoed in single quotes, a single quote in it written as the shell
      // reads it back without a backslash ('"'"'), for the message would double one.
      {{"show", "parOperationCode", "--context", "\"5\""}, "--context '\"5\"': " + context},
      {{"show", "parOperationCode", "--context", "it's"}, "--context 'it'\"'\"'s': " + context},
      // A value echoed in a message keeps the message one line and reads back one way: its control
      // characters, C1 among them, are escaped, and every backslash is doubled.
      {{"show", "parOperationCode", "--context", "1\n2"}, "--context '1\\n2': " + context},
      {{"show", "parOperationCode", "--set", "parOperationCode=\x1b[2J\t"},
       "--set 'parOperationCode=\\x1b[2J\\t': '\\x1b[2J\\t' is not a value of parOperationCode"},
      {{"run", reset, "--answer", "a\\nb\r\n"}, "--answer 'a\\\\nb\\r\\n': 'a\\\\nb\\r\\n' is not a value"},
      {{"run", reset, "--answer", "\xC2\x9B" "2J"}, "--answer '\\u009b2J': '\\u009b2J' is not a value"},
      {{"run", reset, "--answer", "C:\\x"}, "--answer C:\\\\x: 'C:\\\\x' is not a value"},
      {{"run"}, "run needs the name of the METHOD to run"},
      {{"run", "nosuchmethod"}, "run nosuchmethod: no method named 'nosuchmethod'\n", Hint::names},
      {{"run", "parOperationCode"}, "run parOperationCode: 'parOperationCode' is not a method (its kind: variable)"},
      {{"run", table, "--device-keeps", "nosuch=1"}, "--device-keeps nosuch=1: no item named 'nosuch'\n",
       Hint::names},
      {{"run", reset, "--answer", "abc"}, "--answer abc: 'abc' is not a value of phys_factory_reset, " + integer},
      {{"run", reset, "--answer", "5.0"}, "--answer 5.0: '5.0' is not a value of phys_factory_reset"},
      {{"run", reset, "--answer", ""}, "--answer '': '' is not a value of phys_factory_reset"},
      {{"run", reset, "--answer", "\xFF"},
       std::string("--answer ") + kReplacement + ": '" + kReplacement + "' is not a value of phys_factory_reset"},
      {{"run", table, "--abort-at", "0"}, "--abort-at 0: " + abortAt + " (the run's first check) to 2147483647"},
      {{"run", table, "--abort-at", "-3"}, "--abort-at -3: " + abortAt},
      {{"run", table, "--abort-at", "abc"}, "--abort-at abc: " + abortAt},
      {{"run", table, "--abort-at", "0x10"}, "--abort-at 0x10: " + abortAt},
      {{"run", table, "--abort-at", ""}, "--abort-at '': " + abortAt},
      {{"run", table, "--abort-at", " 5"}, "--abort-at ' 5': " + abortAt},
      {{"run", table, "--abort-at", "2147483648"}, "--abort-at 2147483648: " + abortAt},
      {{"register"}, "register needs --registry DIR, the directory of the registry store"},
      {{"unregister", "--registry", ""}, "--registry '': names no directory"},
      // An empty path would load ddhost itself.
      {{"--module", "", "info"}, "--module '': names no module; it takes the path of the module's shared library", Hint::own},
  };
  const std::regex verbHint(R"(Run 'ddhost [a-z]+ --help' for more information\.)");
  const std::vector<Result> results = ddhostrun::runEachCase(cases);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Result& result = results[i];
    EXPECT_EQ(result.status, 2) << shown(c.arguments);
    EXPECT_TRUE(result.out.empty()) << shown(c.arguments) << result.out;
    EXPECT_EQ(refhost::validUtf8(result.err), result.err) << shown(c.arguments);
    const std::vector<std::string> said = lines(result.err);
    ASSERT_EQ(said.size(), 2U) << shown(c.arguments) << "\n" << result.err;
    EXPECT_EQ((said[0] + "\n").rfind("ddhost: " + c.message, 0), 0U) << shown(c.arguments) << "\n" << result.err;
    switch (c.hint) {
      case Hint::own:
        EXPECT_EQ(said[1], "Run 'ddhost --help' for more information.") << shown(c.arguments);
        break;
      case Hint::names:
        EXPECT_EQ(said[1], "Run 'ddhost --format text items' for every item's name.") << shown(c.arguments);
        break;
      case Hint::verb:
        EXPECT_TRUE(std::regex_match(said[1], verbHint)) << shown(c.arguments) << "\n" << result.err;
        break;
    }
  }
}

// The words a shell makes of a text, as it reads a command pasted from a message.
std::vector<std::string> shellWords(const std::string& text) {
  const Result result = ddhostrun::runProgram("/bin/sh", {"-c", "printf '%s\\n' " + text});
  EXPECT_EQ(result.status, 0) << text << "\n" << result.err;
  return lines(result.out);
}

// A command that a message suggests, taken from the message as it is quoted there and pasted into a
// shell, gives the words meant: a value with a blank, a dollar or a quote, a module path with a blank;
// or no command is suggested.
TEST(DdhostUsage, SuggestedCommandsWorkWhenPasted) {
  const Scratch scratch;
  const std::string stub = DD_STUB_MODULE_PATH;
  const std::string spaced = (scratch.path() / "my modules" / "stub's.so").string();
  std::filesystem::create_directories(scratch.path() / "my modules");
  std::filesystem::copy_file(stub, spaced);
  struct Case {
    std::vector<std::string> arguments;
    std::string before;  // what the message says before the command
    std::string after;   // and after it
    std::vector<std::string> words;
  };
  const std::string meant = "did you mean ";
  const std::string hint = "Run ";
  const std::string names = " for every item's name.";
  const Case cases[] = {
      {{"show", "--set", "phys_tag_desc", "my tag", "x"}, meant, "?", {"--set", "phys_tag_desc=my tag"}},
      {{"show", "--set", "phys_tag_desc", "a$b`c", "x"}, meant, "?", {"--set", "phys_tag_desc=a$b`c"}},
      {{"show", "--set", "phys_tag_desc", "it's", "x"}, meant, "?", {"--set", "phys_tag_desc=it's"}},
      {{"--module", stub, "show", "parOperationCode"}, hint, names, {"ddhost", "--module", stub, "--format", "text", "items"}},
      {{"show", "parOperationCode", "--module", spaced}, hint, names,
       {"ddhost", "--module", spaced, "--format", "text", "items"}},
  };
  for (const Case& c : cases) {
    const Result result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << shown(c.arguments);
    const std::size_t start = result.err.rfind(c.before);
    const std::size_t end = result.err.rfind(c.after);
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos && end > start) << result.err;
    const std::vector<std::string> quoted = shellWords(result.err.substr(start + c.before.size(), end - start - c.before.size()));
    ASSERT_EQ(quoted.size(), 1U) << result.err;
    EXPECT_EQ(shellWords(quoted[0]), c.words) << shown(c.arguments) << "\n" << result.err;
  }
  // The list the hint names is that of the module named.
  EXPECT_EQ(run({"--module", spaced, "--format", "text", "items"}).status, 0);

  // Where a word holds what a message writes otherwise (a backslash, a control character, a line
  // separator, a bidirectional control, bytes that are not UTF-8), the command would paste back as
  // other words: none is suggested, and the message says what is wrong without it.
  const std::string missing = "ddhost: --set phys_tag_desc: it takes NAME=VALUE, a variable's name and a value of its "
                              "type; the =VALUE is missing";
  const std::string withoutPath = "Run the verb items with the same --module and --format text for every item's name.";
  const auto copied = [&](const std::string& name) {
    const std::string path = (scratch.path() / name).string();
    std::filesystem::copy_file(stub, path);
    return path;
  };
  const std::pair<std::vector<std::string>, std::string> unsuggested[] = {
      {{"show", "--set", "phys_tag_desc", "C:\\new", "x"}, missing},
      {{"run", "post_edit_phys_tag_desc", "--set", "phys_tag_desc", "C:\\" + std::string(29, 'x')}, missing},
      {{"show", "--set", "phys_tag_desc", "a\xE2\x80\xA8" "b", "x"}, missing},
      {{"show", "--set", "phys_tag_desc", "a\xE2\x80\xAE" "b", "x"}, missing},
      {{"show", "--set", "phys_tag_desc", "a\xFF", "x"}, missing},  // shown with U+FFFD
      {{"show", "x", "--module", copied("back\\slash.so")}, withoutPath},
      {{"show", "x", "--module", copied("tab\tbed.so")}, withoutPath},
      {{"show", "x", "--module", copied("bidi\xE2\x80\xAE" "os.so")}, withoutPath},
  };
  for (const auto& [arguments, instead] : unsuggested) {
    const Result result = run(arguments);
    EXPECT_EQ(result.status, 2) << shown(arguments);
    const std::vector<std::string> said = lines(result.err);
    ASSERT_EQ(said.size(), 2U) << shown(arguments) << "\n" << result.err;
    EXPECT_EQ(instead == missing ? said[0] : said[1], instead) << shown(arguments) << "\n" << result.err;
    if (instead == withoutPath) {
      EXPECT_EQ(said[0], "ddhost: show x: no item named 'x'") << shown(arguments);
    }
  }
}

// A verb's help in the usual notation: each option with what it takes, one value each time it is
// given (the options that may be given again say so), a required METHOD without brackets.
TEST(DdhostUsage, HelpSaysWhatEachOptionTakes) {
  struct Case {
    std::vector<std::string> arguments;
    std::string usage;  // the usage line from the verb on
    std::vector<std::pair<std::string, std::string>> options;  // the start and the end of an option's line
  };
  const Case cases[] = {
      {{"show", "--help"},
       "show [OPTIONS] [NAME...]",
       {{"  --set NAME=VALUE ", "(repeatable)"}, {"  --context N ", "integer"}, {"  NAME TEXT ...", "names"}}},
      {{"run", "--help"},
       "run [OPTIONS] METHOD",
       {{"  METHOD TEXT REQUIRED ", "run"},
        {"  --set NAME=VALUE ", "(repeatable)"},
        {"  --answer TEXT ", "(repeatable)"},
        {"  --abort-at N ", "(repeatable)"},
        {"  --device-keeps NAME=VALUE ", "(repeatable)"}}},
      {{"register", "--help"}, "register [OPTIONS]", {{"  --registry DIR ", "(required)"}}},
      {{"items", "--help"}, "items [OPTIONS]", {}},
      {{"--help"}, "[OPTIONS] [SUBCOMMAND]", {}},
  };
  for (const Case& c : cases) {
    const Result result = run(c.arguments);
    // ddhost's own options, which every verb takes too, in the same words in every help.
    for (const auto& [start, end] : {std::pair<std::string, std::string>{"  --module PATH ", ".so)"}, {"  --format json|text ", "(default: json)"}}) {
      EXPECT_TRUE(lineStarting(result.out, start).ends_with(end)) << shown(c.arguments) << ": " << start << "\n" << result.out;
    }
    EXPECT_EQ(result.status, 0) << shown(c.arguments) << result.err;
    EXPECT_TRUE(lineStarting(result.out, "Usage: ").ends_with(" " + c.usage)) << shown(c.arguments) << "\n" << result.out;
    for (const auto& [start, end] : c.options) {
      EXPECT_TRUE(lineStarting(result.out, start).ends_with(end)) << shown(c.arguments) << ": " << start << "\n" << result.out;
    }
    for (const std::string& line : lines(result.out)) {
      EXPECT_FALSE(line.starts_with("  --") && line.find(" ...") != std::string::npos) << shown(c.arguments) << ": " << line;
    }
  }
}

// --abort-at reads a whole decimal number as an integer --set value does: a leading zero is decimal.
TEST(DdhostUsage, AbortCheckNumbersAreDecimal) {
  const auto transcript = [](const std::string& check) {
    const Result result = run({"run", "ReadTableFromDevice_StdLin", "--abort-at", check});
    EXPECT_EQ(result.status, 0) << check << result.err;
    return result.out;
  };
  EXPECT_EQ(transcript("010"), transcript("10"));
  EXPECT_EQ(transcript("08"), transcript("+8"));
  EXPECT_NE(transcript("10"), transcript("8"));
  EXPECT_EQ(Json::parse(transcript("3"))["result"], -2);
}

// What the script held and the run never came to is noted on standard error; the output and the
// status are those of the run without it.
TEST(DdhostRun, ScriptLeftOverIsNoted) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> without;  // the same run without what is left over
    std::vector<std::string> notes;
  };
  const std::string reset = "method_phys_factory_reset_device_specific";
  const std::string table = "ReadTableFromDevice_StdLin";
  const Case cases[] = {
      {{"run", reset, "--answer", "5", "--answer", "7", "--answer", "a b", "--answer", "x\nddhost: forged"},
       {"run", reset, "--answer", "5"},
       {"ddhost: note: --answer 7 was not used: the run used 1 answer of 4",
        "ddhost: note: --answer 'a b' was not used: the run used 1 answer of 4",
        "ddhost: note: --answer 'x\\nddhost: forged' was not used: the run used 1 answer of 4"}},
      {{"run", table, "--abort-at", "999"}, {"run", table}, {"ddhost: note: --abort-at 999 was never reached"}},
      {{"run", table, "--abort-at", "999", "--abort-at", "3", "--abort-at", "4"},
       {"run", table, "--abort-at", "3"},
       {"ddhost: note: --abort-at 4 was never reached: the run made 3 abort checks",
        "ddhost: note: --abort-at 999 was never reached: the run made 3 abort checks"}},
      {{"run", reset, "--answer", "+5"}, {"run", reset, "--answer", "5"}, {}},
  };
  for (const Case& c : cases) {
    const Result result = run(c.arguments);
    const Result without = run(c.without);
    EXPECT_EQ(result.status, 0) << shown(c.arguments) << result.err;
    EXPECT_EQ(result.out, without.out) << shown(c.arguments);
    const std::vector<std::string> said = lines(result.err);
    ASSERT_EQ(said.size(), c.notes.size()) << shown(c.arguments) << "\n" << result.err;
    for (std::size_t i = 0; i < said.size(); ++i) {
      EXPECT_EQ(said[i].rfind(c.notes[i], 0), 0U) << shown(c.arguments) << "\n" << result.err;
    }
  }
}

// --format text writes a line feed in what it shows as \n, as it writes a tab as \t, so that a path
// or a transcript line stays one line: the module's path in info, the store's directory, an action's
// text in a run. A C1 character is escaped too (U+009B opens a control sequence on a terminal), and
// so is a bidirectional control; a backslash is doubled, so that a line feed and a backslash before an
// n read apart; a text that ends in blanks stands in quotes, so that they show.
TEST(DdhostText, EveryTextReadsBackOneWay) {
  const Scratch scratch;
  const std::filesystem::path module = scratch.path() / "mod\nule\t.so";
  std::filesystem::create_symlink(std::filesystem::absolute(DD_MODULE_DEFAULT_PATH), module);
  const std::string store = (scratch.path() / "st\nore").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string raw;      // as given
    std::string escaped;  // as the text shows it
  };
  const Case cases[] = {
      {{"--format", "text", "--module", module.string(), "info"}, "mod\nule\t.so", "mod\\nule\\t.so"},
      {{"--format", "text", "register", "--registry", store}, "st\nore", "st\\nore"},
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "a\nb\tc"}, "a\nb\tc",
       "\n  action text a\\nb\\tc\n"},
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "a\\nb"}, "action text a\\nb",
       "\n  action text a\\\\nb\n"},
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "\xC2\x9B" "2J"}, "\xC2\x9B",
       "\n  action text \\u009b2J\n"},
      // A bidirectional control, which would show the line's end before its start.
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "a\xE2\x80\xAE" "b"}, "\xE2\x80\xAE",
       "\n  action text a\\u202eb\n"},
      // Trailing blanks show: the line stands in quotes. (The action's text takes five characters.)
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "ab  "}, "action text ab\n",
       "\n  'action text ab  '\n"},
      // An empty text stands in quotes alone, and so does a text in quotes around it, which reads
      // apart from it; a text in quotes around another shows as it is.
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", ""}, "'action text '",
       "\n  action text ''\n"},
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "''"}, "action text ''\n",
       "\n  action text ''''\n"},
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "''''"}, "action text ''''\n",
       "\n  action text ''''''\n"},
      {{"--format", "text", "run", "PostReadId_phys_software_rev", "--answer", "'x'"}, "''x''",
       "\n  action text 'x'\n"},
  };
  for (const Case& c : cases) {
    const Result result = run(c.arguments);
    EXPECT_EQ(result.status, 0) << shown(c.arguments) << result.err;
    EXPECT_NE(result.out.find(c.escaped), std::string::npos) << shown(c.arguments) << "\n" << result.out;
    EXPECT_EQ(result.out.find(c.raw), std::string::npos) << shown(c.arguments) << "\n" << result.out;
  }
  // JSON holds the texts as they are.
  const Result json = run({"run", "PostReadId_phys_software_rev", "--answer", "a\xE2\x80\xAE "});
  EXPECT_NE(json.out.find("\"action text a\xE2\x80\xAE \""), std::string::npos) << json.out;
  // An empty action text is in quotes alone there too.
  const Result empty = run({"run", "PostReadId_phys_software_rev", "--answer", ""});
  EXPECT_NE(empty.out.find("\"action text ''\""), std::string::npos) << empty.out;
  // A message escapes the bidirectional control too, and quotes the value that holds it.
  const Result message = run({"show", "x\xE2\x81\xA6y"});
  EXPECT_EQ(lines(message.err).front(), "ddhost: show 'x\\u2066y': no item named 'x\\u2066y'") << message.err;
}

// --format text: info and the store as tables, codes in words; JSON keeps the numbers.
TEST(DdhostText, TablesWithCodesInWords) {
  const Result items = run({"--format", "text", "items"});
  ASSERT_EQ(items.status, 0) << items.err;
  EXPECT_TRUE(hasRow(items.out, {"432", "parOperationCode", "variable", "unsigned", "contained"}));
  EXPECT_TRUE(hasRow(items.out, {"1", "CommError_0000_009F", "variable", "enumerated", "local"}));
  // The class column wraps within the width.
  EXPECT_TRUE(hasRow(items.out, {"319", "func1_AI_hi_alm_time_stamp", "variable", "time stamp", "dynamic,"}));

  const Result itemsJson = run({"items"});
  ASSERT_EQ(itemsJson.status, 0);
  const Json described = Json::parse(lineStarting(itemsJson.out, R"({"id":432,)"));
  EXPECT_EQ(described["type"]["code"], 3);
  EXPECT_EQ(described["class"], Json::array({14}));

  const Result show = run({"--format", "text", "show", "parOperationCode"});
  ASSERT_EQ(show.status, 0) << show.err;
  for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
           {"type"}, {"code", "unsigned"}, {"handling", "read and write"}, {"class", "contained"}}) {
    EXPECT_TRUE(hasRow(show.out, row)) << row[0] << " " << row[1] << "\n" << show.out;
  }

  const Result info = run({"--format", "text", "info"});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_TRUE(hasRow(info.out, {"identNumber", "5420"})) << info.out;
  EXPECT_NE(info.out.find("\nstandardMenuNames\n"), std::string::npos) << info.out;
  EXPECT_TRUE(hasRow(info.out, {"10007", "DTM_trend_menu"})) << info.out;
  EXPECT_EQ(info.out.find('{'), std::string::npos) << info.out;

  const Scratch scratch;
  const Result registered = run({"--format", "text", "register", "--registry", (scratch.path() / "store").string()});
  ASSERT_EQ(registered.status, 0) << registered.err;
  EXPECT_TRUE(hasRow(registered.out, {"result", "0"})) << registered.out;
  // Each key on a line of its own, its values as a table under it.
  // A key's path, like any text, with its backslashes doubled.
  const std::string key = "\n  SOFTWARE\\\\Varnotek\\\\PB\\\\DTMs\\\\J58\\\\Ardimo M / QZW4x / PA / V2.04\n    name ";
  ASSERT_NE(registered.out.find(key), std::string::npos) << registered.out;
  EXPECT_TRUE(hasRow(registered.out.substr(registered.out.find(key)), {"BottomBarStyle", "REG_DWORD", "1"}))
      << registered.out;
  EXPECT_EQ(registered.out.find('{'), std::string::npos) << registered.out;
}

}  // namespace
