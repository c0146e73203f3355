// The validity of the items whose rule is their own: answers and fetches under chosen current values,
// asked through the validity operation of each item's kind.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"
#include "validity/rules.h"

namespace {

using namespace itemtest;
using namespace unlock;

const std::string kCode = "parOperationCode";
const std::string kPrint = "PrintActivate";
const std::string kMode = "parLevelUllageMode";
const std::string kLin = "parLinearisation";

// The service parameters, by identifier 610 to 768; parReset (759) is not one of them.
constexpr item::Id kServiceParameters[] = {
    item::parCurrentAmplitude,      item::parAmplitudeOverSuppression, item::parAmplitudeOverFAC,
    item::parUnfilteredDistance,    item::parCalcEdgeParameter,        item::parCurrentFirstEchoFactor,
    item::parDeviceName,            item::parOrderCode,                item::parMamFilterLength,
    item::parMamFilterBorder,       item::parLowPassFilter,            item::parHystereseWidth,
    item::parEchoLostRampUp,        item::parEchoLostRampDown,         item::parUnfilteredDistanceRaw,
    item::parHKStatistik,           item::parFilterBreite,             item::parEnvelopeEnergy,
    item::parMappingAdder,          item::parMappingWidth,             item::parMappingAverage,
    item::parFacAdder,              item::parFACWidth,                 item::parFACRising,
    item::parCustomerMappingValid,  item::parEdgeDetectionMode,        item::parEdgeParameter,
    item::parFirstEchoFactor,       item::parFefThreshold,             item::parFefNearFactor,
    item::parFefDistanceNear,       item::parFefDistanceFar,           item::parFefEdge,
    item::parMaxEchoSN,             item::parDishBottomDetection,      item::parAmplLevelBottomDetection,
    item::parMinLevelBottomDetection, item::parLevelSpeed,             item::parZeroDistance,
    item::parSonicSpeed,            item::parTempCoefficient,          item::parClearMaxMeasTemp,
    item::parSensorType,            item::parSensorDetection,          item::parSensorTableIndex,
    item::parSensorTableValue,      item::parEditRangeMaxSampleDist,   item::parNoiseFillingRamp,
    item::parNoiseFillingBorder,    item::parNoiseFillingSwitch,       item::parDisplayVersion,
    item::parCalculatedCycleTime,   item::parSwVersion,                item::parParamVersion,
    item::parErrorStateOfAlgorithm, item::parStateOfAlgorithm,         item::parDaaIndex1,
    item::parDaaIndex2,             item::parDaaRdWrValue,
};
static_assert(std::size(kServiceParameters) == 59);

// The validity operation of the item's kind.
bool askValidity(CAttrCalc& calc, item::Id id, CDDObject* object, int context = 0) {
  switch (g_catalogue[id].kind) {
    case DDKindVariable: return calc.CalculateVariableValidity(context, object);
    case DDKindMethod: return calc.CalculateMethodValidity(context, object);
    case DDKindMenu: return calc.CalculateMenuValidity(context, object);
    default: throw std::logic_error(g_catalogue[id].name + std::string(" has no validity"));
  }
}

class ValidityRules : public ::testing::Test, public ItemFixture {
 protected:
  struct Answer {
    bool valid = false;
    std::vector<std::string> fetches;  // variables fetched, in order
    std::vector<std::string> calls;    // every recorded call
  };

  // One validity request through the operation of the item's kind; whatever it fetched is deleted
  // by the time it answers.
  Answer validity(item::Id id, int context = 0) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    const long before = ddrt::liveObjects();
    ddrt::CallRecorder recorder;
    Answer answer;
    {
      const ddrt::ScopedRecorder scope(recorder);
      answer.valid = askValidity(calc, id, object.get(), context);
    }
    EXPECT_EQ(ddrt::liveObjects(), before) << g_catalogue[id].name;
    Request request;
    request.calls = recorder.calls;
    answer.fetches = request.fetches();
    answer.calls = recorder.calls;
    return answer;
  }

