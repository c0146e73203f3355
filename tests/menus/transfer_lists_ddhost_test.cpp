// The transfer lists as the reference host shows them: their action lists under "actions", their
// entries following the current values given.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"
#include "unlock_codes.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> show(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"show"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const ddhostrun::Result result = ddhostrun::run(all);
  EXPECT_EQ(result.status, 0) << ddhostrun::shown(all) << "\n" << result.err;
  std::vector<Json> lines;
  std::istringstream stream(result.out);
  for (std::string line; std::getline(stream, line);) lines.push_back(Json::parse(line));
  return lines;
}

TEST(TransferListsOnTheReferenceHost, ShowTheirActionsAndConditionalEntries) {
  const auto lines = show({"ReadFromDevice", "WriteToDevice", "--set",
                           "parOperationCode=" + std::to_string(unlock::U4), "--set", "parFormatDisplay_ft=1"});
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0]["actions"], Json({{"preRead", {"ReadFromDevicePreReadActions"}},
                                       {"postRead", {"ReadFromDevicePostReadActions"}}}));
  EXPECT_EQ(lines[0]["access"], "online");
  EXPECT_EQ(lines[0]["items"].size(), 219U);
  EXPECT_EQ(lines[1]["actions"], Json({{"preWrite", {"WriteToDevicePreWriteActions"}},
                                       {"postWrite", {"WriteToDevicePostWriteActions"}}}));
  EXPECT_EQ(lines[1]["label"], "Upload variables");
  EXPECT_EQ(lines[1]["items"].size(), 115U);

  const auto first = show({"ReadFromDevice", "--set", "parOperationCode=" + std::to_string(unlock::U1)});
  ASSERT_EQ(first.size(), 1U);
  EXPECT_EQ(first[0]["items"].size(), 159U);
}

}  // namespace
