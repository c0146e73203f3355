// The platform calls through which the module learns its own file: the file name of a loaded module
// and the look-up of one directory entry by path. They keep the shape of the calls the module was
// first written against, so that the long-path walk reads the same here; a test substitutes its own
// implementation to walk drive-letter and network paths.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Any address inside a loaded module names that module.
using ModuleHandle = const void*;

// What a successful look-up reports about the entry found.
struct FileFindData {
  // The entry's name (its long form), zero-terminated.
  char cFileName[260];
};

// An open search; released by FindClose.
struct FileSearch;
using SearchHandle = FileSearch*;

class ModulePlatform {
 public:
  virtual ~ModulePlatform() = default;

  // Writes the file name of the module into buffer (size characters, the terminating zero
  // included) and returns the number of characters written without the zero. A name that does not
  // fit is cut to size - 1 characters and size is returned. 0 when the name cannot be had.
  virtual std::uint32_t GetModuleFileNameA(ModuleHandle module, char* buffer, std::uint32_t size) = 0;
  // Looks up the entry named by path. On success fills data and returns an open search handle;
  // returns null when there is no such entry.
  virtual SearchHandle FindFirstFileA(const char* path, FileFindData* data) = 0;
  // Releases a handle returned by FindFirstFileA.
  virtual bool FindClose(SearchHandle search) = 0;
};

// The platform of the running system: the dynamic loader's record of the module's file, completed to
// its full path by normalModuleFileName, and the file system's entries.
ModulePlatform& systemModulePlatform();

// The full path of a module's file from an absolute path that names it: without the components "."
// and "" (no "/./", no "//", no closing "/"). A ".." goes, with the component before it, only where
// isRealDirectory says that the path up to that component is a directory and no symbolic link: then
// both name the same file, while through a link ".." leads to the parent of the link's target. Any
// other ".." stays, as does every link; a ".." right after the root goes, the root being its own
// parent. A path that is not absolute is given back as it is.
std::string normalModuleFileName(std::string_view path, const std::function<bool(const std::string&)>& isRealDirectory);
