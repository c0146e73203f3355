// Method runs as the reference host carries them out: the method on the host's scripted method
// context, then, when the run ends with -2, the abort methods it registered.
#pragma once

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "refhost/describe.h"
#include "refhost/ref_host.h"
#include "refhost/scripted_context.h"

namespace refhost {

// What the user does during one run: the answers typed at inputs (an input takes the next answer,
// and so does the text of a running action, which with none left is the current text of the text
// variable whose action runs), and the checkAbort calls, counted from 1, that report an abort.
struct RunScript {
  std::vector<std::string> answers;
  std::set<int> abortAt;
};

struct RunReport {
  std::string method;
  int context = 0;
  int result = 0;
  std::vector<std::string> transcript;
  // The abort checks the method made (its abort methods aside), and the answers it left over, in
  // order: a scripted abort check beyond abortChecks was never reached.
  int abortChecks = 0;
  std::vector<std::string> unusedAnswers;
  // What the host failed that ended the run (a HostFailure's text), if anything: the result is then
  // the module's answer to a run that failed.
  std::optional<std::string> failure;
};

// An exception that came out of the module's ExecuteMethod, running the method or one of its abort
// methods (or an abort method the module registered that names no method); what() describes it as
// handledException does ("an exception of type int").
class MethodThrew : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the named method through CAttrCalcBase::ExecuteMethod on the host's current values and
// simulated device, with the script as the host's answers and aborts; an aborted run's abort
// methods then run in the order registered, under the same context, with no answers and no
// aborts. One run at a time per host. Throws std::invalid_argument when no method has the name,
// MethodThrew for what comes out of the module, and RefusedAnswer when an input's answer is no
// value of the variable it asks for: the run ends at that input and no abort method runs. A run that
// the host failed at a method-context operation (HostFailure) is reported with the module's answer
// and the failure. Where the host itself failed in one of its other operations meanwhile, or the
// module reported that memory ran out (RefHost::takeOwnFailure: ModuleRanOutOfMemory), the module's
// answer is none: that exception passes, as does the host's own failure around the calls.
RunReport runMethod(RefHost& host, CAttrCalcBase& calc, const std::string& method, int context,
                    const RunScript& script, bool suppressAbort);

// {"method", "context", "result", "transcript"}.
Json describeRun(const RunReport& report);

}  // namespace refhost
