#include "refhost/identity_verbs.h"

#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "failing_allocation.h"
#include "temporary_registry.h"

namespace {

using testregistry::TemporaryRegistry;

class LoadedModule : public testing::Test {
 protected:
  void SetUp() override {
    module_ = dlopen(std::filesystem::absolute(DD_MODULE_DEFAULT_PATH).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    getInformation = reinterpret_cast<GetInformationFunction>(dlsym(module_, "GetInformation"));
    registerServer = reinterpret_cast<RegistrationFunction>(dlsym(module_, "DllRegisterServer"));
    unregisterServer = reinterpret_cast<RegistrationFunction>(dlsym(module_, "DllUnregisterServer"));
    ASSERT_NE(getInformation, nullptr);
    ASSERT_NE(registerServer, nullptr);
    ASSERT_NE(unregisterServer, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) dlclose(module_);
  }

  GetInformationFunction getInformation = nullptr;
  RegistrationFunction registerServer = nullptr;
  RegistrationFunction unregisterServer = nullptr;

 private:
  void* module_ = nullptr;
};

// What a writer hands its sink, joined.
template <typename Write>
std::string written(Write&& write) {
  std::string out;
  write([&out](std::string_view piece) { out += piece; });
  return out;
}

// The information answers as the JSON line that ddhost writes.
nlohmann::json infoLine(const InformationAnswers& answers) {
  const std::string line = written([&](const AnswerSink& sink) { writeInformationJson(answers, sink); });
  EXPECT_TRUE(line.ends_with("}\n")) << line;
  return nlohmann::json::parse(line);
}

TEST_F(LoadedModule, InfoShowsEveryAnswer) {
  const nlohmann::json info = infoLine(informationAnswers(getInformation));
  EXPECT_EQ(info["identNumber"], 5420);
  EXPECT_EQ(info["deviceName"], "Ardimo M / QZW4x / PA / V2.04");
  EXPECT_EQ(info["technicalDescription"], "1:17;5420,1,2");
  EXPECT_EQ(info["modulePath"], std::filesystem::absolute(DD_MODULE_DEFAULT_PATH).string());
  EXPECT_EQ(info["nameList"], "");
  EXPECT_EQ(info["nameValues"], nlohmann::json::array());
  EXPECT_EQ(info.size(), 23u);  // one entry per operation; GetNameValue's answers are nameValues
  const nlohmann::json menus = info["standardMenuNames"];
  ASSERT_EQ(menus.size(), 12u);
  EXPECT_EQ(menus[0], (nlohmann::json{{"key", 0}, {"name", "ReadFromDevice"}}));
  EXPECT_EQ(menus[11], (nlohmann::json{{"key", 10007}, {"name", "DTM_trend_menu"}}));
  EXPECT_EQ(info["standardItemNames"].size(), 3u);
  EXPECT_EQ(infoLine(informationAnswers(nullptr)), (nlohmann::json{{"error", "GetInformation handed out no object"}}));
}

// The run's answer as the JSON line that ddhost writes.
nlohmann::json answerOf(const RegistrationRun& run) {
  const std::string line = written([&](const AnswerSink& sink) { writeRegistrationJson(run, sink); });
  EXPECT_TRUE(line.ends_with("}\n")) << line;
  return nlohmann::json::parse(line);
}

TEST_F(LoadedModule, RegistrationShowsTheStoreAfterwards) {
  TemporaryRegistry registry;
  const std::string directory = (registry.directory() / "chosen").string();
  const nlohmann::json registered = answerOf(judgedRegistration(registerServer, directory, true, nullptr));
  EXPECT_EQ(registered["result"], 0);
  EXPECT_EQ(registered["registry"]["directory"], directory);
  const nlohmann::json keys = registered["registry"]["hives"]["HKEY_LOCAL_MACHINE"];
  ASSERT_EQ(keys.size(), 6u);
  const nlohmann::json& device = keys[5];
  EXPECT_EQ(device["key"], "SOFTWARE\\Varnotek\\PB\\DTMs\\J58\\Ardimo M / QZW4x / PA / V2.04");
  ASSERT_EQ(device["values"].size(), 5u);
  EXPECT_EQ(device["values"][0]["name"], "DLLPATH");
  EXPECT_EQ(device["values"][0]["data"], std::filesystem::absolute(DD_MODULE_DEFAULT_PATH).string());
  EXPECT_EQ(device["values"][4], (nlohmann::json{{"name", "WriteNotAvailableVariablesToDevice"}, {"type", "REG_DWORD"}, {"data", 1}}));
  // The store named for the call only; the test's own store stays untouched, and the environment
  // names it again afterwards.
  EXPECT_FALSE(std::filesystem::exists(registry.hiveFile()));
  EXPECT_STREQ(std::getenv(regedit::kRegistryDirVariable), registry.directory().c_str());

  const nlohmann::json removed = answerOf(judgedRegistration(unregisterServer, directory, false, nullptr));
  EXPECT_EQ(removed["result"], 0);
  EXPECT_EQ(removed["registry"]["hives"]["HKEY_LOCAL_MACHINE"].size(), 5u);

  // A caller without DD_REGISTRY_DIR is left without it, also when the host judges the run.
  unsetenv(regedit::kRegistryDirVariable);
  const RegistrationRun judged = judgedRegistration(registerServer, directory, true, getInformation);
  EXPECT_EQ(judged.result, 0);
  EXPECT_EQ(judged.store.hive.size(), 6u);
  EXPECT_EQ(judged.problem, std::nullopt);
  EXPECT_EQ(std::getenv(regedit::kRegistryDirVariable), nullptr);
}

// Memory that runs out in a registration run is named as memory, and the hive stays byte for byte as
// it was. Where the store runs out of it (the registry's "not enough memory", 0x80070008), the verdict
// says that the registry ran out of memory: the files are not the cause. Where ddhost itself then runs
// out of it reading the store, its failure says so, after what the function answered. Within a bound
// on single allocations, a hive whose written form passes it (a key 100 levels deep, each level a
// section with its whole path when written: 500 kB of a file of 10 kB), and one whose file passes it.
TEST_F(LoadedModule, MemoryThatRunsOutIsNamedAsMemory) {
  constexpr std::size_t kLargest = 100000;
  std::string deep = "[HKEY_LOCAL_MACHINE";
  for (int level = 0; level < 100; ++level) deep += "\\" + std::string(100, 'k');
  deep += "]\n\n";
  std::string values = "[HKEY_LOCAL_MACHINE\\Values]\n";
  for (int value = 0; value < 200; ++value) values += "\"v" + std::to_string(value) + "\"=\"" + std::string(1000, 'x') + "\"\n";
  const struct {
    const char* what;
    std::string added;  // to the hive of the module's key
    bool hostFails;     // ddhost's reading, after the store's
  } cases[] = {
      {"a hive whose written form passes the bound", deep, false},
      {"a hive whose file passes the bound", values, true},
  };
  for (const auto& c : cases) {
    for (const bool registering : {true, false}) {
      TemporaryRegistry registry;
      const std::string directory = registry.directory().string();
      ASSERT_EQ(judgedRegistration(registerServer, directory, true, nullptr).problem, std::nullopt);
      std::ofstream(registry.hiveFile(), std::ios::app) << c.added;
      const std::string before = registry.text();
      const std::string function = registering ? "DllRegisterServer" : "DllUnregisterServer";
      const std::string label = std::string(c.what) + ", " + function;
      try {
        std::optional<RegistrationRun> run;
        failingallocation::runWithin(kLargest, [&] {
          run = judgedRegistration(registering ? registerServer : unregisterServer, directory, registering, getInformation);
        });
        EXPECT_FALSE(c.hostFails) << label;
        EXPECT_EQ(run->result, static_cast<std::int32_t>(0x80070008u)) << label;
        EXPECT_EQ(run->problem, "the registry store could not be written: " + directory +
                                    ": the registry ran out of memory (" + function + " answered 0x80070008)")
            << label;
      } catch (const RegistrationHostFailed& failed) {
        EXPECT_TRUE(c.hostFails) << label;
        EXPECT_STREQ(failed.what(),
                     (function + " answered 0x80070008; then ddhost itself could not read the registry store: out of memory").c_str())
            << label;
      }
      EXPECT_TRUE(registry.text() == before) << label;
    }
  }
}

// Once the function has answered, whichever allocation of ddhost's own fails, while it reads the
// store or judges the run, its failure is one line that names memory, after what the function
// answered: the line takes no memory of its own. Before the call std::bad_alloc passes as it is.
TEST(RegistrationAnswer, HostsOwnFailureAfterTheCallNamesMemoryWhereverItRunsOut) {
  TemporaryRegistry registry;
  std::ofstream(registry.hiveFile()) << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A\\B]\n\"v\"=\"x\"\n\n";
  const std::string directory = registry.directory().string();
  bool called = false;
  const std::function<std::int32_t()> outOfMemory = [&] {
    called = true;
    return static_cast<std::int32_t>(0x80070008u);
  };
  const long made = failingallocation::run(0, [&] { judgedRegistration(outOfMemory, directory, false, nullptr); });
  const std::string answered = "DllUnregisterServer answered 0x80070008; then ddhost itself could not ";
  const std::string reading = answered + "read the registry store: out of memory";
  const std::string judging = answered + "judge the run: out of memory";
  // After the call ddhost reads the store, then judges the run: the step named is the one where the
  // allocation failed, each of them reached.
  std::vector<std::string> steps;
  for (const long k : failingallocation::numbers(made)) {
    called = false;
    try {
      failingallocation::run(k, [&] { judgedRegistration(outOfMemory, directory, false, nullptr); });
      ADD_FAILURE() << "allocation " << k << " of " << made << ": no failure";
    } catch (const RegistrationHostFailed& failed) {
      EXPECT_TRUE(called) << k;
      const std::string said = failed.what();
      EXPECT_TRUE(said == reading || said == judging) << k << ": " << said;
      EXPECT_FALSE(said == reading && !steps.empty() && steps.back() == judging) << k << ": read after judging";
      steps.push_back(said);
    } catch (const std::bad_alloc&) {
      EXPECT_FALSE(called) << k;
    }
  }
  EXPECT_NE(std::find(steps.begin(), steps.end(), reading), steps.end());
  EXPECT_NE(std::find(steps.begin(), steps.end(), judging), steps.end());
}

// An information object whose answers take no memory (numbers and short texts), or that throws from
// one operation: what infoJson makes of them is the host's own work.
class QuietInformation final : public CInformationBase {
 public:
  int GetInfoCode() override { return 1; }
  int GetManufacturerId() override { return 17; }
  int GetResourceId101() override { return 0; }
  int GetLogoBitmapId() override { return 0; }
  CStrPP GetManufacturerName() override { return "maker"; }
  int GetIdentNumber() override { return 5420; }
  int GetIconId() override { return 0; }
  int GetDeviceBitmapId() override { return 0; }
  CStrPP GetDeviceName() override { return "device"; }
  CStrPP GetDeviceCategory() override {
    if (throws) throw 7;
    return "category";
  }
  int GetInfoCode11() override { return 12; }
  CStrPP GetHelpFileName() override { return "help"; }
  CStrPP GetStandardMenuName(int key) override { return key == 0 ? "Root" : ""; }
  CStrPP GetNameList() override { return "a,b"; }
  CStrPP GetNameValue(const CStrPP&) override { return "v"; }
  CStrPP GetStandardItemName(int key) override { return key == 1 ? "Item" : ""; }
  CStrPP GetModuleBasePath() override { return "/m"; }
  CStrPP GetModulePath() override { return modulePath; }
  CStrPP GetVersionLabel() override { return "1"; }
  CStrPP GetModuleVersion() override { return "2"; }
  CStrPP GetSecondVersion() override { return "3"; }
  CStrPP GetTechnicalDescription() override { return "t"; }
  CStrPP GetBuildDate() override { return "d"; }

