#include "frame/module_path.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/app.h"
#include "frame/identity.h"
#include "frame/information.h"
#include "tests/ddhost_runner.h"

namespace {

// A platform with Windows-style paths: the module's file name as given, and a file system that knows
// the long name of some paths (the look-up of any other path fails). Cuts a name that does not fit
// the way the platform does, or, like older versions of it, without a terminating zero.
class FakeModulePlatform : public ModulePlatform {
 public:
  std::string fileName;
  std::map<std::string, std::string> longNames;
  bool terminatesCutNames = true;
  std::vector<std::string> lookUps;
  std::vector<std::uint32_t> bufferSizes;
  int openSearches = 0;

  std::uint32_t GetModuleFileNameA(ModuleHandle, char* buffer, std::uint32_t size) override {
    bufferSizes.push_back(size);
    if (fileName.size() < size) {
      std::memcpy(buffer, fileName.c_str(), fileName.size() + 1);
      return static_cast<std::uint32_t>(fileName.size());
    }
    std::memcpy(buffer, fileName.data(), terminatesCutNames ? size - 1 : size);
    if (terminatesCutNames) buffer[size - 1] = '\0';
    return size;
  }

  SearchHandle FindFirstFileA(const char* path, FileFindData* data) override {
    lookUps.emplace_back(path);
    const auto found = longNames.find(path);
    if (found == longNames.end()) return nullptr;
    std::strncpy(data->cFileName, found->second.c_str(), sizeof data->cFileName - 1);
    ++openSearches;
    return reinterpret_cast<SearchHandle>(&openSearches);
  }

