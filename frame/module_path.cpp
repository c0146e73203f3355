#include "frame/module_path.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/text.h"

namespace {

// The module's file name as the platform returns it. A name that does not fit the buffer is read
// again into a larger one rather than walked cut short; one that fits none is empty.
std::string readModuleFileName(ModulePlatform& platform, ModuleHandle module) {
  std::uint32_t size = kModuleNameBufferSize;
  while (true) {
    std::vector<char> buffer(size, '\0');
    const std::uint32_t length = platform.GetModuleFileNameA(module, buffer.data(), size);
    if (length < size) return std::string(buffer.data(), length);
    if (size == kModuleNameBufferLimit) return std::string();
    size = std::min(size * 2, kModuleNameBufferLimit);
  }
}

CStrPP basePathOf(const CStrPP& path) {
  const std::string::size_type dot = path.str().rfind('.');
  if (dot == std::string::npos) return path;
  return CStrPP(path.str().substr(0, dot));
}

}  // namespace

ModulePaths computeModulePaths(ModulePlatform& platform, ModuleHandle module) {
  const std::string name = readModuleFileName(platform, module);
  const std::size_t end = name.size();
  ModulePaths paths;

  // The first two characters are never examined; a shorter name has nothing after them.
  std::size_t p = end < 2 ? end : 2;
  while (p < end && name[p] != '\\') ++p;

  if (p == end) {
    paths.modulePath = CStrPP(name);
  } else {
    paths.modulePath = CStrPP(name.substr(0, p));
    while (p < end) {
      ++p;
      while (p < end && name[p] != '\\') ++p;
      const std::string upToComponent = name.substr(0, p);
      FileFindData found{};
      const SearchHandle search = platform.FindFirstFileA(upToComponent.c_str(), &found);
      if (search == nullptr) {
        paths.modulePath = CStrPP(name);
        break;
      }
      platform.FindClose(search);
      found.cFileName[sizeof found.cFileName - 1] = '\0';
      CStrPP joined;
      StrPPConcatText(joined, paths.modulePath, "\\");
      StrPPConcatText(paths.modulePath, joined, found.cFileName);
    }
  }

  paths.moduleBasePath = basePathOf(paths.modulePath);
  return paths;
}