  static inline bool throws = false;
  static inline const char* modulePath = "/m.so";
};

CInformationBase* quietInformation() { return new QuietInformation; }

// Only what GetInformation and the object's operations throw is the module's. Whichever allocation of
// the host's own fails, while it asks or while it writes the answer in JSON or in text, its
// std::bad_alloc passes as it is, and the program goes on: nothing that unwinds allocates.
TEST(InformationAnswers, OnlyWhatTheModulesCallsThrowIsTheModules) {
  QuietInformation::throws = false;
  InformationAnswers answers;
  const long made = failingallocation::run(0, [&] { answers = informationAnswers(quietInformation); });
  const nlohmann::json info = infoLine(answers);
  EXPECT_EQ(info["deviceCategory"], "category");
  EXPECT_EQ(info["nameValues"], (nlohmann::json{{{"name", "a"}, {"value", "v"}}, {{"name", "b"}, {"value", "v"}}}));
  ASSERT_GT(made, 1);
  // The first allocation is the object GetInformation makes, inside the module's call; every later
  // one is the host's (the object's answers are short texts, which take no allocation).
  try {
    failingallocation::run(1, [] { informationAnswers(quietInformation); });
    ADD_FAILURE() << "GetInformation's allocation did not fail";
  } catch (const InformationThrew& threw) {
    EXPECT_STREQ(threw.what(), "an exception of type std::bad_alloc: std::bad_alloc");
  }
  for (long k = 2; k <= made; ++k) {
    EXPECT_THROW(failingallocation::run(k, [] { informationAnswers(quietInformation); }), std::bad_alloc) << k;
  }
  const auto writeBoth = [&] {
    written([&](const AnswerSink& sink) { writeInformationJson(answers, sink); });
    written([&](const AnswerSink& sink) { writeInformationText(answers, 60, sink); });
  };
  const long writing = failingallocation::run(0, writeBoth);
  for (long k = 1; k <= writing; ++k) EXPECT_THROW(failingallocation::run(k, writeBoth), std::bad_alloc) << k;

  QuietInformation::throws = true;
  try {
    informationAnswers(quietInformation);
    ADD_FAILURE() << "the operation's exception was lost";
  } catch (const InformationThrew& threw) {
    EXPECT_STREQ(threw.what(), "an exception of type int");
  }
  QuietInformation::throws = false;
}

// The information answers as text: the numbers and texts as one table, then each list under its name
// as a table of its own rows.
TEST(InformationAnswers, TextShowsEachListUnderItsName) {
  QuietInformation::throws = false;
  const std::string text = written([](const AnswerSink& sink) { writeInformationText(informationAnswers(quietInformation), 60, sink); });
  EXPECT_EQ(text,
            "answer                value\n"
            "buildDate             d\n"
            "deviceBitmapId        0\n"
            "deviceCategory        category\n"
            "deviceName            device\n"
            "helpFileName          help\n"
            "iconId                0\n"
            "identNumber           5420\n"
            "infoCode              1\n"
            "infoCode11            12\n"
            "logoBitmapId          0\n"
            "manufacturerId        17\n"
            "manufacturerName      maker\n"
            "moduleBasePath        /m\n"
            "modulePath            /m.so\n"
            "moduleVersion         2\n"
            "nameList              a,b\n"
            "resourceId101         0\n"
            "secondVersion         3\n"
            "technicalDescription  t\n"
            "versionLabel          1\n"
            "\n"
            "nameValues\n"
            "  name  value\n"
            "  a     v\n"
            "  b     v\n"
            "\n"
            "standardItemNames\n"
            "  key  name\n"
            "  1    Item\n"
            "\n"
            "standardMenuNames\n"
            "  key  name\n"
            "  0    Root\n");
}

// The store's content as text: each key's path, and the table of its values under it when it has any.
TEST(RegistrationAnswer, TextShowsEachKeyWithItsOwnValues) {
  const std::optional<regedit::Hive> hive = regedit::parse(
      "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n\"a1\"=\"x\"\n\n[HKEY_LOCAL_MACHINE\\A\\Sub]\n\n"
      "[HKEY_LOCAL_MACHINE\\B]\n\"b1\"=\"y\"\n\n",
      regedit::kMachineHive);
  ASSERT_TRUE(hive.has_value());
  const RegistrationRun run{0, StoreContent{"/store", *hive, std::nullopt}, std::nullopt};
  EXPECT_EQ(written([&](const AnswerSink& sink) { writeRegistrationText(run, 60, sink); }),
            "answer     value\n"
            "result     0\n"
            "directory  /store\n"
            "\n"
            "HKEY_LOCAL_MACHINE\n"
            "  A\n"
            "    name  type    data\n"
            "    a1    REG_SZ  x\n"
            "  A\\\\Sub\n"
            "  B\n"
            "    name  type    data\n"
            "    b1    REG_SZ  y\n");
}

// A module whose path holds a character that the registry cannot store cannot be registered; the
// verdict shows the path as ddhost's messages show a value given to an option: in single quotes, a
// single quote in it as '"'"'. (ddhost escapes the control characters as it writes the message.)
TEST(RegistrationAnswer, UnstorableModulePathIsShownInQuotes) {
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  const struct {
    const char* path;
    std::string shown;
  } cases[] = {
      {"/my modules/mod\nule.so", "'/my modules/mod\nule.so'"},
      {"/it's/mod\x7Fule.so", "'/it'\"'\"'s/mod\x7Fule.so'"},
  };
  for (const auto& c : cases) {
    QuietInformation::modulePath = c.path;
    const HiveWatch before(directory);
    EXPECT_EQ(registrationProblem(directory, true, static_cast<std::int32_t>(0x80070057u), before, quietInformation),
              "the registry store could not be written: " + directory + ": the module's path " + c.shown +
                  " holds a character that the registry cannot store (DllRegisterServer answered 0x80070057)");
  }
  QuietInformation::modulePath = "/m.so";
}

// A store's directory that does not exist and could not be made: the verdict gives the system's words
// for it where there are some, about the path they are about. Below /proc, which takes no new
// directory whoever the user is, they are those of making the missing directory (or, for a user who
// may not write /proc, of /proc). Where the directory can be made now, nothing more is said, and
// nothing is left made.
TEST(RegistrationAnswer, DirectoryThatCouldNotBeMadeIsToldInTheSystemsWords) {
  TemporaryRegistry registry;
  const std::filesystem::path scratch = registry.directory();
  std::ofstream(scratch / "file") << "x";
  std::filesystem::create_symlink(scratch / "nothing", scratch / "link");
  const bool mayWriteProc = access("/proc", W_OK | X_OK) == 0;
  const struct {
    const char* what;
    std::string directory;
    std::string said;  // after "could not be made"; empty: nothing
  } cases[] = {
      {"below /proc", "/proc/x/y", mayWriteProc ? "/proc/x: No such file or directory" : "/proc: Permission denied"},
      {"below /proc, with a slash at the end", "/proc/x/", mayWriteProc ? "/proc/x: No such file or directory" : "/proc: Permission denied"},
      {"a symbolic link to nothing", (scratch / "link").string(), (scratch / "link").string() + ": File exists"},
      {"below a regular file", (scratch / "file" / "store").string(), (scratch / "file").string() + ": Not a directory"},
      {"one that can be made now", (scratch / "new" / "store").string(), ""},
  };
  for (const auto& c : cases) {
    const HiveWatch before(c.directory);
    EXPECT_EQ(registrationProblem(c.directory, true, static_cast<std::int32_t>(0x80070005u), before, nullptr),
              "the registry store could not be written: " + c.directory + ": the directory does not exist and could not be made" +
                  (c.said.empty() ? "" : ": " + c.said) + " (DllRegisterServer answered 0x80070005)")
        << c.what;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "new"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(scratch / "nothing")));
}

