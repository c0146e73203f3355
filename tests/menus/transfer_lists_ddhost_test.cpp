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

// Prepends the "show" command to the item names and options and returns the output as JSON values,
// one per line. The vector is taken by value, so the insert leaves the caller's list alone.
std::vector<Json> show(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "show");
  return ddhostrun::jsonLines(arguments);
}

TEST(TransferListsOnTheReferenceHost, ShowTheirActionsAndConditionalEntries) {
  // Both lists are shown in one call, and each "--set" gives a current value that the conditional
  // entries are judged on.
  const auto lines = show({"ReadFromDevice", "WriteToDevice", "--set",
                           "parOperationCode=" + std::to_string(unlock::U4), "--set", "parFormatDisplay_ft=1"});
  // One line per list in the order named; asserting the count guards the lines[1] reads below.
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0]["actions"], Json({{"preRead", {"ReadFromDevicePreReadActions"}},
                                       {"postRead", {"ReadFromDevicePostReadActions"}}}));
  EXPECT_EQ(lines[0]["access"], "online");
  EXPECT_EQ(lines[0]["items"].size(), 219U);
  EXPECT_EQ(lines[1]["actions"], Json({{"preWrite", {"WriteToDevicePreWriteActions"}},
                                       {"postWrite", {"WriteToDevicePostWriteActions"}}}));
  EXPECT_EQ(lines[1]["label"], "Upload variables");
  EXPECT_EQ(lines[1]["items"].size(), 115U);

  // The read list again with the other operation code and without parFormatDisplay_ft gives 159
  // entries instead of 219.
  const auto first = show({"ReadFromDevice", "--set", "parOperationCode=" + std::to_string(unlock::U1)});
  ASSERT_EQ(first.size(), 1U);
  EXPECT_EQ(first[0]["items"].size(), 159U);
}

}  // namespace
