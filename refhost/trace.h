// The calls one request makes on the host and the runtime, as `ddhost show --trace` prints them.
#pragma once

#include <string>
#include <vector>

#include "runtime/recorder.h"

namespace refhost {

// One recorded call as a trace line: the operation, then its arguments separated by blanks.
//   HostRegistry::getCurrentValue(0, "parOperationCode")  ->  getCurrentValue parOperationCode
//   CDDVariable::putLabel("level 1")                     ->  CDDVariable::putLabel "level 1"
// Host operations go without their interface's name, runtime operations keep their class. The context
// of the host's per-context requests is left out: it is the one the request was made under. A text
// that is a plain name loses its quotes; any other text keeps them. A line of another shape is kept
// as it is.
std::string traceLine(const std::string& recorded);

// Records the calling thread's calls for its life (a recorder installed before stays aside meanwhile).
class Trace {
 public:
  Trace() : scope_(recorder_) {}
  // The calls so far, as trace lines, in order.
  std::vector<std::string> lines() const;

 private:
  ddrt::CallRecorder recorder_;
  ddrt::ScopedRecorder scope_;
};

// The trace as text: a head line, then one indented line a call.
std::string traceAsText(const std::vector<std::string>& lines);

}  // namespace refhost
