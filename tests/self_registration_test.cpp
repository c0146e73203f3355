#include "frame/self_registration.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/exports.h"
#include "frame/identity.h"
#include "frame/information.h"
#include "frame/text.h"
#include "platform/hive_file.h"
#include "platform/registry.h"
#include "platform/registry_files.h"
#include "refhost/identity_verbs.h"
#include "tests/failing_allocation.h"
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

// A hive written by hand whose only section is the module's key: its parents are keys as the
// registry editor imports them, so removal takes the key away, leaves the parents and answers 0.
TEST(SelfRegistration, UnregisteringAKeyWhoseParentsHaveNoSections) {
  TemporaryRegistry registry;
  std::ofstream(registry.hiveFile(), std::ios::binary)
      << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" << kDeviceKey << "]\n\"DLLPATH\"=\"/x.so\"\n";
  EXPECT_EQ(DllUnregisterServer(), 0);
  const regedit::Hive hive = registry.hive();
  EXPECT_EQ(TemporaryRegistry::find(hive, kDeviceKey), nullptr) << registry.text();
  EXPECT_NE(TemporaryRegistry::find(hive, "SOFTWARE\\Varnotek\\PB\\DTMs\\J58"), nullptr) << registry.text();
  EXPECT_EQ(hive.size(), 5u);
}

// A store that cannot be written fails the registry's calls; registration answers the failure and
// leaves everything as it was.
TEST(SelfRegistration, StoreThatCannotBeWrittenGetsNothing) {
  TemporaryRegistry registry;
  const std::filesystem::path blocker = registry.directory() / "file";
  std::ofstream(blocker) << "not a directory";
  TemporaryRegistry::point((blocker / "registry").string());
  EXPECT_LT(DllRegisterServer(), 0);
  EXPECT_LT(DllUnregisterServer(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(registry.directory())) entries.push_back(entry.path());
  EXPECT_EQ(entries, std::vector<std::filesystem::path>{blocker});
}

// The store's file operations while the object lives, each noted by name; the one numbered
// `failing` (from 1) fails with `error` instead of running (a failing close still releases its
// descriptor).
class FailingFiles : public testregistry::InstalledFiles {
 public:
  FailingFiles(std::size_t failing, int error) : failing_(failing), error_(error) {}

  int open(const char* path, int flags, mode_t mode) override { return fails("open") ? -1 : Operations::open(path, flags, mode); }
  ssize_t read(int fd, void* data, std::size_t size) override { return fails("read") ? -1 : Operations::read(fd, data, size); }
  int flock(int fd, int operation) override { return fails("flock") ? -1 : Operations::flock(fd, operation); }
  int mkostemp(char* pattern, int flags) override { return fails("mkostemp") ? -1 : Operations::mkostemp(pattern, flags); }
  int openDirectory(const char* path) override { return fails("openDirectory") ? -1 : Operations::openDirectory(path); }
  int fchmod(int fd, mode_t mode) override { return fails("fchmod") ? -1 : Operations::fchmod(fd, mode); }
  ssize_t write(int fd, const void* data, std::size_t size) override {
    return fails("write") ? -1 : Operations::write(fd, data, size);
  }
  int fsync(int fd) override { return fails("fsync") ? -1 : Operations::fsync(fd); }
  int close(int fd) override {
    const bool failed = fails("close");
    const int result = Operations::close(fd);
    if (failed) errno = error_;
    return failed ? -1 : result;
  }
  int rename(const char* from, const char* to) override { return fails("rename") ? -1 : Operations::rename(from, to); }
  int unlink(const char* path) override { return fails("unlink") ? -1 : Operations::unlink(path); }

  std::vector<std::string> steps;

 private:
  bool fails(const char* step) {
    steps.emplace_back(step);
    if (steps.size() != failing_) return false;
    errno = error_;
    return true;
  }

  std::size_t failing_;
  int error_;
};

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}


