#include "refhost/identity_verbs.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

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
  CStrPP GetModulePath() override { return "/m.so"; }
  CStrPP GetVersionLabel() override { return "1"; }
  CStrPP GetModuleVersion() override { return "2"; }
  CStrPP GetSecondVersion() override { return "3"; }
  CStrPP GetTechnicalDescription() override { return "t"; }
  CStrPP GetBuildDate() override { return "d"; }

  static inline bool throws = false;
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

TEST(ReadStore, EmptyAndDamagedStores) {
  TemporaryRegistry registry;
  const StoreContent empty = readStore(registry.directory().string());
  EXPECT_TRUE(empty.hive.empty());
  EXPECT_EQ(empty.error, std::nullopt);
  std::ofstream(registry.hiveFile()) << "not a hive";
  const StoreContent damaged = readStore(registry.directory().string());
  ASSERT_TRUE(damaged.error.has_value());
  EXPECT_EQ(*damaged.error, "not a hive file in the registry editor's format: " + registry.hiveFile().string() + ", line 1");
}

}  // namespace
