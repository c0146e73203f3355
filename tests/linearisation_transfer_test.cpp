// The transfer of the linearisation table through the reference host and its simulated device:
// ddhost run of the table read and write reports status and progress in order, INVALID when aborted
// or when the device refuses the manual mode, and a table written then read back is the same table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "refhost/method_run.h"
#include "refhost/module_loader.h"
#include "tests/ddhost_runner.h"
#include "unlock_codes.h"

namespace {

// What one ddhost run reported: its result, the statuses and the progress values in the order put,
// and its commands.
struct TransferRun {
  int result = 0;
  std::vector<int> statuses;
  std::vector<int> progress;
  std::vector<std::string> commands;
};

// The number of a line "set NAME = int N".
int valueAfterKind(const std::string& line) { return std::stoi(line.substr(line.rfind(' ') + 1)); }

TransferRun runTransfer(const std::vector<std::string>& arguments) {
  const ddhostrun::Result ran = ddhostrun::run(arguments);
  EXPECT_EQ(ran.status, 0) << ddhostrun::shown(arguments) << "\n" << ran.err;
  TransferRun out;
  if (ran.status != 0) return out;
  const auto json = nlohmann::json::parse(ran.out);
  out.result = json["result"];
  for (const std::string line : json["transcript"]) {
    if (line.rfind("set StatusCallback_StdLin = ", 0) == 0) out.statuses.push_back(valueAfterKind(line));
    if (line.rfind("set ProgressCallback_StdLin = ", 0) == 0) out.progress.push_back(valueAfterKind(line));
    if (line.rfind("read ", 0) == 0 || line.rfind("write ", 0) == 0) out.commands.push_back(line);
  }
  return out;
}

// 0 before the first point, each point's number after its command, 0 at the end.
std::vector<int> everyPoint() {
  std::vector<int> progress = {0};
  for (int n = 0; n < 32; ++n) progress.push_back(n);
  progress.push_back(0);
  return progress;
}

std::vector<std::string> pointCommands(const std::string& direction) {
  std::vector<std::string> commands;
  for (int n = 0; n < 32; ++n) commands.push_back(direction + " " + direction + "_LEInputLevelManual_1_" + std::to_string(n));
  return commands;
}

const std::string kWriteCode = "parOperationCode=" + std::to_string(unlock::U2);

TEST(LinearisationTransfer, TableReadReportsEveryPoint) {
  const TransferRun run = runTransfer({"run", "ReadTableFromDevice_StdLin"});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.statuses, (std::vector<int>{0, 7, 8}));
  EXPECT_EQ(run.progress, everyPoint());
  std::vector<std::string> commands = {"read read_parCustomerUnitPA"};
  for (const std::string& point : pointCommands("read")) commands.push_back(point);
  EXPECT_EQ(run.commands, commands);
}

// In a distance-unit mode the write switches to its customer-unit twin, then carries every point.
TEST(LinearisationTransfer, TableWriteReportsEveryPointAndActivates) {
  const TransferRun run = runTransfer({"run", "WriteTableToDevice_StdLin", "--set", kWriteCode, "--set", "parLevelUllageMode=3"});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.statuses, (std::vector<int>{0, 9, 19, 20, 10}));
  EXPECT_EQ(run.progress, everyPoint());
  std::vector<std::string> commands = {"read read_parLevelUllageMode", "write write_parLevelUllageMode",
                                       "write write_parLinearisation", "read read_parLinearisation",
                                       "write write_parCustomerUnitPA"};
  for (const std::string& point : pointCommands("write")) commands.push_back(point);
  commands.push_back("write write_parLinearisation");
  EXPECT_EQ(run.commands, commands);
}

