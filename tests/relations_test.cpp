// Unit and refresh relations, and the per-variable definition sets of registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "tests/fake_host.h"

namespace {

// What the unit relations re-read when their unit changes, in their order.
const std::vector<std::string> kDistUnitReread = {
    "parAbsMaxMessDist", "parEditRangeMaxSampleDist", "parEmptyCalibration", "parFullCalibration",
    "parCylinderVessel", "parPresMapRange", "parLevelWithinSafetyDistance", "parMeasuredDistance",
    "parInputLevelManual", "parInputLevelHalfAutomatic", "parSuppressionDistance", "parOffsetOfMeasuredDistance",
    "parBlockingDistance", "parSimulationValueLevel", "parMeasuredDistance", "MEASLEV_LOWER_LIMIT",
    "MEASLEV_UPPER_LIMIT", "MEASDIS_LOWER_LIMIT", "MEASDIS_UPPER_LIMIT", "parMeasuredLevel"};
// The custom-unit relation's re-read list. MEASLEV_LOWER_LIMIT and MEASLEV_UPPER_LIMIT also appear
// in kDistUnitReread, and parMeasuredValue is placed just before this list in the order. Because
// of that, expectedDefinitionSetOrder reads this list only through addNotPlaced.
const std::vector<std::string> kCustUnitReread = {
    "parMaxVolume", "parMeasuredValue", "parInputVolume", "MEASVAL_UPPER_LIMIT", "MEASVAL_LOWER_LIMIT",
    "MEASLEV_LOWER_LIMIT", "MEASLEV_UPPER_LIMIT", "ECHQUAL_LOWER_LIMIT", "ECHQUAL_UPPER_LIMIT",
    "parSimulationValueVolume"};
// The temperature-unit relation's re-read list. The order reads it with add, not addNotPlaced, so
// none of these three names may be placed earlier; if one were, place would report it as placed
// twice.
const std::vector<std::string> kTempUnitReread = {"parMeasuredTemperature", "parMaxTempLimit",
                                                  "parMaxMeasuredTemperature"};

// Each test gets a fresh host, calculator and recorder. The members are built in declaration order
// (host, calc, recorder), so the host outlives the calculator that points at it.
class Relations : public ::testing::Test {
 protected:
  // Initialize hands the calculator its host and must come before RegisterDictionary. The recorder
  // scope covers only registration, so `recorder` holds just the registration calls, and later
  // ask() calls stay out of it.
  void SetUp() override {
    calc.Initialize(&host);
    const ddrt::ScopedRecorder scope(recorder);
    calc.RegisterDictionary();
  }

  // Collects the definitions' names in the set's own iteration order, so comparing with a vector
  // checks order and duplicates, not just membership.
  static std::vector<std::string> names(const CDDVariableDefinitionSet* set) {
    std::vector<std::string> out;
    for (const auto& definition : set->items()) out.push_back(definition.getName().str());
    return out;
  }

  // Fills a fresh object of the relation under the given context.
  std::unique_ptr<CDDObject> ask(item::Id id, int context = 0) {
    // Builds an empty object of the kind registered for this id and owns it. calc.definitions[id]
    // is dereferenced, so the relation must have been registered in SetUp.
    std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    // CalculateAttributes20 fills the object in place and returns the same pointer. These are
    // EXPECTs rather than ASSERTs, so a failure is reported and the object is still returned to
    // the caller.
    EXPECT_EQ(calc.CalculateAttributes20(context, object.get()), object.get());
    EXPECT_TRUE(object->getAttributesAvailable());
    return object;
  }

