#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_files.h"

struct RegistryKey {
  std::string directory;  // the store the key lives in
  std::string path;       // below the hive; empty for the hive itself
  std::uint32_t access = 0;
};

namespace {

constexpr std::uint32_t kAllAccess = 0xF003F;
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;

RegistryKey machineRoot;

}  // namespace

HKEY const HKEY_LOCAL_MACHINE = &machineRoot;

namespace registryfiles {

int Operations::mkostemp(char* pattern, int flags) { return ::mkostemp(pattern, flags); }
int Operations::openDirectory(const char* path) { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
int Operations::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
ssize_t Operations::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int Operations::fsync(int fd) { return ::fsync(fd); }
int Operations::close(int fd) { return ::close(fd); }
int Operations::rename(const char* from, const char* to) { return ::rename(from, to); }
int Operations::unlink(const char* path) { return ::unlink(path); }

namespace {
Operations systemOperations;
Operations* current = &systemOperations;
}  // namespace

Operations& operations() { return *current; }

Operations* install(Operations* replacement) {
  Operations* previous = current;
  current = replacement != nullptr ? replacement : &systemOperations;
  return previous;
}

}  // namespace registryfiles

std::optional<std::string> registryStoreDirectory() {
  const char* configured = std::getenv(regedit::kRegistryDirVariable);
  if (configured != nullptr && configured[0] != '\0') return std::string(configured);
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/ddregistry";
  std::string home;
  if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] != '\0') {
    home = variable;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
      home = found->pw_dir;
    }
  }
  if (home.empty()) return std::nullopt;
  return home + "/.local/state/ddregistry";
}

namespace {

// Where a handle points: the store and the key's path.
struct Location {
  std::string directory;
  std::string path;
  std::uint32_t access = 0;
};

std::int32_t resolve(HKEY key, Location& location) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if (key == HKEY_LOCAL_MACHINE) {
    const std::optional<std::string> directory = registryStoreDirectory();
    if (!directory) return ERROR_FILE_NOT_FOUND;
    location = Location{*directory, std::string(), kAllAccess};
    return ERROR_SUCCESS;
  }
  location = Location{key->directory, key->path, key->access};
  return ERROR_SUCCESS;
}

bool printable(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
  });
}

// The path of a subkey below base. A subkey names one key or a path of keys separated by
// backslashes, each name between 1 and 255 printable characters; one trailing backslash is allowed.
// Null or empty names the base itself.
std::optional<std::string> subKeyPath(const std::string& base, const char* subKey) {
  std::string_view rest = subKey != nullptr ? subKey : "";
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) return subKey == nullptr || subKey[0] == '\0' ? std::optional<std::string>(base) : std::nullopt;
  std::string path = base;
  while (true) {
    const std::size_t backslash = rest.find('\\');
    const std::string_view name = rest.substr(0, backslash);
    if (name.empty() || name.size() > kMaxKeyNameLength || !printable(name)) return std::nullopt;
    if (!path.empty()) path += '\\';
    path += name;
    if (backslash == std::string_view::npos) return path;
    rest.remove_prefix(backslash + 1);
  }
}

regedit::Key* findKey(regedit::Hive& hive, std::string_view path) {
  for (regedit::Key& key : hive) {
    if (regedit::sameName(key.path, path)) return &key;
  }
  return nullptr;
}

bool hasSubKeys(const regedit::Hive& hive, std::string_view path) {
  return std::any_of(hive.begin(), hive.end(), [&](const regedit::Key& key) {
    return key.path.size() > path.size() && key.path[path.size()] == '\\' &&
           regedit::sameName(std::string_view(key.path).substr(0, path.size()), path);
  });
}

std::string hivePath(const std::string& directory) {
  return directory + "/" + regedit::hiveFileName(regedit::kMachineHive);
}