// An abort after any command ends the transfer with INVALID and progress 0; a device that keeps its
// linearisation mode refuses the table: INVALID, and no point is written.
TEST(LinearisationTransfer, InvalidOnAbortOrRefusal) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<int> statuses;
    std::vector<int> progress;
    std::size_t pointWrites;
  };
  // Abort checks follow every command: the read's first is after the customer unit, the write's
  // tenth after the command of point 4.
  const Case cases[] = {
      {{"run", "ReadTableFromDevice_StdLin", "--abort-at", "1"}, {0, 7, 21}, {0, 0}, 0},
      {{"run", "ReadTableFromDevice_StdLin", "--abort-at", "5"}, {0, 7, 21}, {0, 0, 1, 2, 0}, 0},
      {{"run", "WriteTableToDevice_StdLin", "--set", kWriteCode, "--abort-at", "2"}, {0, 9, 21}, {0, 0}, 0},
      {{"run", "WriteTableToDevice_StdLin", "--set", kWriteCode, "--abort-at", "10"}, {0, 9, 21}, {0, 0, 1, 2, 3, 0}, 5},
      {{"run", "WriteTableToDevice_StdLin", "--set", kWriteCode, "--device-keeps", "parLinearisation=1"}, {0, 9, 21}, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ddhostrun::shown(c.arguments));
    const TransferRun run = runTransfer(c.arguments);
    EXPECT_EQ(run.statuses, c.statuses);
    EXPECT_EQ(run.progress, c.progress);
    std::size_t pointWrites = 0;
    for (const std::string& command : run.commands) pointWrites += command.rfind("write write_LEInputLevelManual", 0) == 0 ? 1 : 0;
    EXPECT_EQ(pointWrites, c.pointWrites);
  }
  // Without a write code the table write reports nothing.
  const TransferRun locked = runTransfer({"run", "WriteTableToDevice_StdLin", "--set", "parOperationCode=" + std::to_string(unlock::U4)});
  EXPECT_EQ(locked.result, -2);
  EXPECT_TRUE(locked.statuses.empty());
  EXPECT_TRUE(locked.progress.empty());
}

// The command map lists every point command with the level, then the volume of its point.
TEST(LinearisationTransfer, CommandMapCarriesThePoints) {
  const ddhostrun::Result ran = ddhostrun::run({"commands"});
  ASSERT_EQ(ran.status, 0);
  std::size_t points = 0;
  std::istringstream lines(ran.out);
  for (std::string line; std::getline(lines, line);) {
    const auto entry = nlohmann::json::parse(line);
    const std::string command = entry["command"];
    const std::size_t at = command.find("_LEInputLevelManual_1_");
    if (at == std::string::npos) continue;
    ++points;
    const std::string n = command.substr(at + 22);
    const nlohmann::json carried = {"LEInputLevelManual_1_" + n, "LE_InputVolume_1_" + n};
    const bool read = command.rfind("read_", 0) == 0;
    EXPECT_EQ(entry["reply"], read ? carried : nlohmann::json::array()) << command;
    EXPECT_EQ(entry["request"], read ? nlohmann::json::array() : carried) << command;
    EXPECT_EQ(entry["id"], 1046 + 2 * std::stoi(n) + (read ? 0 : 1)) << command;
  }
  EXPECT_EQ(points, 64U);
}

// Written to the simulated device, the 32 points come back from it, whatever the host held between.
TEST(LinearisationTransfer, TableWrittenThenReadBackIsTheSameTable) {
  refhost::Session session;
  refhost::RefHost& host = session.host();
  const auto level = [](int n) { return "LEInputLevelManual_1_" + std::to_string(n); };
  const auto volume = [](int n) { return "LE_InputVolume_1_" + std::to_string(n); };
  host.setValue(0, "parOperationCode", CDDCommonVariant(static_cast<unsigned>(unlock::U1)));
  host.setValue(0, "parLevelUllageMode", CDDCommonVariant(0U));
  for (int n = 0; n < 32; ++n) {
    host.setValue(0, level(n), CDDCommonVariant(static_cast<float>(0.5 * n)));
    host.setValue(0, volume(n), CDDCommonVariant(static_cast<float>(-1000.0 + 31.25 * n)));
  }
  EXPECT_EQ(refhost::runMethod(host, session.calc(), "WriteTableToDevice_StdLin", 0, {}, false).result, 0);
  for (int n = 0; n < 32; ++n) {
    host.setValue(0, level(n), CDDCommonVariant(7.0F));
    host.setValue(0, volume(n), CDDCommonVariant(7.0F));
  }
  EXPECT_EQ(refhost::runMethod(host, session.calc(), "ReadTableFromDevice_StdLin", 0, {}, false).result, 0);
  for (int n = 0; n < 32; ++n) {
    EXPECT_EQ(host.currentValue(0, level(n)).getFloat(), static_cast<float>(0.5 * n)) << n;
    EXPECT_EQ(host.currentValue(0, volume(n)).getFloat(), static_cast<float>(-1000.0 + 31.25 * n)) << n;
  }
  EXPECT_EQ(host.currentValue(0, "StatusCallback_StdLin").getInt(), 8);
}

}  // namespace
