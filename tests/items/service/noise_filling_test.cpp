// The noise filling: ranges, units put after the type block, and the switch's default.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// Each test builds on ItemFixture, whose request() computes one item's attributes and returns the
// call log together with the resulting type and variable.
class NoiseFilling : public ::testing::Test, public ItemFixture {};

TEST_F(NoiseFilling, RangesAndUnitsAfterTheType) {
  struct Case {
    item::Id id;
    const char* format;
    const char* minimum;
    const char* maximum;
    const char* unit;
  };
  // Each case holds the item, its expected edit format, minimum, maximum and unit. Limits are
  // compared in the "kind:value" form, so the ramp's range must come out as doubles and the
  // border's as ints.
  for (const Case& c : {Case{item::parNoiseFillingRamp, "10.3f", "double:-99999.0", "double:99999.0", "%/min"},
                        Case{item::parNoiseFillingBorder, "4.1u", "int:0", "int:255", "dB"}}) {
    const Request r = request(c.id);
    const CDDType& type = r.type();
    EXPECT_EQ(type.getMinValues().at(0).toString(), c.minimum);
    EXPECT_EQ(type.getMaxValues().at(0).toString(), c.maximum);
    EXPECT_EQ(type.getEditFormat()->str(), c.format);
    // Neither item gets a default value, unlike the switch below.
    EXPECT_FALSE(type.getDefaultValue().has_value());
    EXPECT_EQ(r.variable().getConstantUnit()->str(), c.unit);
    // The unit pair follows the last setting of the type block.
    const auto unitAt = std::find(r.calls.begin(), r.calls.end(), R"(CDDVariable::putConstantUnit(""))");
    // Because rfind starts at position 0, it matches only at the start of the string. So this
    // finds the first call whose text begins with putMaxValues, whatever its arguments.
    const auto maxAt = std::find_if(r.calls.begin(), r.calls.end(),
                                    [](const std::string& call) { return call.rfind("CDDType::putMaxValues", 0) == 0; });
    // The empty-unit call must be the very next log entry after that maximum call, so any call put
    // between them fails here.
    EXPECT_EQ(unitAt, maxAt + 1) << g_catalogue[c.id].name;
  }
}

TEST_F(NoiseFilling, SwitchDefaultsToOff) {
  const Request r = request(item::parNoiseFillingSwitch);
  EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0");
  EXPECT_EQ(*r.type().getMaxEnumIndex(), 0);
  const auto& offered = r.type().getcEnumeratorSet().items();
  // ASSERT stops the test before the two indexed reads below if the set does not have exactly two
  // entries.
  ASSERT_EQ(offered.size(), 2U);
  EXPECT_EQ(offered[0].getDescription()->str(), "off");
  EXPECT_EQ(offered[1].getDescription()->str(), "on");
  // The switch has no constant unit, unlike the ramp and the border.
  EXPECT_FALSE(r.variable().getConstantUnit().has_value());
}

}  // namespace
