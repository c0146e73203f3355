// What the host shows of the module's identity and of its registry entry: the answers of the
// information object that the module's GetInformation hands out, as JSON, and the registry store's
// content after DllRegisterServer or DllUnregisterServer, written as JSON or text as it is made.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "host/module.h"
#include "platform/regedit_text.h"

// An exception that came out of GetInformation or a call on the information object while the host
// asked it (informationAnswers, or the module's key in a registration run); what() describes the
// exception ("an exception of type int").
class InformationThrew : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every answer of a new information object: the numbers and texts of its operations by the names the
// answer gives them ("infoCode", "deviceName", ...), in the order they were asked; the standard menu
// names of keys 0 to 15 and 10000 to 10007 and the standard item names of keys 0 to 15 (keys that name
// nothing are left out); and the name/value table, each name GetNameList joins with the value
// GetNameValue gives it. The error when the module hands out no object. Plain values: memory that
// runs out while they are made or written unwinds without allocating.
struct InformationAnswers {
  struct Named {
    int key;
    std::string name;
  };
  struct NameValue {
    std::string name;
    std::string value;
  };
  std::optional<std::string> error;
  std::vector<std::pair<std::string, std::variant<int, std::string>>> answers;
  std::vector<Named> standardMenuNames;
  std::vector<Named> standardItemNames;
  std::vector<NameValue> nameValues;
};

// What the module's calls throw passes as InformationThrew; the host's own failure (memory for the
// answer) as it is.
InformationAnswers informationAnswers(GetInformationFunction getInformation);

// Where an answer goes as it is made: each piece in turn.
using AnswerSink = std::function<void(std::string_view)>;

// The store in a directory as read once, as the registry store reads it: its hive's keys in file
// order, or why they could not be read. A hive without a file (in a directory that may not exist
// either) has no keys; a hive file that cannot be read, that is not in the registry editor's format,
// or that the store cannot hold (a line of the editor's that no hive of the store holds, or a hive
// whose written form is past the bound), has the reason in place of its keys.
struct StoreContent {
  std::string directory;
  regedit::Hive hive;
  std::optional<std::string> error;
};

StoreContent readStore(const std::string& directory);

// The hive file's identity at one moment, and the times it was last written and changed.
struct HiveStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds
  bool operator==(const HiveStamp&) const = default;
};

// The hive file in the store's directory as it was when the object was made: its stamp, and the file
// itself held open while the object lives, so that no file made since can have the same identity.
// A symbolic link is followed to the file it names.
class HiveWatch {
 public:
  explicit HiveWatch(const std::string& directory);
  ~HiveWatch();
  HiveWatch(const HiveWatch&) = delete;
  HiveWatch& operator=(const HiveWatch&) = delete;
  const HiveStamp& stamp() const noexcept { return stamp_; }

 private:
  int fd_ = -1;
  HiveStamp stamp_;
};

// Why a run of DllRegisterServer (registering) or DllUnregisterServer against the store in directory
// failed, judged by what the run did itself, from one reading of the hive after the call: a failure
// result, named with what can be found out about the store; or a success result from a store that
// holds nothing of it: the file read is the one `before` watched from before the call, so that nobody
// wrote it since, and yet it lacks the module's key with its DLLPATH after a registration, or still
// holds the key after a removal, or cannot be read. Nothing when the run did what it should. What
// other processes changed in the store since the run began is not the run's failure. The module's key
// and path come from its information object.
std::optional<std::string> registrationProblem(const std::string& directory, bool registering, std::int32_t result,
                                               const HiveWatch& before, GetInformationFunction getInformation);

// A run of DllRegisterServer (registering) or DllUnregisterServer against the store in directory as
// the host reports it: the function's result, the store as read after the call, and
// registrationProblem's verdict from that one reading.
struct RegistrationRun {
  std::int32_t result = 0;
  StoreContent store;
  std::optional<std::string> problem;
};

// An exception that came out of a call into the module during a registration run: the registration
// function, or GetInformation or its information object asked for the module's key afterwards.
// what() names the call and the exception ("DllRegisterServer threw an exception of type int").
class RegistrationModuleThrew : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The host's own failure once the registration function had answered: reading the store or judging
// the run threw (memory ran out, say). The store may have changed all the same. what() says what the
// function answered and what failed ("DllUnregisterServer answered 0x80070008; then ddhost itself could
// not read the registry store: out of memory"). Made without taking memory, so that it can say so
// where none is left: a longer text is cut to what fits.
class RegistrationHostFailed : public std::exception {
 public:
  // "<function> answered 0x<result>; then ddhost itself <failed>".
  RegistrationHostFailed(bool registering, std::int32_t result, std::string_view failed) noexcept;
  const char* what() const noexcept override { return text_; }

 private:
  char text_[512];
};

// Only what comes out of a call into the module is the module's: it passes as RegistrationModuleThrew
// (so does registrationProblem's, from the information object). The host's own failure after the
// call passes as RegistrationHostFailed; its own failure before the call, when the store is as it
// was, passes as it is. The function must not be empty.
RegistrationRun judgedRegistration(const std::function<std::int32_t()>& function, const std::string& directory,
                                   bool registering, GetInformationFunction getInformation);

// The run's answer as one JSON line (and its line feed), written as it is made: {"registry":
// {"directory": DIR, "hives": {"HKEY_LOCAL_MACHINE": [{"key": PATH, "values": [{"data", "name",
// "type"}]}]}}, "result": N}, members in that order, each key with its full path, its values as
// REG_SZ (text) or REG_DWORD (number); {"error": reason} in place of the keys of a hive that could
// not be read. Handed to the sink a key at a time: the memory it takes beyond the hive is that of one
// key's answer, however many keys the hive holds and however long their paths.
void writeRegistrationJson(const RegistrationRun& run, const AnswerSink& sink);

// The information answers as one JSON line, members by name as text compares ({"buildDate": ...,
// "nameValues": [{"name", "value"}], ..., "standardMenuNames": [{"key", "name"}], ...}), or
// {"error": ...}; written as it is made.
void writeInformationJson(const InformationAnswers& answers, const AnswerSink& sink);

// The same as text: the numbers and texts as a table of answers and values, then each list as a table
// under its name ("(none)" for an empty one).
void writeInformationText(const InformationAnswers& answers, std::size_t width, const AnswerSink& sink);

// The same answer as text for people, at the width: the result and the directory as a table, then
// under the hive's name each key's path on a line of its own and its values as a table under it (or
// the error), handed to the sink a key at a time.
void writeRegistrationText(const RegistrationRun& run, std::size_t width, const AnswerSink& sink);
