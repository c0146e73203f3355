/*
 * Loads a module file with dlopen and resolves its exports, turning each failure into a
 * ModuleError that names the path. Before opening, a path without a slash is made relative to the
 * working directory, and anything but a regular file is refused. Session then builds the host and
 * the module's attribute-calculation object and runs Initialize and RegisterDictionary. Only after
 * both succeed does it hand the object to the host. close undoes this in reverse: it detaches the
 * object, then terminates and deletes it.
 */
#include "refhost/module_loader.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>

#include "host/module.h"

namespace refhost {

namespace {

// The loader's reason for the last failure, without the path it starts with.
std::string lastDlError(const std::string& path) {
  const char* said = dlerror();
  std::string text = said != nullptr ? said : "unknown reason";
  // The loader's message starts with the file it was given, so "./m.so: invalid ELF header"
  // becomes "invalid ELF header".
  if (!path.empty() && text.starts_with(path + ": ")) text.erase(0, path.size() + 2);
  return text;
}

// What a file that is no regular file is, in words.
std::string fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// A type's name as C++ writes it, where the runtime can tell it.
std::string typeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free; on a nonzero status the mangled name is
  // kept.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

std::string handledException() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  std::string text = "an exception of type " + (type != nullptr ? typeName(*type) : std::string("unknown"));
  try {
    // Rethrowing is the only way to learn whether the exception derives from std::exception; any
    // other type adds no text.
    throw;
  } catch (const std::exception& error) {
    text += std::string(": ") + error.what();
  } catch (...) {
  }
  return text;
}

void raiseFailureOfCall(RefHost& host, const std::string& path, const std::string& call) {
  try {
    host.raiseOwnFailure();
  } catch (const ModuleRanOutOfMemory& failure) {
    // Only the module's out-of-memory report is rewrapped; any other kept failure leaves
    // raiseOwnFailure unchanged.
    throw ModuleError(path, call + " could not be completed: " + failure.what());
  }
}

ModuleLoader::ModuleLoader(const std::string& path) : path_(path) {
  if (path.empty()) throw ModuleError(path, "no path given");
  // The loader would search its library path for a name without a slash.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // The loader would wait on a named pipe for a writer, and read a device as long as it gives bytes.
  struct stat status {};
  // A stat failure, such as a missing file, is not refused here; dlopen reports it instead.
  if (stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    throw ModuleError(path, "it cannot be loaded: it is " + fileKind(status.st_mode) + ", not a regular file");
  }
  // Clears any earlier error, so lastDlError reads this dlopen's.
  dlerror();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const std::string where = file == path ? "" : " from the working directory, as " + file;
    throw ModuleError(path, "it cannot be loaded" + where + ": " + lastDlError(file));
  }
  try {
    getAttributeCalculation = reinterpret_cast<GetAttributeCalculationFunction>(required("GetAttributeCalculation"));
    getAttributeCalcDataCategory =
        reinterpret_cast<GetAttributeCalcDataCategoryFunction>(required("GetAttributeCalcDataCategory"));
  } catch (...) {
    // The destructor does not run when a constructor throws, so the handle is closed here.
    dlclose(handle_);
    handle_ = nullptr;
    throw;
  }
  getInformation = reinterpret_cast<GetInformationFunction>(optional("GetInformation"));
  dllRegisterServer = reinterpret_cast<RegistrationFunction>(optional("DllRegisterServer"));
  dllUnregisterServer = reinterpret_cast<RegistrationFunction>(optional("DllUnregisterServer"));
}

ModuleLoader::~ModuleLoader() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* ModuleLoader::required(const char* symbol) {
  dlerror();
  void* address = dlsym(handle_, symbol);
  if (address == nullptr) {
    throw ModuleError(path_, std::string("it is no device-description module: it does not export ") + symbol);
  }
  return address;
}

void* ModuleLoader::optional(const char* symbol) {
  void* address = dlsym(handle_, symbol);
  // Discards the error a missing optional symbol leaves behind.
  dlerror();
  return address;
}

Session::Session(const std::string& modulePath)
    : module_(std::make_unique<ModuleLoader>(modulePath)), host_(std::make_unique<RefHost>()) {
  // No host failure is checked here: the module only receives the host in Initialize.
  calc_ = callIntoModule(modulePath, "GetAttributeCalculation", [&] { return module_->getAttributeCalculation(); });
  if (calc_ == nullptr) throw ModuleError(modulePath, "its GetAttributeCalculation gave no object");
  try {
    callIntoModule(*host_, modulePath, "Initialize", [&] { calc_->Initialize(host_.get()); });
    callIntoModule(*host_, modulePath, "RegisterDictionary", [&] { calc_->RegisterDictionary(); });
    // Hands the object to the host last, so the host's own requests to the module start only once
    // the catalogue is registered.
    host_->useAttributeCalculation(calc_);
  } catch (...) {
    // Terminates and deletes the object while the module is still loaded; the members are
    // destroyed afterwards.
    release();
    throw;
  }
}

Session::~Session() { release(); }

void Session::close() {
  if (calc_ == nullptr) return;
  // Detached first, so the host no longer calls into an object being terminated.
  host_->useAttributeCalculation(nullptr);
  // calc_ becomes null before Terminate, so a second close returns at once, and the unique_ptr
  // deletes the object even when Terminate throws.
  const std::unique_ptr<CAttrCalcBase> calc(std::exchange(calc_, nullptr));
  callIntoModule(module_->path(), "Terminate", [&] { calc->Terminate(); });
}

void Session::release() noexcept {
  try {
    close();
  } catch (...) {
  }
}

}  // namespace refhost