// Creates the directory and any missing directory above it, each readable by its owner alone.
bool ensureDirectory(const std::string& directory) {
  for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string prefix = directory.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat status {};
  return stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writable(const std::string& directory) { return access(directory.c_str(), W_OK) == 0; }

// Reads the hive; a hive without a file has no keys.
std::int32_t readHive(const std::string& directory, regedit::Hive& hive) {
  hive.clear();
  const int fd = open(hivePath(directory).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ERROR_SUCCESS : ERROR_BADDB;
  std::string text;
  char chunk[65536];
  ssize_t got;
  while ((got = read(fd, chunk, sizeof chunk)) != 0) {
    if (got < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return ERROR_BADDB;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  std::optional<regedit::Hive> parsed = regedit::parse(text, regedit::kMachineHive);
  if (!parsed) return ERROR_BADDB;
  hive = std::move(*parsed);
  return ERROR_SUCCESS;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = registryfiles::operations().write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Replaces the hive file as a whole: a temporary file in the same directory, flushed to disk, then
// renamed over the old one, which stays whole until the rename; last the directory is flushed, so
// that the rename outlasts a power cut.
bool writeHive(const std::string& directory, regedit::Hive& hive) {
  registryfiles::Operations& files = registryfiles::operations();
  std::stable_sort(hive.begin(), hive.end(),
                   [](const regedit::Key& a, const regedit::Key& b) { return regedit::treeLess(a.path, b.path); });
  const std::string text = regedit::format(hive, regedit::kMachineHive);
  const std::string target = hivePath(directory);
  std::string temporary = target + ".XXXXXX";
  const int fd = files.mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat old {};
  bool ok = stat(target.c_str(), &old) != 0 || files.fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && writeAll(fd, text) && files.fsync(fd) == 0;
  ok = files.close(fd) == 0 && ok;
  ok = ok && files.rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    files.unlink(temporary.c_str());
    return false;
  }
  const int dirFd = files.openDirectory(directory.c_str());
  if (dirFd >= 0) {
    files.fsync(dirFd);
    files.close(dirFd);
  }
  return true;
}

// The hive's lock: held exclusively from before the hive is read until after it is replaced.
class HiveLock {
 public:
  explicit HiveLock(const std::string& directory) {
    fd_ = open((hivePath(directory) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    while (flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~HiveLock() {
    if (fd_ >= 0) close(fd_);  // releases the lock
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// One transaction on the hive: change(hive, changed) edits the hive read under the lock and says
// whether it changed it; a changed hive is written back before the lock is released.
template <typename Change>
std::int32_t changeHive(const std::string& directory, Change change) {
  if (!ensureDirectory(directory) || !writable(directory)) return ERROR_ACCESS_DENIED;
  const HiveLock lock(directory);
  if (!lock.held()) return ERROR_ACCESS_DENIED;
  regedit::Hive hive;
  if (const std::int32_t status = readHive(directory, hive); status != ERROR_SUCCESS) return status;
  bool changed = false;
  if (const std::int32_t status = change(hive, changed); status != ERROR_SUCCESS) return status;
  if (changed && !writeHive(directory, hive)) return ERROR_WRITE_FAULT;
  return ERROR_SUCCESS;
}

HKEY newHandle(const std::string& directory, const std::string& path, std::uint32_t access) {
  return new RegistryKey{directory, path, access};
}

}  // namespace

std::int32_t RegConnectRegistryA(const char* machineName, HKEY key, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (machineName != nullptr && machineName[0] != '\0') return ERROR_BAD_NETPATH;
  if (key != HKEY_LOCAL_MACHINE) return ERROR_INVALID_HANDLE;
  const std::optional<std::string> directory = registryStoreDirectory();
  if (!directory) return ERROR_FILE_NOT_FOUND;
  *result = newHandle(*directory, std::string(), kAllAccess);
  return ERROR_SUCCESS;
}

std::int32_t RegCreateKeyExA(HKEY key, const char* subKey, std::uint32_t reserved, char* keyClass,
                             std::uint32_t options, std::uint32_t access, const void* securityAttributes,
                             HKEY* result, std::uint32_t* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (reserved != 0 || options != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  Location base;
  if (const std::int32_t status = resolve(key, base); status != ERROR_SUCCESS) return status;
  const std::optional<std::string> path = subKeyPath(base.path, subKey);
  if (!path) return ERROR_INVALID_PARAMETER;

  std::uint32_t outcome = REG_OPENED_EXISTING_KEY;
  std::string stored;
  const std::int32_t status = changeHive(base.directory, [&](regedit::Hive& hive, bool& changed) {
    if (!base.path.empty() && findKey(hive, base.path) == nullptr) return ERROR_KEY_DELETED;
    // Every level from the base down, in the spelling it already has.
    std::string level = base.path;
    std::string_view rest = std::string_view(*path).substr(base.path.size());
    while (!rest.empty()) {
      if (rest.front() == '\\') rest.remove_prefix(1);
      const std::size_t backslash = rest.find('\\');
      if (!level.empty()) level += '\\';
      level += rest.substr(0, backslash);
      rest.remove_prefix(backslash == std::string_view::npos ? rest.size() : backslash);
      if (const regedit::Key* existing = findKey(hive, level)) {
        level = existing->path;
      } else {
        hive.push_back(regedit::Key{level, {}});
        changed = true;
        outcome = REG_CREATED_NEW_KEY;
      }
    }
    stored = level;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  *result = newHandle(base.directory, stored, access);
  if (disposition != nullptr) *disposition = outcome;
  return ERROR_SUCCESS;
}

std::int32_t RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t options, std::uint32_t access, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Location base;
  if (const std::int32_t status = resolve(key, base); status != ERROR_SUCCESS) return status;
  const std::optional<std::string> path = subKeyPath(base.path, subKey);
  if (!path) return ERROR_INVALID_PARAMETER;
  regedit::Hive hive;
  if (const std::int32_t status = readHive(base.directory, hive); status != ERROR_SUCCESS) return status;
  std::string stored;
  if (!path->empty()) {
    const regedit::Key* found = findKey(hive, *path);
    if (found == nullptr) return ERROR_FILE_NOT_FOUND;
    stored = found->path;
  }
  if ((access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0 && !writable(base.directory)) return ERROR_ACCESS_DENIED;
  *result = newHandle(base.directory, stored, access);
  return ERROR_SUCCESS;
}

std::int32_t RegSetValueExA(HKEY key, const char* valueName, std::uint32_t reserved, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size) {
  Location location;
  if (const std::int32_t status = resolve(key, location); status != ERROR_SUCCESS) return status;
  if ((location.access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
  if (reserved != 0 || (data == nullptr && size != 0)) return ERROR_INVALID_PARAMETER;

  regedit::Value value;
  value.name = valueName != nullptr ? valueName : "";
  value.type = type;
  if (type == REG_SZ) {
    const auto* text = reinterpret_cast<const char*>(data);
    value.text.assign(text, size == 0 ? 0 : strnlen(text, size));
    if (!printable(value.text)) return ERROR_INVALID_PARAMETER;
  } else if (type == REG_DWORD) {
    if (size != 4) return ERROR_INVALID_PARAMETER;
    value.number = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                   static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  if (value.name.size() > kMaxValueNameLength || !printable(value.name)) return ERROR_INVALID_PARAMETER;

  return changeHive(location.directory, [&](regedit::Hive& hive, bool& changed) {
    regedit::Key* target = findKey(hive, location.path);
    if (target == nullptr) {
      if (!location.path.empty()) return ERROR_KEY_DELETED;
      hive.push_back(regedit::Key{});
      target = &hive.back();
    }
    changed = true;
    for (regedit::Value& existing : target->values) {
      if (regedit::sameName(existing.name, value.name)) {
        value.name = existing.name;
        existing = value;
        return ERROR_SUCCESS;
      }
    }
    target->values.push_back(value);
    return ERROR_SUCCESS;
  });
}

std::int32_t RegDeleteKeyA(HKEY key, const char* subKey) {
  Location base;
  if (const std::int32_t status = resolve(key, base); status != ERROR_SUCCESS) return status;
  if (subKey == nullptr || subKey[0] == '\0') return ERROR_INVALID_PARAMETER;
  const std::optional<std::string> path = subKeyPath(base.path, subKey);
  if (!path) return ERROR_INVALID_PARAMETER;

  regedit::Hive current;
  if (const std::int32_t status = readHive(base.directory, current); status != ERROR_SUCCESS) return status;
  if (findKey(current, *path) == nullptr) return ERROR_FILE_NOT_FOUND;

  return changeHive(base.directory, [&](regedit::Hive& hive, bool& changed) {
    if (!base.path.empty() && findKey(hive, base.path) == nullptr) return ERROR_KEY_DELETED;
    const regedit::Key* target = findKey(hive, *path);
    if (target == nullptr) return ERROR_FILE_NOT_FOUND;
    if (hasSubKeys(hive, target->path)) return ERROR_ACCESS_DENIED;
    hive.erase(hive.begin() + (target - hive.data()));
    changed = true;
    return ERROR_SUCCESS;
  });
}

std::int32_t RegCloseKey(HKEY key) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if (key != HKEY_LOCAL_MACHINE) delete key;
  return ERROR_SUCCESS;
}