  // The unlock parameter is unsigned.
  void setCode(int code) { set(item::parOperationCode, CDDCommonVariant(static_cast<unsigned>(code))); }

  void expect(item::Id id, bool valid, const std::vector<std::string>& fetches, const std::string& when) {
    const Answer got = validity(id);
    EXPECT_EQ(got.valid, valid) << g_catalogue[id].name << " " << when;
    EXPECT_EQ(got.fetches, fetches) << g_catalogue[id].name << " " << when;
  }
};

// parOperationCode is tested against U4, U5, U2 and U3 in this order, then PrintActivate above 0; the
// first atom that holds ends the chain. All 59 members answer alike.
TEST_F(ValidityRules, ServiceParametersFollowTheServiceCodesThenThePrintFlag) {
  struct Case {
    int code;
    int print;
    bool valid;
    std::vector<std::string> fetches;
  };
  const std::vector<std::string> all = times(4, kCode) + std::vector<std::string>{kPrint};
  const Case cases[] = {
      {U4, 1, true, {kCode}},
      {U5, 0, true, times(2, kCode)},
      {U2, 0, true, times(3, kCode)},
      {U3, 0, true, times(4, kCode)},
      {U1, 0, false, all},
      {U6, 0, false, all},
      {U1, 1, true, all},
      {U6, 2, true, all},
      {0, 1, true, all},
      {0, 0, false, all},
      {0, -1, false, all},
  };
  for (const Case& c : cases) {
    setCode(c.code);
    set(item::PrintActivate, c.print);
    for (item::Id id : kServiceParameters) {
      expect(id, c.valid, c.fetches, "code " + std::to_string(c.code) + " print " + std::to_string(c.print));
    }
  }
}

// parReset lies among the service parameters but is always valid, asking the host nothing.
TEST_F(ValidityRules, ResetParameterIsValidUnderEveryCodeWithoutAHostCall) {
  for (int code : {U1, U2, U3, U4, U5, U6, 0}) {
    for (int print : {0, 1}) {
      setCode(code);
      set(item::PrintActivate, print);
      const Answer got = validity(item::parReset);
      EXPECT_TRUE(got.valid) << code << " " << print;
      EXPECT_TRUE(got.calls.empty()) << code << " " << print;
    }
  }
}

// Level/ullage mode 0 or 2 first, then linearisation 240, 241 or 1; when the mode fails the
// linearisation is not fetched.
TEST_F(ValidityRules, TableNumberTestsTheModeThenTheLinearisation) {
  struct Case {
    int mode;
    int linearisation;
    bool valid;
    std::vector<std::string> fetches;
  };
  const Case cases[] = {
      {1, 1, false, {kMode, kMode}},
      {3, 240, false, {kMode, kMode}},
      {0, 1, true, {kMode, kLin, kLin, kLin}},
      {0, 240, true, {kMode, kLin}},
      {0, 241, true, {kMode, kLin, kLin}},
      {2, 240, true, {kMode, kMode, kLin}},
      {2, 1, true, {kMode, kMode, kLin, kLin, kLin}},
      {2, 242, false, {kMode, kMode, kLin, kLin, kLin}},
      {0, 0, false, {kMode, kLin, kLin, kLin}},
      {0, 20, false, {kMode, kLin, kLin, kLin}},
  };
  for (const Case& c : cases) {
    set(item::parLevelUllageMode, c.mode);
    set(item::parLinearisation, c.linearisation);
    expect(item::parTableNumber, c.valid, c.fetches,
           "mode " + std::to_string(c.mode) + " linearisation " + std::to_string(c.linearisation));
  }
}

