// The versions, the cycle time and the algorithm states: read-only values that ask the host for
// nothing, under any context.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

class Versions : public ::testing::Test, public ItemFixture {};

TEST_F(Versions, EachValueAsTheDeviceReportsIt) {
  struct Case {
    item::Id id;
    const char* label;
    // Used as a null string and never compared by content.
    const char* unit;  // null: none
    int size;
  };
  // Six read-only items, each with its label, its size and, for the cycle time only, a unit.
  for (const Case& c : {Case{item::parDisplayVersion, "display version", nullptr, 32},
                        Case{item::parCalculatedCycleTime, "calc. cycle time", "ms", 2},
                        Case{item::parSwVersion, "sw. vers. appl.", nullptr, 2},
                        Case{item::parParamVersion, "para. vers. appl", nullptr, 2},
                        Case{item::parErrorStateOfAlgorithm, "err. state alg.", nullptr, 4},
                        Case{item::parStateOfAlgorithm, "state algorithm", nullptr, 4}}) {
    const std::string name = g_catalogue[c.id].name;
    // Both contexts must give the same attributes.
    for (int context : {0, 5}) {
      // A new object in each pass, so nothing from the previous context carries over.
      const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[c.id]));
      ddrt::CallRecorder recorder;
      {
        // Only the calculation itself is recorded; the checks below run outside the scope.
        const ddrt::ScopedRecorder scope(recorder);
        calc.CalculateAttributes05(context, object.get());
      }
      // No recorded call contains "Host": these values need nothing from the host.
      EXPECT_EQ(recorder.count("Host"), 0U) << name;
      // The reference form of dynamic_cast throws if the object is not a variable.
      const auto& variable = dynamic_cast<const CDDVariable&>(*object);
      EXPECT_EQ(variable.getLabel()->str(), c.label) << name;
      EXPECT_EQ(variable.getHandling(DDHandlingWrite), false) << name;
      EXPECT_EQ(variable.getHandling(DDHandlingRead), true) << name;
      EXPECT_EQ(*variable.getTypeInfo()->getSize(), c.size) << name;
      // A null unit in the case means that no constant unit may be set at all.
      if (c.unit == nullptr) {
        EXPECT_FALSE(variable.getConstantUnit().has_value()) << name;
      } else {
        EXPECT_EQ(variable.getConstantUnit()->str(), c.unit) << name;
      }
    }
  }
}

// The display version is a bare text; the numbers declare no range. The cycle time's unit comes
// before its type.
TEST_F(Versions, TextHasNoFormatsAndNumbersNoRange) {
  const Request text = request(item::parDisplayVersion);
  // The display version carries no display or edit format, no scaling and no range number.
  EXPECT_FALSE(text.type().getDisplayFormat().has_value());
  EXPECT_FALSE(text.type().getEditFormat().has_value());
  EXPECT_FALSE(text.type().getScalingFactor().has_value());
  EXPECT_FALSE(text.type().getMaxRangeNo().has_value());

  const Request cycle = request(item::parCalculatedCycleTime);
  // The cycle time declares range -1 with no minimum values, and "%u" for both formats.
  EXPECT_EQ(*cycle.type().getMaxRangeNo(), -1);
  EXPECT_TRUE(cycle.type().getMinValues().empty());
  EXPECT_EQ(cycle.type().getDisplayFormat()->str(), "%u");
  EXPECT_EQ(cycle.type().getEditFormat()->str(), "%u");
  // The unit is put before setTypeInfo(3) is called.
  const auto unitAt = std::find(cycle.calls.begin(), cycle.calls.end(), R"(CDDVariable::putConstantUnit("ms"))");
  const auto typeAt = std::find(cycle.calls.begin(), cycle.calls.end(), "CDDVariable::setTypeInfo(3)");
  EXPECT_LT(unitAt, typeAt);
  // The algorithm state offers no enumerators.
  EXPECT_TRUE(request(item::parStateOfAlgorithm).type().getcEnumeratorSet().items().empty());
}

}  // namespace
