// The layers, read from the #include lines of the sources: the frame depends on nothing above it, the
// host interfaces on nothing but the runtime, and the reference host sees the module only as a real
// host does, through the host interfaces and the exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

struct Layer {
  const char* folder;
  std::set<std::string> forbidden;  // top-level folders whose headers it must not include
};

const Layer kLayers[] = {
    {"frame", {"validity", "items", "menus", "methods", "relations", "refhost"}},
    {"host", {"frame", "items", "menus", "methods", "validity", "relations", "refhost", "platform"}},
    {"refhost", {"frame", "items", "menus", "methods", "validity", "relations"}},
};

TEST(Layers, NoFolderIncludesALayerItMustNotSee) {
  const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
  for (const Layer& layer : kLayers) {
    const std::filesystem::path folder = std::filesystem::path(DD_SOURCE_DIR) / layer.folder;
    int projectIncludes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path());
      std::string line;
      for (int number = 1; std::getline(file, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        ++projectIncludes;
        EXPECT_FALSE(layer.forbidden.contains(match[1].str()))
            << entry.path().string() << ":" << number << ": " << line;
      }
    }
    // Every folder includes headers of the runtime at least: none found means none was read.
    EXPECT_GT(projectIncludes, 0) << layer.folder;
  }
}

}  // namespace
