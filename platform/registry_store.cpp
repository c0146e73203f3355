#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hive_file.h"
#include "platform/registry.h"
#include "platform/registry_files.h"

namespace {

// A change to a hive read under its lock: edits the hive, notes whether it changed it, and answers
// ERROR_SUCCESS or why it cannot be made.
using Change = std::function<std::int32_t(regedit::Hive&, bool&)>;

}  // namespace

struct RegistryTransaction {
  std::string directory;        // the store of the keys opened in it; empty before the first
  std::vector<Change> changes;  // in the order they were made
};

struct RegistryKey {
  std::string directory;  // the store the key lives in
  std::string path;       // below the hive; empty for the hive itself
  std::uint32_t access = 0;
  RegistryTransaction* transaction = nullptr;  // the one it was opened in, if any
};

namespace {

constexpr std::uint32_t kAllAccess = 0xF003F;
// A temporary hive file is named after the hive file with this infix and six letters or digits.
constexpr char kTemporaryInfix[] = ".tmp.";

// Runs one registry call and gives its result. The calls answer every failure as a result, never
// as an exception: what can throw in here is the allocation of memory (the strings, the parsed hive
// and the lists of changes), so an exception is answered as memory that ran out.
template <typename Call>
std::int32_t answer(Call&& call) noexcept {
  try {
    return call();
  } catch (...) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

RegistryKey machineRoot;

}  // namespace

HKEY const HKEY_LOCAL_MACHINE = &machineRoot;

namespace registryfiles {

int Operations::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t Operations::read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
int Operations::flock(int fd, int operation) { return ::flock(fd, operation); }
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
  RegistryTransaction* transaction = nullptr;
};

std::int32_t resolve(HKEY key, Location& location) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if (key == HKEY_LOCAL_MACHINE) {
    const std::optional<std::string> directory = registryStoreDirectory();
    if (!directory) return ERROR_FILE_NOT_FOUND;
    location = Location{*directory, std::string(), kAllAccess};
    return ERROR_SUCCESS;
  }
  location = Location{key->directory, key->path, key->access, key->transaction};
  return ERROR_SUCCESS;
}

bool printable(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F;
  });
}

// The path of a subkey below base. A subkey names one key or a path of keys separated by
// backslashes, each name of printable characters, between 1 and regedit::kMaxKeyNameLength of them in
// UTF-16 units; one trailing backslash is allowed. The path reaches no deeper than regedit::kMaxKeyDepth levels below the hive.
// Null or empty names the base itself.
std::optional<std::string> subKeyPath(const std::string& base, const char* subKey) {
  std::string_view rest = subKey != nullptr ? subKey : "";
  if (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (rest.empty()) return subKey == nullptr || subKey[0] == '\0' ? std::optional<std::string>(base) : std::nullopt;
  std::string path = base;
  std::size_t depth = base.empty() ? 0 : static_cast<std::size_t>(std::count(base.begin(), base.end(), '\\')) + 1;
  while (true) {
    const std::size_t backslash = rest.find('\\');
    const std::string_view name = rest.substr(0, backslash);
    if (name.empty() || regedit::utf16Length(name) > regedit::kMaxKeyNameLength || !printable(name)) return std::nullopt;
    if (++depth > regedit::kMaxKeyDepth) return std::nullopt;
    if (!path.empty()) path += '\\';
    path += name;
    if (backslash == std::string_view::npos) return path;
    rest.remove_prefix(backslash + 1);
  }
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
  const regedit::FileText file = regedit::readFile(registryfiles::operations(), hivePath(directory));
  if (file.outcome == regedit::FileText::Outcome::missing) return ERROR_SUCCESS;
  if (file.outcome != regedit::FileText::Outcome::read) return ERROR_BADDB;
  std::optional<regedit::Hive> parsed = regedit::parse(file.text, regedit::kMachineHive);
  if (!parsed) return ERROR_BADDB;
  hive = std::move(*parsed);
  return ERROR_SUCCESS;
}

// The result for a write that failed with the system's error.
std::int32_t writeFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_WRITE_FAULT;
  }
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = registryfiles::operations().write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// Replaces the hive file as a whole: a temporary file in the same directory, flushed to disk, then
// renamed over the old one, which stays whole until the rename; last the directory is flushed, so
// that the rename outlasts a power cut. Until the rename succeeds a failure leaves the old file and
// no temporary one; once it has succeeded the new hive is in place and the call has succeeded.
std::int32_t writeHive(const std::string& directory, regedit::Hive& hive) {
  registryfiles::Operations& files = registryfiles::operations();
  hive.sortInTreeOrder();
  // A hive above the bound that the store reads would fail every call after it: it is not written,
  // nor made.
  const std::optional<std::string> formatted = regedit::format(hive, regedit::kMachineHive, regedit::kMaxHiveFileSize);
  if (!formatted) return ERROR_REGISTRY_QUOTA_LIMIT;
  const std::string& text = *formatted;
  const std::string target = hivePath(directory);
  std::string temporary = target + kTemporaryInfix + "XXXXXX";
  const int fd = files.mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return writeFailure(errno);
  int error = 0;  // the first step's that failed
  const auto step = [&error](bool done) {
    if (!done && error == 0) error = errno;
    return done;
  };
  struct stat old {};
  bool ok = stat(target.c_str(), &old) != 0 || step(files.fchmod(fd, old.st_mode & 07777) == 0);
  ok = ok && step(writeAll(fd, text)) && step(files.fsync(fd) == 0);
  ok = step(files.close(fd) == 0) && ok;
  ok = ok && step(files.rename(temporary.c_str(), target.c_str()) == 0);
  if (!ok) {
    files.unlink(temporary.c_str());
    return writeFailure(error);
  }
  const int dirFd = files.openDirectory(directory.c_str());
  if (dirFd >= 0) {
    files.fsync(dirFd);
    files.close(dirFd);
  }
  return ERROR_SUCCESS;
}

