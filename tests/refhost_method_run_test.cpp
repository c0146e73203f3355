// Method runs on the reference host: values shared with `show`, commands against the simulated
// device, transcript, scripted input and aborts, abort methods after an aborted run, and the
// ddhost run command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/attr_calc.h"
#include "refhost/method_run.h"
#include "refhost/module_loader.h"
#include "tests/failing_allocation.h"
#include "unlock_codes.h"

namespace {

using refhost::RunScript;

class RefHostMethodRun : public ::testing::Test {
 protected:
  refhost::RunReport run(const std::string& method, const RunScript& script = {}, bool suppressAbort = false) {
    return refhost::runMethod(session.host(), session.calc(), method, 0, script, suppressAbort);
  }
  CDDCommonVariant value(const std::string& name) { return session.host().currentValue(0, name); }
  bool contains(const refhost::RunReport& report, const std::string& line) {
    return std::find(report.transcript.begin(), report.transcript.end(), line) != report.transcript.end();
  }

  refhost::Session session;
};

// Values written by a method are the current values the attributes see.
TEST_F(RefHostMethodRun, ValuesAreTheHostsCurrentValues) {
  session.host().setValue(0, "parOperationCode", CDDCommonVariant(static_cast<unsigned>(unlock::U5)));
  const auto report = run("updateParShowAccess");
  EXPECT_EQ(report.result, 0);
  EXPECT_EQ(value("parShowAccess").getInt(), 2);
  EXPECT_EQ(value("parWriteLocking").getInt(), 0);
  EXPECT_TRUE(contains(report, "save values"));
  EXPECT_EQ(report.transcript.front(), "begin updateParShowAccess context 0 argument 0");
}

// A write command hands its request variables to the device; a read gives the device's values to its
// reply variables, and leaves a value the device never received as it is.
TEST_F(RefHostMethodRun, CommandsMoveValuesThroughTheDevice) {
  refhost::RefHost& host = session.host();
  host.setValue(0, "parOperationCode", CDDCommonVariant(static_cast<unsigned>(unlock::U2)));
  EXPECT_TRUE(host.device().write(host, 0, "write_parOperationCode"));
  host.setValue(0, "parOperationCode", CDDCommonVariant(7U));
  host.setValue(0, "parLinearisation", CDDCommonVariant(20));
  EXPECT_TRUE(host.device().read(host, 0, "read_parOperationCode"));
  EXPECT_TRUE(host.device().read(host, 0, "read_parLinearisation"));
  EXPECT_EQ(value("parOperationCode").getInt(), unlock::U2);
  EXPECT_EQ(value("parLinearisation").getInt(), 20);
  EXPECT_FALSE(host.device().read(host, 0, "parOperationCode"));
}

// An input takes the next answer; the write then sends the entered value.
TEST_F(RefHostMethodRun, InputTakesTheNextAnswer) {
  const auto entered = run("method_phys_factory_reset_device_specific", RunScript{{"5"}, {}});
  EXPECT_EQ(entered.result, 0);
  EXPECT_EQ(value("phys_factory_reset").getInt(), 5);
  EXPECT_TRUE(contains(entered, "locals sz=text \"\""));
  EXPECT_TRUE(std::any_of(entered.transcript.begin(), entered.transcript.end(), [](const std::string& line) {
    return line.rfind("write write_phys_factory_reset", 0) == 0;
  }));
  const auto confirmed = run("method_phys_factory_reset_device_specific");
  EXPECT_TRUE(contains(confirmed, "answer none"));
  EXPECT_EQ(value("phys_factory_reset").getInt(), 5);
}

// The scripted abort ends the run with -2 and the registered abort method runs after it.
TEST_F(RefHostMethodRun, AbortRunsTheAbortMethod) {
  const auto report = run("ReadTableFromDevice_StdLin", RunScript{{}, {3}});
  EXPECT_EQ(report.result, -2);
  EXPECT_TRUE(contains(report, "abort 0"));
  EXPECT_TRUE(contains(report, "begin abort_ReadTableFromDevice_StdLin context 0 argument 0"));
  EXPECT_EQ(value("StatusCallback_StdLin").getInt(), 21);
  EXPECT_EQ(value("ProgressCallback_StdLin").getInt(), 0);
}

// With aborts suppressed the same script does not stop the run, and no abort method runs.
TEST_F(RefHostMethodRun, SuppressedAbortGoesOn) {
  const auto report = run("ReadTableFromDevice_StdLin", RunScript{{}, {3}}, true);
  EXPECT_EQ(report.result, 0);
  EXPECT_EQ(value("StatusCallback_StdLin").getInt(), 8);
  EXPECT_FALSE(contains(report, "begin abort_ReadTableFromDevice_StdLin context 0 argument 0"));
}

// An answer is read by the type of the variable the input asks for; one it refuses ends the run at
// that input: the variable keeps its value, nothing is written, no abort method runs, the context is
// gone and the host's own script comes back.
TEST_F(RefHostMethodRun, AnswerIsReadByTheTypeOfTheVariable) {
  const auto signedAnswer = run("method_phys_factory_reset_device_specific", RunScript{{"+7"}, {}});
  EXPECT_TRUE(contains(signedAnswer, "answer phys_factory_reset = int 7"));

  refhost::RefHost& host = session.host();
  host.answers = {"standing"};
  const std::size_t transcript = host.transcript().size();
  for (const char* refused : {"abc", "0x7", "7.0", "", "2147483648"}) {
    try {
      run("method_phys_factory_reset_device_specific", RunScript{{refused, "5"}, {}});
      ADD_FAILURE() << refused << " was taken";
    } catch (const refhost::RefusedAnswer& error) {
      EXPECT_EQ(error.answer(), refused);
      EXPECT_EQ(std::string(error.what()), std::string("'") + refused +
                                                "' is not a value of phys_factory_reset, which takes a whole decimal "
                                                "integer from -2147483648 to 2147483647");
    }
    EXPECT_EQ(value("phys_factory_reset").getInt(), 7) << refused;
    EXPECT_EQ(host.liveMethodContexts, 0) << refused;
  }
  const std::vector<std::string> lines = host.transcript();
  EXPECT_TRUE(std::none_of(lines.begin() + static_cast<std::ptrdiff_t>(transcript), lines.end(),
                           [](const std::string& line) { return line.rfind("write ", 0) == 0 || line.rfind("answer ", 0) == 0; }));
  EXPECT_EQ(host.answers, std::deque<std::string>{"standing"});
}

// The report says how many abort checks the method made and which answers it left over; the abort
// methods' checks do not count.
TEST_F(RefHostMethodRun, ReportSaysWhatTheScriptLeftOver) {
  const auto whole = run("ReadTableFromDevice_StdLin");
  EXPECT_GT(whole.abortChecks, 3);
  EXPECT_TRUE(whole.unusedAnswers.empty());
  const auto aborted = run("ReadTableFromDevice_StdLin", RunScript{{"x", "y"}, {3, 999}});
  EXPECT_EQ(aborted.result, -2);
  EXPECT_EQ(aborted.abortChecks, 3);
  EXPECT_EQ(aborted.unusedAnswers, (std::vector<std::string>{"x", "y"}));
  const auto entered = run("method_phys_factory_reset_device_specific", RunScript{{"5", "6"}, {}});
  EXPECT_EQ(entered.unusedAnswers, std::vector<std::string>{"6"});
}

// The module's attribute calculation, but the requests for the items named in `failing` come back
// not available, as the module answers a request that memory or the host failed partway.
class FailingRequests final : public CAttrCalcBase {
 public:
  explicit FailingRequests(CAttrCalcBase& module) : module_(module) {}
  void Initialize(HostContext* host) override { module_.Initialize(host); }
  bool IsReady() override { return module_.IsReady(); }
  void Terminate() override { module_.Terminate(); }
  void RegisterDictionary() override { module_.RegisterDictionary(); }
#define DD_FORWARD(NN)                                                                \
  CDDObject* CalculateAttributes##NN(int context, CDDObject* object) override {       \
    if (failing.count(object->getcDefinition()->name().str()) != 0) return object;    \
    return module_.CalculateAttributes##NN(context, object);                          \
  }
  DD_FORWARD(05) DD_FORWARD(06) DD_FORWARD(07) DD_FORWARD(08) DD_FORWARD(09) DD_FORWARD(10) DD_FORWARD(11)
  DD_FORWARD(12) DD_FORWARD(13) DD_FORWARD(15) DD_FORWARD(18) DD_FORWARD(19) DD_FORWARD(20) DD_FORWARD(21)
  DD_FORWARD(22) DD_FORWARD(24) DD_FORWARD(25) DD_FORWARD(26)
#undef DD_FORWARD
  bool CalculateMenuValidity(int context, CDDObject* object) override { return module_.CalculateMenuValidity(context, object); }
  bool CalculateMethodValidity(int context, CDDObject* object) override {
    return module_.CalculateMethodValidity(context, object);
  }
  bool CalculateVariableValidity(int context, CDDObject* object) override {
    return module_.CalculateVariableValidity(context, object);
  }
  int ExecuteMethod(int context, CDDObject* method, int argument, bool suppressAbort) override {
    return module_.ExecuteMethod(context, method, argument, suppressAbort);
  }

