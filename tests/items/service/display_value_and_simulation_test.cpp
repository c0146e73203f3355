// The main-value selection, the display value record, the profile revision, the half-automatic
// input level and the volume simulation with its range.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

class DisplayValueAndSimulation : public ::testing::Test, public ItemFixture {
 protected:
  // 33.25 is the measured maximum. SimulationRange expects it back as "float:33.25" wherever a
  // code lets it be used.
  DisplayValueAndSimulation() { set(item::parAbsMaxMessDist, CDDCommonVariant(33.25F)); }
};

// Mode 0 gives the simulation volume its fixed ±99999 range, as the first SimulationRange case
// also shows.
TEST_F(DisplayValueAndSimulation, Profiles) {
  set(item::parOperationCode, U2);
  set(item::parLevelUllageMode, 0);
  // Shared base for the one-byte status and availability items, which differ only in label.
  const Profile byteValue = {.classWord = kDynamic, .handling = "read", .type = DDTypeUnsigned, .size = 1, .scaling = 1.0,
                             .display = kUnsignedBase, .edit = kUnsignedBase, .maxRange = -1};
  Profile status = byteValue;
  status.label = "Display value status";
  Profile available = byteValue;
  available.label = "Display value available";
  expectProfiles(
      *this,
      {{item::parPASelectMainValue,
        {.label = "select V0H0|de|Zuordnung Anzei.", .classWord = kContained, .handling = "read write",
         .type = DDTypeEnumerated, .size = 1, .maxEnumIndex = 1,
         .enumerators = {"0 measured value  |de|Messwert", "1 display value  |de|Angezeigter Wert"}}},
       {item::parPADisplayValue,
        {.label = "Display value", .classWord = kDynamic, .handling = "read", .type = DDTypeFloat, .scaling = 1.0,
         .display = kFloatBase, .edit = kFloatBase, .maxRange = -1}},
       {item::parPADisplayValueStatus, status},
       {item::parPADisplayValueAvailable, available},
       {item::parPAProfileRevision,
        {.label = "Profile Version", .classWord = kContained, .handling = "read", .type = DDTypeString, .size = 16,
         .defaultValue = "text:\"3.0\""}},
       {item::parInputLevelHalfAutomatic,
        {.label = "input level|de|Eingabe Fuellst.|fr|entree niveau|es|Eingabe Fuellst.|it|Dato livello|nl|invoer niveau",
         .classWord = kDynamic | kContained, .handling = "read", .type = DDTypeFloat, .scaling = 1.0,
         .display = kFloatBase, .edit = kFloatBase, .maxRange = -1}},
       {item::parSimulationValueVolume,
        {.label = "sim. value volume|de|Simulationsvolumen", .classWord = kContained, .handling = "read write",
         .type = DDTypeFloat, .scaling = 1.0, .display = "9.3f", .edit = "9.3f", .maxRange = 0,
         .min = dbl(-99999.0), .max = dbl(99999.0)}}});
}