// Each file operation k of a registration and of a removal fails in turn, for want of space (a full
// disk or a used-up quota, both told as a full disk), of rights, or of a working disk: afterwards the
// hive is the old one or the new one byte for byte, no temporary file is left and no descriptor stays
// open, the function's result says which, and so does the host's verdict on the run. The old hive for
// a registration is a registration gone stale: a changed description and a value missing.
TEST(SelfRegistration, FailureAtAnyFileOperationLeavesTheOldHiveAndSaysSo) {
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  ASSERT_EQ(DllRegisterServer(), 0);
  const std::string registered = registry.text();
  regedit::Hive stale = registry.hive();
  const std::size_t device = stale.find(kDeviceKey);
  ASSERT_NE(device, regedit::kNoKey);
  std::vector<regedit::Value>& values = stale.values(device);
  values[1].text = "changed";
  values.erase(values.begin() + 3);
  const std::string staleText = regedit::format(stale, regedit::kMachineHive).value();

  struct Verb {
    const char* name;
    bool registering;
    std::int32_t (*function)();
    std::string old;
  };
  const Verb verbs[] = {{"register", true, DllRegisterServer, staleText},
                        {"unregister", false, DllUnregisterServer, registered}};
  const std::vector<std::string> kept = {"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"};
  for (const Verb& verb : verbs) {
    writeFile(registry.hiveFile(), verb.old);
    std::vector<std::string> steps;
    {
      FailingFiles counting(0, 0);
      ASSERT_EQ(verb.function(), 0) << verb.name;
      steps = counting.steps;
    }
    const std::string replaced = registry.text();
    ASSERT_NE(replaced, verb.old) << verb.name;
    const std::size_t rename = std::find(steps.begin(), steps.end(), "rename") - steps.begin() + 1;
    ASSERT_LE(rename, steps.size()) << verb.name;

    for (const int error : {ENOSPC, EDQUOT, EACCES, EIO}) {
      for (std::size_t k = 1; k <= steps.size(); ++k) {
        const std::string label = std::string(verb.name) + ", " + std::strerror(error) + " at " + steps[k - 1] + " (" +
                                  std::to_string(k) + ")";
        writeFile(registry.hiveFile(), verb.old);
        const HiveWatch before(directory);
        const std::vector<std::string> descriptors = failingallocation::openDescriptors();
        std::int32_t result;
        {
          FailingFiles files(k, error);
          result = verb.function();
        }
        EXPECT_EQ(failingallocation::openDescriptors(), descriptors) << label;
        EXPECT_EQ(registry.text(), result == 0 ? replaced : verb.old) << label;
        EXPECT_EQ(registry.files(), kept) << label;
        if (k > rename) {
          EXPECT_EQ(result, 0) << label;  // the new hive is in place
        } else if (steps[k - 1] != "close") {
          EXPECT_LT(result, 0) << label;
        }
        const std::optional<std::string> problem = registrationProblem(directory, verb.registering, result, before, GetInformation);
        EXPECT_EQ(problem.has_value(), result != 0) << label << ": " << problem.value_or("");
        const std::string step = steps[k - 1];
        if (step == "read") {  // the hive cannot be read during the call, and can be afterwards
          EXPECT_EQ(result, registrationFailure(ERROR_BADDB)) << label;
          EXPECT_EQ(problem.value_or(""), "the registry store could not be read: " + registry.hiveFile().string() + " (" +
                                              (verb.registering ? "DllRegisterServer" : "DllUnregisterServer") +
                                              " answered 0x800703F1)")
              << label;
        }
        if (problem && k + 5 >= rename && step != "close") {  // a step of the replacement
          const std::string said = error == EIO ? "could not be replaced" : std::strerror(error == EDQUOT ? ENOSPC : error);
          EXPECT_NE(problem->find(said), std::string::npos) << label << ": " << *problem;
        }
      }
    }
  }
}

// A store whose lock file cannot be made (in a directory that takes no new file, such as /proc) fails
// the registration before anything is written, and the host's verdict names the lock file and that
// step, with the system's reason where the registry's error tells one.
TEST(SelfRegistration, LockFileThatCannotBeMadeIsNamed) {
  const struct {
    int error;
    std::string said;
  } cases[] = {
      {EIO, ": the lock file could not be made (DllRegisterServer answered 0x8007001D)"},
      {ENOSPC, ": the lock file could not be made: No space left on device (DllRegisterServer answered 0x80070070)"},
  };
  for (const auto& c : cases) {
    TemporaryRegistry registry;
    const std::string directory = registry.directory().string();
    const HiveWatch before(directory);
    std::int32_t result;
    {
      FailingFiles files(1, c.error);
      result = DllRegisterServer();
      EXPECT_EQ(files.steps, std::vector<std::string>{"open"}) << c.error;
    }
    EXPECT_EQ(registry.files(), std::vector<std::string>{}) << c.error;
    EXPECT_EQ(registrationProblem(directory, true, result, before, GetInformation),
              "the registry store could not be written: " + registry.hiveFile().string() + ".lock" + c.said);
  }
}