  std::set<std::string> failing;

 private:
  CAttrCalcBase& module_;
};

// A run that needs what the host has not got fails: a start value whose attributes came back not
// available is not written as the zero of its type, an item array element that cannot be resolved
// is written under no made-up name. The module answers the run's failure, and the report says what
// the host failed. The same runs without the failure write the module's values.
TEST_F(RefHostMethodRun, RunThatTheHostFailedAnswersItsFailure) {
  struct Case {
    const char* method;
    const char* failing;  // the item whose attribute request comes back not available
    const char* written;  // the line that the run without the failure writes
    const char* failure;
  };
  const Case cases[] = {
      {"metricToNonMetricUnits", "parMinLevelBottomDetection",
       "set parMinLevelBottomDetection = float 19.685039520263672",
       "the module answered the attributes of parMinLevelBottomDetection as not available, so the host has no "
       "value of it"},
      {"std_LoadRevisionCounters", "id_trans_st_rev", "set id_trans01_st_rev = unsigned 0",
       "the host cannot resolve element 1 of the item array id_trans_st_rev: the module answered the array's "
       "attributes as not available"},
  };
  refhost::RefHost& host = session.host();
  FailingRequests calc(session.calc());
  int context = 10;
  for (const Case& c : cases) {
    const auto clean = refhost::runMethod(host, calc, c.method, ++context, {}, false);
    EXPECT_EQ(clean.result, 0) << c.method;
    EXPECT_FALSE(clean.failure) << c.method;
    EXPECT_TRUE(contains(clean, c.written)) << c.method;

    calc.failing = {c.failing};
    host.useAttributeCalculation(&calc);
    const auto failed = refhost::runMethod(host, calc, c.method, ++context, {}, false);
    host.useAttributeCalculation(&session.calc());
    calc.failing.clear();
    EXPECT_EQ(failed.result, -1) << c.method;
    EXPECT_EQ(failed.failure, std::optional<std::string>(c.failure)) << c.method;
    const std::string item = c.failing;
    for (const std::string& line : failed.transcript) {
      EXPECT_EQ(line.find(item), std::string::npos) << c.method << ": " << line;
    }
    EXPECT_FALSE(host.storedValue(context, c.failing)) << c.method;
    EXPECT_EQ(host.liveMethodContexts, 0) << c.method;
  }
}

