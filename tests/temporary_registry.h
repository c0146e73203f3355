// A registry store of its own for a test: a fresh directory that DD_REGISTRY_DIR names while the
// object lives, and readers of what the store holds.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/regedit_text.h"
#include "platform/registry_files.h"

namespace testregistry {

class TemporaryRegistry {
 public:
  TemporaryRegistry() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    directory_ = std::filesystem::path(testing::TempDir()) /
                 ("registry_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" + test->name());
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    if (const char* previous = std::getenv(regedit::kRegistryDirVariable)) saved_ = previous;
    point(directory_.string());
  }
  ~TemporaryRegistry() {
    if (saved_) {
      setenv(regedit::kRegistryDirVariable, saved_->c_str(), 1);
    } else {
      unsetenv(regedit::kRegistryDirVariable);
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  TemporaryRegistry(const TemporaryRegistry&) = delete;
  TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

  const std::filesystem::path& directory() const { return directory_; }
  std::filesystem::path hiveFile() const { return directory_ / regedit::hiveFileName(regedit::kMachineHive); }
  // Lets DD_REGISTRY_DIR name another directory.
  static void point(const std::string& directory) { setenv(regedit::kRegistryDirVariable, directory.c_str(), 1); }

  // The hive file's text; empty when there is no file.
  std::string text() const {
    std::ifstream in(hiveFile(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // The hive as the file holds it; fails the test when the file does not parse.
  regedit::Hive hive() const {
    if (!std::filesystem::exists(hiveFile())) return {};
    std::optional<regedit::Hive> parsed = regedit::parse(text(), regedit::kMachineHive);
    EXPECT_TRUE(parsed.has_value()) << text();
    return parsed.value_or(regedit::Hive{});
  }
  // The names in the store's directory, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The key of the hive with exactly this path, or null.
  static const regedit::Key* find(const regedit::Hive& hive, const std::string& path) {
    for (const regedit::Key& key : hive) {
      if (hive.path(key) == path) return &key;
    }
    return nullptr;
  }

 private:
  std::filesystem::path directory_;
  std::optional<std::string> saved_;
};

// File operations that the store makes through this object while it lives, in place of the ones
// installed before; a test overrides the operations it watches or fails.
class InstalledFiles : public registryfiles::Operations {
 public:
  InstalledFiles() : previous_(registryfiles::install(this)) {}
  ~InstalledFiles() override { registryfiles::install(previous_); }
  InstalledFiles(const InstalledFiles&) = delete;
  InstalledFiles& operator=(const InstalledFiles&) = delete;

 private:
  registryfiles::Operations* previous_;
};

}  // namespace testregistry
