// Every item of the analog-input block: counts, the frame of each callback, what it asks the host,
// what it answers where the host has no value or no block, and that nothing leaks when the host
// throws at any of its calls.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/items/analog_input/shape.h"

namespace {

using namespace itemtest;

std::vector<item::Id> analogInputItems() {
  std::vector<item::Id> ids;
  for (const auto& [first, last] : {std::pair{224, 238}, std::pair{270, 274}, std::pair{277, 305}, std::pair{308, 385},
                                    std::pair{391, 391}, std::pair{829, 830}}) {
    for (int id = first; id <= last; ++id) ids.push_back(static_cast<item::Id>(id));
  }
  return ids;
}

class AnalogInputItems : public ::testing::Test, public ItemFixture {};

TEST_F(AnalogInputItems, CountsOfTheBlock) {
  std::map<enumDDObjectKind, std::size_t> counts;
  for (item::Id id : analogInputItems()) ++counts[g_catalogue[id].kind];
  EXPECT_EQ(counts[DDKindVariable], 24U + 18U + 8U + 25U);
  EXPECT_EQ(counts[DDKindCommand], 23U + 27U);
  EXPECT_EQ(counts[DDKindCollection], 4U);
  EXPECT_EQ(counts[DDKindBlock], 1U);
  EXPECT_EQ(analogInputItems().size(), 130U);
}

// Attributes available last and once; commands ask the host for the block alone, variables for
// current values alone, collections for nothing; the registry is asked for before every registry
// call; the context passed on is the request's.
TEST_F(AnalogInputItems, FrameAndHostCalls) {
  for (item::Id id : analogInputItems()) {
    const std::string name = g_catalogue[id].name;
    SCOPED_TRACE(name);
    const Request r = request(id, 7);
    ASSERT_FALSE(r.calls.empty());
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
    EXPECT_EQ(r.matching("CDDObject::putAttributesAvailable").size(), 1U);
    const std::string registryCall =
        g_catalogue[id].kind == DDKindCommand ? "HostRegistry::getBlock(7, " : "HostRegistry::getCurrentValue(7, ";
    for (std::size_t i = 0; i < r.calls.size(); ++i) {
      if (r.calls[i].rfind("Host", 0) != 0) continue;
      if (r.calls[i] == "HostContext::getRegistry()") {
        ASSERT_LT(i + 1, r.calls.size());
        EXPECT_EQ(r.calls[i + 1].rfind(registryCall, 0), 0U) << r.calls[i + 1];
      } else {
        EXPECT_EQ(r.calls[i].rfind(registryCall, 0), 0U) << r.calls[i];
        EXPECT_EQ(r.calls[i - 1], "HostContext::getRegistry()");
      }
    }
    if (g_catalogue[id].kind == DDKindCollection) {
      EXPECT_TRUE(r.matching("Host").empty());
    }
  }
}

// Every variable sets the type and the class bits the catalogue registers it with, but for the three
// header fields whose registered type differs from the family's.
TEST_F(AnalogInputItems, TypesAndClassesAsRegistered) {
  for (item::Id id : analogInputItems()) {
    if (g_catalogue[id].kind != DDKindVariable) continue;
    if (id == item::func1_AI_blk_profile || id == item::func1_AI_blk_profile_rev || id == item::func1_AI_blk_reserve) {
      continue;
    }
    SCOPED_TRACE(g_catalogue[id].name);
    const Request r = request(id);
    EXPECT_EQ(r.type().getType(), g_catalogue[id].type);
    EXPECT_EQ(r.variable().getcClass().word(), g_catalogue[id].classWord);
  }
}

// A host that throws at any of its calls gets its exception back; everything the call obtained is
// deleted once, and the object is left without its attributes-available mark.
TEST_F(AnalogInputItems, NothingLeaksWhenTheHostThrowsAtAnyCall) {
  set(item::func1_AI_target_mode, 16);
  set(item::parOperationCode, unlock::U1);
  set(item::func1_AI_out_status_quality, 48);
  set(item::func1_AI_simulate_status_quality, 48);
  for (item::Id id : analogInputItems()) {
    expectNothingLeaksWhenTheHostThrows(id);
  }
}

// Where the host has no current value, the value counts as equal to no constant and as neither
// above nor below a bound: the last arm of every test. Where it has no block object, a command comes
// back as it was given. Nothing leaks either way.
TEST_F(AnalogInputItems, HostWithoutValuesOrBlock) {
  for (item::Id id : {item::func1_AI_target_mode, item::func1_AI_out_value_DIAGNOSTIC, item::func1_AI_out_decimal_point,
                      item::func1_AI_out_status_quality, item::func1_AI_simulate_status_quality, item::parOperationCode,
                      item::func1_AI_hi_hi_lim, item::func1_AI_hi_lim, item::func1_AI_lo_lim, item::func1_AI_lo_lo_lim,
                      item::func1_AI_alarm_hys, item::function_block_1}) {
    host.missing.insert(g_catalogue[id].name);
  }
  const long before = ddrt::liveObjects();
  struct Case {
    item::Id id;
    std::string shape;
  };
  const Case cases[] = {
      {item::func1_AI_out_value, "class 9 15; read; type 0; scaling 1; display 7.4f; edit %G; ranges -1; default double:0.0"},
      {item::func1_AI_out_status_quality,
       "class 9 15; read; type 4; size 1; default int:0; maxEnum 0; enum 32 33 34 35 36 37 38 40 41 16 17 18 19 20 21 22 "
       "23 0 1 2 3 4 5 6 7; postEdit"},
      {item::func1_AI_out_status_limit, "class 9 15; read; type 4; size 1; maxEnum 3; enum 0 1 2 3; postEdit"},
      {item::func1_AI_simulate_status_limit,
       "class 11 14; read write; type 4; size 1; maxEnum 3; enum 0 1 2 3; postEdit method_set_status_limit_1_offline "
       "method_set_status_limit_1"},
      {item::func1_AI_out_upper_range_value,
       "class 14; read; type 0; scaling 1; display %G; edit %G; ranges -1; default int:100"},
      {item::func1_AI_alarm_hys,
       "class 14; read; type 0; scaling 1; display 7.4f; edit %G; ranges 0; min0 int:0; default double:0.5; postEdit "
       "method_check_func1_AI_alarm_hys method_check_func1_AI_alarm_hys_online"},
      {item::func1_AI_lo_lim,
       "class 14; read write; type 0; scaling 1; display 7.4f; edit %G; ranges -1; default " +
           CDDCommonVariant(-3.4e+38).toString() +
           "; postEdit method_check_func1_AI_alarm_hys method_check_func1_AI_alarm_hys_online"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape(request(c.id)), c.shape) << g_catalogue[c.id].name;
  }
  {
    const Request command = request(item::write_func1_AI_out);
    EXPECT_FALSE(command.object->wasAttributesAvailablePut());
    EXPECT_EQ(command.command().getTransactionSet(), nullptr);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
