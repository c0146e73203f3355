// The frame every method runs in: begin and result, the abort check after exactly the five
// operations, abort with and without suppressAbort, stopMethod, the locals handed to each dialog,
// and the deletion of the method context on the finished, aborted and exception paths.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/catalogue.h"
#include "methods/method_run.h"
#include "tests/method_test_support.h"
#include "unlock_codes.h"

namespace {

using methodtest::kContext;
using methodtest::MethodTest;

class MethodFrame : public MethodTest {
 protected:
  std::vector<item::Id> allMethods() const {
    std::vector<item::Id> out;
    for (int id = 1; id <= kItemCount; ++id) {
      if (g_catalogue[id].kind == DDKindMethod) out.push_back(static_cast<item::Id>(id));
    }
    return out;
  }

  // Values under which every dialog of the methods opens and every table transfer runs to its end.
  void openEveryDialog() {
    set(item::id_num_of_trans_blocks, 21);
    set(item::id_num_of_func_blocks, 21);
    set(item::func1_AI_hi_hi_lim, 100.0F);
    set(item::func1_AI_alarm_hys, -1.0F);
    set(item::parOperationCode, unlock::U2);
    set(item::parCheckDistance, 0);
  }
};

bool isCheckedOperation(const std::string& call) {
  for (const char* operation : {"showMessage(", "editVariable(", "getVariableId(", "sendReadCommand(", "sendWriteCommand("}) {
    if (call.rfind(operation, 0) == 0) return true;
  }
  return false;
}

// In every method and under values that open every dialog: each of the five operations is followed
// at once by checkAbort, checkAbort follows nothing else, and each dialog follows its locals.
TEST_F(MethodFrame, AbortCheckFollowsExactlyTheFiveOperations) {
  for (const bool dialogs : {false, true}) {
    if (dialogs) openEveryDialog();
    std::size_t checks = 0;
    for (const item::Id method : allMethods()) {
      run(method);
      const std::vector<std::string> calls = contextCalls();
      for (std::size_t i = 0; i < calls.size(); ++i) {
        const bool isCheck = calls[i] == "checkAbort()";
        checks += isCheck ? 1 : 0;
        if (isCheckedOperation(calls[i])) {
          ASSERT_LT(i + 1, calls.size()) << name(method);
          EXPECT_EQ(calls[i + 1], "checkAbort()") << name(method) << " after " << calls[i];
        }
        if (isCheck) {
          ASSERT_GT(i, 0U);
          EXPECT_TRUE(isCheckedOperation(calls[i - 1])) << name(method) << " checks after " << calls[i - 1];
        }
        if (calls[i].rfind("showMessage(", 0) == 0 || calls[i].rfind("editVariable(", 0) == 0) {
          EXPECT_EQ(calls[i - 1], "setLocals()") << name(method);
        }
        if (calls[i] == "setLocals()") {
          ASSERT_LT(i + 1, calls.size());
          EXPECT_TRUE(calls[i + 1].rfind("showMessage(", 0) == 0 || calls[i + 1].rfind("editVariable(", 0) == 0)
              << name(method);
        }
      }
    }
    EXPECT_GT(checks, 100U);
  }
}

// Every run begins with the method's definition and the host's argument, ends with getResult and
// the context's deletion, and returns what getResult reports.
TEST_F(MethodFrame, EveryRunBeginsAndEndsTheSameWay) {
  host.contextResult = 17;
  for (const item::Id method : allMethods()) {
    EXPECT_EQ(run(method, false, 5), method == item::WriteTableToDevice_StdLin ? -2 : 17) << name(method);
    ASSERT_GE(recorder.calls.size(), 4U);
    EXPECT_EQ(recorder.calls[0], "HostContext::createMethodContext(3)");
    EXPECT_EQ(recorder.calls[1], "MethodContext::begin(3, \"" + name(method) + "\", 5)");
    EXPECT_EQ(recorder.calls[recorder.calls.size() - 2], "MethodContext::getResult()");
    EXPECT_EQ(recorder.calls.back(), "MethodContext::~MethodContext()");
    EXPECT_EQ(recorder.count("MethodContext::~MethodContext"), 1U);
  }
}

// The seven host-command methods make no call between begin and getResult.
TEST_F(MethodFrame, HostCommandMethodsHoldNoStatement) {
  host.contextResult = 4;
  for (const item::Id method : {item::method_set, item::std_NodeAddress, item::std_LoadinDevice, item::std_LoadinPC,
                                item::std_Funktionsleiste, item::std_Statuszeile, item::std_Update}) {
    EXPECT_EQ(run(method, false, 9), 4);
    EXPECT_EQ(contextCalls(), (std::vector<std::string>{"begin(3, \"" + name(method) + "\", 9)", "getResult()",
                                                         "~MethodContext()"}));
  }
}

struct AbortCase {
  const char* what;
  item::Id method;
  std::set<int> abortAt;
  bool suppressAbort;
  int result;
  std::vector<std::string> tail;  // the calls from the first abort check that answers true
};

void PrintTo(const AbortCase& c, std::ostream* out) { *out << c.what; }

class MethodAbort : public MethodFrame, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(MethodAbort, EndsOrGoesOn) {
  const AbortCase& c = GetParam();
  set(item::func1_AI_alarm_hys, -1.0F);
  host.contextResult = 0;
  host.abortAtChecks = c.abortAt;
  EXPECT_EQ(run(c.method, c.suppressAbort), c.result) << c.what;
  const std::vector<std::string> calls = contextCalls();
  // The calls from the first check on.
  std::vector<std::string> tail;
  bool seen = false;
  for (const std::string& call : calls) {
    seen = seen || call == "checkAbort()";
    if (seen) tail.push_back(call);
  }
  EXPECT_EQ(tail, c.tail) << c.what;
}

const std::string kCheck = "checkAbort()";
const std::string kAbort = "abort(0)";
const std::string kAborted = "setResult(-2)";
const std::string kResult = "getResult()";
const std::string kDeleted = "~MethodContext()";

INSTANTIATE_TEST_SUITE_P(
    Cases, MethodAbort,
    ::testing::Values(
        AbortCase{"abort after a write command ends the run", item::set_unit_to_bus_online_post_edit, {1}, false, -2,
                  {kCheck, kAbort, kAborted, kResult, kDeleted}},
        AbortCase{"suppressed abort goes on and asks again",
                  item::set_unit_to_bus_online_post_edit,
                  {1, 2},
                  true,
                  0,
                  {kCheck, "sendReadCommand(\"read_func1_AI_out_scale_2\")", kCheck,
                   "sendReadCommand(\"read_func1_AI_out_scale\")", kCheck, kResult, kDeleted}},
        AbortCase{"abort after the second read", item::set_unit_to_bus_online_post_edit, {2}, false, -2,
                  {kCheck, "sendReadCommand(\"read_func1_AI_out_scale_2\")", kCheck, kAbort, kAborted, kResult,
                   kDeleted}},
        AbortCase{"abort at a message writes nothing after it", item::method_phys_factory_reset_params, {1}, false,
                  -2, {kCheck, kAbort, kAborted, kResult, kDeleted}},
        AbortCase{"abort at an input sends no write", item::method_phys_factory_reset_device_specific, {1}, false, -2,
                  {kCheck, kAbort, kAborted, kResult, kDeleted}},
        AbortCase{"abort after the write leaves out both commits", item::method_phys_factory_reset_address, {1},
                  false, -2, {kCheck, kAbort, kAborted, kResult, kDeleted}},
        AbortCase{"abort at the first identifier look-up", item::method_check_func1_AI_alarm_hys, {1}, false, -2,
                  {kCheck, kAbort, kAborted, kResult, kDeleted}},
        AbortCase{"abort at the hysteresis message leaves out the commit",
                  item::method_check_func1_AI_alarm_hys_online,
                  {3},
                  false,
                  -2,
                  {kCheck, "getVariableId(\"func1_AI_out_unit\")", kCheck, "setLocals()",
                   "showMessage(\"" + std::string("The error signal hysteresis is invalid and will be set to 5 percent "
                                                  "of the alarm limit value.  |de|Alarm-Hysterese ist ungültig und "
                                                  "wird auf 5 Prozent der Alarmgrenzwerte eingestellt!  |fr|L'hystérésis "
                                                  "du signal d'alarme n'est pas valide et sera réglée à 5 % de la "
                                                  "valeur limite d'alarme.  |it|L'isteresi per l'elaborazione "
                                                  "dell'allarme non è valida e viene, pertanto impostata al 5 % dei "
                                                  "valori limite.  |es|La histéresis de la alarma no es válida, por lo "
                                                  "que se ajustará al 5% de los límites de la alarma.") +
                       "\", 0)",
                   kCheck, kAbort, kAborted, kResult, kDeleted}}));

// The write guard of the table write stops the run with -2 whatever suppressAbort says, without an
// abort check, without abort and before any status is written.
TEST_F(MethodFrame, StopMethodEndsTheRunEvenWhenAbortsAreSuppressed) {
  for (const bool suppress : {false, true}) {
    set(item::parOperationCode, unlock::U4);
    EXPECT_EQ(run(item::WriteTableToDevice_StdLin, suppress), -2);
    const std::vector<std::string> calls = contextCalls();
    ASSERT_GE(calls.size(), 4U);
    EXPECT_EQ(calls[calls.size() - 4], "stopMethod()");
    EXPECT_EQ(calls[calls.size() - 3], kAborted);
    EXPECT_TRUE(callsOf("checkAbort").empty());
    EXPECT_TRUE(callsOf("abort(").empty());
    EXPECT_TRUE(callsOf("put").empty());
  }
}

// An exception from the host ends the run, which fails with -1 and keeps the exception in the module;
// the context is deleted once and every value the run held is released.
TEST_F(MethodFrame, HostExceptionsEndTheRunAndReleaseEverything) {
  set(item::func1_AI_alarm_hys, -1.0F);
  set(item::id_num_of_trans_blocks, 21);
  const struct {
    item::Id method;
    const char* failing;
  } cases[] = {
      {item::set_unit_to_bus_online_post_edit, "MethodContext::sendWriteCommand"},
      {item::method_check_func1_AI_alarm_hys, "MethodContext::setLocals"},
      {item::method_check_func1_AI_alarm_hys, "MethodContext::showMessage"},
      {item::std_LoadRevisionCounters, "MethodContext::showMessage"},
      {item::std_LoadRevisionCounters, "MethodContext::getResult"},
      {item::ReadTableFromDevice_StdLin, "MethodContext::saveValues"},
  };
  for (const auto& c : cases) {
    const std::string failing = c.failing;
    host.beforeMethodCall = [failing](const std::string& operation) {
      if (operation == failing) throw std::runtime_error("host failure");
    };
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[c.method]));
    const long live = ddrt::liveObjects() - host.heldVariants();
    ddrt::CallRecorder calls;
    {
      const ddrt::ScopedRecorder scope(calls);
      EXPECT_EQ(calc.ExecuteMethod(kContext, object.get(), 0, false), -1) << failing;
    }
    EXPECT_EQ(calls.count(failing), 1U) << failing;
    EXPECT_EQ(host.liveMethodContexts, 0) << failing;
    EXPECT_EQ(calls.count("MethodContext::~MethodContext"), 1U) << failing;
    EXPECT_EQ(calls.count("MethodContext::setResult"), 0U) << failing;
    EXPECT_EQ(ddrt::liveObjects() - host.heldVariants(), live) << failing;
  }
}