// Memory that runs out at one allocation of a run, in turn at a spread of them: the run either
// writes what it writes without the failure, or fails: the host's own failure passes, and so does the
// module's report that memory ran out. It never answers with other writes (a start value that the
// module could not compute written as the zero of its type), nor with the module's failed answer as
// though it were one. Each run has a session of its own, so that every run allocates as the first did.
TEST(RefHostMethodRunOutOfMemory, RunWritesWhatItWouldOrAnswersItsFailure) {
  const std::string method = "metricToNonMetricUnits";
  refhost::RunReport clean;
  long made = 0;
  {
    refhost::Session session;
    made = failingallocation::run(0, [&] { clean = refhost::runMethod(session.host(), session.calc(), method, 0, {}, false); });
  }
  ASSERT_EQ(clean.result, 0);
  const long step = std::max(1L, made / 60);
  for (long k = 1; k <= made; k += step) {
    refhost::Session session;
    refhost::RunReport report;
    try {
      failingallocation::run(k, [&] { report = refhost::runMethod(session.host(), session.calc(), method, 0, {}, false); });
    } catch (const std::bad_alloc&) {
      continue;  // the host's own work, around the module's call or inside it
    } catch (const refhost::ModuleRanOutOfMemory&) {
      continue;
    }
    EXPECT_EQ(report.result, clean.result) << "allocation " << k;
    EXPECT_EQ(report.transcript, clean.transcript) << "allocation " << k;
  }
}

