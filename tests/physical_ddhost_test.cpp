// The physical block and the transducer block's standard parameters as the reference host shows them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"

namespace {

using Json = nlohmann::ordered_json;

using ddhostrun::jsonLines;

TEST(PhysicalBlockOnTheReferenceHost, BlockVariablesAndCommands) {
  // Each item named after "show" comes back as one JSON line, in the order named, so five names
  // give five lines.
  const auto lines = jsonLines({"show", "transducer_block_1", "phys_diagnosis_mask", "trans1_target_mode", "read_phys_mode", "write_phys_factory_reset"});
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[0]["blockType"], "transducer");
  EXPECT_EQ(lines[0]["blockNumber"], 1);
  EXPECT_FALSE(lines[0].contains("label"));
  // Written as an expression because the literal 2147483648 does not fit in an int; the value is
  // the smallest 32-bit int.
  EXPECT_EQ(lines[1]["type"]["maxBitEnumIndex"], -2147483647 - 1);
  EXPECT_EQ(lines[1]["type"]["bitEnumerators"].size(), 17U);
  EXPECT_FALSE(lines[1]["type"].contains("default"));
  EXPECT_EQ(lines[2]["type"]["maxEnumIndex"], 128);
  EXPECT_EQ(lines[2]["handling"], Json({{"read", true}, {"write", true}}));
  EXPECT_EQ(lines[3]["block"], "physical_block");
  EXPECT_EQ(lines[3]["index"], 6);
  EXPECT_EQ(lines[3]["transactions"][0]["reply"].size(), 3U);
  EXPECT_EQ(lines[4]["operation"], "write");
  EXPECT_EQ(lines[4]["transactions"][0]["request"], Json::array({{{"variable", "phys_factory_reset"}, {"mask", 0}}}));
}

// The command map lists every command of the two blocks with its variables.
TEST(PhysicalBlockOnTheReferenceHost, CommandMap) {
  std::size_t physical = 0;
  std::size_t transducer = 0;
  for (const Json& entry : jsonLines({"commands"})) {
    const std::string name = entry["command"];
    // rfind with position 0 only matches at the start, so this is a starts-with test.
    const bool write = name.rfind("write_", 0) == 0;
    // Drops the prefix: 6 characters for "write_", 5 for "read_", so "read_phys_mode" leaves
    // "phys_mode".
    const std::string rest = name.substr(write ? 6 : 5);
    if (rest.rfind("phys_", 0) != 0 && rest.rfind("trans1_", 0) != 0) continue;
    // This command is neither counted nor checked.
    if (name == "read_phys_software_rev_numeric") continue;
    // Only "phys_" and "trans1_" rests reach here, so a leading 'p' means physical.
    ++(rest[0] == 'p' ? physical : transducer);
    // A write sends only its request and a read only fills its reply, so the other side must be an
    // empty array.
    EXPECT_EQ(entry[write ? "reply" : "request"], Json::array()) << name;
    EXPECT_FALSE(entry[write ? "request" : "reply"].empty()) << name;
  }
  EXPECT_EQ(physical, 37U);
  EXPECT_EQ(transducer, 12U);
}

}  // namespace
