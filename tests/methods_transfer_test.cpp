// Upload and download actions and the linearisation table transfer: status and progress sequences
// with their int/long puts and commit positions, the commands, the write guard, abort methods, the
// table-change counter and the customer-unit copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/codes/enumerations.h"
#include "items/codes/units.h"
#include "tests/method_test_support.h"
#include "unlock_codes.h"

namespace {

using methodtest::MethodTest;

// One token per call that matters to a transfer: "S15L" status 15 put as long, "P3I" progress 3 put
// as int, "C" commit, "R name" / "W name" commands, "=name<source" copies, "name=v" other puts,
// "+abort name" registered abort methods, "stop".
class TransferMethods : public MethodTest {
 protected:
  // Reduces the recorded calls to the tokens described above, keeping their order and dropping
  // every other call.
  std::vector<std::string> tokens() const {
    std::vector<std::string> out;
    for (const std::string& call : contextCalls()) {
      // Drops the first from characters and the closing parenthesis.
      const auto argument = [&call](std::size_t from) { return call.substr(from, call.size() - from - 1); };
      // With prefix 13, putLongValue("StatusCallback_StdLin", 15) leaves the text
      // "StatusCallback_StdLin", 15 in args. The name ends at the next quote, and the value starts
      // three characters after it, past the quote, comma and blank. This gives the token S15L.
      auto put = [&](const char* kind, std::size_t prefix) {
        const std::string args = argument(prefix);  // "name", value
        const std::size_t quote = args.find('"', 1);
        const std::string variable = args.substr(1, quote - 1);
        const std::string v = args.substr(quote + 3);
        if (variable == "StatusCallback_StdLin") {
          out.push_back("S" + v + kind);
        } else if (variable == "ProgressCallback_StdLin") {
          out.push_back("P" + v + kind);
        } else {
          out.push_back(variable + "=" + v + kind);
        }
      };
      // rfind with position 0 is a starts-with test. The prefix lengths are the lengths of
      // "putLongValue(" and "putIntValue(", so the opening quote stays in args for put to skip.
      if (call.rfind("putLongValue(", 0) == 0) put("L", 13);
      if (call.rfind("putIntValue(", 0) == 0) put("I", 12);
      if (call == "saveValues()") out.push_back("C");
      // The offsets are one more than the length of each prefix, so the opening quote is skipped,
      // and the trailing substr drops the closing quote.
      if (call.rfind("sendReadCommand(", 0) == 0) out.push_back("R " + argument(17).substr(0, argument(17).size() - 1));
      if (call.rfind("sendWriteCommand(", 0) == 0) out.push_back("W " + argument(18).substr(0, argument(18).size() - 1));
      if (call.rfind("addAbortMethod(", 0) == 0) out.push_back("+abort " + argument(16).substr(0, argument(16).size() - 1));
      if (call.rfind("assignValue(", 0) == 0) {
        const std::string args = argument(12);
        const std::size_t comma = args.find("\", \"");
        // The target is the first quoted name and the source the second: assignValue("a", "b")
        // becomes =a<b.
        out.push_back("=" + args.substr(1, comma - 1) + "<" + args.substr(comma + 4, args.size() - comma - 5));
      }
      if (call == "stopMethod()") out.push_back("stop");
    }
    return out;
  }
};

using Tokens = std::vector<std::string>;

void append(Tokens& to, const Tokens& more) { to.insert(to.end(), more.begin(), more.end()); }

// Expects 32 points numbered 0 to 31, each as a command, a progress put of the given kind and a
// commit. A command starting with 'r' becomes an R token and any other a W token, so
// points("read_X_", "L") begins "R read_X_0", "P0L", "C".
Tokens points(const char* command, const char* kind) {
  Tokens out;
  for (int k = 0; k < 32; ++k) {
    out.push_back(std::string(command[0] == 'r' ? "R " : "W ") + command + std::to_string(k));
    out.push_back(std::string("P").append(std::to_string(k)).append(kind));
    out.push_back("C");
  }
  return out;
}

// The unlock code as text, ready to join into put tokens.
const std::string kU2 = std::to_string(unlock::U2);

TEST_F(TransferMethods, PreWriteUnlocksAndReports) {
  set(item::parOperationCode_DIAGNOSTIC, unlock::U5);
  run(item::WriteToDevicePreWriteActions);
  // The diagnostic code is backed up, U2 is put and written, and then status 0, 15, progress 0 and
  // status 16 follow, each committed on its own.
  EXPECT_EQ(tokens(), (Tokens{"parOperationCode_BACKUP=" + std::to_string(unlock::U5) + "I", "parOperationCode=" + kU2 + "I",
                              "W write_parOperationCode", "C", "S0L", "C", "S15L", "C", "P0L", "C", "S16L", "C"}));
}

// modeReads is the number of getIntValue calls on parLevelUllageMode; table says whether the
// linearisation table is carried.
struct PostWriteCase {
  int mode;
  std::size_t modeReads;
  bool table;
};

TEST_F(TransferMethods, PostWriteCarriesTheTableOnlyInCustomerUnitModes) {
  // Only modes 0 and 2 carry the table. Mode 0 reads the mode once, while the other modes read it
  // twice, which matches a check against 0 and then 2.
  for (const PostWriteCase c : {PostWriteCase{0, 1, true}, PostWriteCase{1, 2, false}, PostWriteCase{2, 2, true},
                                PostWriteCase{3, 2, false}}) {
    set(item::parLevelUllageMode, c.mode);
    set(item::parLinearisation, linearisationMode::horizontalCylinder);
    set(item::parOperationCode_BACKUP, 1234);
    run(item::WriteToDevicePostWriteActions);
    Tokens expected{"S17L", "C"};
    if (c.table) {
      // During the carry, the linearisation is switched to 240 and written. The customer unit is
      // then copied from the local copy and written, the 32 points are written with int progress,
      // and finally the linearisation set before the run, 20 here, is written back.
      append(expected, {"parLinearisation=240I", "C", "W write_parLinearisation", "=parCustomerUnit<parLocalCustomerUnit_StdLin",
                        "C", "W write_parCustomerUnitPA"});
      append(expected, points("write_LEInputLevelManual_1_", "I"));
      append(expected, {"parLinearisation=20I", "C", "W write_parLinearisation"});
    }
    // The run ends by putting back parOperationCode_BACKUP, 1234 here, and writing it, whatever
    // the mode.
    append(expected, {"S19L", "C", "S20L", "C", "P0L", "C", "S18L", "C", "parOperationCode=1234I", "W write_parOperationCode"});
    EXPECT_EQ(tokens(), expected) << c.mode;
    EXPECT_EQ(callsOf("getIntValue(\"parLevelUllageMode\")").size(), c.modeReads) << c.mode;
    // The write is the last statement.
    EXPECT_EQ(contextCalls()[contextCalls().size() - 4], "sendWriteCommand(\"write_parOperationCode\")");
  }
}

// A saved linearisation of 240 is still written twice.
TEST_F(TransferMethods, PostWriteWritesTheLinearisationBackEvenWhenManual) {
  set(item::parLevelUllageMode, levelUllageMode::levelCU);
  set(item::parLinearisation, linearisationMode::manual);
  run(item::WriteToDevicePostWriteActions);
  // The switch to 240 and the write-back both put 240, so two identical puts are expected rather
  // than one.
  EXPECT_EQ(callsOf("putIntValue(\"parLinearisation\""),
            (std::vector<std::string>{"putIntValue(\"parLinearisation\", 240)", "putIntValue(\"parLinearisation\", 240)"}));
}

// An abort after the linearisation write leaves the device at "manual" and the unlock parameter at U2.
TEST_F(TransferMethods, AbortDuringPostWriteLeavesTheDeviceAsItWas) {
  set(item::parLevelUllageMode, levelUllageMode::levelCU);
  set(item::parLinearisation, linearisationMode::tableOn);
  // The checks count the linearisation write, the customer-unit write and the first point. So
  // three writes go out, and the abort leaves 240 in place with no abort method registered.
  host.abortAtChecks = {3};  // the write of the first point
  EXPECT_EQ(run(item::WriteToDevicePostWriteActions), -2);
  EXPECT_EQ(value(item::parLinearisation).getInt(), 240);
  EXPECT_EQ(callsOf("sendWriteCommand").size(), 3U);
  EXPECT_TRUE(callsOf("addAbortMethod").empty());
}

// editRangeRead says whether read_parEditRangeMaxSampleDist is sent; codeReads is the number of
// getLongValue calls on parOperationCode.
struct PreReadCase {
  int operationCode;
  bool editRangeRead;
  std::size_t codeReads;
};

TEST_F(TransferMethods, PreReadReadsWhatTheUnlockCodeAndCheckDistanceAllow) {
  // U2 to U5 read the edit range, while U1 and U6 do not. The number of code reads differs per
  // code, from 1 for U4 to 4 for U1, U3 and U6.
  const PreReadCase codes[] = {{unlock::U1, false, 4}, {unlock::U2, true, 3}, {unlock::U3, true, 4},
                               {unlock::U4, true, 1},  {unlock::U5, true, 2}, {unlock::U6, false, 4}};
  for (const PreReadCase& c : codes) {
    for (const int checkDistance : {0, 1, 2, 3, 240}) {
      set(item::parOperationCode, c.operationCode);
      set(item::parCheckDistance, checkDistance);
      run(item::ReadFromDevicePreReadActions);
      Tokens expected{"P0L", "S0L", "C", "S11L", "C", "+abort abort_ReadTableFromDevice_StdLin", "R read_parCustomerUnitPA",
                      "C", "S12L", "C", "S13L", "C", "R read_parDistanceUnitPA", "C", "R read_parOperationCode"};
      if (c.editRangeRead) expected.push_back("R read_parEditRangeMaxSampleDist");
      append(expected, {"R read_parAbsMaxMessDist", "R read_parTemperatureUnitPA", "R read_parCheckDistance"});
      // The suppression distance is skipped only for check distances 2 and 3.
      if (checkDistance != 2 && checkDistance != 3) expected.push_back("R read_parSuppressionDistance");
      append(expected, {"R read_phys_software_rev", "C"});
      EXPECT_EQ(tokens(), expected) << c.operationCode << " " << checkDistance;
      EXPECT_EQ(callsOf("getLongValue(\"parOperationCode\")").size(), c.codeReads);
      // parCheckDistance is read once for 0, twice for 1 and three times for any other value, so
      // 240 gives 3.
      const std::size_t distanceReads = checkDistance == 0 ? 1 : checkDistance == 1 ? 2 : 3;
      EXPECT_EQ(callsOf("getLongValue(\"parCheckDistance\")").size(), distanceReads);
    }
  }
}

TEST_F(TransferMethods, PostReadReadsThePointsOnlyInCustomerUnitModes) {
  for (const int mode : {0, 1, 2, 3, 9}) {
    set(item::parLevelUllageMode, mode);
    run(item::ReadFromDevicePostReadActions);
    Tokens expected;
    // Only modes 0 and 2 read the 32 points, as long progress, before the final progress and
    // status 14; the unknown mode 9 is treated like 1 and 3.
    if (mode == 0 || mode == 2) expected = points("read_LEInputLevelManual_1_", "L");
    append(expected, {"P0L", "C", "S14L", "C"});
    EXPECT_EQ(tokens(), expected) << mode;
  }
}

TEST_F(TransferMethods, TableRead) {
  run(item::ReadTableFromDevice_StdLin);
  // The abort method is registered before the first device read, so an abort during the reads can
  // run it.
  Tokens expected{"P0L", "S0L", "C", "S7L", "C", "+abort abort_ReadTableFromDevice_StdLin", "R read_parCustomerUnitPA", "C"};
  append(expected, points("read_LEInputLevelManual_1_", "L"));
  // Status 8 and progress 0 share a single commit at the end.
  append(expected, {"S8L", "P0L", "C"});
  EXPECT_EQ(tokens(), expected);
}

// An abort while reading the points leaves the status at 7 and the progress at the last point read.
TEST_F(TransferMethods, TableReadAbort) {
  // The customer-unit read is check 1, points 0 and 1 are checks 2 and 3, and the abort hits point
  // 2. So the progress stays at 1 and status 7 is never replaced.
  host.abortAtChecks = {4};  // customer unit, points 0 and 1, then point 2
  EXPECT_EQ(run(item::ReadTableFromDevice_StdLin), -2);
  EXPECT_EQ(value(item::StatusCallback_StdLin).getInt(), 7);
  EXPECT_EQ(value(item::ProgressCallback_StdLin).getInt(), 1);
}

struct TableWriteCase {
  const char* what;
  int mode;
  // Display-unit modes 1 and 3 are switched to 0 and 2; customer-unit modes get no put of the
  // mode.
  int newMode;  // -1: not set
};

TEST_F(TransferMethods, TableWrite) {
  for (const TableWriteCase c : {TableWriteCase{"level DU", 1, 0}, TableWriteCase{"ullage DU", 3, 2},
                                 TableWriteCase{"level CU", 0, -1}, TableWriteCase{"ullage CU", 2, -1}}) {
    // Each of U1, U2 and U3 passes the guard and gives the same sequence.
    for (const int code : {unlock::U1, unlock::U2, unlock::U3}) {
      set(item::parOperationCode, code);
      set(item::parCustomerUnit, unit::percent);
      set(item::parLevelUllageMode, c.mode);
      EXPECT_EQ(run(item::WriteTableToDevice_StdLin), 0) << c.what;
      // The customer unit is buffered before anything else, and the first status and progress are
      // put as int. Later puts in the run are long.
      Tokens expected{"=parCustomerUnit_BUFFER<parCustomerUnit", "S0I", "P0I", "C", "S9I", "C",
                      "+abort abort_WriteTableToDevice_StdLin", "R read_parLevelUllageMode"};
      if (c.newMode >= 0) expected.push_back("parLevelUllageMode=" + std::to_string(c.newMode) + "I");
      // The linearisation is read back after writing 240. Only then is the buffered customer unit
      // restored and written, so it ends as percent.
      append(expected, {"C", "W write_parLevelUllageMode", "parLinearisation=240I", "C", "W write_parLinearisation",
                        "R read_parLinearisation", "=parCustomerUnit<parCustomerUnit_BUFFER", "C",
                        "W write_parCustomerUnitPA"});
      append(expected, points("write_LEInputLevelManual_1_", "I"));
      append(expected, {"S19L", "C", "parLinearisation=1I", "C", "W write_parLinearisation", "S20L", "C", "S10L", "C",
                        "P0L", "C"});
      EXPECT_EQ(tokens(), expected) << c.what << " " << code;
      EXPECT_EQ(value(item::parCustomerUnit).getInt(), unit::percent);
    }
  }
}

// Any unlock parameter but U1, U2 and U3 stops the write before any status is written.
TEST_F(TransferMethods, TableWriteGuard) {
  for (const int code : {unlock::U4, unlock::U5, unlock::U6, 0, 1}) {
    set(item::parOperationCode, code);
    set(item::StatusCallback_StdLin, 8);
    // Every refused code, including 0 and 1, gives -2 after the buffer copy and a stop. Nothing is
    // committed, and the status put before the run stays 8.
    EXPECT_EQ(run(item::WriteTableToDevice_StdLin, true), -2) << code;
    EXPECT_EQ(tokens(), (Tokens{"=parCustomerUnit_BUFFER<parCustomerUnit", "stop"})) << code;
    // The code is read three times per refused value, once for each allowed code it is compared
    // against.
    EXPECT_EQ(callsOf("getLongValue(\"parOperationCode\")").size(), 3U);
    EXPECT_EQ(value(item::StatusCallback_StdLin).getInt(), 8);
  }
}

// The device refusing "manual": status 21, nothing written after it, ordinary result.
TEST_F(TransferMethods, TableWriteRefusedByTheDevice) {
  set(item::parOperationCode, unlock::U1);
  set(item::parLevelUllageMode, levelUllageMode::levelCU);
  // The device answers the read-back with 1 instead of 240, so the run ends after status 21
  // without any point written and still returns 0.
  host.onCommand = [this](int context, const std::string& command) {
    if (command == "read_parLinearisation") host.setMethodValue(context, "parLinearisation", 1);
  };
  EXPECT_EQ(run(item::WriteTableToDevice_StdLin), 0);
  const Tokens got = tokens();
  ASSERT_GE(got.size(), 3U);
  EXPECT_EQ((Tokens{got.end() - 3, got.end()}), (Tokens{"R read_parLinearisation", "S21L", "C"}));
  EXPECT_TRUE(callsOf("sendWriteCommand(\"write_LEInputLevelManual").empty());
}

TEST_F(TransferMethods, AbortMethods) {
  run(item::abort_ReadTableFromDevice_StdLin);
  // Both abort methods put status 21 and progress 0 with one commit; the read variant puts them as
  // long and the write variant as int.
  EXPECT_EQ(tokens(), (Tokens{"S21L", "P0L", "C"}));
  run(item::abort_WriteTableToDevice_StdLin);
  EXPECT_EQ(tokens(), (Tokens{"S21I", "P0I", "C"}));
}

// counts says whether parLocalTableModified goes from 41 to 42 with one put and one commit;
// linearisationFetched says whether parLinearisation is read.
struct TableChangeCase {
  item::Id method;
  int online;
  int linearisation;
  bool counts;
  bool linearisationFetched;
};

TEST_F(TransferMethods, TableChangeCounter) {
  // The _lin variant counts only when online is 1 and the linearisation is 242, and it reads the
  // linearisation only when online is 1, so online 2 does neither. The plain variant counts
  // whenever online is 1, without reading the linearisation.
  const TableChangeCase cases[] = {
      {item::method_table_modified_lin, 0, 242, false, false}, {item::method_table_modified_lin, 1, 242, true, true},
      {item::method_table_modified_lin, 1, 240, false, true},  {item::method_table_modified_lin, 1, 1, false, true},
      {item::method_table_modified_lin, 2, 242, false, false}, {item::method_table_modified, 1, 0, true, false},
      {item::method_table_modified, 0, 0, false, false},
  };
  for (const TableChangeCase& c : cases) {
    set(item::isOnline, c.online);
    set(item::parLinearisation, c.linearisation);
    set(item::parLocalTableModified, 41);
    run(c.method);
    EXPECT_EQ(value(item::parLocalTableModified).getInt(), c.counts ? 42 : 41) << name(c.method) << c.online;
    EXPECT_EQ(callsOf("putLongValue(\"parLocalTableModified\"").size(), c.counts ? 1U : 0U);
    EXPECT_EQ(callsOf("saveValues").size(), c.counts ? 1U : 0U);
    EXPECT_EQ(callsOf("getIntValue(\"parLinearisation\")").size(), c.linearisationFetched ? 1U : 0U);
  }
}

TEST_F(TransferMethods, CustomerUnitCopies) {
  set(item::parLocalCustomerUnit_StdLin, unit::foot);
  set(item::parCustomerUnit, unit::percent);
  run(item::m_CopyLocalToDevice_CustomerUnit);
  run(item::m_CustomerUnit_CopyLocalToDevice);
  EXPECT_EQ(value(item::parCustomerUnit).getInt(), unit::foot);
  EXPECT_EQ(value(item::parLocalCustomerUnit_StdLin).getInt(), unit::foot);
  // The tokens cover only the second run, which copies parCustomerUnit into
  // parLocalCustomerUnit_StdLin and commits. For both values to end as foot, the first run must
  // already have copied foot into parCustomerUnit.
  EXPECT_EQ(tokens(), (Tokens{"=parLocalCustomerUnit_StdLin<parCustomerUnit", "C"}));
}

}  // namespace