// The end of a run's context while its line of the call log cannot be kept: the context ends all the
// same, without ending the program, and the host keeps its failure for whoever called the module.
TEST(RefHostMethodRunOutOfMemory, ContextEndsWhenItsLineOfTheCallLogCannotBeKept) {
  refhost::RefHost host;
  ddrt::CallRecorder recorder;
  const ddrt::ScopedRecorder recording(recorder);
  MethodContext* const run = host.createMethodContext(0);
  host.takeOwnFailure();
  failingallocation::run(1, [&] { delete run; });
  EXPECT_EQ(host.liveMethodContexts, 0);
  EXPECT_TRUE(host.takeOwnFailure());
}

// A module of two methods, run on a host of its own: "say" shows a message of 1000 characters with
// allocations of more than `bound` bytes failing meanwhile (0: none fails); "abortive" registers "say"
// as its abort method and answers -2. With `throws` its ExecuteMethod throws an int. As a module does,
// a method answers -1 when an exception from the host ends it.
class SayingModule final : public CAttrCalcBase {
 public:
  explicit SayingModule(refhost::RefHost& host) : host_(host) {}
  void Initialize(HostContext*) override {}
  bool IsReady() override { return true; }
  void Terminate() override {}
  void RegisterDictionary() override {}
#define DD_SLOT(NN) \
  CDDObject* CalculateAttributes##NN(int, CDDObject* object) override { return object; }
  DD_SLOT(05) DD_SLOT(06) DD_SLOT(07) DD_SLOT(08) DD_SLOT(09) DD_SLOT(10) DD_SLOT(11) DD_SLOT(12) DD_SLOT(13)
  DD_SLOT(15) DD_SLOT(18) DD_SLOT(19) DD_SLOT(20) DD_SLOT(21) DD_SLOT(22) DD_SLOT(24) DD_SLOT(25) DD_SLOT(26)
#undef DD_SLOT
  bool CalculateMenuValidity(int, CDDObject*) override { return true; }
  bool CalculateMethodValidity(int, CDDObject*) override { return true; }
  bool CalculateVariableValidity(int, CDDObject*) override { return true; }
  int ExecuteMethod(int context, CDDObject* method, int, bool) override {
    if (throws) throw 42;
    try {
      const std::unique_ptr<MethodContext> run(host_.createMethodContext(context));
      run->begin(context, &host_, method->getcDefinition(), 0);
      const std::string& name = method->getcDefinition()->name().str();
      if (name == "abortive" || name == "strayAbort") {
        run->addAbortMethod(name == "abortive" ? "say" : "unknown");
        return -2;
      }
      if (name == "outOfMemory") {
        host_.createError(CStrPP(kOutOfMemoryReport))->report();
        return -1;
      }
      const CStrPP text(std::string(1000, 'x'));
      failingallocation::runWithin(bound, [&] { run->showMessage(text, 0); });
      return 0;
    } catch (...) {
      return -1;
    }
  }

