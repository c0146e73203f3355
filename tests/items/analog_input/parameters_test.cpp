// The analog-input block's variables whose attributes are constant: process parameters and fillers,
// the diagnostic copy of the output, the simulation record and the alarm records. Each answers the
// same under any current value; the table gives what the host reads, written from the block's
// description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/analog_input/shape.h"

namespace {

using namespace itemtest;

// One row of the constant table. The shape string is compared with shape(r), the label and help
// with englishAndMarkers of the text the variable holds.
struct ConstantVariable {
  item::Id id;
  const char* label;  // English section and markers; "" for the empty label alone
  const char* help;   // English section and markers; null where no help is put
  const char* shape;
};

// The language markers that follow the English section in most helps. They are appended to each
// help at the comparison below, whereas each label in the table spells out its own markers; the
// batch labels lack "|de", for example.
constexpr const char* kProfileMarkers = "|de|fr|it|es";

// Fixture with no members of its own; it exists so that TEST_F can reach ItemFixture's helpers.
class AnalogInputParameters : public ::testing::Test, public ItemFixture {};

// Checks each constant variable's shape, label, help and host fetches against the table.
TEST_F(AnalogInputParameters, ConstantVariablesAnswerAsDescribed) {
  // The label column holds the English section and its markers, the help column only the English
  // section, and the shape column the expected summary.
  const ConstantVariable table[] = {
      {item::func1_AI_batch_id, "Batch ID|fr|it|es",
       "Identifies a certain batch to allow assignment of equipment-related   information (e.g. faults, alarms ...) to "
       "the batch.",
       "class 14; read write; type 3; size 4; scaling 1; display %u; edit %u; ranges -1; default int:0"},
      {item::func1_AI_batch_unit, "Batch Unit|fr|it|es",
       "Identifies the active Control Recipe Unit Procedure or the related   Unit (e.g. reactor, centrifuge, drier).",
       "class 14; read write; type 3; size 2; scaling 1; display %u; edit %u; ranges -1; default int:0"},
      {item::func1_AI_batch_operation, "Batch Operation|fr|it|es", "Identifies the active Control Recipe Operation.",
       "class 14; read write; type 3; size 2; scaling 1; display %u; edit %u; ranges -1; default int:0"},
      {item::func1_AI_batch_phase, "Batch Phase|fr|it|es", "Identifies the active Control Recipe Phase.",
       "class 14; read write; type 3; size 2; scaling 1; display %u; edit %u; ranges -1; default int:0"},
      {item::func1_AI_pv_ftime, "Filter Time Const|de|fr|it|es",
       "This parameter contains the time constant for the rise time of the   output up to a value of 63.21% resulting "
       "from a jump at the filter   input. The engineering unit of this parameter is always seconds.",
       "class 14; read write; type 0; scaling 1; display %G; edit %G; ranges 0; min0 double:0.0; max0 int:300; default "
       "int:1; unit \"s\""},
      {item::func1_AI_channel, "Channel|de|fr|it|es",
       "The number of the channel that is connected to this function   block. It defines the associated transducer "
       "block.",
       "class 14; read write; type 4; size 2; maxEnum 273; enum 273"},
      {item::func1_AI_pv_upper_range_value, "Upper Value|de|fr|it|es",
       "Defines the operational upper range value of the input value (100%)   in engineering units.",
       "class 14; read write; type 0; scaling 1; display %G; edit %G; ranges -1; default double:100.0"},
      {item::func1_AI_pv_lower_range_value, "Lower Value|de|fr|it|es",
       "Defines the operational lower range value of the input value (0%)   in engineering units.",
       "class 14; read write; type 0; scaling 1; display %G; edit %G; ranges -1; default double:0.0"},
      {item::func1_AI_out_lower_range_value, "Lower Value|de|fr|it|es",
       "Lower Value (Output Signal Range): Lower range value of the process   variable (0%) in engineering units.",
       "class 14; read write; type 0; scaling 1; display %G; edit %G; ranges -1; default double:0.0"},
      {item::func1_AI_out_decimal_point, "Decimal Point|de|fr|it|es",
       "The number of digits to the right of the decimal point.",
       "class 14; read write; type 2; size 1; scaling 1; display %d; edit %d; ranges -1; default int:2; dedicated "
       "int:0 \"0\" int:1 \"1\" int:2 \"2\" int:3 \"3\" int:4 \"4\" int:5 \"5\" int:6 \"6\" int:7 \"7\""},
      {item::func1_AI_lin_type, "Characterization Type|de|fr|it|es",
       "Selects the type of linearization. The selection LINEAR means no   linearization.",
       "class 14; read write; type 4; size 1; default int:0; maxEnum 0; enum 0"},
      {item::func1_AI_FSafeType, "Fail Safe Mode|de|fr|it|es",
       "Fail safe mode: Defines reaction of device if failure of the actual   used setpoint is still detected after "
       "'Fail safe time' or if the   status of the actual used setpoint is 'Initiate fail safe'.",
       "class 14; read write; type 4; size 1; default int:1; maxEnum 0; enum 0 1 2"},
      {item::func1_AI_FSafeValue, "Fail Safe Default Value|de|fr|it|es",
       "Default value for the OUT parameter, if sensor or sensor electronic   fault is detected. The unit of this "
       "parameter is the same as the OUT one.",
       "class 14; read write; type 0; scaling 1; display %G; edit %G; ranges -1; default int:0"},
      {item::func1_AI_out_unit_text, "Out unit text|de|fr|it|es",
       "If a specific unit of OUT parameter is not in the code list (see   General Requirement) the user has the "
       "possibility to write the specific   text in this parameter. The unit code is then equal to the 'textual   unit "
       "definition'.",
       "class 14; read write; type 7; size 16"},
      {item::dummy_2bytes_value, "", nullptr, "class 14; type 3; size 2; scaling 1; display %u; edit %u; ranges -1"},
      {item::dummy_1byte_value, "", nullptr, "class 14; type 3; size 1; scaling 1; display %u; edit %u; ranges -1"},
      {item::dummy_float_value, "", nullptr, "class 14; type 0; scaling 1; display %G; edit %G; ranges -1"},
      {item::func1_AI_out_value_DIAGNOSTIC, "Output Value|de|fr|it|es",
       "Output Value: Process variable (including transfer function and damping   settings). In MAN mode the output "
       "value may be specified by an operator.",
       "class 9 15; read; type 0; scaling 1; display %G; edit %G; ranges -1; default double:0.0"},
      {item::func1_AI_simulate_value, "Simulation Value|de|fr|it|es",
       "Simulation Value: Instead of the transmitter output value, the simulation   value is used as the input to the "
       "function block.",
       "class 11 14; read write; type 0; scaling 1; display %G; edit %G; ranges -1; default double:0.0"},
      {item::func1_AI_simulate_status_quality, "Quality|de|fr|it|es",
       "Contains the following states of quality: Good, Uncertain, Bad.",
       "class 11 14; read write; type 4; size 1; default int:0; maxEnum 0; enum 32 33 34 35 36 37 38 40 41 16 17 18 "
       "19 20 21 22 23 0 1 3 4 6 7; postEdit method_set_status_limit_1_offline method_set_status_limit_1"},
      {item::func1_AI_simulation_enabled, "Simulation|de|fr|it|es", "Enable or disable of the Simulation",
       "class 14; read write; type 4; size 1; default int:0; maxEnum 0; enum 0 1"},
  };
  // The simulation's quality keeps its reduced set and its methods in every target mode.
  for (int mode : {8, 16, 128}) {
    set(item::func1_AI_target_mode, mode);
    // The whole table is checked again under each of the target modes 8, 16 and 128 set just
    // above. The trace names only the variable, not the mode, so a failure that appears in one
    // mode alone needs the mode worked out from the repeated output.
    for (const ConstantVariable& c : table) {
      SCOPED_TRACE(g_catalogue[c.id].name);
      // Each request is made with the fixture's default context, since only constant attributes
      // are checked here.
      const Request r = request(c.id);
      EXPECT_EQ(shape(r), c.shape);
      // Only the English section and the order of the markers are compared, not the translated
      // texts.
      EXPECT_EQ(englishAndMarkers(r.variable().getLabel()->str()), c.label);
      // An empty label is put once, any other label twice. For example, "Batch ID|fr|it|es"
      // expects 2 putLabel calls, and each filler, whose label is "", expects 1.
      EXPECT_EQ(r.matching("CDDVariable::putLabel").size(), std::string(c.label).empty() ? 1U : 2U);
      const auto helps = r.matching("CDDVariable::putHelp");
      // A null help in the table means putHelp must not be called at all, not even with an empty
      // string.
      if (c.help == nullptr) {
        EXPECT_TRUE(helps.empty());
      } else {
        // A help is put twice: first the empty string, then the text. The ASSERT keeps helps[0]
        // from being read from a shorter list.
        ASSERT_EQ(helps.size(), 2U);
        EXPECT_EQ(helps[0], R"(CDDVariable::putHelp(""))");
        // The fail-safe value's help has no Spanish section.
        const std::string markers = c.id == item::func1_AI_FSafeValue ? "|de|fr|it" : kProfileMarkers;
        // markers is a std::string, so the const char* help can be added to it. For lin_type the
        // expected value is "Selects the type of linearization. The selection LINEAR means no
        // linearization.|de|fr|it|es".
        EXPECT_EQ(englishAndMarkers(r.variable().getHelp()->str()), c.help + markers);
      }
      // No current value is fetched from the host, which is what makes these attributes constant
      // under every mode.
      EXPECT_TRUE(r.fetches().empty());
    }
  }
}

// Label, help and class come first; the type follows; a constant unit follows the type; the handling
// comes last. The fillers put no help and no handling at all, not even the reset.
TEST_F(AnalogInputParameters, CallOrderOfTheProcessParameters) {
  // Returns the position of the first recorded call that starts with the prefix, or -1 if there is
  // no such call.
  const auto at = [](const Request& r, const std::string& prefix) {
    for (std::size_t i = 0; i < r.calls.size(); ++i) {
      if (r.calls[i].rfind(prefix, 0) == 0) return static_cast<std::ptrdiff_t>(i);
    }
    return static_cast<std::ptrdiff_t>(-1);
  };
  // Six process parameters whose shapes include an unsigned, a float, and enumerated types, a
  // dedicated-value integer, and a string.
  for (item::Id id : {item::func1_AI_batch_id, item::func1_AI_pv_ftime, item::func1_AI_channel,
                      item::func1_AI_out_decimal_point, item::func1_AI_FSafeType, item::func1_AI_out_unit_text}) {
    SCOPED_TRACE(g_catalogue[id].name);
    const Request r = request(id);
    // The label must be the very first call.
    EXPECT_EQ(at(r, "CDDVariable::putLabel"), 0);
    // Help before class info, class info before type info, and type info before handling.
    EXPECT_LT(at(r, "CDDVariable::putHelp"), at(r, "CDDVariableClass::putClassInfo"));
    EXPECT_LT(at(r, "CDDVariableClass::putClassInfo"), at(r, "CDDVariable::setTypeInfo"));
    EXPECT_LT(at(r, "CDDVariable::setTypeInfo"), at(r, "CDDVariable::putHandling"));
    // Of these six, only pv_ftime's shape in the constant table shows a unit. Its unit is put
    // twice, reset to "" and then "s".
    const auto units = r.matching("CDDVariable::putConstantUnit");
    if (!units.empty()) {
      EXPECT_EQ(units, (std::vector<std::string>{R"(CDDVariable::putConstantUnit(""))", R"(CDDVariable::putConstantUnit("s"))"}));
      // The constant unit is put after the maximum values and before the handling.
      EXPECT_LT(at(r, "CDDType::putMaxValues"), at(r, "CDDVariable::putConstantUnit"));
      EXPECT_LT(at(r, "CDDVariable::putConstantUnit"), at(r, "CDDVariable::putHandling"));
    }
  }
  // The range of the filter time: the default, then the minimum, then the maximum.
  const Request ftime = request(item::func1_AI_pv_ftime);
  // For the filter time, the order is default value, then minimum, then maximum. These match the
  // "default int:1", "min0 double:0.0" and "max0 int:300" of its shape.
  EXPECT_LT(at(ftime, "CDDType::putDefaultValue"), at(ftime, "CDDType::putMinValues"));
  EXPECT_LT(at(ftime, "CDDType::putMinValues"), at(ftime, "CDDType::putMaxValues"));
  // The dedicated values follow the default.
  const Request decimals = request(item::func1_AI_out_decimal_point);
  // The descriptions of the dedicated values come after the default value, and each dedicated
  // value's help is the empty string.
  EXPECT_LT(at(decimals, "CDDType::putDefaultValue"), at(decimals, "CDDDedicatedValue::putDescription"));
  for (const CDDDedicatedValue& d : decimals.type().getcDedicatedValues().items()) EXPECT_EQ(d.getHelp()->str(), "");
  // Fillers get no handling, no help and no default value.
  for (item::Id id : {item::dummy_2bytes_value, item::dummy_1byte_value, item::dummy_float_value}) {
    const Request r = request(id);
    EXPECT_TRUE(r.matching("CDDVariable::putHandling").empty()) << g_catalogue[id].name;
    EXPECT_TRUE(r.matching("CDDVariable::putHelp").empty()) << g_catalogue[id].name;
    EXPECT_FALSE(r.type().getDefaultValue()) << g_catalogue[id].name;
  }
}

// The texts that a slip of one character would spoil: a trailing blank, a missing section, runs of
// blanks before a marker.
TEST_F(AnalogInputParameters, TextsWithTheirQuirks) {
  // These strings are compared raw, not through englishAndMarkers, so every blank counts.
  const Request quality = request(item::func1_AI_simulate_status_quality);
  const auto& qualities = quality.type().getcEnumeratorSet().items();
  ASSERT_FALSE(qualities.empty());
  // The first quality keeps two blanks before each marker and one trailing blank after "Bueno".
  EXPECT_EQ(qualities[0].getDescription()->str(), "Good  |de|Gut  |fr|Bon  |it|Buono  |es|Bueno ");
  // Every enumerator's help is the empty string. A failure streams the enumerator's value.
  for (const CDDEnumerator& e : qualities) EXPECT_EQ(e.getHelp()->str(), "") << *e.getValue();
  // Unlike the first quality, the last one has no trailing blank.
  EXPECT_EQ(qualities.back().getDescription()->str(),
            "Bad: out of service  |de|Schlecht: außer Betrieb  |fr|Mauvais : Hors service  |it|Scarto: fuori servizio  "
            "|es|Malo: Fuera de servicio");
  const Request fsafe = request(item::func1_AI_FSafeType);
  // The fail-safe mode's second enumerator is compared in English-and-markers form, so only its
  // English text and marker order count here.
  EXPECT_EQ(englishAndMarkers(fsafe.type().getcEnumeratorSet().items()[1].getDescription()->str()),
            "Storing last valid Output Value.|de|fr|it|es");
  // The channel's only enumerator has a bare description with no markers.
  EXPECT_EQ(request(item::func1_AI_channel).type().getcEnumeratorSet().items()[0].getDescription()->str(), "pv");
  // The unacknowledged field's help is a single blank. AlarmRecords checks the same for all four
  // records.
  EXPECT_EQ(request(item::func1_AI_hi_hi_alm_unacknowledged).variable().getHelp()->str(), " ");
  EXPECT_EQ(request(item::func1_AI_lo_alm_unacknowledged).variable().getHelp()->str(), " ");
  // In the hysteresis label, the French section ends in three blanks before "|it|", while the
  // other sections have two.
  EXPECT_EQ(request(item::func1_AI_alarm_hys).variable().getLabel()->str(),
            "Limit Hysteresis  |de|Grenzwert-Hysterese  |fr|Valeur limite de l'hystérèse   |it|Isteresi valore limite  "
            "|es|Valor límite de la histéresis");
  // In this state text, the Italian section ends in three blanks before "|es|".
  const Request state = request(item::func1_AI_hi_hi_alm_state);
  EXPECT_EQ(state.type().getcEnumeratorSet().items()[1].getDescription()->str(),
            "Upper Limit Alarm  |de|Oberer Alarmgrenzwert  |fr|Limite d'alarme supérieure  |it|Valore limite superiore "
            "allarme   |es|Valor límite superior de la alarma");
}

// Four records of five read-only fields; the records differ in their texts alone.
TEST_F(AnalogInputParameters, AlarmRecords) {
  // The texts that set one alarm record apart from the other three. Fields not listed here are the
  // same in all four records.
  struct Record {
    item::Id first;  // the unacknowledged field; the others follow in record order
    const char* unacknowledged;
    const char* state;
    const char* stateHelp;
    const char* clear;
    const char* reached;
    const char* causeHelp;
    const char* value;
    const char* valueHelp;
  };
  // The two outer records are alarms and the two inner ones are warnings. Their texts differ in
  // "Alarm" and "Warning" and in the phrasing of the help.
  const Record records[] = {
      {item::func1_AI_hi_hi_alm_unacknowledged, "Unacknowledged Alarms", "Status Upper Limit Alarm",
       "Status: The status for the upper alarm.", "No Alarm", "Upper Limit Alarm", "Cause: The cause of the upper alarm.",
       "Alarm Output Value", "Alarm Output Value: The output value at the time of the upper alarm"},
      {item::func1_AI_hi_alm_unacknowledged, "Unacknowledged Warnings", "Status Upper Limit Warning",
       "Status: The status for upper warning.", "No Warning", "Upper Limit Warning",
       "Cause: The cause of the upper warning.", "Warning Output Value",
       "Warning Output Value: The output value at the time of the upper warning"},
      {item::func1_AI_lo_alm_unacknowledged, "Unacknowledged Warnings", "Status Lower Limit Warning",
       "Status: The status for lower warning.", "No Warning", "Lower Limit Warning",
       "Cause: The cause of the lower warning.", "Warning Output Value",
       "Warning Output Value: The output value at the time of the lower warning"},
      {item::func1_AI_lo_lo_alm_unacknowledged, "Unacknowledged Alarms", "Status Lower Limit Alarm",
       "Status: The status for the lower alarm.", "No Alarm", "Lower Limit Alarm", "Cause: The cause of the lower alarm.",
       "Alarm Output Value", "Alarm Output Value: The output value at the time of the lower alarm"},
  };
  // Shapes shared by all four records, indexed by field in record order: unacknowledged, state,
  // time stamp, cause and value.
  const char* shapes[] = {
      "class 9 14; read; type 3; size 1; scaling 1; display %u; edit %u; ranges -1",
      "class 9 14; read; type 4; size 1; default int:0; maxEnum 0; enum 0 1",
      "class 9 14; read; type 18",
      "class 9 14; read; type 3; size 2; scaling 1; display %u; edit %u; ranges -1",
      "class 9 14; read; type 0; scaling 1; display %G; edit %G; ranges -1",
  };
  for (const Record& record : records) {
    // A std::string, so that each const char* + markers below compiles as a string concatenation.
    const std::string markers = kProfileMarkers;
    // The time-stamp and cause labels are the same in every record.
    const std::string labels[] = {record.unacknowledged + markers, record.state + markers, "Time Stamp" + markers,
                                  "Cause" + markers, record.value + markers};
    // The unacknowledged help is a single blank with no markers. The time stamp's help keeps three
    // blanks after "was".
    const std::string helps[] = {" ", record.stateHelp + markers,
                                 "The time of day when a change in limit state was detected that was   unreported." + markers,
                                 record.causeHelp + markers, record.valueHelp + markers};
    for (int field = 0; field < 5; ++field) {
      // This relies on the five fields having consecutive ids in record order, starting from the
      // unacknowledged field.
      const auto id = static_cast<item::Id>(record.first + field);
      SCOPED_TRACE(g_catalogue[id].name);
      const Request r = request(id);
      EXPECT_EQ(shape(r), shapes[field]);
      EXPECT_EQ(englishAndMarkers(r.variable().getLabel()->str()), labels[field]);
      EXPECT_EQ(englishAndMarkers(r.variable().getHelp()->str()), helps[field]);
      // Every field puts its help twice, the empty reset followed by the text.
      EXPECT_EQ(r.matching("CDDVariable::putHelp").size(), 2U);
      // Only the last putHandling call is checked, and it must be exactly putHandling(1, true).
      EXPECT_EQ(r.matching("CDDVariable::putHandling").back(), "CDDVariable::putHandling(1, true)");
    }
    // The state field is record.first + 1. Its two enumerators are the clear state followed by the
    // reached state.
    const Request state = request(static_cast<item::Id>(record.first + 1));
    const auto& states = state.type().getcEnumeratorSet().items();
    ASSERT_EQ(states.size(), 2U);
    EXPECT_EQ(englishAndMarkers(states[0].getDescription()->str()), record.clear + markers);
    EXPECT_EQ(englishAndMarkers(states[1].getDescription()->str()), record.reached + markers);
  }
}

}  // namespace
