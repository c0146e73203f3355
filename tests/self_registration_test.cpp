#include "frame/self_registration.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/exports.h"
#include "frame/identity.h"
#include "frame/information.h"
#include "frame/text.h"
#include "platform/registry.h"
#include "temporary_registry.h"

namespace {

using testregistry::TemporaryRegistry;

const std::string kDeviceKey = "SOFTWARE\\Varnotek\\PB\\DTMs\\J58\\Ardimo M / QZW4x / PA / V2.04";

// The five values of the module's key, as a test expects them in order.
void expectModuleKey(const regedit::Hive& hive, const std::string& modulePath) {
  const regedit::Key* key = TemporaryRegistry::find(hive, kDeviceKey);
  ASSERT_NE(key, nullptr);
  ASSERT_GE(key->values.size(), 5u);
  const auto text = [](const regedit::Value& value, const char* name, const std::string& data) {
    EXPECT_EQ(value.name, name);
    EXPECT_EQ(value.type, REG_SZ) << name;
    EXPECT_EQ(value.text, data) << name;
  };
  const auto number = [](const regedit::Value& value, const char* name) {
    EXPECT_EQ(value.name, name);
    EXPECT_EQ(value.type, REG_DWORD) << name;
    EXPECT_EQ(value.number, 1u) << name;
  };
  text(key->values[0], "DLLPATH", modulePath);
  text(key->values[1], "Description", "Level (Radar)");
  text(key->values[2], "TechnicalDescription", "1:17;5420,1,2");
  number(key->values[3], "BottomBarStyle");
  number(key->values[4], "WriteNotAvailableVariablesToDevice");
}

TEST(TextConcat, JoinsAStringAndAPlainText) {
  CStrPP ab("ab");
  CStrPP out("old");
  EXPECT_EQ(&StrPPConcatText(out, ab, "c"), &out);
  EXPECT_EQ(out.str(), "abc");
  EXPECT_EQ(ab.str(), "ab");

  CStrPP x("x");
  EXPECT_EQ(&TextConcatStrPP(out, "", x), &out);
  EXPECT_EQ(out.str(), "x");
  EXPECT_EQ(x.str(), "x");

  // The string to fill may be one of the parts.
  CStrPP self("a");
  StrPPConcatText(self, self, "b");
  EXPECT_EQ(self.str(), "ab");
  TextConcatStrPP(self, "<", self);
  EXPECT_EQ(self.str(), "<ab");
  EXPECT_EQ(StrPPConcatText(out, CStrPP(), "").str(), "");
}

TEST(SelfRegistration, WritesTheFiveValuesUnderTheDeviceKey) {
  TemporaryRegistry registry;
  EXPECT_EQ(DllRegisterServer(), 0);
  const regedit::Hive hive = registry.hive();
  expectModuleKey(hive, g_modulePath.str());
  EXPECT_EQ(TemporaryRegistry::find(hive, kDeviceKey)->values.size(), 5u);
  const std::unique_ptr<CInformationBase> info(GetInformation());
  EXPECT_EQ(TemporaryRegistry::find(hive, kDeviceKey)->values[0].text, info->GetModulePath().str());
  // The keys above it exist as keys of their own, and the device name stays one key.
  for (const char* path : {"SOFTWARE", "SOFTWARE\\Varnotek", "SOFTWARE\\Varnotek\\PB", "SOFTWARE\\Varnotek\\PB\\DTMs",
                           "SOFTWARE\\Varnotek\\PB\\DTMs\\J58"}) {
    EXPECT_NE(TemporaryRegistry::find(hive, path), nullptr) << path;
  }
  EXPECT_EQ(hive.size(), 6u);
  EXPECT_NE(registry.text().find("[HKEY_LOCAL_MACHINE\\" + kDeviceKey + "]\n"), std::string::npos) << registry.text();
  EXPECT_NE(registry.text().find("\"BottomBarStyle\"=dword:00000001\n"), std::string::npos);
  // No folder was made from the device name.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(registry.directory())) {
    EXPECT_FALSE(entry.is_directory()) << entry.path();
  }
}