  std::size_t bound = 0;
  bool throws = false;

 private:
  refhost::RefHost& host_;
};

// Only what comes out of ExecuteMethod is the module's (MethodThrew), and so is an abort method it
// registered that names no method. Where the host itself failed in an operation the module called,
// in the method's run or in an abort method's, or the module reported that memory ran out, the
// module's answer (-1) is none: the host's exception passes, or ModuleRanOutOfMemory. What an
// earlier call left is not the run's.
TEST(RefHostMethodRunFailures, OnlyWhatComesOutOfTheModuleIsTheModules) {
  struct Case {
    const char* method;
    std::size_t bound;
    bool throws;
    bool leftOver;  // the host failed in a call before the run
    const char* outcome;
  };
  const Case cases[] = {
      {"say", 0, false, false, "result 0"},
      {"say", 500, false, false, "std::bad_alloc"},
      {"abortive", 0, false, false, "result -2"},
      {"abortive", 500, false, false, "std::bad_alloc"},
      {"say", 0, true, false, "MethodThrew: an exception of type int"},
      {"say", 0, false, true, "result 0"},
      {"strayAbort", 0, false, false, "MethodThrew: an exception of type std::invalid_argument: no method named 'unknown'"},
      {"outOfMemory", 0, false, false, "the module ran out of memory"},
  };
  for (const Case& c : cases) {
    refhost::RefHost host;
    host.addObject(CDDMethod(CDDDefinition(1, "say", DDKindMethod)));
    host.addObject(CDDMethod(CDDDefinition(2, "abortive", DDKindMethod)));
    host.addObject(CDDMethod(CDDDefinition(3, "strayAbort", DDKindMethod)));
    host.addObject(CDDMethod(CDDDefinition(4, "outOfMemory", DDKindMethod)));
    SayingModule module(host);
    module.bound = c.bound;
    module.throws = c.throws;
    if (c.leftOver) {
      const CStrPP text(std::string(1000, 'x'));
      EXPECT_THROW(failingallocation::runWithin(500, [&] { host.createError(text); }), std::bad_alloc);
    }
    std::string outcome;
    try {
      outcome = "result " + std::to_string(refhost::runMethod(host, module, c.method, 0, {}, false).result);
    } catch (const refhost::MethodThrew& threw) {
      outcome = std::string("MethodThrew: ") + threw.what();
    } catch (const std::bad_alloc&) {
      outcome = "std::bad_alloc";
    } catch (const refhost::ModuleRanOutOfMemory& failure) {
      outcome = failure.what();
    }
    EXPECT_EQ(outcome, c.outcome) << c.method << " within " << c.bound;
    EXPECT_EQ(host.takeOwnFailure(), nullptr) << c.method;
  }
}