// The linearisation inputs valid under each linearisation mode, with the level/ullage mode in the
// customer unit (level CU) and in the distance unit (level DU).
TEST_F(ValidityRules, LinearisationInputsFollowTheLinearisationMode) {
  using namespace item;
  const item::Id inputs[] = {parTableNumber, parInputLevelManual,       parInputVolume,
                             parMaxVolume,   parCylinderVessel, parInputLevelHalfAutomatic};
  struct Case {
    int linearisation;
    std::set<item::Id> validUnderLevelCU;
    std::set<item::Id> validUnderLevelDU;
  };
  const Case cases[] = {
      {0, {parMaxVolume}, {parMaxVolume}},
      {20, {parMaxVolume, parCylinderVessel}, {parMaxVolume, parCylinderVessel}},
      {240, {parInputLevelManual, parInputVolume, parTableNumber}, {parInputLevelManual, parInputVolume}},
      {241, {parInputLevelHalfAutomatic, parInputVolume, parTableNumber}, {parInputLevelHalfAutomatic, parInputVolume}},
      {1, {parInputLevelManual, parInputVolume, parTableNumber}, {parInputLevelManual, parInputVolume}},
      {242, {}, {}},
      {2, {}, {}},
  };
  for (const Case& c : cases) {
    set(parLinearisation, c.linearisation);
    for (const auto& [mode, valid] : {std::pair{0, c.validUnderLevelCU}, std::pair{1, c.validUnderLevelDU}}) {
      set(parLevelUllageMode, mode);
      for (item::Id id : inputs) {
        EXPECT_EQ(validity(id).valid, valid.count(id) == 1)
            << g_catalogue[id].name << " linearisation " << c.linearisation << " mode " << mode;
      }
    }
  }
}

// The rules that test one selector for one or a few values: the answer and the selector's fetches.
TEST_F(ValidityRules, InputsFollowTheParameterThatSelectsTheirFunction) {
  using namespace item;
  struct Case {
    item::Id item;
    item::Id selector;
    int value;
    bool valid;
    int fetches;  // of the selector
  };
  const Case cases[] = {
      {parNoOfDecimals, parFormatDisplay_ft, 0, true, 1},
      {parNoOfDecimals, parFormatDisplay_ft, 1, false, 1},
      {parSeparationCharacter, parFormatDisplay_ft, 0, true, 1},
      {parSeparationCharacter, parFormatDisplay_ft, 1, false, 1},
      {parRampInPercentPerMin, parReactionLostEcho, 2, true, 1},
      {parRampInPercentPerMin, parReactionLostEcho, 0, false, 1},
      {parRampInPercentPerMin, parReactionLostEcho, 1, false, 1},
      {parInputLevelManual, parLinearisation, 240, true, 1},
      {parInputLevelManual, parLinearisation, 1, true, 2},
      {parInputLevelManual, parLinearisation, 241, false, 2},
      {parInputVolume, parLinearisation, 241, true, 2},
      {parInputVolume, parLinearisation, 1, true, 3},
      {parInputVolume, parLinearisation, 0, false, 3},
      {parMaxVolume, parLinearisation, 20, true, 1},
      {parMaxVolume, parLinearisation, 0, true, 2},
      {parMaxVolume, parLinearisation, 240, false, 2},
      {parSuppressionDistance, parCheckDistance, 0, true, 1},
      {parSuppressionDistance, parCheckDistance, 1, true, 2},
      {parSuppressionDistance, parCheckDistance, 240, true, 3},
      {parSuppressionDistance, parCheckDistance, 2, false, 3},
      {parSuppressionDistance, parCheckDistance, 3, false, 3},
      {parStartMappingRecord, parCheckDistance, 240, true, 3},
      {parStartMappingRecord, parCheckDistance, 2, false, 3},
      {parStartMappingRecord, parCheckDistance, 3, false, 3},
      {parSimulationValueLevel, parSimulation, 1, true, 1},
      {parSimulationValueLevel, parSimulation, 0, false, 1},
      {parSimulationValueLevel, parSimulation, 2, false, 1},
      {parSimulationValueVolume, parSimulation, 2, true, 1},
      {parSimulationValueVolume, parSimulation, 0, false, 1},
      {parSimulationValueVolume, parSimulation, 1, false, 1},
      {parPADisplayValue, parPASelectMainValue, 1, true, 1},
      {parPADisplayValue, parPASelectMainValue, 0, false, 1},
      {func1_AI_FSafeValue, func1_AI_FSafeType, 0, true, 1},
      {func1_AI_FSafeValue, func1_AI_FSafeType, 1, false, 1},
      {func1_AI_FSafeValue, func1_AI_FSafeType, 2, false, 1},
      {StatusCallback_StdLin, parLevelUllageMode, 0, true, 1},
      {StatusCallback_StdLin, parLevelUllageMode, 2, true, 2},
      {StatusCallback_StdLin, parLevelUllageMode, 1, false, 2},
      {StatusCallback_StdLin, parLevelUllageMode, 3, false, 2},
      {post_edit_phys_tag_desc, isOnline, 0, true, 1},
      {post_edit_phys_tag_desc, isOnline, 1, false, 1},
  };
  for (const Case& c : cases) {
    set(c.selector, c.value);
    expect(c.item, c.valid, times(c.fetches, g_catalogue[c.selector].name), "at " + std::to_string(c.value));
    set(c.selector, 0);
  }
}