// Without a host context (before Initialize or after Terminate) a run fails with -1 and calls nothing.
TEST_F(MethodFrame, NoHostNoRun) {
  calc.Terminate();
  const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[item::set_isOnline]));
  EXPECT_EQ(calc.ExecuteMethod(kContext, object.get(), 0, false), -1);
}

struct LocalsCase {
  const char* what;
  item::Id method;
  std::vector<testhost::HandedLocals> locals;
};

void PrintTo(const LocalsCase& c, std::ostream* out) { *out << c.what; }

class MethodLocals : public MethodFrame, public ::testing::WithParamInterface<LocalsCase> {};

// Each dialog receives the method's locals under their names with their values at that moment;
// locals the method has not yet assigned arrive as 0 or the empty text.
TEST_P(MethodLocals, EachDialogReceivesTheLocals) {
  const LocalsCase& c = GetParam();
  set(item::id_num_of_trans_blocks, 21);
  set(item::id_num_of_func_blocks, 22);
  set(item::func1_AI_hi_hi_lim, 100.0F);
  set(item::func1_AI_lo_lo_lim, 0.0F);
  set(item::func1_AI_alarm_hys, -1.0F);
  host.variableIds = {{"func1_AI_alarm_hys", 829}, {"func1_AI_out_unit", 306}};
  run(c.method);
  ASSERT_EQ(host.handedLocals.size(), c.locals.size()) << c.what;
  for (std::size_t dialog = 0; dialog < c.locals.size(); ++dialog) {
    const auto& got = host.handedLocals[dialog];
    const auto& want = c.locals[dialog];
    ASSERT_EQ(got.size(), want.size()) << c.what;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].first, want[i].first) << c.what;
      EXPECT_EQ(got[i].second.getKind(), want[i].second.getKind()) << c.what << " " << want[i].first;
      EXPECT_EQ(got[i].second.toString(), want[i].second.toString()) << c.what << " " << want[i].first;
    }
  }
}

