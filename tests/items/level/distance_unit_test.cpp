// The distance unit's post-edit list, computed from the previous and the current unit.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// Fixture with no setup; each case sets the previous and current distance units.
class DistanceUnit : public ::testing::Test, public ItemFixture {};

// Gives the names of a definition list in order; a null list gives an empty vector, so "no action
// list" compares equal to `none`.
std::vector<std::string> names(const CDDDefinitionList* list) {
  std::vector<std::string> out;
  if (list == nullptr) return out;
  for (const CDDDefinition& definition : list->items()) out.push_back(definition.getName().str());
  return out;
}

// Metre and millimetre count as metric, foot and inch as non-metric. Only a switch between the two
// families adds conversion methods, and these come before the three constant entries. Switches
// within a family, or to or from percent or 0, add nothing.
TEST_F(DistanceUnit, PostEditListOverPairsOfUnits) {
  const std::vector<std::string> always = {"assignDistanceUnit", "assignDistanceUnit_online", "method_parDistanceUnit_offline"};
  const std::vector<std::string> toMetric = {"nonMetricToMetricUnits", "nonMetricToMetricUnits_online"};
  const std::vector<std::string> toNonMetric = {"metricToNonMetricUnits", "metricToNonMetricUnits_online"};
  struct Case {
    int previous;
    int current;
    std::vector<std::string> conversions;
  };
  const std::vector<std::string> none;
  for (const Case& c : {
           Case{unit::foot, unit::metre, toMetric}, Case{unit::foot, unit::millimetre, toMetric}, Case{unit::inch, unit::metre, toMetric}, Case{unit::inch, unit::millimetre, toMetric},
           Case{unit::metre, unit::foot, toNonMetric}, Case{unit::metre, unit::inch, toNonMetric}, Case{unit::millimetre, unit::foot, toNonMetric},
           Case{unit::millimetre, unit::inch, toNonMetric}, Case{unit::metre, unit::millimetre, none}, Case{unit::millimetre, unit::metre, none}, Case{unit::foot, unit::inch, none},
           Case{unit::inch, unit::foot, none}, Case{unit::metre, unit::metre, none}, Case{unit::inch, unit::inch, none}, Case{unit::percent, unit::metre, none},
           Case{unit::foot, unit::percent, none}, Case{0, 0, none},
       }) {
    set(item::preDistanceUnit, c.previous);
    set(item::parDistanceUnit, c.current);
    // Each case makes a fresh request, so the action lists reflect the values set just above.
    const Request r = request(item::parDistanceUnit);
    EXPECT_EQ(names(r.variable().getPostEditActions()), c.conversions + always) << c.previous << " -> " << c.current;
    // The post-read list is the same two assignments whatever the units.
    EXPECT_EQ(names(r.variable().getPostReadActions()),
              (std::vector<std::string>{"assignDistanceUnit", "assignDistanceUnit_online"}));
  }
}

// In each bracket the previous unit is fetched first, the current one only when that holds.
TEST_F(DistanceUnit, FetchesPreviousUnitFirst) {
  set(item::parOperationCode, unlock::U1);
  // Fetch counts traced per case. Percent passes no previous-unit test, so only eight previous
  // fetches appear. Foot to metre passes the first test, so the current unit is read once there,
  // followed by four more previous fetches. Millimetre to inch fails six tests, then passes the
  // last two.
  struct Case {
    int previous;
    int current;
    std::vector<std::string> fetches;
  };
  for (const Case& c : {
           Case{unit::percent, unit::metre, times(8, "preDistanceUnit")},
           Case{unit::foot, unit::metre, std::vector<std::string>{"preDistanceUnit", "parDistanceUnit"} + times(4, "preDistanceUnit")},
           Case{unit::millimetre, unit::inch,
                times(8 - 2, "preDistanceUnit") + std::vector<std::string>{"preDistanceUnit", "parDistanceUnit",
                                                                           "preDistanceUnit", "parDistanceUnit"}},
       }) {
    set(item::preDistanceUnit, c.previous);
    set(item::parDistanceUnit, c.current);
    // `parOperationCode` is fetched once before any unit fetch.
    EXPECT_EQ(request(item::parDistanceUnit).fetches(), std::vector<std::string>{"parOperationCode"} + c.fetches)
        << c.previous << " -> " << c.current;
  }
}

// The default is 1010 (metre, as kUnits lists it), the maximum enumerator index is 0 and the size
// is 2.
TEST_F(DistanceUnit, DefaultsToMetresAndPassesZeroAsMaximumIndex) {
  const Request r = request(item::parDistanceUnit);
  EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:1010");
  EXPECT_EQ(*r.type().getMaxEnumIndex(), 0);
  EXPECT_EQ(*r.type().getSize(), 2);
  std::vector<std::int32_t> values;
  for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) values.push_back(*e.getValue());
  // The order is metre, foot, inch, millimetre by the kUnits codes; it is not sorted by value.
  EXPECT_EQ(values, (std::vector<std::int32_t>{1010, 1018, 1019, 1013}));
}

}  // namespace