// The editable profile tabs are valid under U2, U3 and U1 (tested in this order), their read-only
// twins under any other code: exactly one of each pair, after the same fetches.
TEST_F(ValidityRules, ExactlyOneOfEachProfileTabAndItsReadOnlyTwinIsValid) {
  using namespace item;
  const std::pair<item::Id, item::Id> pairs[] = {{Tab_s_PA_Profil, Tab_s_PA_Profil_RO},
                                                 {Tab_s_PA_Profil_offline, Tab_s_PA_Profil_RO_offline},
                                                 {Tab_s_PA_Profil_online, Tab_s_PA_Profil_RO_online}};
  struct Case {
    int code;
    bool editable;
    int fetches;
  };
  const Case cases[] = {{U2, true, 1},  {U3, true, 2},  {U1, true, 3},  {U4, false, 3},
                        {U5, false, 3}, {U6, false, 3}, {0, false, 3},   {65535, false, 3}};
  for (const Case& c : cases) {
    setCode(c.code);
    for (const auto& [editable, readOnly] : pairs) {
      const std::string when = "code " + std::to_string(c.code);
      expect(editable, c.editable, times(c.fetches, kCode), when);
      expect(readOnly, !c.editable, times(c.fetches, kCode), when);
    }
  }
}

// The fixed device name opens under U4, U5, U2 and U3 like the service parameters, but the print
// flag is never asked.
TEST_F(ValidityRules, FixedDeviceNameFollowsTheServiceCodesButNotThePrintFlag) {
  struct Case {
    int code;
    bool valid;
    int fetches;
  };
  const Case cases[] = {{U4, true, 1}, {U5, true, 2}, {U2, true, 3}, {U3, true, 4},
                        {U1, false, 4}, {U6, false, 4}, {0, false, 4}};
  set(item::PrintActivate, 1);
  for (const Case& c : cases) {
    setCode(c.code);
    expect(item::parDeviceNameNotEditable, c.valid, times(c.fetches, kCode), "code " + std::to_string(c.code));
  }
}

// The counter of block n is valid while n <= the device's count of blocks of its kind, each after one
// fetch of its own count; block 1's counters and the online counters are always valid and fetch
// nothing.
TEST_F(ValidityRules, RevisionCountersFollowTheirOwnBlockCount) {
  struct Case {
    unsigned transducerBlocks;
    unsigned functionBlocks;
  };
  // Every count from 0 to 21 for each kind, the other kind's count differing, and one far above.
  std::vector<Case> cases = {{65535, 2}};
  for (unsigned count = 0; count <= 21; ++count) cases.push_back({count, 21 - count});
  for (const Case& c : cases) {
    set(item::id_num_of_trans_blocks, CDDCommonVariant(c.transducerBlocks));
    set(item::id_num_of_func_blocks, CDDCommonVariant(c.functionBlocks));
    const std::string when =
        "counts " + std::to_string(c.transducerBlocks) + " and " + std::to_string(c.functionBlocks);
    for (unsigned n = 1; n <= 20; ++n) {
      const auto transducer = static_cast<item::Id>(item::id_trans01_st_rev + n - 1);
      const auto function = static_cast<item::Id>(item::id_func01_st_rev + n - 1);
      const int fetches = n == 1 ? 0 : 1;
      expect(transducer, n == 1 || n <= c.transducerBlocks, times(fetches, "id_num_of_trans_blocks"), when);
      expect(function, n == 1 || n <= c.functionBlocks, times(fetches, "id_num_of_func_blocks"), when);
    }
    for (item::Id online : {item::id_trans_st_rev_online, item::id_func_st_rev_online}) {
      const Answer got = validity(online);
      EXPECT_TRUE(got.valid) << when;
      EXPECT_TRUE(got.calls.empty()) << when;
    }
  }
}

