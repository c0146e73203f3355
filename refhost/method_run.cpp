#include "refhost/method_run.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "host/module.h"
#include "refhost/module_loader.h"
#include "refhost/text_output.h"

namespace refhost {

namespace {

const CDDObject& methodNamed(const RefHost& host, const std::string& name) {
  const CDDObject* object = host.findRegistered(name);
  if (object == nullptr || object->getKind() != DDKindMethod) throw std::invalid_argument("no method named '" + name + "'");
  return *object;
}

// One call into the module. Only what comes out of ExecuteMethod is the module's; the host's own
// failure in an operation the module called meanwhile makes its answer none, and passes.
int execute(RefHost& host, CAttrCalcBase& calc, const CDDObject& method, int context, bool suppressAbort) {
  const std::unique_ptr<CDDObject> object(createObjectOfKind(*method.getcDefinition()));
  host.takeOwnFailure();  // what an earlier call left is not this one's
  int result = 0;
  try {
    result = calc.ExecuteMethod(context, object.get(), 0, suppressAbort);
  } catch (...) {
    throw MethodThrew(handledException());
  }
  host.raiseOwnFailure();
  return result;
}

// An abort method the module registered that names no method is the module's error.
const CDDObject& abortMethodNamed(const RefHost& host, const std::string& name) {
  try {
    return methodNamed(host, name);
  } catch (const std::invalid_argument&) {
    throw MethodThrew(handledException());
  }
}

// Sets the host's answers and aborts for a run; the host's earlier script comes back at the end.
class ScriptScope {
 public:
  ScriptScope(RefHost& host, const RunScript& script)
      : host_(host), answers_(std::move(host.answers)), abortAt_(std::move(host.abortAtChecks)) {
    host.answers.assign(script.answers.begin(), script.answers.end());
    host.abortAtChecks = script.abortAt;
    host.abortChecksMade = 0;
  }
  ~ScriptScope() {
    host_.answers = std::move(answers_);
    host_.abortAtChecks = std::move(abortAt_);
  }
  ScriptScope(const ScriptScope&) = delete;
  ScriptScope& operator=(const ScriptScope&) = delete;

 private:
  RefHost& host_;
  std::deque<std::string> answers_;
  std::set<int> abortAt_;
};

}  // namespace

RunReport runMethod(RefHost& host, CAttrCalcBase& calc, const std::string& method, int context,
                    const RunScript& script, bool suppressAbort) {
  const CDDObject& run = methodNamed(host, method);
  RunReport report;
  report.method = method;
  report.context = context;
  const std::size_t start = host.transcript().size();
  host.takeAbortMethods();
  {
    const ScriptScope scope(host, script);
    host.takeRunException();
    report.result = execute(host, calc, run, context, suppressAbort);
    if (const std::exception_ptr ended = host.takeRunException()) {
      try {
        std::rethrow_exception(ended);
      } catch (const HostFailure& failure) {
        report.failure = failure.what();
      }
    }
    report.abortChecks = host.abortChecksMade;
    report.unusedAnswers.assign(host.answers.begin(), host.answers.end());
  }
  if (report.result == -2) {
    const ScriptScope quiet(host, RunScript{});
    for (const std::string& abortMethod : host.takeAbortMethods()) {
      execute(host, calc, abortMethodNamed(host, abortMethod), context, false);
    }
  }
  const std::vector<std::string> transcript = host.transcript();
  report.transcript.assign(transcript.begin() + static_cast<std::ptrdiff_t>(start), transcript.end());
  return report;
}

// Built in room taken first, and released where memory runs out part-way: the library's own
// destructor of a tree asks for memory, and growing an object copies its members.
Json describeRun(const RunReport& report) {
  Json out = Json::object();
  try {
    Json::object_t& members = out.get_ref<Json::object_t&>();
    members.reserve(4);
    members.emplace_back("method", report.method);
    members.emplace_back("context", report.context);
    members.emplace_back("result", report.result);
    members.emplace_back("transcript", report.transcript);
  } catch (...) {
    release(out);
    throw;
  }
  return out;
}

}  // namespace refhost
