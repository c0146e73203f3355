// The echo processing and service parameters as the reference host shows them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/catalogue.h"
#include "frame/item_ids.h"
#include "tests/ddhost_runner.h"
#include "tests/json_checks.h"
#include "unlock_codes.h"

namespace {

using Json = nlohmann::ordered_json;

using ddhostrun::jsonLinesOf;

// Under given values: the unit and range a distance unit selects, the handling a code opens, the
// default and action list of a device value, and a record read of three fields.
TEST(EchoParametersOnTheReferenceHost, ShowAnswersWithTheAttributesOfTheCurrentValues) {
  const auto shown = jsonLinesOf("show parTempCoefficient parAbsMaxMessDist read_parPADisplayValue --set parDistanceUnit=1018"
                                 " --set parOperationCode=" + std::to_string(unlock::U2));
  ASSERT_EQ(shown.size(), 3U);
  for (const Json& item : shown) EXPECT_TRUE(jsoncheck::hasNoNull(item)) << item.dump();
  EXPECT_EQ(shown[0]["unit"], "ft/s/F");
  EXPECT_EQ(shown[0]["handling"], (Json{{"read", true}, {"write", true}}));
  EXPECT_EQ(shown[0]["type"]["ranges"], Json::parse(R"([{"index":0,"min":{"double":32.0},"max":{"double":91.055}}])"));
  EXPECT_EQ(shown[1]["type"]["default"], Json::parse(R"({"double":19.0})"));
  EXPECT_EQ(shown[1]["actions"]["postRead"], (Json{"setAbsMax", "setAbsMax_online"}));
  EXPECT_EQ(shown[2]["slot"], 0);
  EXPECT_EQ(shown[2]["index"], 62);
  EXPECT_EQ(shown[2]["transactions"][0]["reply"].size(), 3U);
  for (const Json& item : shown) EXPECT_EQ(item["available"], true) << item["name"];
}

// The command map lists every command of these parameters with its request and reply variables.
TEST(EchoParametersOnTheReferenceHost, CommandMapListsEveryCommand) {
  std::set<std::int32_t> listed;
  for (const Json& entry : jsonLinesOf("commands")) listed.insert(entry["id"].get<std::int32_t>());
  for (int id = item::parClearLastError; id <= item::write_parClearMaxMeasTemp; ++id) {
    if (g_catalogue[id].kind == DDKindCommand) {
      EXPECT_EQ(listed.count(id), 1U) << g_catalogue[id].name;
    }
  }
}

}  // namespace
