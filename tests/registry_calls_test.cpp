// The registry store called as its interface allows, whoever the caller: short sequences of calls,
// each with the answer it must give and the hive file's text afterwards. And the store's answers when
// its file operations fail or the hive's file misbehaves, through stand-in file operations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/hive_file.h"
#include "platform/regedit_text.h"
#include "platform/registry.h"
#include "platform/registry_files.h"
#include "temporary_registry.h"

namespace {

using testregistry::TemporaryRegistry;

// The hive each case starts from.
const std::string kStartingHive =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker]\n\n";

// The starting hive with keys added after SOFTWARE\Maker, each as its section's text.
std::string startingHiveWith(const std::string& sections) { return kStartingHive + sections; }

// Writes the starting hive into an empty store directory, readable and writable by its owner alone.
void startStore(const TemporaryRegistry& registry) {
  std::filesystem::remove_all(registry.directory());
  std::filesystem::create_directories(registry.directory());
  std::ofstream(registry.hiveFile(), std::ios::binary) << kStartingHive;
  std::filesystem::permissions(registry.hiveFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The registry calls of one case, each checked against the answer it must give. Keys are named by
// the case: "HKLM" is the machine hive, and a call that opens a key names it (a failed call leaves
// the name null). A transaction is made when its name is first used. Keys and transactions are
// released with the object.
class Calls {
 public:
  Calls(std::string what, std::string secondStore) : what_(std::move(what)), secondStore_(std::move(secondStore)) {}
  ~Calls() {
    for (const auto& [name, key] : keys_) RegCloseKey(key);
    for (const auto& [name, transaction] : transactions_) CloseTransaction(transaction);
  }
  Calls(const Calls&) = delete;
  Calls& operator=(const Calls&) = delete;

  void create(const std::string& parent, const std::string& subKey, const std::string& as, std::int32_t answer) {
    HKEY made = nullptr;
    expect(RegCreateKeyExA(key(parent), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &made,
                           nullptr),
           answer, "create " + subKey + " below " + parent);
    keep(as, made);
  }
  void createIn(const std::string& transaction, const std::string& parent, const std::string& subKey,
                const std::string& as, std::int32_t answer) {
    HKEY made = nullptr;
    expect(RegCreateKeyTransactedA(key(parent), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                   &made, nullptr, transactionNamed(transaction), nullptr),
           answer, "create " + subKey + " below " + parent + " in " + transaction);
    keep(as, made);
  }
  void open(const std::string& parent, const std::string& subKey, const std::string& as, std::int32_t answer) {
    HKEY opened = nullptr;
    expect(RegOpenKeyExA(key(parent), subKey.c_str(), 0, KEY_WRITE, &opened), answer, "open " + subKey + " below " + parent);
    keep(as, opened);
  }
  void setText(const std::string& at, const std::string& name, const std::string& text, std::int32_t answer) {
    setData(at, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
            static_cast<std::uint32_t>(text.size() + 1), answer);
  }
  void setData(const std::string& at, const std::string& name, std::uint32_t type, const std::uint8_t* data,
               std::uint32_t size, std::int32_t answer) {
    expect(RegSetValueExA(key(at), name.c_str(), 0, type, data, size), answer,
           "set " + name.substr(0, 20) + " (" + std::to_string(name.size()) + " characters) of " + at);
  }
  void remove(const std::string& parent, const std::string& subKey, std::int32_t answer) {
    expect(RegDeleteKeyA(key(parent), subKey.c_str()), answer, "delete " + subKey + " below " + parent);
  }
  void commit(const std::string& transaction, std::int32_t answer) {
    expect(CommitTransaction(transactionNamed(transaction)), answer, "commit " + transaction);
  }
  // The machine hive is the second store's from now on.
  void useSecondStore() { TemporaryRegistry::point(secondStore_); }

 private:
  void expect(std::int32_t result, std::int32_t answer, const std::string& call) {
    EXPECT_EQ(result, answer) << what_ << ": " << call;
  }
  HKEY key(const std::string& name) { return name == "HKLM" ? HKEY_LOCAL_MACHINE : keys_.at(name); }
  void keep(const std::string& name, HKEY key) {
    if (const auto old = keys_.find(name); old != keys_.end()) RegCloseKey(old->second);
    keys_[name] = key;
  }
  HTRANSACTION transactionNamed(const std::string& name) {
    HTRANSACTION& transaction = transactions_[name];
    if (transaction == nullptr) transaction = CreateTransaction();
    return transaction;
  }

  std::string what_;
  std::string secondStore_;
  std::map<std::string, HKEY> keys_;
  std::map<std::string, HTRANSACTION> transactions_;
};

// Calls the module never makes, but other hosts of the platform may, since the store is the
// registry of them all: the answers are the registry's, and the hive file holds what they say
// happened, nothing more, nothing less.
TEST(RegistryStore, CallsAnswerAsTheirInterfaceAllows) {
  TemporaryRegistry registry;
  const std::string secondStore = (registry.directory() / "second").string();
  const std::string longestName(16383, 'v');
  const std::string newSection = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\New]\n\n";
  const struct {
    const char* what;
    std::function<void(Calls&)> calls;
    std::string hive;  // the hive file's text afterwards
  } cases[] = {
      {"a transaction keeps to the store of its first key",
       [](Calls& c) {
         c.createIn("t", "HKLM", "SOFTWARE\\Maker\\First", "first", ERROR_SUCCESS);
         c.useSecondStore();
         c.createIn("t", "HKLM", "SOFTWARE\\Maker\\Second", "second", ERROR_INVALID_PARAMETER);
         c.commit("t", ERROR_SUCCESS);
       },
       startingHiveWith("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\First]\n\n")},
      {"a key of one transaction opens nothing in another",
       [](Calls& c) {
         c.createIn("t", "HKLM", "SOFTWARE\\Maker\\Pending", "pending", ERROR_SUCCESS);
         c.createIn("u", "pending", "Below", "below", ERROR_INVALID_PARAMETER);
         c.commit("t", ERROR_SUCCESS);
         c.commit("u", ERROR_SUCCESS);
       },
       startingHiveWith("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Pending]\n\n")},
      {"a delete in a transaction finds a missing key missing at once",
       [](Calls& c) {
         c.createIn("t", "HKLM", "SOFTWARE\\Maker", "maker", ERROR_SUCCESS);
         c.setText("maker", "Path", "p", ERROR_SUCCESS);
         c.remove("maker", "Missing", ERROR_FILE_NOT_FOUND);
         c.commit("t", ERROR_SUCCESS);
       },
       "Windows Registry Editor Version 5.00\n\n"
       "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker]\n\"Path\"=\"p\"\n\n"},
      {"a key deleted in a transaction takes no subkey in it",
       [](Calls& c) {
         c.createIn("t", "HKLM", "SOFTWARE", "software", ERROR_SUCCESS);
         c.createIn("t", "software", "Maker", "maker", ERROR_SUCCESS);
         c.remove("software", "Maker", ERROR_SUCCESS);
         c.createIn("t", "maker", "New", "new", ERROR_KEY_DELETED);
         c.commit("t", ERROR_SUCCESS);
       },
       "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"},
      {"a key opened in another spelling names its subkeys as the store spells it",
       [](Calls& c) {
         c.open("HKLM", "software\\maker", "maker", ERROR_SUCCESS);
         c.create("maker", "New", "new", ERROR_SUCCESS);
       },
       startingHiveWith(newSection)},
      {"no data with a size is refused",
       [](Calls& c) {
         c.open("HKLM", "SOFTWARE\\Maker", "maker", ERROR_SUCCESS);
         c.setData("maker", "Path", REG_SZ, nullptr, 5, ERROR_INVALID_PARAMETER);
       },
       kStartingHive},
      {"a value name of 16383 characters is the longest",
       [&longestName](Calls& c) {
         c.open("HKLM", "SOFTWARE\\Maker", "maker", ERROR_SUCCESS);
         c.setText("maker", longestName, "x", ERROR_SUCCESS);
         c.setText("maker", longestName + "v", "y", ERROR_INVALID_PARAMETER);
       },
       "Windows Registry Editor Version 5.00\n\n"
       "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker]\n\"" + longestName + "\"=\"x\"\n\n"},
      {"a key path may end in one backslash",
       [](Calls& c) {
         c.create("HKLM", "SOFTWARE\\Maker\\New\\", "new", ERROR_SUCCESS);
         c.create("HKLM", "SOFTWARE\\Maker\\Other\\\\", "other", ERROR_INVALID_PARAMETER);
       },
       startingHiveWith(newSection)},
  };
  for (const auto& c : cases) {
    startStore(registry);
    std::filesystem::create_directory(secondStore);
    {
      Calls calls(c.what, secondStore);
      c.calls(calls);
    }
    TemporaryRegistry::point(registry.directory().string());
    EXPECT_EQ(registry.text(), c.hive) << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(secondStore)) << c.what;  // nothing reached the other store
  }
}

