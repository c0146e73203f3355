// The calls one request makes on the host and the runtime, as `ddhost show --trace` prints them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/recorder.h"

class CDDCommonVariant;
class CDDObject;

namespace refhost {

// One recorded call as a trace line: the operation, then its arguments separated by blanks.
//   HostRegistry::getCurrentValue(0, "parOperationCode")  ->  getCurrentValue parOperationCode
//   CDDVariable::putLabel("level 1")                     ->  CDDVariable::putLabel "level 1"
// Host operations go without their interface's name, runtime operations keep their class. The context
// of the host's per-context requests is left out: it is the one the request was made under. A value
// is written as valueText writes it, as what a host operation returned is:
//   CDDType::putMinValues(0, double:0.0)                 ->  CDDType::putMinValues 0 double 0.0
// A text that is a plain name loses its quotes; any other text keeps them. A line of another shape is
// kept as it is.
std::string traceLine(const std::string& recorded);

// The separator between a trace line and what the call returned.
inline constexpr const char* kReturned = " \xE2\x86\x92 ";  // " → "

// Records the calling thread's calls for its life (a recorder installed before stays aside meanwhile),
// with what the host's operations returned.
class Trace {
 public:
  Trace();
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  // The calls so far, as trace lines, in order; a host operation's line followed by kReturned and
  // what it returned.
  std::vector<std::string> lines() const;

 private:
  friend class TracedResult;
  ddrt::CallRecorder recorder_;
  ddrt::ScopedRecorder scope_;
  Trace* previous_;
  // What the host's operations returned, by the position of their call in the recorder.
  std::map<std::size_t, std::string> returned_;
};

// What one host operation returns, for the trace recording the calling thread: made before the
// operation records its call, told the result after. Costs one load and compare when nothing records.
class TracedResult {
 public:
  TracedResult() noexcept {
    if (ddrt::anyRecorder()) [[unlikely]] find();
  }
  void note(const CDDCommonVariant& value) const {
    if (trace_ != nullptr) [[unlikely]] keep(value);
  }
  // A number the operation returned, as the value int N.
  void note(int value) const {
    if (trace_ != nullptr) [[unlikely]] keep(value);
  }
  // An object by its kind and name; "null" for none.
  void note(const CDDObject* object) const {
    if (trace_ != nullptr) [[unlikely]] keep(object);
  }
  void note(const char* words) const {
    if (trace_ != nullptr) [[unlikely]] keep(std::string(words));
  }

 private:
  void find() noexcept;
  void keep(const CDDCommonVariant& value) const;
  void keep(const CDDObject* object) const;
  void keep(int value) const;
  void keep(std::string text) const;

  Trace* trace_ = nullptr;
  std::size_t position_ = 0;
};

// The trace as text at the width: a head line, then one indented line a call, wrapped.
std::string traceAsText(const std::vector<std::string>& lines, std::size_t width);

}  // namespace refhost
