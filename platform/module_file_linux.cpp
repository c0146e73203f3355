// The module's file name from the dynamic loader and entry look-ups from the file system.
//
// Every name on this system is already long: a look-up that finds the entry reports as its name the
// part of the path after its last backslash, so the long-path walk gives back the path it was given.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/module_file.h"

struct FileSearch {};

namespace {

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
    const std::string name = absolute.string();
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
