// The unit table, the identification reads and the bus configuration as the reference host shows them.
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

// Setting func1_AI_out_unit_text to "Tonnen" changes the unit's last enumerator (value 1995),
// whose description is that current text; the enumerator before it is described by a single space.
TEST(IdentificationOnTheReferenceHost, OutputUnitNamesTheTextUnitWithTheCurrentText) {
  const auto lines = jsonLinesOf("show func1_AI_out_unit --set func1_AI_out_unit_text=Tonnen");
  ASSERT_EQ(lines.size(), 1U);
  const Json& unit = lines[0];
  EXPECT_EQ(unit["class"], Json::array({11, 14}));
  EXPECT_EQ(unit["handling"], Json({{"read", true}, {"write", true}}));
  EXPECT_EQ(unit["type"]["default"], Json({{"int", 1342}}));
  EXPECT_EQ(unit["type"]["maxEnumIndex"], 0);
  const Json& enumerators = unit["type"]["enumerators"];
  ASSERT_EQ(enumerators.size(), 542U);
  EXPECT_EQ(enumerators.back(), Json({{"value", 1995}, {"description", "Tonnen"}, {"help", ""}}));
  EXPECT_EQ(enumerators[enumerators.size() - 2]["description"], " ");
}

// The three shown items come back as three JSON lines in the order named: the channel setup, then
// the two reads.
TEST(IdentificationOnTheReferenceHost, ModuleChoiceAndReads) {
  const auto lines = jsonLinesOf("show _VNTGSD_ChannelSetup02 read_id_directory read_id_phys_software_rev "
                                 "--set _VNTGSD_ChannelProtectionSlot02=1");
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0]["handling"], Json({{"read", true}, {"write", false}}));
  EXPECT_EQ(lines[1]["slot"], 1);
  EXPECT_EQ(lines[1]["index"], 1);
  // read_id_directory is addressed by slot and index alone, so its line carries no "block" key.
  EXPECT_FALSE(lines[1].contains("block"));
  EXPECT_EQ(lines[1]["transactions"][0]["reply"].size(), 7U);
  EXPECT_EQ(lines[2]["block"], "physical_block");
  EXPECT_EQ(lines[2]["index"], 8);

  // Each line of "commands" is one entry of the command map; the loop counts the identification
  // reads among them.
  const auto map = jsonLinesOf("commands");
  std::size_t identificationReads = 0;
  for (const Json& entry : map) {
    const std::string name = entry["command"];
    // rfind(prefix, 0) == 0 is a prefix test, since the search may only match at position 0.
    if (name.rfind("read_id_", 0) == 0 || name.rfind("read__VNT__", 0) == 0 || name == "read_phys_software_rev_numeric") {
      ++identificationReads;
      EXPECT_EQ(entry["request"], Json::array()) << name;
      EXPECT_FALSE(entry["reply"].empty()) << name;
    }
  }
  // Sixteen commands match the three name patterns, and each of them sends an empty request and
  // gets a non-empty reply.
  EXPECT_EQ(identificationReads, 16U);
}

TEST(IdentificationOnTheReferenceHost, ItemArrayBlockAndMenu) {
  const auto lines = jsonLinesOf("show id_func_st_rev id_function_block _VNTGSD_channel_module_setup");
  ASSERT_EQ(lines.size(), 3U);
  // The item array has 20 elements, and its last element (index 19) names id_func20_st_rev.
  ASSERT_EQ(lines[0]["elements"].size(), 20U);
  EXPECT_EQ(lines[0]["elements"][19]["item"], "id_func20_st_rev");
  EXPECT_EQ(lines[1]["blockType"], "function");
  EXPECT_EQ(lines[1]["blockNumber"], 1);
  EXPECT_EQ(lines[2]["access"], "offline");
  EXPECT_EQ(lines[2]["items"].size(), 3U);
  EXPECT_FALSE(lines[2].contains("help"));
}

}  // namespace
