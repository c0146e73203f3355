// Factory reset methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/method_test_support.h"

namespace {

using methodtest::MethodTest;

// Uses the shared fixture unchanged; each run records its own context calls.
class FactoryResetMethods : public MethodTest {};

TEST_F(FactoryResetMethods, FixedCodes) {
  // code is the value each method puts into phys_factory_reset; message says whether a
  // showMessage, and with it a setLocals call, comes before the write.
  const struct {
    item::Id method;
    int code;
    bool message;
  } cases[] = {{item::method_phys_factory_reset_params, 1, true},
               {item::method_phys_factory_reset_warm, 2506, true},
               {item::method_phys_factory_reset_address, 2712, false}};
  for (const auto& c : cases) {
    run(c.method);
    std::vector<std::string> calls = contextCalls();
    // Every fixed-code method ends the same way: put the code, send the write, check for abort,
    // commit twice, then fetch the result and destroy the context.
    std::vector<std::string> tail{"putIntValue(\"phys_factory_reset\", " + std::to_string(c.code) + ")",
                                  "sendWriteCommand(\"write_phys_factory_reset\")",
                                  "checkAbort()",
                                  "saveValues()",
                                  "saveValues()",
                                  "getResult()",
                                  "~MethodContext()"};
    // Guards the iterator arithmetic below, which would go out of bounds if the run made fewer
    // calls than the tail.
    ASSERT_GE(calls.size(), tail.size());
    EXPECT_EQ((std::vector<std::string>{calls.end() - tail.size(), calls.end()}), tail) << name(c.method);
    // The address reset writes 2712 without showing anything or handing over locals.
    EXPECT_EQ(callsOf("showMessage").size(), c.message ? 1U : 0U);
    EXPECT_EQ(callsOf("setLocals").size(), c.message ? 1U : 0U);
  }
  // handedLocals is not cleared between the runs, so the total of 2 is one per case with a
  // message.
  EXPECT_EQ(host.handedLocals.size(), 2U);
}

// The dialog each method puts before its write, character for character: a lost blank before a
// language marker or a changed marker shows the wrong text to the user.
TEST_F(FactoryResetMethods, DialogTexts) {
  const struct {
    item::Id method;
    std::vector<std::string> dialogs;
  } cases[] = {
      {item::method_phys_factory_reset_params,
       {"showMessage(\"Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  "
        "|it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro\", 0)"}},
      {item::method_phys_factory_reset_warm,
       {"showMessage(\"Warm start|de|Warmstart|fr|Démarrage à chaud|it|Avvio a caldo|sp|Arranque en caliente\", 0)"}},
      {item::method_phys_factory_reset_address, {}},
      {item::method_phys_factory_reset_device_specific,
       {"editVariable(\"Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset\", 0, \"phys_factory_reset\")"}},
  };
  for (const auto& c : cases) {
    run(c.method);
    // Each method uses at most one kind of dialog, so joining the messages and the edits into one
    // list checks both.
    std::vector<std::string> dialogs = callsOf("showMessage");
    for (const std::string& edit : callsOf("editVariable")) dialogs.push_back(edit);
    EXPECT_EQ(dialogs, c.dialogs) << name(c.method);
  }
}

// The entered value is written whatever it is.
TEST_F(FactoryResetMethods, DeviceSpecificWritesWhatIsEntered) {
  // Besides the three fixed codes, 77 shows that an arbitrary answer is written back unchanged.
  for (const int entered : {1, 2506, 2712, 77}) {
    // editAnswer is the value the simulated host returns from editVariable.
    host.editAnswer = CDDCommonVariant(entered);
    run(item::method_phys_factory_reset_device_specific);
    EXPECT_EQ(value(item::phys_factory_reset).getInt(), entered);
    const auto calls = contextCalls();
    // Skips only the begin(...) entry, whose arguments depend on the method, and checks every call
    // after it in order.
    EXPECT_EQ((std::vector<std::string>{calls.begin() + 1, calls.end()}),
              (std::vector<std::string>{"setLocals()",
                                        "editVariable(\"Reset  |de|Rücksetzen  |fr|Remise à zéro  |it|Reset  |es|Reset\", 0, "
                                        "\"phys_factory_reset\")",
                                        "checkAbort()", "sendWriteCommand(\"write_phys_factory_reset\")", "checkAbort()",
                                        "saveValues()", "saveValues()", "getResult()", "~MethodContext()"}));
  }
}

}  // namespace
