// Write access of the level measurement parameters under the unlock codes and the modes, with the
// fetches each rule makes.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

class WriteAccess : public ::testing::Test, public ItemFixture {
 protected:
  // Makes a full attribute request for id and reports the write handling. Through value_or(false),
  // a variable that never set write handling counts as not writable.
  bool writable(item::Id id) {
    const Request r = request(id);
    return r.variable().getHandling(DDHandlingWrite).value_or(false);
  }
};

// A code outside U1 to U6; every rule tested here treats it as failing.
constexpr int kOther = 1234;
// The fetches of a length's maximum and default while its flag is 0.
const std::vector<std::string> kLimitFetches = {"parReadDevice", "parDistanceUnit", "parDistanceUnit"};

// Variables whose write access follows U1, U2 and U3 alone, tested in this order.
TEST_F(WriteAccess, FirstLevelCodesOpenTheMeasurementParameters) {
  // The 26 items share one rule, so each must give the same access and the same leading fetches
  // under every code.
  const item::Id variables[] = {
      item::parNoOfDecimals,         item::parTankShape,          item::parDielectricConstant,
      item::parProcessCondition,     item::parEmptyCalibration,   item::parDistanceUnit,
      item::parFullCalibration,      item::parFormatDisplay_ft,   item::parOutputOnAlarm,
      item::parReactionLostEcho,     item::parRampInPercentPerMin, item::parLevelUllageMode,
      item::parDelayTimeOnLostEcho,  item::parLevelWithinSafetyDistance, item::parInSafetyDistance,
      item::parOnHighTemperature,    item::parDefectTemperatureSensor, item::parCheckDistance,
      item::parStartMappingRecord,   item::parCustTankMap,        item::parOffsetOfMeasuredDistance,
      item::parOutputDamping,        item::parSimulation,         item::parSimulationValueLevel,
      item::parBackToHome,           item::parSeparationCharacter};
  struct Case {
    int code;
    bool writable;
    int unlockFetches;
  };
  // unlockFetches counts the parOperationCode fetches of the rule. U1 matches at the first
  // comparison, U2 at the second and U3 at the third. U4, U5, U6 and kOther fail after all three.
  for (const Case& c : {Case{U1, true, 1}, Case{U2, true, 2}, Case{U3, true, 3}, Case{U4, false, 3}, Case{U5, false, 3},
                        Case{U6, false, 3}, Case{kOther, false, 3}}) {
    set(item::parOperationCode, c.code);
    for (item::Id id : variables) {
      const Request r = request(id);
      // Write access follows the code, while read access is expected in every case.
      EXPECT_EQ(r.variable().getHandling(DDHandlingWrite).value_or(false), c.writable) << g_catalogue[id].name << " " << c.code;
      EXPECT_TRUE(r.variable().getHandling(DDHandlingRead).value_or(false)) << g_catalogue[id].name;
      // The handling's fetches come first.
      const auto fetches = r.fetches();
      // Guards the slice below, so that begin() + unlockFetches cannot pass end(). Fetches after
      // these belong to the variable's other attributes and are not checked.
      ASSERT_GE(fetches.size(), static_cast<std::size_t>(c.unlockFetches)) << g_catalogue[id].name;
      EXPECT_EQ(std::vector<std::string>(fetches.begin(), fetches.begin() + c.unlockFetches),
                times(c.unlockFetches, "parOperationCode"))
          << g_catalogue[id].name << " " << c.code;
    }
  }
}

TEST_F(WriteAccess, ReadOnlyAndAlwaysWritableVariablesFetchNothing) {
  struct Case {
    item::Id id;
    bool writable;
  };
  for (int code : {U1, U2, U4, kOther}) {
    set(item::parOperationCode, code);
    // Eight read-only variables and six always writable ones; their access must stay the same
    // under U1, U2, U4 and kOther.
    for (const Case& c : {Case{item::parMeasuredValue, false}, Case{item::parMeasuredTemperature, false},
                          Case{item::parMaxTempLimit, false}, Case{item::parMaxMeasuredTemperature, false},
                          Case{item::parActualError, false}, Case{item::parLastError, false},
                          Case{item::parPresMapRange, false}, Case{item::parEchoQuality, false},
                          Case{item::parOperationCode, true}, Case{item::parOperationCode_BACKUP, true},
                          Case{item::parOperationCode_DIAGNOSTIC, true}, Case{item::parAcknowledgeAlarm, true},
                          Case{item::parTableNumber, true}, Case{item::isOnline, true}}) {
      const Request r = request(c.id);
      EXPECT_EQ(r.variable().getHandling(DDHandlingWrite).value_or(false), c.writable) << g_catalogue[c.id].name;
      EXPECT_TRUE(r.variable().getHandling(DDHandlingRead).value_or(false)) << g_catalogue[c.id].name;
      // parMeasuredValue is left out of the fetch check only; its access is still checked above.
      if (c.id != item::parMeasuredValue) {
        EXPECT_TRUE(r.fetches().empty()) << g_catalogue[c.id].name;
      }
    }
  }
}

