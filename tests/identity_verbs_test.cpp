#include "refhost/identity_verbs.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

TEST_F(LoadedModule, InfoShowsEveryAnswer) {
  const nlohmann::json info = infoJson(getInformation);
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
  EXPECT_EQ(infoJson(nullptr).count("error"), 1u);
}

TEST_F(LoadedModule, RegistrationShowsTheStoreAfterwards) {
  TemporaryRegistry registry;
  const std::string directory = (registry.directory() / "chosen").string();
  const nlohmann::json registered = registrationJson(registerServer, directory);
  EXPECT_EQ(registered["result"], 0);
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

  const nlohmann::json removed = registrationJson(unregisterServer, directory);
  EXPECT_EQ(removed["result"], 0);
  EXPECT_EQ(removed["registry"]["hives"]["HKEY_LOCAL_MACHINE"].size(), 5u);

  // A caller without DD_REGISTRY_DIR is left without it, also when the host judges the run.
  unsetenv(regedit::kRegistryDirVariable);
  const RegistrationRun judged = judgedRegistration(registerServer, directory, true, getInformation);
  EXPECT_EQ(judged.answer["result"], 0);
  EXPECT_EQ(judged.problem, std::nullopt);
  EXPECT_EQ(std::getenv(regedit::kRegistryDirVariable), nullptr);
}

TEST(RegistryJson, EmptyAndDamagedStores) {
  TemporaryRegistry registry;
  EXPECT_EQ(registryJson(registry.directory().string())["hives"]["HKEY_LOCAL_MACHINE"], nlohmann::json::array());
  std::ofstream(registry.hiveFile()) << "not a hive";
  EXPECT_EQ(registryJson(registry.directory().string())["hives"]["HKEY_LOCAL_MACHINE"].count("error"), 1u);
}

}  // namespace
