#include "refhost/identity_verbs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "host/module.h"
#include "platform/hive_file.h"
#include "platform/regedit_text.h"
#include "platform/registry.h"
#include "refhost/json_writer.h"
#include "refhost/module_loader.h"
#include "refhost/text_output.h"

namespace {

// A call into the module's information object: what it throws passes as InformationThrew, so that it
// is told from the host's own failure in what it makes of the answers.
template <typename Call>
decltype(auto) asked(Call&& call) {
  try {
    return call();
  } catch (...) {
    throw InformationThrew(refhost::handledException());
  }
}

std::vector<InformationAnswers::Named> nameTable(CInformationBase& information, CStrPP (CInformationBase::*lookUp)(int),
                                                 std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<InformationAnswers::Named> table;
  for (const auto& [first, last] : ranges) {
    for (int key = first; key <= last; ++key) {
      const CStrPP name = asked([&] { return (information.*lookUp)(key); });
      if (!name.IsEmpty()) table.push_back({key, name.str()});
    }
  }
  return table;
}

// The name/value table: the names GetNameList joins, each with the value GetNameValue gives it.
std::vector<InformationAnswers::NameValue> nameValues(CInformationBase& information, const std::string& list) {
  std::vector<InformationAnswers::NameValue> values;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const CStrPP name(list.substr(start, comma - start));
    const CStrPP value = asked([&] { return information.GetNameValue(name); });
    values.push_back({name.str(), value.str()});
    start = comma + 1;
  }
  return values;
}

std::string typeName(std::uint32_t type) { return type == regedit::kNumberType ? "REG_DWORD" : "REG_SZ"; }

std::string hiveFile(const std::string& directory) {
  return directory + "/" + regedit::hiveFileName(regedit::kMachineHive);
}

HiveStamp stampOf(const struct stat& status) {
  const auto nanoseconds = [](const timespec& time) { return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; };
  return HiveStamp{true,
                   static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::int64_t>(status.st_size),
                   nanoseconds(status.st_mtim),
                   nanoseconds(status.st_ctim)};
}

// The bound on a hive file's size, in words.
std::string sizeBound() {
  return "the " + std::to_string(regedit::kMaxHiveFileSize >> 20) + " MiB (" + std::to_string(regedit::kMaxHiveFileSize) +
         " bytes) that the registry store reads";
}

// Why a path cannot be reached, where the system says that it is not a directory: the first path
// along it, from the top down, that names something other than a directory ("/srv/file: Not a
// directory"), rather than the path itself.
std::string notADirectory(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string above = path.substr(0, slash);
    struct stat status {};
    if (stat(above.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) return above + ": " + std::strerror(ENOTDIR);
  }
  return path + ": " + std::strerror(ENOTDIR);  // none along it any more
}

// A hive file read once, as the store reads it: no file (nor directory) is a hive without keys;
// anything else that cannot be read or parsed gives the reason. The stamp is the file's as the
// descriptor it was read through gave it.
struct HiveRead {
  HiveStamp stamp;
  regedit::Hive hive;
  std::optional<std::string> error;
};