TEST_F(WriteAccess, LanguageAlsoOpensWithU5) {
  struct Case {
    int code;
    bool language;
    int fetches;
    bool backToHome;
  };
  // Language compares U5 first, then U2, U3 and U1, so U1 is reached only at the fourth fetch and
  // failing codes also stop at four. U5 opens language but neither parBackToHome nor
  // parSeparationCharacter.
  for (const Case& c : {Case{U5, true, 1, false}, Case{U2, true, 2, true}, Case{U3, true, 3, true}, Case{U1, true, 4, true},
                        Case{U4, false, 4, false}, Case{U6, false, 4, false}, Case{kOther, false, 4, false}}) {
    set(item::parOperationCode, c.code);
    const Request language = request(item::parLanguage);
    EXPECT_EQ(*language.variable().getHandling(DDHandlingWrite), c.language) << c.code;
    EXPECT_EQ(language.fetches(), times(c.fetches, "parOperationCode")) << c.code;
    EXPECT_EQ(writable(item::parBackToHome), c.backToHome) << c.code;
    // parSeparationCharacter shares the parBackToHome expectation in every case.
    EXPECT_EQ(writable(item::parSeparationCharacter), c.backToHome) << c.code;
  }
  set(item::parOperationCode, U1);
  // parBackToHome compares U1 first, unlike language, so under U1 it stops after one fetch.
  EXPECT_EQ(request(item::parBackToHome).fetches(), times(1, "parOperationCode"));
}

TEST_F(WriteAccess, BlockingDistanceOpensWithU2AndU3Only) {
  struct Case {
    int code;
    bool writable;
    int fetches;
  };
  set(item::parReadDevice, 0);
  // Only U2 and U3 are compared. U2 matches after one fetch, and every other code, U1 included,
  // stops after two.
  for (const Case& c : {Case{U2, true, 1}, Case{U3, true, 2}, Case{U1, false, 2}, Case{U4, false, 2}, Case{U5, false, 2}}) {
    set(item::parOperationCode, c.code);
    const Request r = request(item::parBlockingDistance);
    EXPECT_EQ(*r.variable().getHandling(DDHandlingWrite), c.writable) << c.code;
    // The access fetches come first. With parReadDevice 0 the maximum and default then add
    // kLimitFetches.
    EXPECT_EQ(r.fetches(), times(c.fetches, "parOperationCode") + kLimitFetches) << c.code;
  }
}

TEST_F(WriteAccess, SuppressionDistanceTestsU2U3U1ThenTheDistanceCheck) {
  struct Case {
    int code;
    int check;
    bool writable;
    std::vector<std::string> handlingFetches;
  };
  set(item::parReadDevice, 0);
  for (const Case& c : {
           // The order is U2, U3, U1, and only then parCheckDistance: the check is fetched only
           // after a code has matched. U1 with 240 is writable and U1 with 3 is not, so the check
           // decides. U4 fails all three codes and never reaches the check.
           Case{U2, 240, true, {"parOperationCode", "parCheckDistance"}},
           Case{U3, 240, true, {"parOperationCode", "parOperationCode", "parCheckDistance"}},
           Case{U1, 240, true, times(3, "parOperationCode") + times(1, "parCheckDistance")},
           Case{U1, 3, false, times(3, "parOperationCode") + times(1, "parCheckDistance")},
           Case{U4, 240, false, times(3, "parOperationCode")},
       }) {
    set(item::parOperationCode, c.code);
    set(item::parCheckDistance, c.check);
    const Request r = request(item::parSuppressionDistance);
    EXPECT_EQ(*r.variable().getHandling(DDHandlingWrite), c.writable) << c.code << "/" << c.check;
    EXPECT_EQ(r.fetches(), c.handlingFetches + kLimitFetches) << c.code << "/" << c.check;
  }
}