TEST(SelfRegistration, RegisteringAgainOverwritesTheValues) {
  TemporaryRegistry registry;
  EXPECT_EQ(DllRegisterServer(), 0);
  const std::string first = registry.text();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDeviceKey.c_str(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
  const char stale[] = "stale";
  RegSetValueExA(key, "Description", 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(stale), sizeof stale);
  RegCloseKey(key);
  EXPECT_EQ(DllRegisterServer(), 0);
  EXPECT_EQ(registry.text(), first);
}

TEST(SelfRegistration, UnregisteringRemovesOnlyTheDeviceKey) {
  TemporaryRegistry registry;
  EXPECT_EQ(DllRegisterServer(), 0);
  EXPECT_EQ(DllUnregisterServer(), 0);
  const regedit::Hive hive = registry.hive();
  EXPECT_EQ(TemporaryRegistry::find(hive, kDeviceKey), nullptr);
  EXPECT_NE(TemporaryRegistry::find(hive, "SOFTWARE\\Varnotek\\PB\\DTMs\\J58"), nullptr);
  EXPECT_EQ(hive.size(), 5u);
}

TEST(SelfRegistration, UnregisteringAMissingKeyChangesNothing) {
  TemporaryRegistry registry;
  // No store at all.
  EXPECT_EQ(DllUnregisterServer(), 0);
  EXPECT_FALSE(std::filesystem::exists(registry.hiveFile()));
  // The keys above, but not the device's.
  EXPECT_EQ(DllRegisterServer(), 0);
  EXPECT_EQ(DllUnregisterServer(), 0);
  const std::string without = registry.text();
  EXPECT_EQ(DllUnregisterServer(), 0);
  EXPECT_EQ(registry.text(), without);
}

// A store that cannot be written fails the registry's calls; registration still answers 0 and
// leaves everything as it was.
TEST(SelfRegistration, StoreThatCannotBeWrittenGetsNothing) {
  TemporaryRegistry registry;
  const std::filesystem::path blocker = registry.directory() / "file";
  std::ofstream(blocker) << "not a directory";
  TemporaryRegistry::point((blocker / "registry").string());
  EXPECT_EQ(DllRegisterServer(), 0);
  EXPECT_EQ(DllUnregisterServer(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(registry.directory())) entries.push_back(entry.path());
  EXPECT_EQ(entries, std::vector<std::filesystem::path>{blocker});

  if (geteuid() != 0) {  // the rights of a directory bind everyone but the superuser
    TemporaryRegistry::point(registry.directory().string());
    EXPECT_EQ(DllRegisterServer(), 0);
    const std::string before = registry.text();
    std::filesystem::permissions(registry.directory(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDeviceKey.c_str(), 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DllRegisterServer(), 0);
    EXPECT_EQ(DllUnregisterServer(), 0);
    std::filesystem::permissions(registry.directory(), std::filesystem::perms::owner_all);
    EXPECT_EQ(registry.text(), before);
  }
}

// Several processes register at once, each also adding a value of its own to the module's key:
// every value of every process is there afterwards.
TEST(SelfRegistration, RegistrationsFromSeveralProcessesLoseNothing) {
  TemporaryRegistry registry;
  constexpr int kProcesses = 8;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(start[1]);
      char go;
      if (read(start[0], &go, 1) < 0) _exit(2);
      int failures = 0;
      for (int round = 0; round < 3; ++round) {
        DllRegisterServer();
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDeviceKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS) {
          _exit(3);
        }
        const std::string name = "process" + std::to_string(i) + "_" + std::to_string(round);
        const std::uint8_t data[4] = {static_cast<std::uint8_t>(i), 0, 0, 0};
        failures += RegSetValueExA(key, name.c_str(), 0, REG_DWORD, data, 4) != ERROR_SUCCESS;
        RegCloseKey(key);
      }
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all children start now
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const regedit::Hive hive = registry.hive();
  expectModuleKey(hive, g_modulePath.str());
  const regedit::Key* key = TemporaryRegistry::find(hive, kDeviceKey);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->values.size(), 5u + 3 * kProcesses);
  for (int i = 0; i < kProcesses; ++i) {
    for (int round = 0; round < 3; ++round) {
      const std::string name = "process" + std::to_string(i) + "_" + std::to_string(round);
      const auto found = std::find_if(key->values.begin(), key->values.end(),
                                      [&](const regedit::Value& value) { return value.name == name; });
      ASSERT_NE(found, key->values.end()) << name;
      EXPECT_EQ(found->number, static_cast<std::uint32_t>(i));
    }
  }
}

// The module as a host loads it registers the path it computed at load.
TEST(SelfRegistration, LoadedModuleRegistersItsOwnPath) {
  TemporaryRegistry registry;
  const std::string modulePath = std::filesystem::absolute(DD_MODULE_DEFAULT_PATH).string();
  void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto registerServer = reinterpret_cast<std::int32_t (*)()>(dlsym(module, "DllRegisterServer"));
  auto unregisterServer = reinterpret_cast<std::int32_t (*)()>(dlsym(module, "DllUnregisterServer"));
  auto getInformation = reinterpret_cast<CInformationBase* (*)()>(dlsym(module, "GetInformation"));
  ASSERT_NE(registerServer, nullptr);
  ASSERT_NE(unregisterServer, nullptr);
  ASSERT_NE(getInformation, nullptr);
  EXPECT_EQ(registerServer(), 0);
  {
    const std::unique_ptr<CInformationBase> info(getInformation());
    expectModuleKey(registry.hive(), info->GetModulePath().str());
    EXPECT_EQ(info->GetModulePath().str(), modulePath);
  }
  EXPECT_EQ(unregisterServer(), 0);
  EXPECT_EQ(TemporaryRegistry::find(registry.hive(), kDeviceKey), nullptr);
  dlclose(module);
}

}  // namespace