  // Fake host the calculator calls into; the ScopedRecorder scopes decide which of those calls get
  // logged.
  testhost::FakeHost host;
  CAttrCalc calc;
  ddrt::CallRecorder recorder;
};

// Each of the four unit relations must name its unit variable and give its re-read list in exactly
// the listed order.
TEST_F(Relations, UnitRelations) {
  struct Case {
    item::Id relation;
    const char* unit;
    std::vector<std::string> reread;
  };
  const Case cases[] = {
      {item::DistUnitRel, "parDistanceUnit", kDistUnitReread},
      {item::CustUnitRel, "parCustomerUnit", kCustUnitReread},
      {item::parTempUnitRel, "parTemperatureUnit", kTempUnitReread},
      {item::parPAAIOutValue_func1, "func1_AI_out_unit", {"parPAAIOutValue"}},
  };
  for (const Case& c : cases) {
    // Contexts 0 and 5 must give the same unit and list, so the answer cannot depend on the
    // context argument.
    for (int context : {0, 5}) {
      const auto object = ask(c.relation, context);
      // The object must be a CDDUnit. ASSERT_NE ends the test here rather than dereferencing a
      // null pointer below.
      const auto* unit = dynamic_cast<const CDDUnit*>(object.get());
      ASSERT_NE(unit, nullptr);
      // getUnit() returns an optional; it must hold a definition before its name is read.
      ASSERT_TRUE(unit->getUnit().has_value());
      EXPECT_EQ(unit->getUnit()->getName().str(), c.unit);
      EXPECT_EQ(names(unit->getReread()), c.reread);
    }
  }
  // For the scale-unit relation only the size of its re-read set is checked: 13 entries.
  const auto scale = ask(item::AI_1_OUT_SCALE_UNIT);
  EXPECT_EQ(static_cast<const CDDUnit&>(*scale).getReread()->size(), 13U);
}

// A refresh relation names exactly one changed variable and a re-read list. The call log shows
// that the re-read set is built and filled completely before the changed set is started.
TEST_F(Relations, RefreshRelationsBuildRereadBeforeChanged) {
  struct Case {
    item::Id relation;
    const char* changed;
    std::vector<std::string> reread;
  };
  const Case cases[] = {
      {item::parOperationCode_parOperationMode, "parOperationCode", {"parShowAccess"}},
      {item::parTableNumber_parInputLevelManual, "parTableNumber", {"parInputLevelManual", "parInputVolume"}},
      {item::parLinearisation_4vars, "parLinearisation",
       {"parTableNumber", "parInputLevelManual", "parInputVolume", "parInputLevelHalfAutomatic"}},
      {item::levelullage_parLinearisation_refresh, "parLevelUllageMode", {"parLinearisation", "parCustomerUnit"}},
      {item::DUunit_refresh, "parDistanceUnit", {"parCustomerUnit"}},
      {item::parTagNumber_refresh, "parTagNumber", {"phys_tag_desc"}},
      {item::phys_tag_desc_refresh, "phys_tag_desc", {"parTagNumber"}},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case, active only around ask(), so each log holds the calls of
    // that single fill and nothing from registration.
    ddrt::CallRecorder calls;
    std::unique_ptr<CDDObject> object;
    {
      const ddrt::ScopedRecorder scope(calls);
      object = ask(c.relation);
    }
    const auto* refresh = dynamic_cast<const CDDRefresh*>(object.get());
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(names(refresh->getReread()), c.reread);
    EXPECT_EQ(names(refresh->getChanged()), std::vector<std::string>{c.changed});
    // Re-read set made and filled, then the changed set, then the availability mark; no host call.
    std::vector<std::string> expected = {"CDDRefresh::setReread()"};
    // For the parTableNumber case the expected log is six entries: setReread, Insert of
    // parInputLevelManual, Insert of parInputVolume, setChanged, Insert of parTableNumber, then
    // putAttributesAvailable(true).
    for (const auto& name : c.reread) expected.push_back("CDDVariableDefinitionSet::Insert(\"" + name + "\")");
    expected.push_back("CDDRefresh::setChanged()");
    expected.push_back(std::string("CDDVariableDefinitionSet::Insert(\"") + c.changed + "\")");
    expected.push_back("CDDObject::putAttributesAvailable(true)");
    EXPECT_EQ(calls.calls, expected);
  }
}

// One registry fetch, then 529 empty sets, after everything else.
TEST_F(Relations, DefinitionSetsComeLast) {
  // Only the registry's definition-set calls recorded during SetUp's registration.
  const auto sets = recorder.matching("HostRegistry::putDefinitionSet");
  ASSERT_EQ(sets.size(), 529U);
  // Turning the calls into a set removes repeats, so a distinct count of 529 means no variable got
  // its set registered twice.
  std::set<std::string> distinct(sets.begin(), sets.end());
  EXPECT_EQ(distinct.size(), 529U);
  // Every call must end in ", 0)", that is, a zero last argument for every set. The prefix
  // guarantees each string is longer than four characters.
  for (const auto& call : sets) EXPECT_EQ(call.substr(call.size() - 4), ", 0)") << call;

  // The tail of the call log: exactly one fetch, then the 529 sets.
  const auto& calls = recorder.calls;
  // 530 entries is one registry fetch plus the 529 sets; fewer would make the index below wrap
  // around.
  ASSERT_GE(calls.size(), 530U);
  // The entry directly before the 529-set tail must be the registry fetch.
  EXPECT_EQ(calls[calls.size() - 530], "HostContext::getRegistry()");
  for (std::size_t i = calls.size() - 529; i < calls.size(); ++i) {
    // rfind with start position 0 matches only at the beginning, so this is a starts-with test on
    // each of the last 529 entries.
    EXPECT_EQ(calls[i].rfind("HostRegistry::putDefinitionSet(", 0), 0U);
  }
}

// The device's order of the definition sets, put together stretch by stretch from what fixes each
// stretch: names where the device names them, identifier ranges of the catalogue, the unit
// relations' re-read lists, and for the tail every variable not placed yet in identifier order.
class DefinitionSetOrder {
 public:
  // Places every name unconditionally; a name already placed is reported as a test failure by
  // place.
  void add(const std::vector<std::string>& names) {
    for (const std::string& name : names) place(name);
  }
  // The variables with identifiers first to last, in ascending identifier order.
  void addVariables(int first, int last) {
    // Both bounds are inclusive and ids index g_catalogue directly; catalogue items that are not
    // variables are skipped without leaving a gap.
    for (int id = first; id <= last; ++id) {
      if (g_catalogue[id].kind == DDKindVariable) place(g_catalogue[id].name);
    }
  }
  // Those of the names that are not placed yet, in their order, each once.
  void addNotPlaced(const std::vector<std::string>& names) {
    // Skips names already placed, including a repeat within the same list. The repeated
    // parMeasuredDistance in kDistUnitReread therefore lands once, at its first position.
    for (const std::string& name : names) {
      if (!placed(name)) place(name);
    }
  }
  // Lookup in the set rather than a scan of the ordered vector.
  bool placed(const std::string& name) const { return seen_.count(name) != 0; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  // A duplicate fails the test but is still appended, so the final size also drifts away from 529
  // and the later position checks point at the shift.
  void place(const std::string& name) {
    EXPECT_TRUE(seen_.insert(name).second) << name << " placed twice";
    names_.push_back(name);
  }
  // names_ keeps placement order and seen_ answers placed(); every name goes into both.
  std::vector<std::string> names_;
  std::set<std::string> seen_;
};

// Builds the expected 529 names. The position ranges in the comments below are 1-based and must
// add up stretch by stretch.
std::vector<std::string> expectedDefinitionSetOrder() {
  DefinitionSetOrder order;
  // 1-15: the physical block's identity and reset parameters.
  order.add({"phys_write_locking", "phys_ident_number"});
  // Every variable from phys_device_man_id through phys_device_certification inclusive, in
  // identifier order.
  order.addVariables(item::phys_device_man_id, item::phys_device_certification);
  order.add({"phys_hw_write_protection", "phys_factory_reset", "phys_message", "phys_descriptor", "phys_install_date"});
  // 16-46: the communication-error variables.
  order.addVariables(1, 29);
  order.addVariables(38, 39);
  // 47-81: the other physical-block variables but the two set-unit-to-bus ones.
  order.add({"phys_blk_object", "phys_blk_parent_class", "phys_blk_class", "phys_blk_dd_reference", "phys_blk_dd_rev",
             "phys_blk_profile", "phys_blk_profile_rev", "phys_st_rev", "phys_actual_mode", "phys_tag_desc",
             "phys_software_rev_numeric", "phys_software_rev_000", "phys_software_rev_001", "phys_software_rev_002",
             "phys_software_rev_003", "phys_software_rev_004", "phys_software_rev_005", "phys_software_rev_rest",
             "phys_software_rev", "phys_hardware_rev", "phys_blk_reserve", "phys_blk_execution_time",
             "phys_blk_num_parameters", "phys_blk_index_view_1", "phys_blk_num_view_lists", "phys_strategy",
             "phys_alert_key", "phys_target_mode", "phys_permitted_mode", "phys_normal_mode",
             "phys_current_state_alarm_sum", "phys_unacknowledged_state_alarm_sum", "phys_unreported_state_alarm_sum",
             "phys_disabled_state_alarm_sum", "phys_local_operation_enable"});
  // 82-154: the analog-input block.
  order.add({"func1_AI_blk_dd_reference", "func1_AI_blk_dd_rev", "func1_AI_blk_profile", "func1_AI_blk_profile_rev",
             "func1_AI_blk_execution_time", "func1_AI_blk_num_parameters", "func1_AI_blk_index_view_1",
             "func1_AI_blk_num_view_lists", "func1_AI_st_rev", "func1_AI_tag_desc", "func1_AI_strategy",
             "func1_AI_alert_key", "func1_AI_actual_mode", "func1_AI_simulation_enabled", "func1_AI_out_value",
             "func1_AI_simulate_value", "func1_AI_current_state_alarm_sum", "func1_AI_lo_lo_alm_state",
             "func1_AI_lo_alm_state", "func1_AI_hi_alm_state", "func1_AI_hi_hi_alm_state", "func1_AI_lo_lo_alm_value",
             "func1_AI_lo_alm_value", "func1_AI_hi_alm_value", "func1_AI_hi_hi_alm_value",
             "func1_AI_out_lower_range_value", "func1_AI_out_upper_range_value", "func1_AI_blk_object",
             "func1_AI_blk_parent_class", "func1_AI_blk_class", "func1_AI_hi_hi_lim", "func1_AI_hi_lim",
             "func1_AI_lo_lim", "func1_AI_lo_lo_lim", "func1_AI_hi_hi_alm_unacknowledged", "func1_AI_hi_hi_alm_subcode",
             "func1_AI_hi_alm_unacknowledged", "func1_AI_hi_alm_subcode", "func1_AI_lo_alm_unacknowledged",
             "func1_AI_lo_alm_subcode", "func1_AI_lo_lo_alm_unacknowledged", "func1_AI_lo_lo_alm_subcode",
             "func1_AI_unacknowledged_state_alarm_sum", "func1_AI_unreported_state_alarm_sum",
             "func1_AI_disabled_state_alarm_sum", "func1_AI_out_status_quality", "func1_AI_out_status_limit",
             "func1_AI_simulate_status_quality", "func1_AI_simulate_status_limit", "func1_AI_target_mode",
             "func1_AI_out_unit", "func1_AI_out_unit_text", "func1_AI_pv_ftime", "func1_AI_batch_id",
             "func1_AI_batch_unit", "func1_AI_batch_operation", "func1_AI_batch_phase",
             "func1_AI_pv_lower_range_value", "func1_AI_pv_upper_range_value", "func1_AI_FSafeType",
             "func1_AI_FSafeValue", "func1_AI_alarm_hys", "func1_AI_out_decimal_point", "func1_AI_blk_reserve",
             "func1_AI_channel", "func1_AI_permitted_mode", "func1_AI_normal_mode", "func1_AI_out_value_DIAGNOSTIC",
             "func1_AI_lin_type", "func1_AI_hi_hi_alm_time_stamp", "func1_AI_hi_alm_time_stamp",
             "func1_AI_lo_alm_time_stamp", "func1_AI_lo_lo_alm_time_stamp"});
  // 155-162: the fillers, then the units, modes and the current error.
  order.add({"dummy_2bytes_value", "dummy_1byte_value", "dummy_float_value"});
  // Five names, which with the three fillers above make the eight positions 155-162.
  order.add({"parDistanceUnit", "parCustomerUnit", "parLevelUllageMode", "parLinearisation", "parActualError"});
  // 163-231: the identification variables, each transducer-block class right after its identification twin.
  for (int id = 42; id <= 112; ++id) {
    // Non-variables in ids 42-112 are skipped; each variable is placed in identifier order.
    if (g_catalogue[id].kind != DDKindVariable) continue;
    const std::string name = g_catalogue[id].name;
    order.add({name});
    // The transducer-block class is inserted right after its identification counterpart, not at
    // its own identifier position.
    if (name == "id_trans_blk_parent_class") order.add({"trans1_blk_parent_class"});
    if (name == "id_trans_blk_class") order.add({"trans1_blk_class"});
  }
  // 232-262: the measured value and what the unit relations re-read.
  order.add({"parMeasuredValue"});
  // The first distance name already placed is skipped, so the 20-entry list adds 19 when none of
  // its names came earlier. The custom list then adds 7, skipping the two MEASLEV limits and
  // parMeasuredValue. With parMeasuredValue, parTemperatureUnit and the 3 temperature names:
  // 1+19+7+1+3 = 31, positions 232-262.
  order.addNotPlaced(kDistUnitReread);
  order.addNotPlaced(kCustUnitReread);
  order.add({"parTemperatureUnit"});
  order.add(kTempUnitReread);
  // 263-293: what the transfer, identification and revision methods read or write.
  order.add({"parOperationCode_BACKUP", "parOperationCode_DIAGNOSTIC", "parOperationCode", "StatusCallback_StdLin",
             "ProgressCallback_StdLin", "parLocalCustomerUnit_StdLin", "parCheckDistance", "preDistanceUnit",
             "parUnfilteredDistance", "parHystereseWidth", "parEchoLostRampUp", "parEchoLostRampDown",
             "parUnfilteredDistanceRaw", "parFilterBreite", "parMappingWidth", "parFACWidth", "parFefDistanceNear",
             "parFefDistanceFar", "parMinLevelBottomDetection", "parLevelSpeed", "parZeroDistance", "parSonicSpeed",
             "parTempCoefficient", "preOperationCode", "parShowAccess", "parWriteLocking", "parMaxAbs",
             "parReadDevice", "parProcessCondition", "parOutputDamping", "parSoftwareVersion"});
  // 294-377: the rest of the download list, the display format before the decimals, then the table
  // points pair by pair.
  order.add({"parAcknowledgeAlarm", "parLanguage", "parPAIdentNumberSelector", "parPA2ndCyclicValue",
             "parPASelectMainValue", "parFormatDisplay_ft", "parNoOfDecimals", "parTankShape", "parDielectricConstant",
             "parOutputOnAlarm", "parReactionLostEcho", "parRampInPercentPerMin", "parDelayTimeOnLostEcho",
             "parInSafetyDistance", "parOnHighTemperature", "parDefectTemperatureSensor", "parBackToHome",
             "parSeparationCharacter", "parClearLastError", "parTagNumber"});
  // 32 points with two names each give 64 names, interleaved level then volume per point. With the
  // 20 names above that is 84, positions 294-377.
  for (int point = 0; point < 32; ++point) {
    order.add({"LEInputLevelManual_1_" + std::to_string(point), "LE_InputVolume_1_" + std::to_string(point)});
  }
  // 378-435: the rest of the upload list.
  order.add({"parTableNumber", "parStartMappingRecord", "parCustTankMap", "parEchoQuality", "parSimulation",
             "parLastError", "parApplicationParameter", "parProtSoftVersionString", "parSerialNumber",
             "parPADeviceBusAddress", "parPAAIOutValue", "parPAAIOutStatus", "parPADisplayValue",
             "parPAProfileRevision", "parCurrentAmplitude", "parAmplitudeOverSuppression", "parAmplitudeOverFAC",
             "parCalcEdgeParameter", "parCurrentFirstEchoFactor", "parDeviceName", "parOrderCode",
             "parMamFilterLength", "parMamFilterBorder", "parLowPassFilter", "parHKStatistik", "parEnvelopeEnergy",
             "parMappingAdder", "parMappingAverage", "parFacAdder", "parFACRising", "parCustomerMappingValid",
             "parEdgeDetectionMode", "parEdgeParameter", "parFirstEchoFactor", "parFefThreshold", "parFefNearFactor",
             "parMaxEchoSN", "parFefEdge", "parDishBottomDetection", "parAmplLevelBottomDetection",
             "parClearMaxMeasTemp", "parSensorType", "parSensorDetection", "parSensorTableIndex",
             "parSensorTableValue", "parNoiseFillingRamp", "parNoiseFillingBorder", "parNoiseFillingSwitch",
             "parDisplayVersion", "parCalculatedCycleTime", "parSwVersion", "parParamVersion",
             "parErrorStateOfAlgorithm", "parStateOfAlgorithm", "parReset", "parDaaIndex1", "parDaaIndex2",
             "parDaaRdWrValue"});
  // 436-529: every variable not placed yet, in identifier order, but for four that stand next to
  // another: after it (true) or before it (false).
  const struct {
    // Variable to move beside its neighbour instead of leaving it at its own identifier position.
    const char* name;
    const char* neighbour;
    // True places the moved name directly after the neighbour; false places it directly before.
    bool after;
  } moved[] = {{"PrintActivate", "parPADisplayValueAvailable", true},
               {"parPASetUnitToBus", "phys_pa_set_unit_to_bus_online", true},
               {"TableDisplayType", "parLocalTableModified", false},
               {"_VNTGSD_ChannelProtectionSlot03", "_VNTGSD_C2_Timeout", false}};
  // Identifiers run from 1 to kItemCount inclusive. Anything already placed by an earlier stretch
  // is skipped here.
  for (int id = 1; id <= kItemCount; ++id) {
    const std::string name = g_catalogue[id].name;
    if (g_catalogue[id].kind != DDKindVariable || order.placed(name)) continue;
    // A moved name is skipped at its own identifier and placed only beside its neighbour. If the
    // neighbour was already placed or is not a variable, the moved name is never placed and the
    // count falls short.
    if (std::any_of(std::begin(moved), std::end(moved), [&](const auto& m) { return name == m.name; })) continue;
    for (const auto& m : moved) {
      // Before-placements, for example TableDisplayType directly ahead of parLocalTableModified.
      if (name == m.neighbour && !m.after) order.add({m.name});
    }
    order.add({name});
    for (const auto& m : moved) {
      // After-placements, for example PrintActivate directly behind parPADisplayValueAvailable.
      if (name == m.neighbour && m.after) order.add({m.name});
    }
  }
  // Returns a copy of the ordered names, since `order` ends with this function.
  return order.names();
}

TEST_F(Relations, DefinitionSetsInTheDevicesOrder) {
  const std::vector<std::string> expected = expectedDefinitionSetOrder();
  // The built order must have exactly 529 names and end with _VNTGSD_C1_Timeout; this catches
  // drift in the construction itself before comparing with the log.
  ASSERT_EQ(expected.size(), 529U);
  EXPECT_EQ(expected.back(), "_VNTGSD_C1_Timeout");
  const auto sets = recorder.matching("HostRegistry::putDefinitionSet");
  ASSERT_EQ(sets.size(), expected.size());
  for (std::size_t i = 0; i < sets.size(); ++i) {
    // The whole call text is compared, so both the name and the zero argument are checked. The
    // reported position is 1-based, like the stretch comments.
    EXPECT_EQ(sets[i], "HostRegistry::putDefinitionSet(\"" + expected[i] + "\", 0)") << "position " << i + 1;
  }
}

// liveObjects() counts the runtime's live objects. The count taken before must be restored after
// everything in the scope is destroyed.
TEST(DefinitionSets, HostThrowingStopsThePassWithoutLeak) {
  const long before = ddrt::liveObjects();
  {
    testhost::FakeHost host;
    int calls = 0;
    // The hook runs before each host operation but counts only definition-set calls. The tenth one
    // throws.
    host.beforeCall = [&calls](const std::string& operation) {
      if (operation == "HostRegistry::putDefinitionSet" && ++calls == 10) throw std::runtime_error("host failed");
    };
    CAttrCalc calc;
    calc.Initialize(&host);
    ddrt::CallRecorder recorder;
    const ddrt::ScopedRecorder scope(recorder);
    // RegisterDictionary returns normally here, so the exception is caught inside registration
    // instead of reaching the test.
    calc.RegisterDictionary();
    // Exactly ten attempts means the pass stopped at the failing call and did not go on to the
    // remaining sets.
    EXPECT_EQ(calls, 10);
    // Nine recorded sets: the tenth threw before it was logged.
    EXPECT_EQ(recorder.count("HostRegistry::putDefinitionSet"), 9U);
    // Empties the host's added list inside the scope, before recorder, calc and host are destroyed
    // in reverse declaration order.
    host.added.clear();
  }
  // After the scope, the live count must be back to its starting value, so nothing created during
  // the broken pass is still alive.
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