// A small file of deep chains of keys that its sections imply, whose answer is many times larger than
// the hive: every key is shown with its full path. The answer is written a key at a time, so that the
// most memory that printing it holds at once is a small part of the hive's, in JSON and in text, and
// reading, judging and printing together hold little more than reading alone.
TEST(RegistrationAnswer, PrintingHoldsOneKeyAtATime) {
  constexpr int kChains = 48;
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  for (int chain = 0; chain < kChains; ++chain) {
    text += "[HKEY_LOCAL_MACHINE\\c" + std::to_string(chain);
    for (std::size_t level = 1; level < regedit::kMaxKeyDepth; ++level) text += "\\k";
    text += "]\n\"v\"=dword:00000001\n\n";
  }
  TemporaryRegistry registry;
  std::filesystem::create_directories(registry.directory());
  std::ofstream(registry.hiveFile()) << text;
  const std::string directory = registry.directory().string();

  StoreContent store;
  const std::size_t reading = failingallocation::peakLiveBytes([&] { store = readStore(directory); });
  ASSERT_EQ(store.error, std::nullopt);
  ASSERT_EQ(store.hive.size(), kChains * regedit::kMaxKeyDepth);
  const RegistrationRun run{0, std::move(store), std::nullopt};
  std::size_t jsonBytes = 0;
  const std::size_t json = failingallocation::peakLiveBytes(
      [&] { writeRegistrationJson(run, [&](std::string_view piece) { jsonBytes += piece.size(); }); });
  std::size_t textBytes = 0;
  const std::size_t shown = failingallocation::peakLiveBytes(
      [&] { writeRegistrationText(run, 100, [&](std::string_view piece) { textBytes += piece.size(); }); });
  EXPECT_GT(jsonBytes, 200 * text.size());
  EXPECT_GT(textBytes, 200 * text.size());
  EXPECT_GT(jsonBytes, 4 * reading);
  EXPECT_LT(json, reading / 50) << json << " bytes held while writing " << jsonBytes << " bytes of JSON";
  EXPECT_LT(shown, reading / 50) << shown << " bytes held while writing " << textBytes << " bytes of text";

  // The whole run as ddhost makes it: the function, one reading of the store, the verdict, the answer.
  const std::function<std::int32_t()> unchanged = [] { return 0; };
  const std::size_t whole = failingallocation::peakLiveBytes([&] {
    const RegistrationRun judged = judgedRegistration(unchanged, directory, false, nullptr);
    EXPECT_EQ(judged.problem, std::nullopt);
    writeRegistrationJson(judged, [](std::string_view) {});
  });
  EXPECT_LT(whole, reading + reading / 10) << whole << " bytes against " << reading << " for reading alone";
}