// The hive's lock: held exclusively from before the hive is read until after it is replaced. It is
// taken in a regular file beside the hive, made when missing; a symbolic link in its place is not
// followed (nothing is made where it points), and it, like anything else that is not a regular file,
// is refused.
class HiveLock {
 public:
  explicit HiveLock(const std::string& directory) {
    registryfiles::Operations& files = registryfiles::operations();
    fd_ = files.open((hivePath(directory) + ".lock").c_str(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    struct stat status {};
    if (fstat(fd_, &status) != 0) {
      error_ = errno;
    } else if (!S_ISREG(status.st_mode)) {
      error_ = EINVAL;  // no file to take a lock in
    }
    if (error_ != 0) {
      files.close(fd_);
      fd_ = -1;
      return;
    }
    while (files.flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        error_ = errno;
        files.close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~HiveLock() {
    if (fd_ >= 0) registryfiles::operations().close(fd_);  // releases the lock
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool held() const { return fd_ >= 0; }
  // The system's error when it is not held.
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// Removes the temporary files that writers killed before their rename left beside the hive. Called
// with the hive's lock held: every writer makes its temporary file while it holds that lock, so a
// temporary file found now belongs to a writer that is gone. Only regular files named as writeHive
// names them are removed.
void removeStaleTemporaries(const std::string& directory) {
  const std::string prefix = regedit::hiveFileName(regedit::kMachineHive) + kTemporaryInfix;
  const std::unique_ptr<DIR, int (*)(DIR*)> opened(opendir(directory.c_str()), closedir);
  DIR* const listing = opened.get();
  if (listing == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view suffix = name.substr(prefix.size());
    if (!std::all_of(suffix.begin(), suffix.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
      continue;
    }
    struct stat status {};
    if (fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
      stale.emplace_back(name);
    }
  }
  for (const std::string& name : stale) unlinkat(dirfd(listing), name.c_str(), 0);
}

// One transaction on the hive: change edits the hive read under the lock; a changed hive is written
// back before the lock is released. When the change fails, nothing is written.
std::int32_t changeHive(const std::string& directory, const Change& change) {
  if (!ensureDirectory(directory) || !writable(directory)) return ERROR_ACCESS_DENIED;
  const HiveLock lock(directory);
  if (!lock.held()) return writeFailure(lock.error());
  removeStaleTemporaries(directory);
  regedit::Hive hive;
  if (const std::int32_t status = readHive(directory, hive); status != ERROR_SUCCESS) return status;
  bool changed = false;
  if (const std::int32_t status = change(hive, changed); status != ERROR_SUCCESS) return status;
  return changed ? writeHive(directory, hive) : ERROR_SUCCESS;
}

// Makes the change at once, or, for a key opened in a transaction, when the transaction commits.
std::int32_t makeChange(const Location& location, Change change) {
  if (location.transaction == nullptr) return changeHive(location.directory, change);
  location.transaction->changes.push_back(std::move(change));
  return ERROR_SUCCESS;
}

// The hive as the location's handle sees it: as the store holds it, with the changes of the handle's
// transaction made so far.
std::int32_t readView(const Location& location, regedit::Hive& hive) {
  if (const std::int32_t status = readHive(location.directory, hive); status != ERROR_SUCCESS) return status;
  if (location.transaction == nullptr) return ERROR_SUCCESS;
  bool changed = false;
  for (const Change& change : location.transaction->changes) {
    if (const std::int32_t status = change(hive, changed); status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

// Creates every key from base down to path that the hive lacks, each level in the spelling it
// already has; stored is the key's path as the hive holds it, outcome whether the key was created.
std::int32_t createKeys(regedit::Hive& hive, const std::string& base, const std::string& path, bool& changed,
                        std::string& stored, std::uint32_t& outcome) {
  std::size_t level = regedit::kNoKey;
  if (!base.empty()) {
    level = hive.find(base);
    if (level == regedit::kNoKey) return ERROR_KEY_DELETED;
  }
  outcome = REG_OPENED_EXISTING_KEY;
  std::string_view rest = std::string_view(path).substr(base.size());
  while (!rest.empty()) {
    if (rest.front() == '\\') rest.remove_prefix(1);
    const std::size_t backslash = rest.find('\\');
    const auto [key, added] = hive.insert(level, rest.substr(0, backslash));
    if (added) {
      changed = true;
      outcome = REG_CREATED_NEW_KEY;
    }
    level = key;
    rest.remove_prefix(backslash == std::string_view::npos ? rest.size() : backslash);
  }
  stored = level == regedit::kNoKey ? std::string() : hive.path(level);
  return ERROR_SUCCESS;
}

HKEY newHandle(const std::string& directory, const std::string& path, std::uint32_t access,
               RegistryTransaction* transaction = nullptr) {
  return new RegistryKey{directory, path, access, transaction};
}

// RegCreateKeyExA, within the transaction when there is one.
std::int32_t createKey(HKEY key, const char* subKey, std::uint32_t reserved, std::uint32_t options, std::uint32_t access,
                       HKEY* result, std::uint32_t* disposition, RegistryTransaction* transaction) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (reserved != 0 || options != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  Location base;
  if (const std::int32_t status = resolve(key, base); status != ERROR_SUCCESS) return status;
  const std::optional<std::string> path = subKeyPath(base.path, subKey);
  if (!path) return ERROR_INVALID_PARAMETER;
  if (transaction != nullptr) {
    if (base.transaction != nullptr && base.transaction != transaction) return ERROR_INVALID_PARAMETER;
    if (!transaction->directory.empty() && transaction->directory != base.directory) return ERROR_INVALID_PARAMETER;
    base.transaction = transaction;
  }

  // The handle is made first, so that a key is never created without one.
  std::unique_ptr<RegistryKey> handle(newHandle(base.directory, std::string(), access, base.transaction));
  std::uint32_t outcome = REG_OPENED_EXISTING_KEY;
  std::string stored;
  std::int32_t status;
  if (base.transaction == nullptr) {
    status = changeHive(base.directory, [&](regedit::Hive& hive, bool& changed) {
      return createKeys(hive, base.path, *path, changed, stored, outcome);
    });
  } else {
    regedit::Hive view;
    bool changed = false;
    status = readView(base, view);
    if (status == ERROR_SUCCESS) status = createKeys(view, base.path, *path, changed, stored, outcome);
    if (status == ERROR_SUCCESS) {
      base.transaction->directory = base.directory;
      makeChange(base, [from = base.path, to = *path](regedit::Hive& hive, bool& changedHive) {
        std::string ignoredPath;
        std::uint32_t ignoredOutcome;
        return createKeys(hive, from, to, changedHive, ignoredPath, ignoredOutcome);
      });
    }
  }
  if (status != ERROR_SUCCESS) return status;
  handle->path = std::move(stored);
  *result = handle.release();
  if (disposition != nullptr) *disposition = outcome;
  return ERROR_SUCCESS;
}

}  // namespace

std::int32_t RegConnectRegistryA(const char* machineName, HKEY key, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return answer([&] {
    if (machineName != nullptr && machineName[0] != '\0') return ERROR_BAD_NETPATH;
    if (key != HKEY_LOCAL_MACHINE) return ERROR_INVALID_HANDLE;
    const std::optional<std::string> directory = registryStoreDirectory();
    if (!directory) return ERROR_FILE_NOT_FOUND;
    *result = newHandle(*directory, std::string(), kAllAccess);
    return ERROR_SUCCESS;
  });
}

std::int32_t RegCreateKeyExA(HKEY key, const char* subKey, std::uint32_t reserved, [[maybe_unused]] char* keyClass,
                             std::uint32_t options, std::uint32_t access, [[maybe_unused]] const void* securityAttributes,
                             HKEY* result, std::uint32_t* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return answer([&] { return createKey(key, subKey, reserved, options, access, result, disposition, nullptr); });
}

std::int32_t RegOpenKeyExA(HKEY key, const char* subKey, [[maybe_unused]] std::uint32_t options, std::uint32_t access,
                           HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return answer([&] {
    Location base;
    if (const std::int32_t status = resolve(key, base); status != ERROR_SUCCESS) return status;
    const std::optional<std::string> path = subKeyPath(base.path, subKey);
    if (!path) return ERROR_INVALID_PARAMETER;
    regedit::Hive hive;
    if (const std::int32_t status = readView(base, hive); status != ERROR_SUCCESS) return status;
    std::string stored;
    if (!path->empty()) {
      const std::size_t found = hive.find(*path);
      if (found == regedit::kNoKey) return ERROR_FILE_NOT_FOUND;
      stored = hive.path(found);
    }
    if ((access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0 && !writable(base.directory)) return ERROR_ACCESS_DENIED;
    *result = newHandle(base.directory, stored, access, base.transaction);
    return ERROR_SUCCESS;
  });
}

std::int32_t RegSetValueExA(HKEY key, const char* valueName, std::uint32_t reserved, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size) {
  return answer([&] {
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
    if (regedit::utf16Length(value.name) > regedit::kMaxValueNameLength || !printable(value.name)) {
      return ERROR_INVALID_PARAMETER;
    }

    return makeChange(location, [path = location.path, value](regedit::Hive& hive, bool& changed) {
      std::size_t target = hive.find(path);
      if (target == regedit::kNoKey) {
        if (!path.empty()) return ERROR_KEY_DELETED;
        target = hive.insert(regedit::kNoKey, path).first;  // the hive's own key
      }
      changed = true;
      // The key's values are looked through once per call, within the cost of the call's reading and
      // writing of the whole hive.
      std::vector<regedit::Value>& values = hive.values(target);
      for (regedit::Value& existing : values) {
        if (regedit::sameName(existing.name, value.name)) {
          const std::string name = existing.name;
          existing = value;
          existing.name = name;
          return ERROR_SUCCESS;
        }
      }
      values.push_back(value);
      return ERROR_SUCCESS;
    });
  });
}

std::int32_t RegDeleteKeyA(HKEY key, const char* subKey) {
  return answer([&] {
    Location base;
    if (const std::int32_t status = resolve(key, base); status != ERROR_SUCCESS) return status;
    if (subKey == nullptr || subKey[0] == '\0') return ERROR_INVALID_PARAMETER;
    const std::optional<std::string> path = subKeyPath(base.path, subKey);
    if (!path) return ERROR_INVALID_PARAMETER;

    // A missing key is answered at once within a transaction, and in a store that cannot be
    // written (which the change would refuse first); otherwise the change finds it missing in the
    // one reading it makes under the hive's lock.
    if (base.transaction != nullptr || !writable(base.directory)) {
      regedit::Hive current;
      if (const std::int32_t status = readView(base, current); status != ERROR_SUCCESS) return status;
      if (current.find(*path) == regedit::kNoKey) return ERROR_FILE_NOT_FOUND;
    }

    return makeChange(base, [parent = base.path, doomed = *path](regedit::Hive& hive, bool& changed) {
      if (!parent.empty() && hive.find(parent) == regedit::kNoKey) return ERROR_KEY_DELETED;
      const std::size_t target = hive.find(doomed);
      if (target == regedit::kNoKey) return ERROR_FILE_NOT_FOUND;
      if (hive.hasSubKeys(target)) return ERROR_ACCESS_DENIED;
      hive.erase(target);
      changed = true;
      return ERROR_SUCCESS;
    });
  });
}

std::int32_t RegCloseKey(HKEY key) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if (key != HKEY_LOCAL_MACHINE) delete key;
  return ERROR_SUCCESS;
}

HTRANSACTION CreateTransaction() { return new (std::nothrow) RegistryTransaction(); }

std::int32_t RegCreateKeyTransactedA(HKEY key, const char* subKey, std::uint32_t reserved, [[maybe_unused]] char* keyClass,
                                     std::uint32_t options, std::uint32_t access,
                                     [[maybe_unused]] const void* securityAttributes, HKEY* result,
                                     std::uint32_t* disposition, HTRANSACTION transaction, void* extendedParameter) {
  if (transaction == nullptr) {
    if (result != nullptr) *result = nullptr;
    return ERROR_INVALID_HANDLE;
  }
  if (extendedParameter != nullptr) {
    if (result != nullptr) *result = nullptr;
    return ERROR_INVALID_PARAMETER;
  }
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return answer([&] { return createKey(key, subKey, reserved, options, access, result, disposition, transaction); });
}

std::int32_t CommitTransaction(HTRANSACTION transaction) {
  if (transaction == nullptr) return ERROR_INVALID_HANDLE;
  const std::vector<Change> changes = std::move(transaction->changes);
  transaction->changes.clear();
  if (changes.empty()) return ERROR_SUCCESS;
  return answer([&] {
    return changeHive(transaction->directory, [&changes](regedit::Hive& hive, bool& changed) {
      for (const Change& change : changes) {
        if (const std::int32_t status = change(hive, changed); status != ERROR_SUCCESS) return status;
      }
      return ERROR_SUCCESS;
    });
  });
}

std::int32_t CloseTransaction(HTRANSACTION transaction) {
  if (transaction == nullptr) return ERROR_INVALID_HANDLE;
  delete transaction;
  return ERROR_SUCCESS;
}
