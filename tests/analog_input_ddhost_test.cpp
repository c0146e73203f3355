// The analog-input block as the reference host shows it: the rules on the values given with --set,
// the collection member a menu enters, the registered and the computed type, and the command map.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"

namespace {

using Json = nlohmann::ordered_json;

using ddhostrun::jsonLinesOf;

TEST(AnalogInputOnTheReferenceHost, OutputInManualMode) {
  // The lines are read in the order the names are given (value, quality, limit), all under the
  // context the four --set values make.
  const auto lines = jsonLinesOf("show func1_AI_out_value func1_AI_out_status_quality func1_AI_out_status_limit "
                                 "--set func1_AI_target_mode=16 --set func1_AI_out_value_DIAGNOSTIC=2000000000 "
                                 "--set func1_AI_out_decimal_point=3 --set func1_AI_out_status_quality=48");
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0]["type"]["display"], ".4g");
  EXPECT_EQ(lines[0]["type"]["edit"], "%G");
  const Json writable = {{"read", true}, {"write", true}};
  const Json methods = {{"postEdit", {"method_set_status_limit_1_offline", "method_set_status_limit_1"}}};
  for (const Json& line : lines) EXPECT_EQ(line["handling"], writable) << line["name"];
  // Under this mode the quality item lists 23 enumerators; under the mode set below it lists 25.
  EXPECT_EQ(lines[1]["type"]["enumerators"].size(), 23U);
  EXPECT_EQ(lines[1]["actions"], methods);
  EXPECT_EQ(lines[2]["actions"], methods);
  ASSERT_EQ(lines[2]["type"]["enumerators"].size(), 2U);
  EXPECT_EQ(lines[2]["type"]["enumerators"][1]["value"], 3);

  // With only target mode 8 set, the quality item turns read-only and its enumerator list changes,
  // so handling and type both follow the mode.
  const auto automatic = jsonLinesOf("show func1_AI_out_status_quality --set func1_AI_target_mode=8");
  ASSERT_EQ(automatic.size(), 1U);
  EXPECT_EQ(automatic[0]["handling"], Json({{"read", true}, {"write", false}}));
  EXPECT_EQ(automatic[0]["type"]["enumerators"].size(), 25U);
}

TEST(AnalogInputOnTheReferenceHost, MenuEntersTheTagThroughItsCollection) {
  const auto lines = jsonLinesOf("show var_system_parameter");
  ASSERT_EQ(lines.size(), 1U);
  bool shown = false;
  // The loop alone passes when no entry matches, so shown makes a missing item fail.
  for (const Json& entry : lines[0]["items"]) {
    if (entry["item"] != "phys_tag_desc") continue;
    shown = true;
    // The description is compared as one raw text, language markers included.
    EXPECT_EQ(entry["description"], "tag no.|de|Messstelle|fr|N° Repere|es|Messstelle|it|Tag n°|nl|tag nummer");
    EXPECT_EQ(entry["help"], "");
  }
  EXPECT_TRUE(shown);
}

// The catalogue registers the reserved header field as an integer; the callback answers it unsigned.
TEST(AnalogInputOnTheReferenceHost, RegisteredAndComputedType) {
  bool listed = false;
  for (const Json& item : jsonLinesOf("items")) {
    if (item["name"] != "func1_AI_blk_reserve") continue;
    listed = true;
    EXPECT_EQ(item["type"]["code"], 2);
  }
  EXPECT_TRUE(listed);
  // show reports the computed type, which must differ from the catalogue's code 2 checked above.
  const auto shown = jsonLinesOf("show func1_AI_blk_reserve");
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0]["type"]["code"], 3);
  EXPECT_EQ(shown[0]["type"]["size"], 1);
}

TEST(AnalogInputOnTheReferenceHost, CommandMapListsTheBlocksCommands) {
  std::size_t commands = 0;
  for (const Json& entry : jsonLinesOf("commands")) {
    const std::string name = entry["command"];
    // Only commands whose name contains func1_AI count towards the total of 50.
    if (name.find("func1_AI") == std::string::npos) continue;
    ++commands;
    // rfind at position 0 tests for the prefix: a read_ command must have an empty request and a
    // non-empty reply, every other command the reverse.
    const bool read = name.rfind("read_", 0) == 0;
    EXPECT_EQ(entry[read ? "request" : "reply"].size(), 0U) << name;
    EXPECT_FALSE(entry[read ? "reply" : "request"].empty()) << name;
  }
  EXPECT_EQ(commands, 50U);
}

}  // namespace