// A store without a hive file has no keys. A hive file that cannot be read says why: one not in the
// registry editor's format names the line (and the reason, where there is more to say); one in that
// format that the store cannot hold says so, with the line and the reason, or, for a hive whose
// written form would pass the bound the store reads, with what takes it past: the keys its sections
// imply, its UTF-16 text written in UTF-8, or the empty line the store writes after every section.
TEST(ReadStore, EmptyAndDamagedStores) {
  TemporaryRegistry registry;
  const StoreContent empty = readStore(registry.directory().string());
  EXPECT_TRUE(empty.hive.empty());
  EXPECT_EQ(empty.error, std::nullopt);

  const std::string file = registry.hiveFile().string();
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string notInFormat = "not a hive file in the registry editor's format: " + file;
  const std::string cannotHold = "a hive file that the registry store cannot hold: " + file;
  const std::string bound = " the 16 MiB (16777216 bytes) that the registry store reads";
  // 64 chains of keys 512 levels deep, 67 kB, some 17 MB written.
  std::string chains = header;
  for (int chain = 0; chain < 64; ++chain) {
    chains += "[HKEY_LOCAL_MACHINE\\c" + std::to_string(chain);
    for (std::size_t level = 1; level < regedit::kMaxKeyDepth; ++level) chains += "\\k";
    chains += "]\n";
  }
  // One value of 6 Mi characters of three bytes in UTF-8 and two in UTF-16: 12.6 MB, 18.9 MB written.
  std::u16string wide = u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=\"";
  wide.append(std::size_t{6} << 20, u'\u4e2d');
  wide += u"\"\r\n";
  std::string utf16(2 + 2 * wide.size(), '\xFF');
  utf16[1] = '\xFE';
  for (std::size_t at = 0; at < wide.size(); ++at) {
    utf16[2 + 2 * at] = static_cast<char>(wide[at] & 0xFF);
    utf16[3 + 2 * at] = static_cast<char>(wide[at] >> 8);
  }
  // A file one byte below the bound without the empty lines, which the store writes: 3 bytes past it.
  const std::string head = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"";
  const std::string tail = "\"\n[HKEY_LOCAL_MACHINE\\B]";
  const std::string noEmptyLines = head + std::string(regedit::kMaxHiveFileSize - 1 - head.size() - tail.size(), 'x') + tail;
  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"not a hive", "not a hive", notInFormat + ", line 1"},
      {"a key name too long", header + "[HKEY_LOCAL_MACHINE\\" + std::string(256, 'k') + "]\n",
       notInFormat + ", line 3: a key name longer than 255 characters"},
      {"a value of a type written in bytes", header + "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=hex(2):25,00\n",
       cannotHold + ", line 4: a value of type hex(2), which the store does not hold (it holds text and dword values)"},
      {"a line that deletes a value", header + "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=-\n",
       cannotHold + ", line 4: a line that deletes a value, which a hive file does not do"},
      {"a section that deletes a key", header + "[-HKEY_LOCAL_MACHINE\\A]\n",
       cannotHold + ", line 3: a section that deletes a key, which a hive file does not do"},
      {"implied keys past the bound", chains,
       cannotHold + ": written with a section for every key, as the registry store writes it, the keys its sections "
                    "imply would take the hive past" + bound},
      {"UTF-16 past the bound in UTF-8", utf16,
       cannotHold + ": written in UTF-8, as the registry store writes it, the file's UTF-16 text would take the hive "
                    "past" + bound},
      {"no empty lines, past the bound with them", noEmptyLines,
       cannotHold + ": written with an empty line after every section, as the registry store writes it, the file's "
                    "sections would take the hive past" + bound},
  };
  for (const auto& c : cases) {
    std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << c.text;
    const StoreContent damaged = readStore(registry.directory().string());
    EXPECT_TRUE(damaged.hive.empty()) << c.what;
    EXPECT_EQ(damaged.error, c.error) << c.what;
  }
}

}  // namespace
