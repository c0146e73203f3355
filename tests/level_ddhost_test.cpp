// The level measurement parameters as the reference host shows them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/ddhost_runner.h"
#include "unlock_codes.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs `ddhost show` for one item with the unlock parameter set, and returns its one JSON object.
Json show(const std::string& item, int code) {
  const auto lines = ddhostrun::jsonLines({"show", item, "--set", "parOperationCode=" + std::to_string(code)});
  return lines.empty() ? Json() : lines.front();
}

// Under U1 and U2 the blocking distance differs in its handling and in nothing else.
TEST(LevelOnTheReferenceHost, BlockingDistanceDiffersOnlyInHandling) {
  Json underU1 = show("parBlockingDistance", unlock::U1);
  Json underU2 = show("parBlockingDistance", unlock::U2);
  ASSERT_TRUE(underU1.is_object());
  ASSERT_TRUE(underU1.contains("handling"));
  EXPECT_NE(underU1["handling"], underU2["handling"]);
  EXPECT_EQ(underU1["name"], "parBlockingDistance");
  underU1.erase("handling");
  underU2.erase("handling");
  EXPECT_EQ(underU1, underU2);
}

}  // namespace