// A running action's text is the next answer, else the host's standing text, else the current text
// under the run's context of the text variable whose action the method is (the first such variable
// registered, for an action of several), else empty.
TEST_F(RefHostMethodRun, ActionTextComesFromTheScript) {
  struct Case {
    const char* method;
    std::vector<std::pair<const char*, const char*>> texts;  // current values set under the run's context
    std::deque<std::string> answers;
    std::optional<std::string> standing;
    const char* shown;
  };
  const Case cases[] = {
      {"PostReadId_phys_software_rev", {}, {}, {}, "01.02"},  // the start text 01.02.00
      {"PostReadId_phys_software_rev", {{"id_phys_software_rev", "01.01"}}, {}, {}, "01.01"},
      {"PostReadId_phys_software_rev_online", {{"id_phys_software_rev", "1.1"}}, {}, {}, "1.1"},
      {"PostReadId_phys_software_rev", {{"id_phys_software_rev", "01.01"}}, {"01.03", "x"}, {}, "01.03"},
      {"PostReadId_phys_software_rev", {{"id_phys_software_rev", "01.01"}}, {}, "01.02.07", "01.02"},
      {"PostReadId_phys_software_rev", {{"id_phys_software_rev", "01.01"}}, {}, "", ""},
      {"post_edit_phys_tag_desc",
       {{"id_phys_tag_desc", "TAG-1"}, {"phys_tag_desc", "TAG-2"}, {"func1_AI_tag_desc", "TAG-3"}}, {}, {}, "TAG-1"},
      {"updateParShowAccess", {}, {}, {}, ""},  // an action of parOperationCode, no text variable
      {"ReadTableFromDevice_StdLin", {}, {}, {}, ""},  // no variable's action
  };
  refhost::RefHost& host = session.host();
  int context = 10;
  for (const Case& c : cases) {
    ++context;
    for (const auto& [name, text] : c.texts) host.setValue(context, name, CDDCommonVariant(text));
    host.setValue(context + 100, "id_phys_software_rev", CDDCommonVariant("01.03"));  // another context's
    host.answers = c.answers;
    host.actionString = c.standing;
    const CDDDefinition method = *host.findRegistered(c.method)->getcDefinition();
    const std::unique_ptr<MethodContext> running(host.createMethodContext(context));
    running->begin(context, &host, &method, 0);
    char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    running->getActionString(buffer, 5);
    EXPECT_EQ(std::string(buffer), c.shown) << c.method << " under context " << context;
    EXPECT_EQ(host.answers.size(), c.answers.empty() ? 0U : c.answers.size() - 1) << c.method;
  }
  host.answers.clear();
  host.actionString.reset();

  // The method's own run classifies what it gets so.
  struct Run {
    const char* revision;  // set before the run; null: as it is
    RunScript script;
    int version;
  };
  const Run runs[] = {{nullptr, {}, 2}, {"01.01", {}, 1}, {nullptr, RunScript{{"01.02"}, {}}, 2}, {"01.03", {}, 0}};
  for (const Run& r : runs) {
    if (r.revision != nullptr) host.setValue(0, "id_phys_software_rev", CDDCommonVariant(r.revision));
    const auto report = run("PostReadId_phys_software_rev", r.script);
    EXPECT_EQ(report.result, 0);
    EXPECT_EQ(value("parSoftwareVersion").getInt(), r.version) << report.transcript.at(1);
  }
}

TEST_F(RefHostMethodRun, UnknownMethod) {
  EXPECT_THROW(run("parOperationCode"), std::invalid_argument);
  EXPECT_THROW(run("no_such_item"), std::invalid_argument);
}

// ddhost run prints the result and the transcript as one JSON object.
TEST(DdhostRun, PrintsResultAndTranscript) {
  const std::string command = std::string("'") + DDHOST_PATH +
                              "' run WriteTableToDevice_StdLin --set parOperationCode=1 --suppress-abort 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const auto json = nlohmann::json::parse(out);
  EXPECT_EQ(json["method"], "WriteTableToDevice_StdLin");
  EXPECT_EQ(json["result"], -2);
  EXPECT_EQ(json["transcript"].back(), "result -2");
  EXPECT_EQ(json["transcript"][json["transcript"].size() - 2], "stop");
}

TEST(DdhostRun, UnknownMethodIsAUsageError) {
  const std::string command = std::string("'") + DDHOST_PATH + "' run parOperationCode >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
