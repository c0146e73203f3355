// What the README tells a host's developer: the example of a host (examples/minimal_host.cpp) is the
// program the README shows and runs against the module as the README says, and any of the eighteen
// attribute operations serves any item.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "refhost/module_loader.h"
#include "tests/attribute_operations.h"
#include "tests/ddhost_runner.h"

namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The README shows the example whole, in the fenced block that follows the marker line.
TEST(MinimalHost, TheReadmeShowsTheExampleFileWhole) {
  const std::string readme = fileText(std::filesystem::path(DD_SOURCE_DIR) / "README.md");
  const std::string marker = "<!-- examples/minimal_host.cpp, whole -->\n```cpp\n";
  const std::size_t start = readme.find(marker);
  ASSERT_NE(start, std::string::npos) << "README.md shows no example host";
  EXPECT_EQ(readme.find(marker, start + 1), std::string::npos) << "README.md shows the example twice";
  const std::size_t begin = start + marker.size();
  const std::size_t end = readme.find("\n```\n", begin);
  ASSERT_NE(end, std::string::npos) << "the example's block in README.md does not end";
  const std::string shown = readme.substr(begin, end + 1 - begin);
  const std::string file = fileText(std::filesystem::path(DD_SOURCE_DIR) / "examples" / "minimal_host.cpp");
  ASSERT_FALSE(file.empty());
  if (shown == file) return;
  std::istringstream readmeLines(shown);
  std::istringstream fileLines(file);
  const auto next = [](std::istringstream& lines) {
    std::string text;
    return std::getline(lines, text) ? "\"" + text + "\"" : std::string("its end");
  };
  int line = 1;
  std::string inReadme = next(readmeLines);
  std::string inFile = next(fileLines);
  for (; inReadme == inFile; ++line) {
    inReadme = next(readmeLines);
    inFile = next(fileLines);
  }
  ADD_FAILURE() << "README.md shows examples/minimal_host.cpp otherwise from its line " << line << ": the README has "
                << inReadme << ", the file " << inFile;
}

// Given the module's path, the example registers the catalogue and prints one variable's attributes.
TEST(MinimalHost, PrintsAVariablesAttributesFromTheModule) {
  const std::string errors = testing::TempDir() + "minimal_host_" + std::to_string(getpid()) + ".err";
  const std::string command = ddhostrun::shellQuoted(DD_MINIMAL_HOST_PATH) + " " +
                              ddhostrun::shellQuoted(DD_MODULE_DEFAULT_PATH) + " 2>" + ddhostrun::shellQuoted(errors);
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  const std::string err = fileText(errors);
  std::remove(errors.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  EXPECT_EQ(out,
            "parOperationCode (432)\n"
            "label  unlock parameter|de|Freigabecode|fr|code d\xC3\xA9verrouil.|es|c\xC3\xB3"
            "digo desbloqueo|it|codice sblocco|nl|vrijgavecode\n"
            "read   1\n"
            "write  1\n"
            "valid  1\n");
  EXPECT_EQ(err, "");
}

// The eighteen CalculateAttributesNN operations of the loaded module compute the same attributes,
// with the same calls on the runtime and the host, for items of every kind of the catalogue.
TEST(AttributeOperations, EveryOneServesEveryKindOfItemAlike) {
  refhost::Session session;
  // The first two items of each kind.
  std::map<enumDDObjectKind, std::vector<CDDDefinition>> sample;
  for (const CDDObject* object : session.host().registered()) {
    std::vector<CDDDefinition>& ofKind = sample[object->getKind()];
    if (ofKind.size() < 2) ofKind.push_back(*object->getcDefinition());
  }
  ASSERT_GE(sample.size(), 7u);
  for (const auto& [kind, items] : sample) {
    for (const CDDDefinition& item : items) {
      std::vector<std::string> first;
      for (const testoperations::AttributeOperation operation : testoperations::kAttributeOperations) {
        const std::unique_ptr<CDDObject> object(createObjectOfKind(item));
        ddrt::CallRecorder recorder;
        {
          const ddrt::ScopedRecorder scope(recorder);
          EXPECT_EQ((session.calc().*operation)(0, object.get()), object.get()) << item.name().str();
        }
        EXPECT_TRUE(object->getAttributesAvailable()) << item.name().str();
        if (operation == testoperations::kAttributeOperations[0]) {
          first = recorder.calls;
          EXPECT_FALSE(first.empty()) << item.name().str();
        } else {
          EXPECT_EQ(recorder.calls, first) << item.name().str();
        }
      }
    }
  }
}

}  // namespace
