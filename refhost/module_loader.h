// Loading the module as a frame application does: dlopen, then only the exported functions.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "host/module.h"
#include "refhost/ref_host.h"

namespace refhost {

// The module at a path could not be had or used: what() is "the module PATH: REASON".
class ModuleError : public std::runtime_error {
 public:
  ModuleError(const std::string& path, const std::string& reason)
      : std::runtime_error("the module " + path + ": " + reason), path_(path), reason_(reason) {}
  const std::string& path() const noexcept { return path_; }
  // Why, without the path: "it cannot be loaded: invalid ELF header", ...
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// The exception being handled, for a message: "an exception of type int", "an exception of type
// std::runtime_error: it broke" (its type as C++ names it, and what() of a std::exception). Call it
// only while an exception is handled.
std::string handledException();

// Runs a call into the module at `path`: an exception of any type that leaves the module passes as a
// ModuleError whose reason names the call ("RegisterDictionary threw an exception of type int"). A
// ModuleError passes as it is.
template <typename Call>
decltype(auto) callIntoModule(const std::string& path, const std::string& call, Call&& body) {
  try {
    return body();
  } catch (const ModuleError&) {
    throw;
  } catch (...) {
    throw ModuleError(path, call + " threw " + handledException());
  }
}

// Raises the failure the host kept during a call into the module at `path` (RefHost::takeOwnFailure):
// the module's report that memory ran out as a ModuleError that names the call, the host's own
// exception as it is.
void raiseFailureOfCall(RefHost& host, const std::string& path, const std::string& call);

// The same for a call during which the module calls back into the host: should one of the host's
// operations have failed on its own meanwhile, or the module have reported that memory ran out
// (RefHost::takeOwnFailure), the module's answer is none, and the failure passes instead
// (raiseFailureOfCall). What an earlier call left is forgotten first.
template <typename Call>
decltype(auto) callIntoModule(RefHost& host, const std::string& path, const std::string& call, Call&& body) {
  host.takeOwnFailure();
  if constexpr (std::is_void_v<decltype(body())>) {
    callIntoModule(path, call, body);
    raiseFailureOfCall(host, path, call);
  } else {
    decltype(auto) answer = callIntoModule(path, call, body);
    raiseFailureOfCall(host, path, call);
    return answer;
  }
}

// A loaded module. The two attribute exports are required; the information and self-registration
// exports are resolved when present and null otherwise. Unloads the module when destroyed.
class ModuleLoader {
 public:
  // Throws ModuleError when the path is empty (which would name the running program), when it names
  // no regular file (after following links: a named pipe, a device or a directory is refused before
  // the loader opens it), when the file cannot be loaded, or when a required export is missing. The
  // path is a path: a name without a slash names a file in the working directory, never a library
  // the loader would search its library path for ("it cannot be loaded from the working directory,
  // as ./NAME: ...").
  explicit ModuleLoader(const std::string& path = DD_MODULE_DEFAULT_PATH);
  ~ModuleLoader();
  ModuleLoader(const ModuleLoader&) = delete;
  ModuleLoader& operator=(const ModuleLoader&) = delete;

  const std::string& path() const noexcept { return path_; }

  GetAttributeCalculationFunction getAttributeCalculation = nullptr;
  GetAttributeCalcDataCategoryFunction getAttributeCalcDataCategory = nullptr;
  GetInformationFunction getInformation = nullptr;
  RegistrationFunction dllRegisterServer = nullptr;
  RegistrationFunction dllUnregisterServer = nullptr;

 private:
  void* required(const char* symbol);
  void* optional(const char* symbol);

  std::string path_;
  void* handle_ = nullptr;
};

// One use of the module: loads it, makes the host and the attribute-calculation object, initialises
// and registers the catalogue. At the end it terminates and deletes the object, then unloads the
// module.
class Session {
 public:
  // Throws ModuleError when the module cannot be loaded, gives no attribute-calculation object, or
  // throws from GetAttributeCalculation, Initialize or RegisterDictionary (callIntoModule); and the
  // host's own failure in an operation the module called meanwhile (a registration it could not
  // keep), which leaves the catalogue short.
  explicit Session(const std::string& modulePath = DD_MODULE_DEFAULT_PATH);
  // Terminates and deletes the attribute-calculation object if close has not.
  ~Session();
  // Terminates and deletes the attribute-calculation object now; throws ModuleError when Terminate
  // throws (the object is deleted all the same). The destructor does the same, silently.
  void close();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  RefHost& host() noexcept { return *host_; }
  CAttrCalcBase& calc() noexcept { return *calc_; }
  ModuleLoader& module() noexcept { return *module_; }

 private:
  void release() noexcept;

  std::unique_ptr<ModuleLoader> module_;  // declared first: unloaded last
  std::unique_ptr<RefHost> host_;
  CAttrCalcBase* calc_ = nullptr;
};

}  // namespace refhost