HiveRead readHiveFile(const std::string& file) {
  HiveRead read;
  regedit::SystemFiles files;
  const regedit::FileText text = regedit::readFile(files, file);
  if (text.status.st_ino != 0) read.stamp = stampOf(text.status);  // none when nothing could be looked at
  switch (text.outcome) {
    case regedit::FileText::Outcome::missing:
      return read;
    case regedit::FileText::Outcome::notRegular:
      read.error = file + ": not a regular file";
      return read;
    case regedit::FileText::Outcome::tooLarge:
      read.error = file + ": the file is larger than " + sizeBound();
      return read;
    case regedit::FileText::Outcome::failed:
      read.error = file + ": " + (text.error == ENOTDIR ? notADirectory(file) : std::strerror(text.error));
      return read;
    case regedit::FileText::Outcome::read:
      break;
  }
  std::size_t stoppedAt = 0;
  std::string reason;
  regedit::Refusal refusal = regedit::Refusal::notInFormat;
  std::optional<regedit::Hive> parsed = regedit::parse(text.text, regedit::kMachineHive, &stoppedAt, &reason, &refusal);
  if (parsed) {
    read.hive = std::move(*parsed);
    return read;
  }
  // A file in the editor's format that the store cannot hold is told from one that is not in it.
  const std::string line = file + ", line " + std::to_string(stoppedAt);
  const std::string cannotHold = "a hive file that the registry store cannot hold: ";
  switch (refusal) {
    case regedit::Refusal::notInFormat:
      read.error = "not a hive file in the registry editor's format: " + line + (reason.empty() ? "" : ": " + reason);
      break;
    case regedit::Refusal::notHeld:
      read.error = cannotHold + line + ": " + reason;
      break;
    // No line is at fault: the hive as the store would write it back is too large, for what it adds to
    // the file.
    case regedit::Refusal::pastBoundByImpliedKeys:
      read.error = cannotHold + file + ": written with a section for every key, as the registry store writes it, the "
                                       "keys its sections imply would take the hive past " + sizeBound();
      break;
    case regedit::Refusal::pastBoundInUtf8:
      read.error = cannotHold + file + ": written in UTF-8, as the registry store writes it, the file's UTF-16 text "
                                       "would take the hive past " + sizeBound();
      break;
    case regedit::Refusal::pastBoundAsWritten:
      read.error = cannotHold + file + ": written with an empty line after every section, as the registry store writes "
                                       "it, the file's sections would take the hive past " + sizeBound();
      break;
  }
  return read;
}

// Calls the registration function with DD_REGISTRY_DIR naming directory, restored afterwards on every
// way out, an exception from the function included.
std::int32_t callOnStore(const std::function<std::int32_t()>& function, const std::string& directory) {
  class Restore {
   public:
    Restore() {
      const char* previous = std::getenv(regedit::kRegistryDirVariable);
      if (previous != nullptr) saved_ = previous;
    }
    ~Restore() {
      if (saved_) {
        setenv(regedit::kRegistryDirVariable, saved_->c_str(), 1);
      } else {
        unsetenv(regedit::kRegistryDirVariable);
      }
    }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

   private:
    std::optional<std::string> saved_;
  } const restore;
  setenv(regedit::kRegistryDirVariable, directory.c_str(), 1);
  return function();
}

