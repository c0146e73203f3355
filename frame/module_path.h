// The module's own path with every component in its long form, and the same path without its
// extension.
#pragma once

#include "platform/module_file.h"
#include "runtime/strpp.h"

struct ModulePaths {
  CStrPP modulePath;
  CStrPP moduleBasePath;
};

// The size of the buffer the module's file name is first read into, the terminating zero included.
constexpr std::uint32_t kModuleNameBufferSize = 260;
// The largest buffer tried for a name that does not fit the first one.
constexpr std::uint32_t kModuleNameBufferLimit = 32768;

// Reads the module's file name and walks it component by component after the first two characters
// (a drive letter and its colon), replacing each component by the long name that a look-up of the
// path up to it reports. A failed look-up leaves the whole name as the platform returned it. The
// base path is the path before its last ".", wherever that dot stands; a path without a dot is its
// own base path. A name that does not fit the largest buffer gives two empty paths.
ModulePaths computeModulePaths(ModulePlatform& platform, ModuleHandle module);