// The store's file operations while the object lives, with one fault, named by the operation it
// strikes: "read", "write", "flock" or "mkostemp" fails once with the error given, before it runs;
// "growing read" reads the hive as a file that grows while it is read, by a comment that takes it past
// the bound of a hive file; "pipe at open" puts a pipe that holds the hive's text in the hive's place
// just before the hive is opened, after its name was looked at.
class FaultyFiles : public testregistry::InstalledFiles {
 public:
  FaultyFiles(std::string fault, int error, std::string hive)
      : fault_(std::move(fault)), error_(error), hive_(std::move(hive)) {}
  ~FaultyFiles() override {
    if (writer_ >= 0) ::close(writer_);
  }
  FaultyFiles(const FaultyFiles&) = delete;
  FaultyFiles& operator=(const FaultyFiles&) = delete;

  int open(const char* path, int flags, mode_t mode) override {
    if (fault_ == "pipe at open" && path == hive_ && strikes()) {
      std::ifstream in(hive_, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      in.close();
      ::unlink(path);
      EXPECT_EQ(mkfifo(path, 0600), 0);
      // Opened for reading and writing, the pipe's writing end waits for no reader; the text stays
      // in the pipe while any end of it is open.
      writer_ = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
      EXPECT_EQ(::write(writer_, text.str().data(), text.str().size()), static_cast<ssize_t>(text.str().size()));
      const int fd = Operations::open(path, flags, mode);
      ::close(writer_);
      writer_ = -1;
      return fd;
    }
    return Operations::open(path, flags, mode);
  }
  ssize_t read(int fd, void* data, std::size_t size) override {
    if (fault_ == "read" && strikes()) return failure();
    if (fault_ != "growing read") return Operations::read(fd, data, size);
    if (grown_.empty()) {
      std::ifstream in(hive_, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      grown_ = text.str() + ";";
      grown_.resize(regedit::kMaxHiveFileSize, 'x');
      grown_ += '\n';
    }
    const std::size_t count = std::min(size, grown_.size() - offset_);
    std::memcpy(data, grown_.data() + offset_, count);
    offset_ += count;
    return static_cast<ssize_t>(count);
  }
  int flock(int fd, int operation) override {
    return fault_ == "flock" && strikes() ? failure() : Operations::flock(fd, operation);
  }
  int mkostemp(char* pattern, int flags) override {
    return fault_ == "mkostemp" && strikes() ? failure() : Operations::mkostemp(pattern, flags);
  }
  ssize_t write(int fd, const void* data, std::size_t size) override {
    return fault_ == "write" && strikes() ? failure() : Operations::write(fd, data, size);
  }

 private:
  // True the first time only.
  bool strikes() {
    if (struck_) return false;
    struck_ = true;
    return true;
  }
  int failure() const {
    errno = error_;
    return -1;
  }

  std::string fault_;
  int error_;
  std::string hive_;
  bool struck_ = false;
  int writer_ = -1;
  std::string grown_;
  std::size_t offset_ = 0;
};

// The store's directory: each entry's name and kind, with a file's permission bits and a link's
// target.
std::vector<std::string> entries(const std::filesystem::path& directory) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::filesystem::file_status status = entry.symlink_status();
    std::ostringstream line;
    line << entry.path().filename().string() << ' ';
    if (std::filesystem::is_regular_file(status)) {
      line << "file " << std::oct << static_cast<unsigned>(status.permissions() & std::filesystem::perms::all);
    } else if (std::filesystem::is_symlink(status)) {
      line << "link to " << std::filesystem::read_symlink(entry.path()).string();
    } else if (std::filesystem::is_fifo(status)) {
      line << "pipe";
    } else {
      line << "other";
    }
    found.push_back(line.str());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// What the store answers when its file operations fail or the hive's file misbehaves, and what its
// directory holds afterwards: a hive either replaced whole or as it was, no temporary file, and a
// lock file that its owner alone may read and write.
TEST(RegistryStore, FileOperationsThatFailOrMisbehave) {
  TemporaryRegistry registry;
  // No bits masked off, so that a file's own permission bits show as they were asked for.
  struct Mask {
    mode_t previous = ::umask(0);
    ~Mask() { ::umask(previous); }
  } const mask;
  const std::string replaced = startingHiveWith("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\New]\n\n");
  const std::string hive = "HKEY_LOCAL_MACHINE.reg file 600";
  const std::string lock = "HKEY_LOCAL_MACHINE.reg.lock file 600";
  const std::string link = "HKEY_LOCAL_MACHINE.reg.tmp.link01";
  enum class Call { createKey, openKey };
  const struct {
    const char* what;
    const char* fault;
    int error;
    Call call;
    std::int32_t answer;
    bool changed;                     // whether the hive holds the new key afterwards
    std::vector<std::string> files;  // the store's directory afterwards
    std::function<void()> arrange = nullptr;  // done to the directory before the call
  } cases[] = {
      {"an interrupted write is made again", "write", EINTR, Call::createKey, ERROR_SUCCESS, true, {hive, lock}},
      {"an interrupted read is made again", "read", EINTR, Call::createKey, ERROR_SUCCESS, true, {hive, lock}},
      {"an interrupted wait for the lock waits again", "flock", EINTR, Call::createKey, ERROR_SUCCESS, true, {hive, lock}},
      {"a quota used up is a full disk", "write", EDQUOT, Call::createKey, ERROR_DISK_FULL, false, {hive, lock}},
      {"a file system mounted read-only denies access", "mkostemp", EROFS, Call::createKey, ERROR_ACCESS_DENIED, false,
       {hive, lock}},
      {"a hive that grows past the bound while it is read is refused", "growing read", 0, Call::openKey, ERROR_BADDB,
       false, {hive}},
      {"a pipe put in the hive's place after its name was looked at is refused", "pipe at open", 0, Call::openKey,
       ERROR_BADDB, false, {"HKEY_LOCAL_MACHINE.reg pipe"}},
      {"a link named like a temporary file is not swept away, nor is what it names", "", 0, Call::createKey,
       ERROR_SUCCESS, true, {hive, lock, link + " link to elsewhere", "elsewhere file 600"},
       [&] {
         std::ofstream(registry.directory() / "elsewhere") << "kept";
         std::filesystem::permissions(registry.directory() / "elsewhere",
                                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
         std::filesystem::create_symlink("elsewhere", registry.directory() / link);
       }},
  };
  for (const auto& c : cases) {
    startStore(registry);
    if (c.arrange) c.arrange();
    std::int32_t answer;
    {
      FaultyFiles files(c.fault, c.error, registry.hiveFile().string());
      HKEY key = nullptr;
      answer = c.call == Call::createKey
                   ? RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\New", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_WRITE, nullptr, &key, nullptr)
                   : RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker", 0, KEY_READ, &key);
      RegCloseKey(key);
    }
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(entries(registry.directory()), c.files) << c.what;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(registry.hiveFile()))) {
      EXPECT_EQ(registry.text(), c.changed ? replaced : kStartingHive) << c.what;
    }
  }
}

}  // namespace