// A change that would make the hive file larger than the bound the store reads fails before anything
// is replaced: the old hive stays byte for byte, no temporary file is left, and the host's verdict
// names the file and the bound. The hive, as the store writes it (a section for every parent the file
// leaves out), is 100 bytes below the bound, and registration adds the module's values. A file 100
// bytes below the bound whose left-out parents take its written form past the bound is not read at
// all: registration and removal fail as for a damaged hive, and the file stays byte for byte.
TEST(SelfRegistration, ChangeThatWouldTakeTheHiveAboveTheSizeBoundIsRefused) {
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  const std::string head = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" + kDeviceKey +
                           "]\n\"DLLPATH\"=\"/x.so\"\n\n[HKEY_LOCAL_MACHINE\\Filler\\1\\2\\3\\4\\5\\6\\7\\8\\9]\n\"fill\"=\"";
  const std::string tail = "\"\n\n";
  // What the sections of the left-out parents add when the store writes the hive.
  const std::size_t leftOut =
      regedit::format(regedit::parse(head + tail, regedit::kMachineHive).value(), regedit::kMachineHive).value().size() -
      (head + tail).size();
  ASSERT_GT(leftOut, 100u);
  const std::size_t fileFill = regedit::kMaxHiveFileSize - 100 - head.size() - tail.size();
  const std::string nearlyFull = head + std::string(fileFill - leftOut, 'x') + tail;
  const std::string impliedPast = head + std::string(fileFill, 'x') + tail;
  ASSERT_EQ(impliedPast.size(), regedit::kMaxHiveFileSize - 100);

  writeFile(registry.hiveFile(), nearlyFull);
  const HiveWatch before(directory);
  const std::int32_t result = DllRegisterServer();
  EXPECT_EQ(result, registrationFailure(ERROR_REGISTRY_QUOTA_LIMIT));
  EXPECT_TRUE(registry.text() == nearlyFull);  // not compared as text: a difference would print 16 MiB
  EXPECT_EQ(registry.files(), (std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"}));
  EXPECT_EQ(registrationProblem(directory, true, result, before, GetInformation),
            "the registry store could not be written: " + registry.hiveFile().string() +
                ": the hive would grow larger than the 16 MiB (16777216 bytes) that the registry store reads "
                "(DllRegisterServer answered 0x80070265)");

  for (const bool registering : {true, false}) {
    const std::string function = registering ? "DllRegisterServer" : "DllUnregisterServer";
    writeFile(registry.hiveFile(), impliedPast);
    EXPECT_EQ(registering ? DllRegisterServer() : DllUnregisterServer(), registrationFailure(ERROR_BADDB)) << function;
    EXPECT_TRUE(registry.text() == impliedPast) << function;
    for (const std::string& file : registry.files()) EXPECT_EQ(file.find(".tmp."), std::string::npos) << function << ": " << file;
  }
}

// A hive beyond the registry's limits is read as no hive: registration and removal fail at once and
// leave it as it is, and the host's verdict names the file, the line and the limit. A file of a few
// kilobytes with one section thousands of levels deep costs no more than its size.
TEST(SelfRegistration, HiveBeyondTheRegistrysLimitsIsRefused) {
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  std::string deep = "SOFTWARE";
  for (int level = 1; level < 2000; ++level) deep += "\\a";
  const struct {
    std::string section;
    std::string reason;
  } cases[] = {
      {deep, "a key more than 512 levels deep"},
      {"SOFTWARE\\" + std::string(256, 'k'), "a key name longer than 255 characters"},
  };
  for (const auto& c : cases) {
    const std::string hive = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\" + c.section + "]\n\n";
    for (const bool registering : {true, false}) {
      const std::string function = registering ? "DllRegisterServer" : "DllUnregisterServer";
      writeFile(registry.hiveFile(), hive);
      const HiveWatch before(directory);
      std::int32_t result = 0;
      const std::size_t bytes =
          failingallocation::bytesAllocated([&] { result = registering ? DllRegisterServer() : DllUnregisterServer(); });
      EXPECT_EQ(result, registrationFailure(ERROR_BADDB)) << function;
      EXPECT_LE(bytes, 64 * hive.size() + 65536) << function;
      EXPECT_EQ(registry.text(), hive) << function;
      EXPECT_EQ(registrationProblem(directory, registering, result, before, GetInformation),
                "the registry store could not be read: not a hive file in the registry editor's format: " +
                    registry.hiveFile().string() + ", line 3: " + c.reason + " (" + function + " answered 0x800703F1)");
    }
  }
}

// The host judges a run by the function's result; it still catches a store that answers success and
// writes nothing, whatever the hive held before (nothing, the module's key with another DLLPATH, the
// key in another spelling), but not when another writer has replaced the hive since the run began,
// nor when the hive already holds what the run would write (the value's name compares without regard
// to case).
TEST(SelfRegistration, SuccessIsJudgedOnlyOnAHiveNobodyReplaced) {
  // Renames that report success and only drop the new file.
  class SilentFiles : public testregistry::InstalledFiles {
   public:
    int rename(const char* from, const char*) override { return Operations::unlink(from); }
  };
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  ASSERT_EQ(DllRegisterServer(), 0);
  const std::string registered = registry.text();
  const auto replacedIn = [&registered](const std::string& from, const std::string& to) {
    std::string text = registered;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  const std::string lowerCaseKey = "software\\varnotek\\pb\\dtms\\j58\\ardimo m / qzw4x / pa / v2.04";
  const struct {
    const char* what;
    bool registering;
    std::optional<std::string> hive;  // none: no hive file
    const char* problem;  // none: the run did what it should
  } cases[] = {
      {"register into no hive", true, std::nullopt, "lacks the module's key or its DLLPATH"},
      {"register over another DLLPATH", true, replacedIn(g_modulePath.str(), "/elsewhere/old.so"),
       "lacks the module's key or its DLLPATH"},
      {"unregister", false, registered, "still holds the module's key"},
      {"unregister the key spelt otherwise", false, replacedIn(kDeviceKey, lowerCaseKey), "still holds the module's key"},
      // The hive holds what the registration writes, the value's name spelt otherwise: nothing is missing.
      {"register over the DLLPATH spelt otherwise", true, replacedIn("\"DLLPATH\"", "\"DllPath\""), nullptr},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(registry.hiveFile());
    if (c.hive) writeFile(registry.hiveFile(), *c.hive);
    const HiveWatch before(directory);
    std::int32_t result;
    {
      const SilentFiles silent;
      result = c.registering ? DllRegisterServer() : DllUnregisterServer();
    }
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(registry.text(), c.hive.value_or("")) << c.what;
    const std::optional<std::string> problem = registrationProblem(directory, c.registering, result, before, GetInformation);
    if (c.problem == nullptr) {
      EXPECT_EQ(problem, std::nullopt) << c.what;
      continue;
    }
    ASSERT_TRUE(problem.has_value()) << c.what;
    EXPECT_NE(problem->find(std::string("could not be written: ") + (c.registering ? "DllRegisterServer" : "DllUnregisterServer") +
                            " answered 0, but the hive file was not replaced and " + c.problem),
              std::string::npos)
        << c.what << ": " << *problem;
  }

  // Another writer removes the key right after this run registered it, and again: the files of the
  // two writes may take the identity the hive file had before the run.
  for (int round = 0; round < 10; ++round) {
    ASSERT_EQ(DllUnregisterServer(), 0);
    const HiveWatch before(directory);
    const std::int32_t result = DllRegisterServer();
    ASSERT_EQ(DllUnregisterServer(), 0);
    EXPECT_EQ(registrationProblem(directory, true, result, before, GetInformation), std::nullopt) << round;
  }
}

// A removal fails as the registry's does when the module's key has a subkey: the key and the hive
// stay as they were, and the host's verdict names the subkey.
TEST(SelfRegistration, KeyWithASubkeyIsNotRemoved) {
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  ASSERT_EQ(DllRegisterServer(), 0);
  std::ofstream(registry.hiveFile(), std::ios::app) << "[HKEY_LOCAL_MACHINE\\" << kDeviceKey << "\\Settings\\Deep]\n\n";
  const std::string before = registry.text();
  const HiveWatch watch(directory);
  const std::int32_t result = DllUnregisterServer();
  EXPECT_EQ(result, registrationFailure(ERROR_ACCESS_DENIED));
  EXPECT_EQ(registry.text(), before);
  const std::optional<std::string> problem = registrationProblem(directory, false, result, watch, GetInformation);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem, "the registry store could not be written: " + registry.hiveFile().string() + ": the module's key " + kDeviceKey +
                          " has subkeys, such as Settings, and the registry deletes no key that has subkeys "
                          "(DllUnregisterServer answered 0x80070005)");
}

// Key names compare without regard to case: a copy of the module's key in another spelling, with
// another DLLPATH, is the module's key. Removal takes it away with the key; registration leaves one
// key, with the module's path.
TEST(SelfRegistration, CopiesOfTheKeySpeltOtherwiseAreTheKey) {
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  ASSERT_EQ(DllRegisterServer(), 0);
  std::string lowerCaseKey = kDeviceKey;
  std::transform(lowerCaseKey.begin(), lowerCaseKey.end(), lowerCaseKey.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  const std::string withCopy =
      registry.text() + "[HKEY_LOCAL_MACHINE\\" + lowerCaseKey + "]\n\"DLLPATH\"=\"/elsewhere/old.so\"\n\n";
  const auto keysOfTheModule = [&registry] {
    std::vector<regedit::Key> keys;
    const regedit::Hive hive = registry.hive();
    for (const regedit::Key& key : hive) {
      if (regedit::sameName(hive.path(key), kDeviceKey)) keys.push_back(key);
    }
    return keys;
  };
  for (const bool registering : {false, true}) {
    writeFile(registry.hiveFile(), withCopy);
    const HiveWatch before(directory);
    const std::int32_t result = registering ? DllRegisterServer() : DllUnregisterServer();
    EXPECT_EQ(result, 0) << registering;
    EXPECT_EQ(registrationProblem(directory, registering, result, before, GetInformation), std::nullopt) << registering;
    const std::string text = registry.text();
    EXPECT_EQ(text.find("/elsewhere/old.so"), std::string::npos) << registering << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 5 + registering) << text;
    if (registering) {
      ASSERT_EQ(keysOfTheModule().size(), 1u);
      expectModuleKey(registry.hive(), g_modulePath.str());
    } else {
      EXPECT_TRUE(keysOfTheModule().empty());
    }
  }
}

// Runs body(i) for i = 0 .. processes - 1, each in a process of its own, all started at once; each
// process's exit status is what body answers, and each must be 0.
void inProcessesAtOnce(int processes, const std::function<int(int)>& body) {
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < processes; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(start[1]);
      char go;
      if (read(start[0], &go, 1) < 0) _exit(100);
      _exit(body(i));
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all children start now
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

// Processes register and remove the module at once, each run judged as the host judges it: none is
// taken for a failure because of what the others did.
TEST(SelfRegistration, ConcurrentRegistrationsAndRemovalsReportNoFalseFailures) {
  TemporaryRegistry registry;
  const std::string directory = registry.directory().string();
  inProcessesAtOnce(8, [&directory](int i) {
    int problems = 0;  // the exit status: runs taken for failures
    for (int round = 0; round < 20; ++round) {
      const bool registering = (i + round) % 2 == 0;
      const HiveWatch before(directory);
      const std::int32_t result = registering ? DllRegisterServer() : DllUnregisterServer();
      problems += registrationProblem(directory, registering, result, before, GetInformation).has_value();
    }
    return problems;
  });
  EXPECT_TRUE(regedit::parse(registry.text(), regedit::kMachineHive).has_value());
}

// Several processes register at once, each also adding a value of its own to the module's key:
// every value of every process is there afterwards.
TEST(SelfRegistration, RegistrationsFromSeveralProcessesLoseNothing) {
  TemporaryRegistry registry;
  constexpr int kProcesses = 8;
  inProcessesAtOnce(kProcesses, [](int i) {
    int failures = 0;
    for (int round = 0; round < 3; ++round) {
      failures += DllRegisterServer() != 0;
      HKEY key = nullptr;
      if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kDeviceKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS) {
        return 3;
      }
      const std::string name = "process" + std::to_string(i) + "_" + std::to_string(round);
      const std::uint8_t data[4] = {static_cast<std::uint8_t>(i), 0, 0, 0};
      failures += RegSetValueExA(key, name.c_str(), 0, REG_DWORD, data, 4) != ERROR_SUCCESS;
      RegCloseKey(key);
    }
    return failures == 0 ? 0 : 1;
  });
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
