// Every variable and command of the communication-error, identification and bus configuration
// items: the frame of its callback, what it asks the host, and its behaviour when the host throws.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

std::vector<item::Id> subsystemItems() {
  std::vector<item::Id> ids;
  for (const auto& [first, last] : {std::pair{1, 143}, std::pair{1215, 1217}, std::pair{1225, 1262}}) {
    for (int id = first; id <= last; ++id) {
      const enumDDObjectKind kind = g_catalogue[id].kind;
      if (id > 125 && id < 135) continue;  // the reset dialog, its methods and the identification tabs
      if (kind == DDKindMethod || (kind == DDKindMenu && id != item::_VNTGSD_channel_module_setup)) continue;
      ids.push_back(static_cast<item::Id>(id));
    }
  }
  return ids;
}

class IdentificationItems : public ::testing::Test, public ItemFixture {};

// The calls with the context number of each host call left out.
std::vector<std::string> withoutContext(std::vector<std::string> calls) {
  for (std::string& call : calls) {
    if (call.rfind("HostRegistry::", 0) == 0) call.erase(call.find('(') + 1, call.find(", ") - call.find('(') - 1);
  }
  return calls;
}

TEST_F(IdentificationItems, CountsOfTheSubsystem) {
  std::map<enumDDObjectKind, std::size_t> counts;
  for (item::Id id : subsystemItems()) ++counts[g_catalogue[id].kind];
  EXPECT_EQ(counts[DDKindVariable], 31U + 23U + 2U + 42U + 8U + 3U + 12U + 21U);
  EXPECT_EQ(counts[DDKindCommand], 11U + 1U + 4U);
  EXPECT_EQ(counts[DDKindItemArray], 2U);
  EXPECT_EQ(counts[DDKindBlock], 3U);
  EXPECT_EQ(counts[DDKindMenu], 1U);
  EXPECT_EQ(subsystemItems().size(), 164U);
}

// Attributes available last and once; the host asked only by the module choices (their slot's
// protection value) and the block-addressed reads (their block); the same attributes for every
// context but the context number passed on.
TEST_F(IdentificationItems, FrameHostCallsAndContexts) {
  const std::set<item::Id> choices = {item::_VNTGSD_ChannelSetup01, item::_VNTGSD_ChannelSetup02, item::_VNTGSD_ChannelSetup03};
  for (item::Id id : subsystemItems()) {
    const std::string name = g_catalogue[id].name;
    const Request r = request(id, 6);
    ASSERT_FALSE(r.calls.empty()) << name;
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)") << name;
    EXPECT_EQ(r.matching("CDDObject::putAttributesAvailable").size(), 1U) << name;
    const auto hostCalls = r.matching("HostRegistry::");
    if (choices.count(id) != 0) {
      ASSERT_EQ(hostCalls.size(), 1U) << name;
      EXPECT_EQ(hostCalls[0].rfind("HostRegistry::getCurrentValue(6, ", 0), 0U) << name;
    } else if (g_catalogue[id].kind == DDKindCommand && id != item::read_id_directory) {
      ASSERT_EQ(hostCalls.size(), 1U) << name;
      EXPECT_EQ(hostCalls[0].rfind("HostRegistry::getBlock(6, ", 0), 0U) << name;
    } else {
      EXPECT_TRUE(r.matching("Host").empty()) << name;
    }
    EXPECT_EQ(withoutContext(r.calls), withoutContext(request(id, 0).calls)) << name;
  }
}

// A host that throws at any of its calls gets its exception back; everything the call obtained is
// deleted once, and the object is left without its attributes-available mark.
TEST_F(IdentificationItems, NothingLeaksWhenTheHostThrowsAtAnyCall) {
  for (item::Id id : subsystemItems()) {
    expectNothingLeaksWhenTheHostThrows(id);
  }
}

}  // namespace
