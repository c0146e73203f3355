// Call log and live-object count of the device-description runtime.
//
// A test installs a CallRecorder on its thread; every runtime operation that changes an object
// (put, set, Add, Insert) and every host operation of the reference host then appends one line
// "Class::operation(arg, ...)" to it. With no recorder installed on any thread nothing is formatted,
// and an operation pays one inline load and compare for its log.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/export.h"

namespace ddrt {

class DDRT_API CallRecorder {
 public:
  std::vector<std::string> calls;

  void add(std::string line) { calls.push_back(std::move(line)); }
  void clear() { calls.clear(); }
  // Number of recorded calls whose text starts with the given prefix.
  std::size_t count(std::string_view prefix) const;
  // Recorded calls whose text starts with the given prefix, in order.
  std::vector<std::string> matching(std::string_view prefix) const;
};

// The recorder of the calling thread, or null.
DDRT_API CallRecorder* currentRecorder() noexcept;
DDRT_API void installRecorder(CallRecorder* recorder) noexcept;

namespace detail {
// Number of threads that have a recorder installed. Only a thread's own installs make it non-zero
// for that thread's operations, so a relaxed read is enough.
extern DDRT_API std::atomic<int> g_threadsRecording;
}  // namespace detail

// Whether a call on this thread might be recorded: false means certainly not. Cheap enough to ask
// before every operation; currentRecorder() gives the answer for the calling thread.
inline bool anyRecorder() noexcept { return detail::g_threadsRecording.load(std::memory_order_relaxed) != 0; }

// Installs a recorder on the calling thread for the life of the scope.
class DDRT_API ScopedRecorder {
 public:
  explicit ScopedRecorder(CallRecorder& recorder);
  ~ScopedRecorder();
  ScopedRecorder(const ScopedRecorder&) = delete;
  ScopedRecorder& operator=(const ScopedRecorder&) = delete;

 private:
  CallRecorder* previous_;
};

// Live runtime objects (definitions, objects, their parts, variants, sets), across all threads.
DDRT_API long liveObjects() noexcept;

// Base of every runtime object that a client may own and delete (definitions, item objects and their
// parts, variants, sets): counts the live ones and deletes through its virtual destructor.
class DDRT_API RuntimeObject {
 public:
  RuntimeObject() noexcept;
  RuntimeObject(const RuntimeObject&) noexcept;
  RuntimeObject& operator=(const RuntimeObject&) noexcept { return *this; }
  virtual ~RuntimeObject();
};

// Formatting of recorded arguments.
DDRT_API std::string recordArg(const std::string& text);
DDRT_API std::string recordArg(const char* text);
DDRT_API std::string recordArg(std::int64_t value);
DDRT_API std::string recordArg(double value);
DDRT_API std::string recordArg(bool value);
inline std::string recordArg(int value) { return recordArg(static_cast<std::int64_t>(value)); }
inline std::string recordArg(unsigned value) { return recordArg(static_cast<std::int64_t>(value)); }
inline std::string recordArg(float value) { return recordArg(static_cast<double>(value)); }

template <typename... Args>
void record(const char* operation, const Args&... args) {
  if (!anyRecorder()) [[likely]] return;
  CallRecorder* recorder = currentRecorder();
  if (recorder == nullptr) return;
  std::string line(operation);
  line += '(';
  bool first = true;
  ((line += (first ? "" : ", "), line += recordArg(args), first = false), ...);
  line += ')';
  recorder->add(std::move(line));
}

}  // namespace ddrt