// The range follows the mode; in the distance-unit modes the unit, and the measured maximum once
// it has been read under a service or write code. Every atom fetches anew; the SELECT fetches once.
TEST_F(DisplayValueAndSimulation, SimulationRange) {
  // Each case sets four inputs. It then expects both limits as strings and the exact list of
  // fetched item names.
  struct Case {
    int mode;
    int unit;
    int maxAbs;
    int code;
    std::string min;
    std::string max;
    std::vector<std::string> fetches;
  };
  // The stored foot and inch maxima, one unit in the last place off their short decimal forms.
  ASSERT_NE(dbl(78.73920000000001), dbl(78.7392));
  ASSERT_NE(dbl(944.8799999999999), dbl(944.88));
  // mode(n) is n fetches of the mode. Lists are joined with +, so each expected sequence reads in
  // fetch order.
  const auto mode = [](int n) { return times(n, "parLevelUllageMode"); };
  const std::vector<std::string> unit = {"parDistanceUnit"};
  // Traced from the rows: modes 0 and 2 fetch only the mode and keep ±99999, and mode 7 gets int:1
  // for both limits. In modes 1 and 3 the unit sets the limits. With parMaxAbs 1 the code fetches
  // stop at the first match: after 2 for U5, 3 for U2 and 4 for U3, and then parAbsMaxMessDist
  // gives 33.25. U1 and U6 run all 4 without a match and fall back to the unit's maximum. With
  // parMaxAbs 0 no code is fetched at all.
  const std::vector<Case> cases = {
      {0, 1018, 1, U4, dbl(-99999.0), dbl(99999.0), mode(1) + mode(1)},
      {2, 1013, 1, U5, dbl(-99999.0), dbl(99999.0), mode(2) + mode(2)},
      {3, 1018, 0, U4, dbl(-6.562), dbl(78.73920000000001), mode(4) + unit + mode(4) + times(1, "parMaxAbs") + unit},
      {1, 1013, 1, U5, dbl(-2000.0), "float:33.25",
       mode(3) + unit + mode(3) + times(1, "parMaxAbs") + times(2, "parOperationCode") + times(1, "parAbsMaxMessDist")},
      {1, 1013, 1, U1, dbl(-2000.0), dbl(24000.0),
       mode(3) + unit + mode(3) + times(1, "parMaxAbs") + times(4, "parOperationCode") + unit},
      {1, 1013, 1, U6, dbl(-2000.0), dbl(24000.0),
       mode(3) + unit + mode(3) + times(1, "parMaxAbs") + times(4, "parOperationCode") + unit},
      {3, 1019, 1, U2, dbl(-78.74), "float:33.25",
       mode(4) + unit + mode(4) + times(1, "parMaxAbs") + times(3, "parOperationCode") + times(1, "parAbsMaxMessDist")},
      {1, 1019, 1, U3, dbl(-78.74), "float:33.25",
       mode(3) + unit + mode(3) + times(1, "parMaxAbs") + times(4, "parOperationCode") + times(1, "parAbsMaxMessDist")},
      {1, 1019, 0, U3, dbl(-78.74), dbl(944.8799999999999), mode(3) + unit + mode(3) + times(1, "parMaxAbs") + unit},
      {1, 1010, 0, U3, dbl(-2.0), dbl(24.0), mode(3) + unit + mode(3) + times(1, "parMaxAbs") + unit},
      {3, 1342, 0, U4, dbl(-2.0), dbl(24.0), mode(4) + unit + mode(4) + times(1, "parMaxAbs") + unit},
      {7, 1010, 1, U4, "int:1", "int:1", mode(4) + mode(4)},
  };
  // The fixture persists across cases, so every input is set anew for each one.
  for (const Case& c : cases) {
    set(item::parLevelUllageMode, c.mode);
    set(item::parDistanceUnit, c.unit);
    set(item::parMaxAbs, c.maxAbs);
    set(item::parOperationCode, c.code);
    const Request r = request(item::parSimulationValueVolume);
    const std::string at = std::to_string(c.mode) + "/" + std::to_string(c.unit) + "/" + std::to_string(c.maxAbs) + "/" +
                           std::to_string(c.code);
    EXPECT_EQ(r.type().getMinValues().at(0).toString(), c.min) << at;
    EXPECT_EQ(r.type().getMaxValues().at(0).toString(), c.max) << at;
    // The exact sequence also shows that mode 3 is fetched once more per limit than mode 1.
    EXPECT_EQ(r.fetches(), c.fetches) << at;
    // Write access to the volume does not depend on the code here, not even for U1 or U4.
    EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), true) << at;
    // The minimum is put before the maximum.
    const auto limits = r.matching("CDDType::putM");
    // The prefix matches three calls, and the minimum must be the second of them.
    ASSERT_EQ(limits.size(), 3U) << at;
    EXPECT_EQ(limits[1].rfind("CDDType::putMinValues(0, ", 0), 0U) << at;
  }
}

}  // namespace