const testhost::HandedLocals kRevisionLocals{{"n", 0}, {"nDefault", 0}, {"nStRevOnline", 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, MethodLocals,
    ::testing::Values(
        LocalsCase{"both block-count messages", item::std_LoadRevisionCounters, {kRevisionLocals, kRevisionLocals}},
        LocalsCase{"a message without locals", item::method_phys_factory_reset_params, {{}}},
        LocalsCase{"warm start text and length",
                   item::method_phys_factory_reset_warm,
                   {{{"sz", "Warm start|de|Warmstart|fr|Démarrage à chaud|it|Avvio a caldo|sp|Arranque en caliente"},
                     {"iLen", 512}}}},
        LocalsCase{"input with the never assigned text", item::method_phys_factory_reset_device_specific, {{{"sz", ""}}}},
        LocalsCase{"hysteresis values and the two identifiers as text",
                   item::method_check_func1_AI_alarm_hys,
                   {{{"hi_hi_lim", 100.0F},
                     {"lo_lo_lim", 0.0F},
                     {"hyst", -1.0F},
                     {"hyst_new", 5.0F},
                     {"fDiff", 100.0F},
                     {"var_id", "829,306"}}}},
        LocalsCase{"no dialog, no locals", item::method_phys_factory_reset_address, {}}));

// The text buffer of a method holds at most 511 characters, counted as characters.
TEST(MethodTextBuffer, HoldsAtMost511Characters) {
  methods::TextBuffer text;
  text.assign(std::string(600, 'a').c_str());
  EXPECT_EQ(text.characters(), 511);
  EXPECT_EQ(text.str().size(), 511U);
  text.append("b");
  EXPECT_EQ(text.str().size(), 511U);
  text.assign(std::string(510, 'a').c_str());
  text.append("éé");
  EXPECT_EQ(text.characters(), 511);
  EXPECT_EQ(text.str(), std::string(510, 'a') + "é");
}

}  // namespace