// Why the store's making of the missing directory nearest the top fails, in the system's words: asked
// by making it, as the store does; where it can be made now (it was not when the store tried), it is
// removed at once and there is nothing to say. The name taken by something other than a directory,
// such as a symbolic link to nothing, is what the store found there.
std::optional<std::string> whyMakingFails(const std::string& missing) {
  if (mkdir(missing.c_str(), 0700) == 0) {
    rmdir(missing.c_str());
    return std::nullopt;
  }
  const int error = errno;
  struct stat status {};
  if (error == EEXIST && stat(missing.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return std::nullopt;  // made since
  return missing + ": " + std::strerror(error);
}

// Why a directory that does not exist could not be made, as the store makes it with every missing
// directory above it: the system's reason about the nearest path above it that exists (not a
// directory, or one the user may not write), else the system's reason for not making the missing
// directory below that path (a file system that takes no new directory, such as /proc, whoever the
// user is). Nothing when the directory could be made now.
std::optional<std::string> whyNotMade(const std::string& directory) {
  std::string above = directory;
  while (true) {
    while (above.size() > 1 && above.back() == '/') above.pop_back();
    const std::string missing = above;
    const std::size_t slash = above.rfind('/');
    if (slash == std::string::npos) {
      if (above == ".") return std::nullopt;
      above = ".";
    } else if (slash == 0) {
      if (above == "/") return std::nullopt;
      above = "/";
    } else {
      above.resize(slash);
    }
    struct stat status {};
    if (stat(above.c_str(), &status) != 0) {
      const int error = errno;
      // A symbolic link to nothing: the name is taken, and no directory can be made there.
      if (error == ENOENT && lstat(above.c_str(), &status) == 0) return above + ": " + std::strerror(EEXIST);
      if (error == ENOENT) continue;
      if (error == ENOTDIR) return notADirectory(above);
      return above + ": " + std::strerror(error);
    }
    if (!S_ISDIR(status.st_mode)) return above + ": " + std::strerror(ENOTDIR);
    if (access(above.c_str(), W_OK | X_OK) != 0) return above + ": " + std::strerror(errno);
    return whyMakingFails(missing);
  }
}

// Why the store cannot be written as the registry store writes it: its directory, then the hive's
// lock file, each with the system's reason. Nothing when both are usable (or the lock file is still
// to be made).
std::optional<std::string> writeProblem(const std::string& directory) {
  struct stat status {};
  if (stat(directory.c_str(), &status) != 0) {
    const int error = errno;
    if (error == ENOTDIR) return directory + ": the directory does not exist and could not be made: " + notADirectory(directory);
    if (error != ENOENT) return directory + ": " + std::strerror(error);
    const std::optional<std::string> why = whyNotMade(directory);
    return directory + ": the directory does not exist and could not be made" + (why ? ": " + *why : "");
  }
  if (!S_ISDIR(status.st_mode)) return directory + ": " + std::strerror(ENOTDIR);
  if (access(directory.c_str(), W_OK | X_OK) != 0) return directory + ": " + std::strerror(errno);
  // The store takes its lock only in a regular file, and follows no link to one.
  const std::string lock = hiveFile(directory) + ".lock";
  struct stat lockStatus {};
  if (lstat(lock.c_str(), &lockStatus) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return lock + ": " + std::strerror(errno);
  }
  if (S_ISLNK(lockStatus.st_mode)) {
    return lock + ": a symbolic link, which the registry store does not follow: it takes its lock only in a regular file";
  }
  if (!S_ISREG(lockStatus.st_mode) && !S_ISDIR(lockStatus.st_mode)) {
    return lock + ": not a regular file, which the registry store needs to take its lock in";
  }
  const int fd = open(lock.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
  } else if (errno != ENOENT) {
    return lock + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

// Whether the registry can hold the text as a value: no control character.
bool storable(const std::string& text) { return std::none_of(text.begin(), text.end(), refhost::isControlCharacter); }

const regedit::Key* findKey(const regedit::Hive& hive, const std::string& path) {
  const std::size_t found = hive.find(path);
  return found == regedit::kNoKey ? nullptr : &hive[found];
}

// The name of a subkey of the key at path, the first the hive lists; nothing when it has none.
std::optional<std::string> firstSubkeyName(const regedit::Hive& hive, const std::string& path) {
  const std::size_t parent = hive.find(path);
  if (parent == regedit::kNoKey) return std::nullopt;
  for (const regedit::Key& key : hive) {
    if (key.parent == parent) return key.name;
  }
  return std::nullopt;
}

// The module's key and the path it registers, from its information object; nothing without one.
struct ModuleEntry {
  std::string key;
  std::string modulePath;
};

// What the module's calls throw passes as InformationThrew; the host's own work on the answers is not
// the module's.
std::optional<ModuleEntry> moduleEntry(GetInformationFunction getInformation) {
  const std::unique_ptr<CInformationBase> information(
      asked([&] { return getInformation != nullptr ? getInformation() : nullptr; }));
  if (!information) return std::nullopt;
  const CStrPP deviceName = asked([&] { return information->GetDeviceName(); });
  const CStrPP modulePath = asked([&] { return information->GetModulePath(); });
  return ModuleEntry{std::string(kRegistryKeyPrefix) + deviceName.str(), modulePath.str()};
}

}  // namespace

InformationAnswers informationAnswers(GetInformationFunction getInformation) {
  const std::unique_ptr<CInformationBase> information(
      asked([&] { return getInformation != nullptr ? getInformation() : nullptr; }));
  InformationAnswers answers;
  if (!information) {
    answers.error = "GetInformation handed out no object";
    return answers;
  }
  CInformationBase& info = *information;
  // One answer of the object: a number, or a text.
  const auto ask = [&](const char* name, auto operation) {
    auto answer = asked([&] { return (info.*operation)(); });
    if constexpr (std::is_same_v<decltype(answer), CStrPP>) {
      answers.answers.emplace_back(name, answer.str());
    } else {
      answers.answers.emplace_back(name, answer);
    }
  };
  answers.answers.reserve(21);
  ask("nameList", &CInformationBase::GetNameList);
  ask("infoCode", &CInformationBase::GetInfoCode);
  ask("manufacturerId", &CInformationBase::GetManufacturerId);
  ask("resourceId101", &CInformationBase::GetResourceId101);
  ask("logoBitmapId", &CInformationBase::GetLogoBitmapId);
  ask("manufacturerName", &CInformationBase::GetManufacturerName);
  ask("identNumber", &CInformationBase::GetIdentNumber);
  ask("iconId", &CInformationBase::GetIconId);
  ask("deviceBitmapId", &CInformationBase::GetDeviceBitmapId);
  ask("deviceName", &CInformationBase::GetDeviceName);
  ask("deviceCategory", &CInformationBase::GetDeviceCategory);
  ask("infoCode11", &CInformationBase::GetInfoCode11);
  ask("helpFileName", &CInformationBase::GetHelpFileName);
  answers.standardMenuNames = nameTable(info, &CInformationBase::GetStandardMenuName, {{0, 15}, {10000, 10007}});
  answers.nameValues = nameValues(info, std::get<std::string>(answers.answers.front().second));
  answers.standardItemNames = nameTable(info, &CInformationBase::GetStandardItemName, {{0, 15}});
  ask("moduleBasePath", &CInformationBase::GetModuleBasePath);
  ask("modulePath", &CInformationBase::GetModulePath);
  ask("versionLabel", &CInformationBase::GetVersionLabel);
  ask("moduleVersion", &CInformationBase::GetModuleVersion);
  ask("secondVersion", &CInformationBase::GetSecondVersion);
  ask("technicalDescription", &CInformationBase::GetTechnicalDescription);
  ask("buildDate", &CInformationBase::GetBuildDate);
  return answers;
}

namespace {

// The members of the information answer in the order the answer writes them, by name as text
// compares (as a JSON object's members are kept by the JSON library): each a number or a text of
// answers.answers, or one of the three lists.
enum class InformationList { none, nameValues, standardItemNames, standardMenuNames };
struct InformationMember {
  std::string_view name;
  const std::variant<int, std::string>* answer = nullptr;
  InformationList list = InformationList::none;
};

std::vector<InformationMember> informationMembers(const InformationAnswers& answers) {
  std::vector<InformationMember> members;
  members.reserve(answers.answers.size() + 3);
  for (const auto& [name, answer] : answers.answers) members.push_back({name, &answer});
  members.push_back({"nameValues", nullptr, InformationList::nameValues});
  members.push_back({"standardItemNames", nullptr, InformationList::standardItemNames});
  members.push_back({"standardMenuNames", nullptr, InformationList::standardMenuNames});
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return members;
}

std::string answerText(const std::variant<int, std::string>& answer) {
  return std::holds_alternative<int>(answer) ? std::to_string(std::get<int>(answer)) : std::get<std::string>(answer);
}

}  // namespace

void writeInformationJson(const InformationAnswers& answers, const AnswerSink& sink) {
  std::string buffer;
  refhost::JsonWriter json(buffer);
  json.beginObject();
  if (answers.error) {
    json.key("error");
    json.text(*answers.error);
  } else {
    for (const InformationMember& member : informationMembers(answers)) {
      json.keyText(member.name);
      if (member.answer != nullptr) {
        if (std::holds_alternative<int>(*member.answer)) {
          json.signedNumber(std::get<int>(*member.answer));
        } else {
          json.text(std::get<std::string>(*member.answer));
        }
        continue;
      }
      json.beginArray();
      if (member.list == InformationList::nameValues) {
        for (const InformationAnswers::NameValue& entry : answers.nameValues) {
          json.beginObject();
          json.key("name");
          json.text(entry.name);
          json.key("value");
          json.text(entry.value);
          json.endObject();
          json.flush(sink);
        }
      } else {
        for (const InformationAnswers::Named& entry :
             member.list == InformationList::standardItemNames ? answers.standardItemNames : answers.standardMenuNames) {
          json.beginObject();
          json.key("key");
          json.signedNumber(entry.key);
          json.key("name");
          json.text(entry.name);
          json.endObject();
          json.flush(sink);
        }
      }
      json.endArray();
    }
  }
  json.endObject();
  json.flush(sink);
  sink("\n");
}

void writeInformationText(const InformationAnswers& answers, std::size_t width, const AnswerSink& sink) {
  if (answers.error) {
    sink(refhost::tableText({"answer", "value"}, {{"error", *answers.error}}, 0, width));
    return;
  }
  const std::vector<InformationMember> members = informationMembers(answers);
  std::vector<std::vector<std::string>> rows;
  for (const InformationMember& member : members) {
    if (member.answer != nullptr) rows.push_back({std::string(member.name), answerText(*member.answer)});
  }
  sink(refhost::tableText({"answer", "value"}, rows, 0, width));
  for (const InformationMember& member : members) {
    if (member.answer != nullptr) continue;
    sink("\n" + std::string(member.name) + "\n");
    rows.clear();
    std::vector<std::string> heads;
    if (member.list == InformationList::nameValues) {
      heads = {"name", "value"};
      for (const InformationAnswers::NameValue& entry : answers.nameValues) rows.push_back({entry.name, entry.value});
    } else {
      heads = {"key", "name"};
      for (const InformationAnswers::Named& entry :
           member.list == InformationList::standardItemNames ? answers.standardItemNames : answers.standardMenuNames) {
        rows.push_back({std::to_string(entry.key), entry.name});
      }
    }
    sink(rows.empty() ? std::string("  (none)\n") : refhost::tableText(heads, rows, 2, width));
  }
}

StoreContent readStore(const std::string& directory) {
  HiveRead read = readHiveFile(hiveFile(directory));
  return StoreContent{directory, std::move(read.hive), std::move(read.error)};
}

HiveWatch::HiveWatch(const std::string& directory) {
  fd_ = open(hiveFile(directory).c_str(), O_PATH | O_CLOEXEC);
  struct stat status {};
  if (fd_ >= 0 && fstat(fd_, &status) == 0) stamp_ = stampOf(status);
}

HiveWatch::~HiveWatch() {
  if (fd_ >= 0) close(fd_);
}

namespace {

std::string functionName(bool registering) { return registering ? "DllRegisterServer" : "DllUnregisterServer"; }

// "DllRegisterServer answered 0x80070005".
std::string answered(bool registering, std::int32_t result) {
  char number[16];
  std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(result));
  return functionName(registering) + " answered " + number;
}

}  // namespace

// As answered() says it, and the failure, formatted in place.
RegistrationHostFailed::RegistrationHostFailed(bool registering, std::int32_t result, std::string_view failed) noexcept {
  std::snprintf(text_, sizeof text_, "%s answered 0x%08X; then ddhost itself %.*s",
                registering ? "DllRegisterServer" : "DllUnregisterServer", static_cast<unsigned>(result),
                static_cast<int>(std::min(failed.size(), sizeof text_)), failed.data());
}

namespace {

// registrationProblem on the hive as read after the call.
std::optional<std::string> judge(const std::string& directory, bool registering, std::int32_t result,
                                 const HiveWatch& before, const HiveRead& after, GetInformationFunction getInformation) {
  const std::string function = functionName(registering);
  std::optional<ModuleEntry> entry;
  try {
    entry = moduleEntry(getInformation);
  } catch (const InformationThrew& threw) {
    throw RegistrationModuleThrew("GetInformation or its information object, asked for the module's key after " +
                                  function + " answered, threw " + threw.what());
  }
  if (result != 0) {
    const std::string which = " (" + answered(registering, result) + ")";
    const bool registryError = (static_cast<std::uint32_t>(result) & 0xFFFF0000u) == 0x80070000u;
    const std::int32_t error = registryError ? (result & 0xFFFF) : 0;
    // The registry holds no control character in a value, and the module's path is one: the call
    // fails before it reaches the store.
    if (registering && error == ERROR_INVALID_PARAMETER && entry && !storable(entry->modulePath)) {
      return "the registry store could not be written: " + directory + ": the module's path " +
             refhost::shownValue(entry->modulePath) + " holds a character that the registry cannot store" + which;
    }
    if (const std::optional<std::string> unwritable = writeProblem(directory)) {
      return "the registry store could not be written: " + *unwritable + which;
    }
    if (after.error) return "the registry store could not be read: " + *after.error + which;
    if (error == ERROR_BADDB) return "the registry store could not be read: " + hiveFile(directory) + which;
    if (error == ERROR_REGISTRY_QUOTA_LIMIT) {
      return "the registry store could not be written: " + hiveFile(directory) + ": the hive would grow larger than " +
             sizeBound() + which;
    }
    // The registry's "not enough memory": the store ran out of memory in this process, and the files
    // are not the cause.
    if (error == ERROR_NOT_ENOUGH_MEMORY) {
      return "the registry store could not be written: " + directory + ": the registry ran out of memory" + which;
    }
    // The registry does not delete a key that has subkeys.
    if (!registering && error == ERROR_ACCESS_DENIED && entry) {
      if (const std::optional<std::string> subkey = firstSubkeyName(after.hive, entry->key)) {
        return "the registry store could not be written: " + hiveFile(directory) + ": the module's key " + entry->key +
               " has subkeys, such as " + *subkey + ", and the registry deletes no key that has subkeys" + which;
      }
    }
    // The system's reason, where the registry's error tells it.
    std::string said;
    if (error == ERROR_DISK_FULL) said = std::strerror(ENOSPC);
    if (error == ERROR_ACCESS_DENIED) said = std::strerror(EACCES);
    // The store makes the hive's lock file before it writes anything else and never removes it: a
    // failure to write that left the store without one is that making it failed.
    const std::string lock = hiveFile(directory) + ".lock";
    struct stat lockStatus {};
    if ((error == ERROR_WRITE_FAULT || error == ERROR_DISK_FULL) && lstat(lock.c_str(), &lockStatus) != 0 && errno == ENOENT) {
      return "the registry store could not be written: " + lock + ": the lock file could not be made" +
             (said.empty() ? "" : ": " + said) + which;
    }
    return "the registry store could not be written: " + directory + ": " +
           (said.empty() ? "the hive file could not be replaced" : said) + which;
  }

  // A success: only the hive file that was there before the call, unchanged, read through one
  // descriptor, tells that the store took nothing of it.
  if (after.stamp != before.stamp()) return std::nullopt;
  if (after.error) return "the registry store could not be read: " + *after.error;
  if (!entry) return std::nullopt;  // nothing tells which key is the module's
  const regedit::Key* key = findKey(after.hive, entry->key);
  const std::string unchanged = function + " answered 0, but the hive file was not replaced and ";
  if (registering) {
    const bool entered = key != nullptr && std::any_of(key->values.begin(), key->values.end(), [&](const regedit::Value& value) {
      return regedit::sameName(value.name, "DLLPATH") && value.type == regedit::kTextType && value.text == entry->modulePath;
    });
    if (entered) return std::nullopt;
    return "the registry store could not be written: " + unchanged + "lacks the module's key or its DLLPATH";
  }
  if (key == nullptr) return std::nullopt;
  return "the registry store could not be written: " + unchanged + "still holds the module's key";
}

}  // namespace

std::optional<std::string> registrationProblem(const std::string& directory, bool registering, std::int32_t result,
                                               const HiveWatch& before, GetInformationFunction getInformation) {
  return judge(directory, registering, result, before, readHiveFile(hiveFile(directory)), getInformation);
}

RegistrationRun judgedRegistration(const std::function<std::int32_t()>& function, const std::string& directory,
                                   bool registering, GetInformationFunction getInformation) {
  const HiveWatch before(directory);
  const std::int32_t result = callOnStore(
      [&] {
        try {
          return function();
        } catch (...) {
          throw RegistrationModuleThrew(functionName(registering) + " threw " + refhost::handledException());
        }
      },
      directory);
  const char* doing = "read the registry store";
  try {
    HiveRead after = readHiveFile(hiveFile(directory));
    doing = "judge the run";
    std::optional<std::string> problem = judge(directory, registering, result, before, after, getInformation);
    return RegistrationRun{result, StoreContent{directory, std::move(after.hive), std::move(after.error)},
                           std::move(problem)};
  } catch (const RegistrationModuleThrew&) {
    throw;
  } catch (const std::bad_alloc&) {
    char failed[64];
    std::snprintf(failed, sizeof failed, "could not %s: out of memory", doing);
    throw RegistrationHostFailed(registering, result, failed);
  } catch (...) {
    const std::string_view failed = "failed to read the registry store or judge the run";
    std::string said;
    try {
      said = std::string(failed) + ": " + refhost::handledException();
    } catch (...) {
      said.clear();  // the failure alone
    }
    throw RegistrationHostFailed(registering, result, said.empty() ? failed : std::string_view(said));
  }
}

namespace {

// Each key of the hive in file order, as the key's path made for it alone and the key.
template <typename Each>
void forEachKey(const regedit::Hive& hive, Each&& each) {
  std::string path;
  for (const regedit::Key& key : hive) {
    path = hive.path(key);
    each(std::as_const(path), key);
  }
}

}  // namespace

void writeRegistrationJson(const RegistrationRun& run, const AnswerSink& sink) {
  std::string buffer;
  refhost::JsonWriter json(buffer);
  json.beginObject();
  json.key("registry");
  json.beginObject();
  json.key("directory");
  json.text(run.store.directory);
  json.key("hives");
  json.beginObject();
  json.key(regedit::kMachineHive);
  if (run.store.error) {
    json.beginObject();
    json.key("error");
    json.text(*run.store.error);
    json.endObject();
  } else {
    json.beginArray();
    forEachKey(run.store.hive, [&](const std::string& path, const regedit::Key& key) {
      json.beginObject();
      json.key("key");
      json.text(path);
      json.key("values");
      json.beginArray();
      for (const regedit::Value& value : key.values) {
        json.beginObject();
        json.key("data");
        if (value.type == regedit::kNumberType) {
          json.unsignedNumber(value.number);
        } else {
          json.text(value.text);
        }
        json.key("name");
        json.text(value.name);
        json.key("type");
        json.text(typeName(value.type));
        json.endObject();
      }
      json.endArray();
      json.endObject();
      json.flush(sink);
    });
    json.endArray();
  }
  json.endObject();
  json.endObject();
  json.key("result");
  json.signedNumber(run.result);
  json.endObject();
  json.flush(sink);
  sink("\n");
}

void writeRegistrationText(const RegistrationRun& run, std::size_t width, const AnswerSink& sink) {
  sink(refhost::tableText({"answer", "value"}, {{"result", std::to_string(run.result)}, {"directory", run.store.directory}},
                          0, width));
  sink(std::string("\n") + regedit::kMachineHive + "\n");
  if (run.store.error) {
    sink(refhost::hangingText("error: " + *run.store.error, 2, width));
    return;
  }
  std::vector<std::vector<std::string>> rows;
  forEachKey(run.store.hive, [&](const std::string& path, const regedit::Key& key) {
    sink(refhost::hangingText(path, 2, width));
    if (key.values.empty()) return;
    rows.clear();
    for (const regedit::Value& value : key.values) {
      rows.push_back({value.name, typeName(value.type),
                      value.type == regedit::kNumberType ? std::to_string(value.number) : value.text});
    }
    sink(refhost::tableText({"name", "type", "data"}, rows, 4, width));
  });
}