  bool FindClose(SearchHandle) override {
    --openSearches;
    return true;
  }
};

const std::map<std::string, std::string> kLongNames = {
    {"C:\\PROGRA~1", "Program Files"},
    {"C:\\PROGRA~1\\SUBDIR~1", "Subdirectory One"},
    {"C:\\PROGRA~1\\SUBDIR~1\\VNTKVP~1.DLL", "vntkvpb152c0102.dll"},
    {"C:\\dev.1", "dev.1"},
    {"C:\\dev.1\\VNTKVPB152C0102.dll", "VNTKVPB152C0102.dll"},
    {"C:\\DLLS~1", "Dlls"},
    {"C:\\DLLS~1\\MODULE", "Module"},
    {"\\\\server", "server"},
    {"\\\\server\\share", "share"},
};

TEST(ModulePath, WalksTheNameAsTheFileSystemGivesIt) {
  struct Case {
    const char* name;
    const char* fileName;
    const char* modulePath;
    const char* basePath;
  };
  const Case cases[] = {
      {"short names give long names", "C:\\PROGRA~1\\SUBDIR~1\\VNTKVP~1.DLL",
       "C:\\Program Files\\Subdirectory One\\vntkvpb152c0102.dll", "C:\\Program Files\\Subdirectory One\\vntkvpb152c0102"},
      {"network path stays as returned", "\\\\server\\share\\dir\\VNTKVPB152C0102.dll",
       "\\\\server\\share\\dir\\VNTKVPB152C0102.dll", "\\\\server\\share\\dir\\VNTKVPB152C0102"},
      {"the last dot counts", "C:\\dev.1\\VNTKVPB152C0102.dll", "C:\\dev.1\\VNTKVPB152C0102.dll",
       "C:\\dev.1\\VNTKVPB152C0102"},
      {"failed look-up keeps the whole name", "C:\\PROGRA~1\\UNKNOWN\\VNTKVP~1.DLL",
       "C:\\PROGRA~1\\UNKNOWN\\VNTKVP~1.DLL", "C:\\PROGRA~1\\UNKNOWN\\VNTKVP~1"},
      {"a dot in a folder only", "C:\\dev.1", "C:\\dev.1", "C:\\dev"},
      {"no dot: the base path is the path", "C:\\DLLS~1\\MODULE", "C:\\Dlls\\Module", "C:\\Dlls\\Module"},
      {"no backslash after the drive", "C:VNTKVPB152C0102.dll", "C:VNTKVPB152C0102.dll", "C:VNTKVPB152C0102"},
      {"drive only", "C:", "C:", "C:"},
      {"shorter than a drive", "C", "C", "C"},
      {"empty name", "", "", ""},
      {"a path of this system has no backslash", "/opt/dd/VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so",
       "/opt/dd/VNTKVPB152C0102"},
      {"trailing backslash ends in a failed look-up", "C:\\PROGRA~1\\", "C:\\PROGRA~1\\", "C:\\PROGRA~1\\"},
  };
  for (const Case& c : cases) {
    FakeModulePlatform platform;
    platform.fileName = c.fileName;
    platform.longNames = kLongNames;
    const ModulePaths paths = computeModulePaths(platform, nullptr);
    EXPECT_EQ(paths.modulePath.str(), c.modulePath) << c.name;
    EXPECT_EQ(paths.moduleBasePath.str(), c.basePath) << c.name;
    EXPECT_EQ(platform.openSearches, 0) << c.name;
  }
}

TEST(ModulePath, LooksUpThePathUpToEachComponent) {
  FakeModulePlatform platform;
  platform.fileName = "C:\\PROGRA~1\\SUBDIR~1\\VNTKVP~1.DLL";
  platform.longNames = kLongNames;
  computeModulePaths(platform, nullptr);
  EXPECT_EQ(platform.lookUps, (std::vector<std::string>{"C:\\PROGRA~1", "C:\\PROGRA~1\\SUBDIR~1",
                                                         "C:\\PROGRA~1\\SUBDIR~1\\VNTKVP~1.DLL"}));
  EXPECT_EQ(platform.bufferSizes, (std::vector<std::uint32_t>{260}));

  FakeModulePlatform network;
  network.fileName = "\\\\server\\share\\dir\\VNTKVPB152C0102.dll";
  network.longNames = {};
  computeModulePaths(network, nullptr);
  EXPECT_EQ(network.lookUps, (std::vector<std::string>{"\\\\server\\share"}));
}

// A name that does not fit the first buffer is read again into a larger one, never walked cut short
// and never read past the buffer; one that fits no buffer gives empty paths.
TEST(ModulePath, NamesLongerThanTheBuffer) {
  std::string longFolder = "C:\\" + std::string(300, 'd');
  const std::string longName = longFolder + "\\VNTKVPB152C0102.dll";
  std::string huge = "C:\\" + std::string(kModuleNameBufferLimit + 10, 'h') + ".dll";
  for (const bool terminates : {true, false}) {
    FakeModulePlatform platform;
    platform.terminatesCutNames = terminates;
    platform.fileName = longName;
    const ModulePaths paths = computeModulePaths(platform, nullptr);
    EXPECT_EQ(paths.modulePath.str(), longName);
    EXPECT_EQ(paths.moduleBasePath.str(), longFolder + "\\VNTKVPB152C0102");
    EXPECT_EQ(platform.bufferSizes, (std::vector<std::uint32_t>{260, 520}));

    FakeModulePlatform tooLong;
    tooLong.terminatesCutNames = terminates;
    tooLong.fileName = huge;
    const ModulePaths none = computeModulePaths(tooLong, nullptr);
    EXPECT_TRUE(none.modulePath.IsEmpty());
    EXPECT_TRUE(none.moduleBasePath.IsEmpty());
    EXPECT_EQ(tooLong.bufferSizes.back(), kModuleNameBufferLimit);
    EXPECT_TRUE(tooLong.lookUps.empty());
  }
  // Exactly 259 characters still fit the first buffer with its zero.
  FakeModulePlatform edge;
  edge.fileName = "C:" + std::string(253, 'x') + ".dll";
  ASSERT_EQ(edge.fileName.size(), 259u);
  EXPECT_EQ(computeModulePaths(edge, nullptr).modulePath.str(), edge.fileName);
  EXPECT_EQ(edge.bufferSizes, (std::vector<std::uint32_t>{260}));
}

// A look-up that reports a name filling the whole entry is still read within it.
TEST(ModulePath, LongNameFillingTheEntry) {
  FakeModulePlatform platform;
  platform.fileName = "C:\\LONG~1";
  platform.longNames = {{"C:\\LONG~1", std::string(400, 'n')}};
  const ModulePaths paths = computeModulePaths(platform, nullptr);
  EXPECT_EQ(paths.modulePath.str(), "C:\\" + std::string(sizeof(FileFindData::cFileName) - 1, 'n'));
}

TEST(SystemModulePlatform, NamesTheFileOfTheModuleAnAddressLiesIn) {
  ModulePlatform& platform = systemModulePlatform();
  char buffer[kModuleNameBufferSize];
  const std::uint32_t length = platform.GetModuleFileNameA(reinterpret_cast<ModuleHandle>(&dlopen), buffer, sizeof buffer);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, sizeof buffer);
  EXPECT_EQ(std::strlen(buffer), length);
  EXPECT_TRUE(std::filesystem::path(buffer).is_absolute()) << buffer;
  EXPECT_TRUE(std::filesystem::exists(buffer)) << buffer;

