// Operation code, access and flag methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/method_test_support.h"
#include "unlock_codes.h"

namespace {

using methodtest::MethodTest;

// Adds nothing to MethodTest, so each test gets the registered module on a FakeHost from SetUp.
class AccessMethods : public MethodTest {};

TEST_F(AccessMethods, ShowAccessPerUnlockCode) {
  const struct {
    int code;
    int showAccess;
    int writeLocking;
  } cases[] = {{unlock::U1, 4, 1}, {unlock::U2, 3, 1}, {unlock::U3, 6, 1}, {unlock::U4, 7, 1}, {unlock::U5, 2, 0},
               {unlock::U6, 5, 0}, {0, 0, 0},          {1, 0, 0},          {65535, 0, 0},      {-1, 0, 0}};
  for (const auto& c : cases) {
    for (const item::Id method : {item::updateParShowAccess, item::updateParShowAccess_online}) {
      set(item::parOperationCode, c.code);
      run(method);
      // The whole run: one read, the two puts, one commit, then getResult and deletion. There is
      // no checkAbort, because none of the five checked operations occurs. The online and offline
      // variants must match call for call.
      EXPECT_EQ(contextCalls(), (std::vector<std::string>{
                                    "begin(3, \"" + name(method) + "\", 0)", "getIntValue(\"parOperationCode\")",
                                    "putIntValue(\"parShowAccess\", " + std::to_string(c.showAccess) + ")",
                                    "putIntValue(\"parWriteLocking\", " + std::to_string(c.writeLocking) + ")",
                                    "saveValues()", "getResult()", "~MethodContext()"}))
          << c.code;
    }
  }
}

// Any entered number goes on to the unlock parameter unchecked.
TEST_F(AccessMethods, EnteredCodeGoesToTheDevice) {
  // 4711 and 0 are not unlock codes, yet each is written unchanged; both the read and the write
  // use the long accessors.
  for (const int code : {unlock::U3, 4711, 0}) {
    for (const item::Id method : {item::preOperationCodeModified, item::preOperationCodeModified_online}) {
      set(item::preOperationCode, code);
      run(method);
      EXPECT_EQ(callsOf("putLongValue"), std::vector<std::string>{"putLongValue(\"parOperationCode\", " + std::to_string(code) + ")"});
      EXPECT_EQ(callsOf("getLongValue"), std::vector<std::string>{"getLongValue(\"preOperationCode\")"});
      EXPECT_EQ(callsOf("saveValues").size(), 1U);
    }
  }
}

TEST_F(AccessMethods, Flags) {
  const struct {
    item::Id method;
    item::Id flag;
    // Says whether a saveValues follows the put. The setAbsMax pair writes parMaxAbs without
    // committing it.
    bool commits;
  } cases[] = {{item::setAbsMax, item::parMaxAbs, false},          {item::setAbsMax_online, item::parMaxAbs, false},
               {item::setReadDevice, item::parReadDevice, true},   {item::setReadDevice_online, item::parReadDevice, true},
               {item::set_isOnline, item::isOnline, true}};
  for (const auto& c : cases) {
    // The second round starts with the flag already 1, yet the method still puts 1 once more.
    for (int round = 0; round < 2; ++round) {
      run(c.method);
      EXPECT_EQ(value(c.flag).getInt(), 1);
      EXPECT_EQ(callsOf("putIntValue"), std::vector<std::string>{"putIntValue(\"" + name(c.flag) + "\", 1)"});
      EXPECT_EQ(callsOf("saveValues").size(), c.commits ? 1U : 0U);
    }
  }
}

}  // namespace