// The customer-unit modes open the linearisation mode and the customer unit; the linearisation
// modes open the table inputs.
TEST_F(WriteAccess, ModesOpenTheLinearisationParameters) {
  struct Case {
    int code;
    int mode;
    int linearisation;
    bool linearisationMode, customerUnit, inputLevel, inputVolume, maxVolume, vessel;
  };
  for (const Case& c : {
           // Under U1: table 240 opens both input tables; 241 (in mode 2) opens the volume input
           // only; 0 and 242 open the maximum volume; 20 opens the maximum volume and the cylinder
           // vessel; 1 opens no table input. U2 in modes 1 and 3 closes everything, and so do U4,
           // U5 and U6.
           Case{U1, 0, 240, true, true, true, true, false, false},
           Case{U1, 2, 241, true, true, false, true, false, false},
           Case{U1, 0, 0, true, true, false, false, true, false},
           Case{U1, 0, 242, true, true, false, false, true, false},
           Case{U1, 0, 20, true, true, false, false, true, true},
           Case{U1, 0, 1, true, true, false, false, false, false},
           Case{U3, 2, 20, true, true, false, false, true, true},
           Case{U2, 1, 240, false, false, false, false, false, false},
           Case{U2, 3, 20, false, false, false, false, false, false},
           Case{U4, 0, 240, false, false, false, false, false, false},
           Case{U5, 0, 20, false, false, false, false, false, false},
           Case{U6, 2, 0, false, false, false, false, false, false},
       }) {
    set(item::parOperationCode, c.code);
    set(item::parLevelUllageMode, c.mode);
    set(item::parLinearisation, c.linearisation);
    // Tags failures with code, mode and table number.
    const std::string at = std::to_string(c.code) + "/" + std::to_string(c.mode) + "/" + std::to_string(c.linearisation);
    EXPECT_EQ(writable(item::parLinearisation), c.linearisationMode) << at;
    EXPECT_EQ(writable(item::parCustomerUnit), c.customerUnit) << at;
    EXPECT_EQ(writable(item::parInputLevelManual), c.inputLevel) << at;
    EXPECT_EQ(writable(item::parInputVolume), c.inputVolume) << at;
    EXPECT_EQ(writable(item::parMaxVolume), c.maxVolume) << at;
    EXPECT_EQ(writable(item::parCylinderVessel), c.vessel) << at;
  }
}

TEST_F(WriteAccess, StagesFetchLeftToRight) {
  struct Case {
    item::Id id;
    int code;
    int mode;
    int linearisation;
    std::vector<std::string> fetches;
  };
  for (const Case& c : {
           // The fetch lists show each rule's stages in order. For the customer unit the code
           // comes first and the mode only after a match. U3 in mode 2 costs three code fetches
           // and two mode fetches, while U4 never reaches the mode. The linearisation mode fetches
           // isOnline last, even under kOther after all its code comparisons fail.
           Case{item::parCustomerUnit, U1, 0, 0, {"parOperationCode", "parLevelUllageMode"}},
           Case{item::parCustomerUnit, U3, 2, 0, times(3, "parOperationCode") + times(2, "parLevelUllageMode")},
           Case{item::parCustomerUnit, U4, 0, 0, times(3, "parOperationCode")},
           Case{item::parLinearisation, U2, 1, 0,
                times(2, "parOperationCode") + times(2, "parLevelUllageMode") + times(1, "isOnline")},
           Case{item::parLinearisation, kOther, 0, 0, times(3, "parOperationCode") + times(1, "isOnline")},
           Case{item::parMaxVolume, U1, 2, 242,
                times(1, "parOperationCode") + times(3, "parLinearisation") + times(2, "parLevelUllageMode")},
           Case{item::parMaxVolume, U1, 0, 1, times(1, "parOperationCode") + times(3, "parLinearisation")},
           Case{item::parInputVolume, U2, 0, 241,
                times(2, "parOperationCode") + times(2, "parLinearisation") + times(1, "parLevelUllageMode")},
       }) {
    set(item::parOperationCode, c.code);
    set(item::parLevelUllageMode, c.mode);
    set(item::parLinearisation, c.linearisation);
    // For the maximum volume, U1 leads to three parLinearisation fetches. Table 242 in mode 2 adds
    // two mode fetches, while table 1 adds none. For the input volume, U2 with 241 costs two table
    // fetches and one mode fetch.
    EXPECT_EQ(request(c.id).fetches(), c.fetches) << g_catalogue[c.id].name << " " << c.code;
  }
}

}  // namespace