  char tiny[4];
  EXPECT_EQ(platform.GetModuleFileNameA(reinterpret_cast<ModuleHandle>(&dlopen), tiny, sizeof tiny), sizeof tiny);
  EXPECT_EQ(tiny[3], '\0');
  EXPECT_EQ(platform.GetModuleFileNameA(reinterpret_cast<ModuleHandle>(&dlopen), buffer, 0), 0u);
}

TEST(SystemModulePlatform, LooksUpEntriesOfTheFileSystem) {
  const std::filesystem::path directory = std::filesystem::path(testing::TempDir()) / "module_path_lookup";
  std::filesystem::create_directories(directory);
  const std::string file = (directory / "back\\slash.so").string();
  std::ofstream(file).put('x');
  ModulePlatform& platform = systemModulePlatform();
  FileFindData found{};
  SearchHandle search = platform.FindFirstFileA(file.c_str(), &found);
  ASSERT_NE(search, nullptr);
  EXPECT_STREQ(found.cFileName, "slash.so");
  EXPECT_TRUE(platform.FindClose(search));
  EXPECT_EQ(platform.FindFirstFileA((directory / "missing\\x").c_str(), &found), nullptr);

  // On this system the walk gives every path back unchanged, a backslash in a name included.
  struct Fixed : ModulePlatform {
    std::string name;
    std::uint32_t GetModuleFileNameA(ModuleHandle, char* buffer, std::uint32_t size) override {
      std::strncpy(buffer, name.c_str(), size);
      return static_cast<std::uint32_t>(name.size());
    }
    SearchHandle FindFirstFileA(const char* path, FileFindData* data) override {
      return systemModulePlatform().FindFirstFileA(path, data);
    }
    bool FindClose(SearchHandle search) override { return systemModulePlatform().FindClose(search); }
  } fixed;
  fixed.name = file;
  EXPECT_EQ(computeModulePaths(fixed, nullptr).modulePath.str(), file);
  std::filesystem::remove_all(directory);
}

