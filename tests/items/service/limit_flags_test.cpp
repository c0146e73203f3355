// The read flags and the display limits: constant local values, labelled with one blank, that ask
// the host for nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// Checks two groups of items that carry fixed values: the flags parMaxAbs and parReadDevice, and
// the display limits for value, level, distance and echo quality. Each test loops over its items,
// requests each one and checks the recorded host calls together with the built variable and type,
// tagging every failure with the item's catalogue name. The flags expect writable one-byte
// integers with the default and initial value "int:0". The limits expect read-only doubles with no
// size, and only some of them have a unit.
class LimitFlags : public ::testing::Test, public ItemFixture {};

TEST_F(LimitFlags, FlagsAreWritableIntegersStartingAtZero) {
  for (item::Id id : {item::parMaxAbs, item::parReadDevice}) {
    const Request r = request(id);
    // The name is read from g_catalogue so that a failing expectation shows which item it belongs
    // to.
    const std::string name = g_catalogue[id].name;
    EXPECT_EQ(r.variable().getLabel()->str(), " ") << name;
    EXPECT_TRUE(r.fetches().empty()) << name;
    // Read is put before write.
    EXPECT_EQ(r.matching("CDDVariable::putHandling"),
              (std::vector<std::string>{"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                        "CDDVariable::putHandling(1, true)", "CDDVariable::putHandling(0, true)"}))
        << name;
    // A flag has a size of 1 and a maximum range number of -1, which the limits share.
    EXPECT_EQ(*r.type().getSize(), 1) << name;
    EXPECT_EQ(*r.type().getMaxRangeNo(), -1) << name;
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0") << name;
    EXPECT_EQ(r.type().getInitialValue()->toString(), "int:0") << name;
    // Unlike the echo-quality limits, the flags expect no constant unit at all.
    EXPECT_FALSE(r.variable().getConstantUnit().has_value()) << name;
  }
}

TEST_F(LimitFlags, LimitsAreReadOnlyConstants) {
  struct Case {
    item::Id id;
    const char* value;
    bool millivolt;
  };
  // Only the two echo-quality limits carry a millivolt unit. Every lower limit is 0.0 and every
  // upper limit is 100.0, for both the default and the initial value.
  for (const Case& c : {Case{item::MEASVAL_LOWER_LIMIT, "double:0.0", false}, Case{item::MEASVAL_UPPER_LIMIT, "double:100.0", false},
                        Case{item::MEASLEV_LOWER_LIMIT, "double:0.0", false}, Case{item::MEASLEV_UPPER_LIMIT, "double:100.0", false},
                        Case{item::MEASDIS_LOWER_LIMIT, "double:0.0", false}, Case{item::MEASDIS_UPPER_LIMIT, "double:100.0", false},
                        Case{item::ECHQUAL_LOWER_LIMIT, "double:0.0", true}, Case{item::ECHQUAL_UPPER_LIMIT, "double:100.0", true}}) {
    const Request r = request(c.id);
    const std::string name = g_catalogue[c.id].name;
    EXPECT_EQ(r.variable().getLabel()->str(), " ") << name;
    EXPECT_TRUE(r.fetches().empty()) << name;
    // The limits expect read handling on and write handling off, where the flags end up writable.
    EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true) << name;
    EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), false) << name;
    // Where the flags expect a size of 1, the limits expect no size at all.
    EXPECT_FALSE(r.type().getSize().has_value()) << name;
    EXPECT_EQ(*r.type().getMaxRangeNo(), -1) << name;
    // The display format is put twice, first "%G" and then "7.3f". The edit format is expected to
    // be "7.3f".
    EXPECT_EQ(r.matching("CDDType::putDisplayFormat"),
              (std::vector<std::string>{R"(CDDType::putDisplayFormat("%G"))", R"(CDDType::putDisplayFormat("7.3f"))"}))
        << name;
    EXPECT_EQ(r.type().getEditFormat()->str(), "7.3f") << name;
    EXPECT_EQ(r.type().getDefaultValue()->toString(), c.value) << name;
    EXPECT_EQ(r.type().getInitialValue()->toString(), c.value) << name;
    // The stored unit holds the mV text in four languages, while the recorded putConstantUnit call
    // shows an empty argument. The order check below looks for exactly that call text.
    if (c.millivolt) {
      EXPECT_EQ(r.variable().getConstantUnit()->str(), "mV|de|mV|fr|mV|it|mV") << name;
      // The unit comes before the type.
      const auto unitAt = std::find(r.calls.begin(), r.calls.end(), R"(CDDVariable::putConstantUnit(""))");
      const auto typeAt = std::find(r.calls.begin(), r.calls.end(), "CDDVariable::setTypeInfo(0)");
      EXPECT_LT(unitAt, typeAt) << name;
    } else {
      // The other six limits must record no putConstantUnit call at all.
      EXPECT_TRUE(r.matching("CDDVariable::putConstantUnit").empty()) << name;
    }
  }
}

}  // namespace
