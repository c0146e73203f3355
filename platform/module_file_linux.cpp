// The module's file name from the dynamic loader and entry look-ups from the file system.
//
// Every name on this system is already long: a look-up that finds the entry reports as its name the
// part of the path after its last backslash, so the long-path walk gives back the path it was given.
// The file name is the full path, with no "." component and no empty one, whatever name the module
// was loaded by.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/module_file.h"

struct FileSearch {};

std::string normalModuleFileName(std::string_view path, const std::function<bool(const std::string&)>& isRealDirectory) {
  if (path.empty() || path.front() != '/') return std::string(path);
  std::string result;
  // Where each component of the result starts (at its slash), and whether it is a "..".
  struct Kept {
    std::size_t start;
    bool up;
  };
  std::vector<Kept> kept;
  std::size_t begin = 0;
  while (begin < path.size()) {
    const std::size_t slash = path.find('/', begin);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    const std::string_view component = path.substr(begin, end - begin);
    begin = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (kept.empty()) continue;
      if (!kept.back().up && isRealDirectory(result)) {
        result.resize(kept.back().start);
        kept.pop_back();
        continue;
      }
    }
    kept.push_back({result.size(), component == ".."});
    result += '/';
    result += component;
  }
  return result.empty() ? std::string("/") : result;
}

namespace {

// Whether the path names a directory that is no symbolic link.
bool isRealDirectory(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

class LinuxModulePlatform final : public ModulePlatform {
 public:
  std::uint32_t GetModuleFileNameA(ModuleHandle module, char* buffer, std::uint32_t size) override {
    if (buffer == nullptr || size == 0) return 0;
    Dl_info info{};
    if (dladdr(module, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0') return 0;
    // The loader keeps the name the module was loaded by; a relative one is completed against the
    // working directory, as the module was found from there.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(info.dli_fname, error);
    if (error) return 0;
    const std::string name = normalModuleFileName(absolute.native(), isRealDirectory);
    const std::size_t copied = name.size() < size ? name.size() : size - 1;
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return name.size() < size ? static_cast<std::uint32_t>(copied) : size;
  }

  SearchHandle FindFirstFileA(const char* path, FileFindData* data) override {
    if (path == nullptr || data == nullptr || path[0] == '\0') return nullptr;
    struct stat status {};
    if (lstat(path, &status) != 0) return nullptr;
    const char* backslash = std::strrchr(path, '\\');
    const char* name = backslash != nullptr ? backslash + 1 : path;
    const std::size_t length = std::strlen(name);
    if (length >= sizeof data->cFileName) return nullptr;
    std::memcpy(data->cFileName, name, length + 1);
    return new FileSearch;
  }

  bool FindClose(SearchHandle search) override {
    if (search == nullptr) return false;
    delete search;
    return true;
  }
};

}  // namespace

ModulePlatform& systemModulePlatform() {
  static LinuxModulePlatform platform;
  return platform;
}