// The full path of the module's file: "." and empty components go, and a ".." goes with the
// component before it only where that component is a real directory (a symbolic link's ".." leads
// elsewhere), never with a ".." kept before it. Here "/opt/link" is a link and "/opt/dd",
// "/opt/dd/sub" and "/opt" directories; "/opt/link/.." is a real directory too, as the file system
// says of the parent of the link's target, yet the ".." after it stays: the path up to it leads
// through the link.
TEST(ModuleFileName, IsTheFullPathWithoutDotsAndEmptyComponents) {
  const std::set<std::string> realDirectories = {"/opt", "/opt/dd", "/opt/dd/sub", "/opt/link/.."};
  struct Case {
    const char* given;
    const char* fileName;
  };
  const Case cases[] = {
      {"/opt/dd/VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so"},
      {"/opt/dd/./VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so"},
      {"/./opt/././dd/./VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so"},
      {"//opt//dd///VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so"},
      {"/opt/dd/VNTKVPB152C0102.so/", "/opt/dd/VNTKVPB152C0102.so"},
      {"/opt/dd/sub/../VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so"},
      {"/opt/dd/sub/.././/../dd/VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so"},
      {"/opt/link/../VNTKVPB152C0102.so", "/opt/link/../VNTKVPB152C0102.so"},
      {"/opt/link/./../VNTKVPB152C0102.so", "/opt/link/../VNTKVPB152C0102.so"},
      {"/opt/link/../../VNTKVPB152C0102.so", "/opt/link/../../VNTKVPB152C0102.so"},
      {"/opt/link/../../lib/mod.so", "/opt/link/../../lib/mod.so"},
      {"/opt/missing/../VNTKVPB152C0102.so", "/opt/missing/../VNTKVPB152C0102.so"},
      {"/opt/dd/sub/../../link/../x.so", "/opt/link/../x.so"},
      {"/../opt/dd/VNTKVPB152C0102.so", "/opt/dd/VNTKVPB152C0102.so"},
      {"/opt/../../dd.so", "/dd.so"},
      {"/", "/"},
      {"/./", "/"},
      {"relative/./x.so", "relative/./x.so"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    const std::string fileName = normalModuleFileName(c.given, [&](const std::string& path) {
      asked.push_back(path);
      return realDirectories.count(path) != 0;
    });
    EXPECT_EQ(fileName, c.fileName) << c.given;
    // Only a ".." makes it look at the file system.
    if (std::string(c.given).find("..") == std::string::npos) {
      EXPECT_TRUE(asked.empty()) << c.given;
    }
  }
}

// The module loaded by a name with "." and empty components, or with ".." after a directory, knows
// itself, and registers itself, by its full path; a ".." after a symbolic link stays, and so do the
// link and a ".." after that one: the module loaded through a link keeps the link's name. A
// relative name is completed against the working directory it was loaded from.
TEST(ModuleFileName, TheLoadedModuleKnowsAndRegistersItsFullPath) {
  const std::filesystem::path scratch =
      std::filesystem::absolute(testing::TempDir()) / ("module_file_name_" + std::to_string(getpid()));
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "a" / "b");
  const std::filesystem::path module = std::filesystem::absolute(DD_MODULE_DEFAULT_PATH);
  std::filesystem::create_symlink(module, scratch / "top.so");
  std::filesystem::create_symlink(module, scratch / "a" / "inner.so");
  std::filesystem::create_directory_symlink(scratch / "a" / "b", scratch / "up");
  const std::string s = scratch.string();
  struct Case {
    std::string given;
    std::string fileName;
  };
  const Case cases[] = {
      {"./top.so", s + "/top.so"},
      {"a/.//../top.so", s + "/top.so"},
      {s + "/./top.so", s + "/top.so"},
      {s + "//a//inner.so", s + "/a/inner.so"},
      {s + "/a/b/../../top.so", s + "/top.so"},
      {s + "/up/../inner.so", s + "/up/../inner.so"},
      {s + "/up/./../inner.so", s + "/up/../inner.so"},
      {s + "/up/../../top.so", s + "/up/../../top.so"},
      {module.parent_path().string() + "/./" + module.filename().string(), module.string()},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> inScratch = {"-C", s};
    const ddhostrun::Result info = ddhostrun::run({"--module", c.given, "info"}, inScratch);
    ASSERT_EQ(info.status, 0) << c.given << info.err;
    const nlohmann::json answer = nlohmann::json::parse(info.out);
    EXPECT_EQ(answer["modulePath"], c.fileName) << c.given;
    EXPECT_EQ(answer["moduleBasePath"], c.fileName.substr(0, c.fileName.rfind('.'))) << c.given;
    // The path names the file the module was loaded from.
    struct stat loaded {}, named {};
    ASSERT_EQ(stat(c.fileName.c_str(), &named), 0) << c.fileName;
    ASSERT_EQ(stat(module.c_str(), &loaded), 0);
    EXPECT_EQ(named.st_ino, loaded.st_ino) << c.fileName;

    const ddhostrun::Result registered =
        ddhostrun::run({"--module", c.given, "register", "--registry", s + "/store"}, inScratch);
    ASSERT_EQ(registered.status, 0) << c.given << registered.err;
    const nlohmann::json keys = nlohmann::json::parse(registered.out)["registry"]["hives"]["HKEY_LOCAL_MACHINE"];
    ASSERT_EQ(keys.size(), 6u) << registered.out;
    EXPECT_EQ(keys[5]["values"][0], (nlohmann::json{{"name", "DLLPATH"}, {"type", "REG_SZ"}, {"data", c.fileName}}))
        << c.given;
  }
  std::filesystem::remove_all(scratch);
}

// The module, loaded as a host loads it, has computed its own path before any of its functions
// can be called.
TEST(ModuleApplication, LoadedModuleKnowsItsPath) {
  const std::string modulePath = std::filesystem::absolute(DD_MODULE_DEFAULT_PATH).string();
  void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto getInformation = reinterpret_cast<CInformationBase* (*)()>(dlsym(module, "GetInformation"));
  ASSERT_NE(getInformation, nullptr);
  {
    const std::unique_ptr<CInformationBase> info(getInformation());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetModulePath().str(), modulePath);
    EXPECT_EQ(info->GetModuleBasePath().str(), modulePath.substr(0, modulePath.rfind('.')));
    EXPECT_EQ(info->GetDeviceName().str(), "Ardimo M / QZW4x / PA / V2.04");
  }
  dlclose(module);
}

// Linked into a program, the same start-up has run for the program's own file.
TEST(ModuleApplication, StartUpRanOnceStaticsWereBuilt) {
  EXPECT_FALSE(g_modulePath.IsEmpty());
  EXPECT_TRUE(std::filesystem::exists(g_modulePath.str())) << g_modulePath.str();
  EXPECT_EQ(theApp.instanceHandle, &theApp);
  EXPECT_EQ(theApp.InitInstance(), 1);
}

}  // namespace