// The method's attribute request puts its validity: post_edit_phys_tag_desc is offered only while
// the online flag is 0.
TEST_F(ValidityRules, TagPostEditMethodPutsItsValidityFromTheOnlineFlag) {
  for (const auto& [online, valid] : {std::pair{0, true}, std::pair{1, false}}) {
    set(item::isOnline, online);
    const Request request = this->request(item::post_edit_phys_tag_desc);
    const auto& method = dynamic_cast<const CDDMethod&>(*request.object);
    EXPECT_EQ(method.getValidity(), std::optional<bool>(valid)) << online;
    EXPECT_EQ(request.fetches(), std::vector<std::string>{"isOnline"}) << online;
  }
}

// A host without a current value for the variables a rule reads: no atom holds, so every rule answers
// false but the read-only tabs, which answer true; nothing is left behind.
TEST(ValidityWithoutCurrentValues, EveryRuleGetsADefinedAnswer) {
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  const std::set<item::Id> readOnlyTabs = {item::Tab_s_PA_Profil_RO, item::Tab_s_PA_Profil_RO_offline,
                                           item::Tab_s_PA_Profil_RO_online};
  for (const ValidityRule& rule : validityRules()) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[rule.item]));
    const long before = ddrt::liveObjects();
    EXPECT_EQ(askValidity(calc, rule.item, object.get()), readOnlyTabs.count(rule.item) == 1)
        << g_catalogue[rule.item].name;
    EXPECT_EQ(ddrt::liveObjects(), before) << g_catalogue[rule.item].name;
  }
  EXPECT_TRUE(host.reports.empty());
}

// Every rule, with a host that throws at its k-th call: the exception stays in the module, the item
// is answered not valid, and every value fetched by then is deleted. The values chosen make each rule evaluate as many atoms as it can.
TEST_F(ValidityRules, AHostThatThrowsAtAnyCallOfAnyRuleLeavesNothingBehind) {
  set(item::parLevelUllageMode, 2);
  set(item::parLinearisation, 242);
  for (item::Id selector : {item::parOperationCode, item::PrintActivate, item::parFormatDisplay_ft,
                            item::parReactionLostEcho, item::parCheckDistance, item::parSimulation,
                            item::parPASelectMainValue, item::func1_AI_FSafeType, item::isOnline}) {
    set(selector, -7);
  }
  for (const ValidityRule& rule : validityRules()) {
    const std::string name = g_catalogue[rule.item].name;
    int calls = 0;
    host.beforeCall = [&calls](const std::string&) { ++calls; };
    const bool valid = validity(rule.item).valid;
    host.beforeCall = nullptr;
    ASSERT_GE(calls, 2) << name;
    for (int k = 1; k <= calls; ++k) {
      int seen = 0;
      host.beforeCall = [&seen, k](const std::string&) {
        if (++seen == k) throw std::runtime_error("host failed");
      };
      const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[rule.item]));
      const long before = ddrt::liveObjects();
      EXPECT_FALSE(askValidity(calc, rule.item, object.get())) << name << " call " << k;
      EXPECT_EQ(seen, k) << name << " call " << k;
      host.beforeCall = nullptr;
      EXPECT_EQ(ddrt::liveObjects(), before) << name << " call " << k;
    }
    EXPECT_EQ(validity(rule.item).valid, valid) << name;
  }
}

}  // namespace
