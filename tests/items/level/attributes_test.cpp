// The constant attributes of the first level measurement parameters (items 424 to 496 and 555 to
// 560): the English section of every label, help text and enumerator and where language sections
// follow it, the type block step by step, the action lists and the address of every command.
#include <gtest/gtest.h>

#include <optional>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Host values seeded under context 0, the context request() uses by default; the items read them
// while building conditional attributes, e.g. the calibration upper range comes out as
// float:33.25, and with isOnline 0 the linearisation list lacks its online-only enumerator.
class LevelAttributes : public ::testing::Test, public ItemFixture {
 protected:
  // Every test starts from these values; a test that needs another state, like Enumerators with
  // isOnline, overrides one after construction.
  LevelAttributes() {
    set(item::parOperationCode, U1);
    set(item::parFormatDisplay_ft, 0);
    set(item::parNoOfDecimals, 2);
    set(item::parDistanceUnit, unit::metre);
    set(item::parMaxAbs, 0);
    set(item::parAbsMaxMessDist, CDDCommonVariant(33.25F));
    set(item::isOnline, 0);
  }
};

// The English section of a text and whether the language sections follow it.
struct Text {
  // Text before the first '|', kept exactly, trailing spaces included.
  std::string english;
  // True when a '|' marker exists anywhere in the text, since only the first one is searched for.
  bool sections;
};

// With no marker, find returns npos and substr(0, npos) keeps the whole text: "no.of decimals"
// gives {"no.of decimals", false}, while "Static Revision No.  |de|..." gives {"Static Revision
// No.  ", true}.
Text split(const std::string& text) {
  const std::size_t marker = text.find('|');
  return {text.substr(0, marker), marker != std::string::npos};
}

// Both parts must agree, so a label that gains or loses its language sections fails even when its
// English is unchanged.
bool operator==(const Text& a, const Text& b) { return a.english == b.english && a.sections == b.sections; }
// A trailing '+' marks sections in gtest failure output, e.g. "tank shape"+.
std::ostream& operator<<(std::ostream& out, const Text& t) { return out << '"' << t.english << '"' << (t.sections ? "+" : ""); }

// One enumerator as seen by the tests: its value and its split description.
struct Enumerator {
  std::int32_t value;
  Text description;
};

bool operator==(const Enumerator& a, const Enumerator& b) { return a.value == b.value && a.description == b.description; }
// Lets gtest print whole enumerator vectors when an expected list differs.
std::ostream& operator<<(std::ostream& out, const Enumerator& e) { return out << e.value << ' ' << e.description; }

// Checks every label and help text of the listed items by their English section and whether
// language sections follow.
TEST_F(LevelAttributes, LabelsAndHelpTexts) {
  // The expected texts as literals: the table holds no strings of its own.
  struct Expected {
    // Literal English text compared against the split result.
    const char* english;
    bool sections;
    // Converts the literal case into the Text that split() produces, for comparison.
    Text text() const { return {english, sections}; }
  };
  struct Case {
    item::Id id;
    Expected label;
    // Empty means the item must have no help text at all, not an empty one.
    std::optional<Expected> help;
  };
  const Case cases[] = {
      {item::parMeasuredValue, {"measured value", true}, {}},
      {item::parNoOfDecimals, {"no.of decimals", true}, {}},
      {item::parTankShape, {"tank shape", true}, {}},
      {item::parOperationCode, {"unlock parameter", true}, {}},
      {item::parOperationCode_BACKUP, {"", false}, {}},
      {item::parOperationCode_DIAGNOSTIC, {"", false}, {}},
      {item::parDielectricConstant, {"medium property", true}, {}},
      {item::parProcessCondition, {"process cond.", true}, {}},
      {item::parEmptyCalibration, {"empty calibr.", true}, Expected{"distance processconn. to min. level", true}},
      {item::parDistanceUnit, {"distance unit", true}, {}},
      {item::parFullCalibration, {"full calibr.", true}, Expected{"span", true}},
      {item::parFormatDisplay_ft, {"format display", true}, {}},
      {item::parOutputOnAlarm, {"output on alarm", true}, {}},
      {item::parReactionLostEcho, {"outp. echo loss", true}, {}},
      {item::parRampInPercentPerMin, {"ramp %span/min", true}, {}},
      {item::parLevelUllageMode, {"level/ullage", true}, {}},
      {item::parLinearisation, {"linearisation", true}, {}},
      {item::parDelayTimeOnLostEcho, {"delay time", true}, Expected{"in case of echo lossmax. 4000 sec.", true}},
      {item::parLevelWithinSafetyDistance, {"safety distance", true}, Expected{"from antenna tip/lower edge of horn", true}},
      {item::parInSafetyDistance, {"in safety dist.", true}, {}},
      {item::parAcknowledgeAlarm, {"ackn. alarm", true}, {}},
      {item::parMeasuredTemperature, {"measured temp.", true}, {}},
      {item::parMaxTempLimit, {"max. temp. limit", true}, {}},
      {item::parMaxMeasuredTemperature, {"max. meas. temp", true}, {}},
      {item::parOnHighTemperature, {"react. high temp", true}, {}},
      {item::parDefectTemperatureSensor, {"defect temp sens", true}, {}},
      // The error catalogue, a help text without language markers, has tests of its own.
      {item::parActualError, {"present error", true}, Expected{"error message:", false}},
      {item::parLastError, {"previous error", true}, Expected{"error message:", false}},
      {item::isOnline, {"isOnline", false}, {}},
  };
  // Each item is requested under context 0 with the fixture's host values.
  for (const Case& c : cases) {
    const Request r = request(c.id);
    const std::string name = g_catalogue[c.id].name;
    // Every listed item puts a label, even those whose expected label is the empty text with no
    // sections.
    ASSERT_TRUE(r.variable().getLabel().has_value()) << name;
    EXPECT_EQ(split(r.variable().getLabel()->str()), c.label.text()) << name;
    // Help presence must match exactly, so an item that gains a help text fails here before its
    // contents are looked at.
    ASSERT_EQ(r.variable().getHelp().has_value(), c.help.has_value()) << name;
    if (!c.help) continue;
    const Text help = split(r.variable().getHelp()->str());
    // The error catalogue is too long to list here: only its English opening is checked, and it
    // must contain no '|' anywhere.
    if (c.id == item::parActualError || c.id == item::parLastError) {
      EXPECT_EQ(help.english.rfind(c.help->english, 0), 0U) << name;
      EXPECT_FALSE(help.sections) << name;
    } else {
      EXPECT_EQ(help, c.help->text()) << name;
    }
  }
}

// Enumerators in the order they are added, each with its empty help text.
TEST_F(LevelAttributes, Enumerators) {
  // An item and its enumerators in the order the item adds them.
  struct Case {
    item::Id id;
    std::vector<Enumerator> enumerators;
  };
  // Shared by the two temperature reaction items, which add the same two enumerators.
  const std::vector<Enumerator> reactions = {{0, {"alarm", true}}, {1, {"warning", true}}};
  // Order matters because whole vectors are compared: tank shape adds 20 second, not last, and the
  // distance units add 1013 after 1019.
  const Case cases[] = {
      {item::parNoOfDecimals, {{0, {"x", false}}, {1, {"x.x", false}}, {2, {"x.xx", false}}, {3, {"x.xxx", false}}}},
      {item::parTankShape,
       {{0, {"dome ceiling", true}},
        {20, {"horizontal cyl", true}},
        {2, {"bypass", true}},
        {3, {"stilling well", true}},
        {4, {"flat ceiling", true}},
        {5, {"sphere", true}},
        {6, {"no ceiling", true}}}},
      {item::parDielectricConstant,
       {{0, {"unknown", true}}, {1, {"liquid", true}}, {2, {"solid<4mm", true}}, {3, {"solid>4mm", true}}}},
      {item::parProcessCondition,
       {{0, {"standard liq.", true}},
        {1, {"calm surface", true}},
        {2, {"turb. surface", true}},
        {3, {"add. agitator", true}},
        {4, {"fast change", true}},
        {5, {"standard solid", true}},
        {6, {"solid dusty", true}},
        {7, {"conveyor belt", true}},
        {8, {"test:no filter", true}}}},
      {item::parDistanceUnit, {{1010, {"m", false}}, {1018, {"ft", false}}, {1019, {"in", false}}, {1013, {"mm", false}}}},
      {item::parFormatDisplay_ft, {{0, {"decimal", true}}, {1, {"1/16''", false}}}},
      {item::parOutputOnAlarm, {{0, {"MIN", false}}, {1, {"MAX", false}}, {2, {"hold", false}}}},
      {item::parReactionLostEcho, {{0, {"alarm", true}}, {1, {"hold", true}}, {2, {"ramp %/min", true}}}},
      {item::parLevelUllageMode,
       {{0, {"level CU", true}}, {1, {"level DU", true}}, {2, {"ullage CU", true}}, {3, {"ullage DU", true}}}},
      {item::parLinearisation,
       {{0, {"linear", true}},
        {20, {"horizontal cyl", true}},
        {240, {"manual", true}},
        {241, {"semi-automatic", true}},
        {1, {"table on", true}}}},
      {item::parInSafetyDistance, {{0, {"alarm", true}}, {1, {"warning", true}}, {2, {"self holding", true}}}},
      {item::parAcknowledgeAlarm, {{0, {"no", true}}, {1, {"yes", true}}}},
      {item::parOnHighTemperature, reactions},
      {item::parDefectTemperatureSensor, reactions},
  };
  // Each item is requested with isOnline 0, as seeded by the fixture.
  for (const Case& c : cases) {
    const Request r = request(c.id);
    std::vector<Enumerator> enumerators;
    // Enumerators come back in add order, which the expected lists follow.
    for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) {
      // Value and description are dereferenced directly, so each enumerator must have both put.
      enumerators.push_back({*e.getValue(), split(e.getDescription()->str())});
      // Every enumerator must carry a help text, and it must be empty.
      EXPECT_EQ(e.getHelp()->str(), "") << g_catalogue[c.id].name;
    }
    EXPECT_EQ(enumerators, c.enumerators) << g_catalogue[c.id].name;
  }
  set(item::isOnline, 1);
  // With isOnline 1 the linearisation list gains a last enumerator that the offline list above,
  // ending at 1 "table on", does not have.
  const Request online = request(item::parLinearisation);
  // Only the last enumerator is checked; the offline entries before it are covered above.
  const CDDEnumerator& clearTable = online.type().getcEnumeratorSet().items().back();
  EXPECT_EQ((Enumerator{*clearTable.getValue(), split(clearTable.getDescription()->str())}),
            (Enumerator{242, {"clear table", true}}));
}

// The type and everything put on it, in call order: size, base formats and range number, the
// item's formats, range values, default and initial value, with the kind of every value.
TEST_F(LevelAttributes, TypeBlocks) {
  // An item and every CDDType put it makes, in order, each value shown with its kind, e.g. int:0
  // or double:0.0.
  struct Case {
    item::Id id;
    std::vector<std::string> calls;
  };
  // Float items put no size; they start with scaling factor 1.0 and "%G" as both formats.
  const std::vector<std::string> floatBase = {"CDDType::putScalingFactor(1.0)", R"(CDDType::putDisplayFormat("%G"))",
                                              R"(CDDType::putEditFormat("%G"))"};
  // Two-byte unsigned items put their size first, then the same base with "%u".
  const std::vector<std::string> unsigned2 = {"CDDType::putSize(2)", "CDDType::putScalingFactor(1.0)",
                                              R"(CDDType::putDisplayFormat("%u"))", R"(CDDType::putEditFormat("%u"))"};
  // After range number -1 the temperature items put their own formats, edit before display,
  // replacing the "%G" put earlier.
  const std::vector<std::string> temperature =
      floatBase + std::vector<std::string>{"CDDType::putMaxRangeNo(-1)", R"(CDDType::putEditFormat("5.1f"))",
                                           R"(CDDType::putDisplayFormat("5.1f"))"};
  // One range, number 0: the minimum as double:0.0 and the maximum as float:33.25, the kind and
  // value the fixture gave parAbsMaxMessDist.
  const std::vector<std::string> calibration =
      floatBase + std::vector<std::string>{"CDDType::putMaxRangeNo(0)", R"(CDDType::putEditFormat("9.3f"))",
                                           R"(CDDType::putDisplayFormat("9.3f"))", "CDDType::putMinValues(0, double:0.0)",
                                           "CDDType::putMaxValues(0, float:33.25)"};
  // The unlock code values are printed the way the recorded int puts show them.
  const std::string u1 = std::to_string(U1);
  // The operation code's upper range is one below U6.
  const std::string belowU6 = std::to_string(U6 - 1);
  // Enumerated items put only size, maximum enum index and, when given, an int default; tank shape
  // (20) and process condition (8) give their largest value as the maximum index, many others give
  // 0.
  const auto enumerated = [](int size, int maxIndex, std::optional<int> defaultValue) {
    std::vector<std::string> calls = {"CDDType::putSize(" + std::to_string(size) + ")",
                                      "CDDType::putMaxEnumIndex(" + std::to_string(maxIndex) + ")"};
    if (defaultValue) calls.push_back("CDDType::putDefaultValue(int:" + std::to_string(*defaultValue) + ")");
    return calls;
  };
  // Items with no default put no putDefaultValue call at all, e.g. tank shape.
  const Case cases[] = {
      {item::parMeasuredValue,
       floatBase + std::vector<std::string>{"CDDType::putMaxRangeNo(-1)", R"(CDDType::putDisplayFormat("9.2f"))"}},
      {item::parNoOfDecimals, enumerated(1, 0, 2)},
      {item::parTankShape, enumerated(1, 20, {})},
      {item::parOperationCode,
       unsigned2 + std::vector<std::string>{"CDDType::putMaxRangeNo(0)", R"(CDDType::putDisplayFormat("5.1u"))",
                                            R"(CDDType::putEditFormat("5.1u"))", "CDDType::putMinValues(0, int:0)",
                                            "CDDType::putMaxValues(0, int:" + belowU6 + ")",
                                            "CDDType::putDefaultValue(int:" + u1 + ")",
                                            "CDDType::putInitialValue(int:" + u1 + ")"}},
      {item::parOperationCode_BACKUP, unsigned2 + std::vector<std::string>{"CDDType::putMaxRangeNo(-1)"}},
      {item::parOperationCode_DIAGNOSTIC, unsigned2 + std::vector<std::string>{"CDDType::putMaxRangeNo(-1)"}},
      {item::parDielectricConstant, enumerated(1, 3, {})},
      {item::parProcessCondition, enumerated(1, 8, {})},
      {item::parEmptyCalibration, calibration},
      {item::parDistanceUnit, enumerated(2, 0, 1010)},
      {item::parFullCalibration, calibration},
      {item::parFormatDisplay_ft, enumerated(1, 0, 0)},
      {item::parOutputOnAlarm, enumerated(1, 0, 1)},
      {item::parReactionLostEcho, enumerated(1, 0, 1)},
      {item::parRampInPercentPerMin,
       floatBase + std::vector<std::string>{"CDDType::putMaxRangeNo(0)", R"(CDDType::putDisplayFormat("10.3f"))",
                                            R"(CDDType::putEditFormat("10.3f"))", "CDDType::putMinValues(0, double:-99999.0)",
                                            "CDDType::putMaxValues(0, double:99999.0)", "CDDType::putDefaultValue(double:0.0)"}},
      {item::parLevelUllageMode, enumerated(1, 0, 0)},
      {item::parLinearisation, enumerated(1, 0, 0)},
      {item::parDelayTimeOnLostEcho,
       unsigned2 + std::vector<std::string>{"CDDType::putMaxRangeNo(0)", R"(CDDType::putDisplayFormat("4.1u"))",
                                            R"(CDDType::putEditFormat("4.1u"))", "CDDType::putMinValues(0, int:0)",
                                            "CDDType::putMaxValues(0, int:4000)", "CDDType::putDefaultValue(int:30)"}},
      {item::parLevelWithinSafetyDistance,
       floatBase + std::vector<std::string>{"CDDType::putMaxRangeNo(0)", R"(CDDType::putEditFormat("9.3f"))",
                                            R"(CDDType::putDisplayFormat("9.3f"))", "CDDType::putMinValues(0, double:0.0)",
                                            "CDDType::putMaxValues(0, double:19.0)",
                                            "CDDType::putDefaultValue(" + CDDCommonVariant(0.1).toString() + ")"}},
      {item::parInSafetyDistance, enumerated(1, 0, 1)},
      {item::parAcknowledgeAlarm, enumerated(1, 0, 0)},
      {item::parMeasuredTemperature, temperature},
      {item::parMaxTempLimit, temperature},
      {item::parMaxMeasuredTemperature, temperature},
      {item::parOnHighTemperature, enumerated(1, 0, 1)},
      {item::parDefectTemperatureSensor, enumerated(1, 0, 0)},
      {item::parActualError, enumerated(2, 691, {})},
      {item::parLastError, enumerated(2, 691, {})},
      {item::isOnline,
       {"CDDType::putSize(1)", "CDDType::putScalingFactor(1.0)", R"(CDDType::putDisplayFormat("%d"))",
        R"(CDDType::putEditFormat("%d"))", "CDDType::putMaxRangeNo(-1)", "CDDType::putDefaultValue(int:0)"}},
  };
  // All CDDType puts are compared as one ordered list, so any extra, missing or reordered put
  // fails.
  for (const Case& c : cases) {
    const Request r = request(c.id);
    EXPECT_EQ(r.matching("CDDType::put"), c.calls) << g_catalogue[c.id].name;
  }
}

// Action lists, each with its methods in order; a list the item does not set stays unset.
TEST_F(LevelAttributes, ActionLists) {
  using Names = std::vector<std::string>;
  // Unset lists are nullopt, which is distinct from a list that is set but empty.
  struct Case {
    item::Id id;
    std::optional<Names> postEdit;
    std::optional<Names> postRead;
    std::optional<Names> postWrite;
  };
  // The operation code puts this same pair on all three of its lists.
  const Names showAccess = {"updateParShowAccess", "updateParShowAccess_online"};
  // Put as post-read actions by the calibration and safety distance items.
  const Names absMax = {"setAbsMax", "setAbsMax_online"};
  const Case cases[] = {
      {item::parMeasuredValue, {}, {}, {}},
      {item::parNoOfDecimals, {}, {}, {}},
      {item::parTankShape, {}, {}, {}},
      {item::parOperationCode, showAccess, showAccess, showAccess},
      {item::parOperationCode_BACKUP, {}, {}, {}},
      {item::parOperationCode_DIAGNOSTIC, {}, {}, {}},
      {item::parDielectricConstant, {}, {}, {}},
      {item::parProcessCondition,
       Names{"synchronizeParProcessConditionToParOutputDamping", "synchronizeParProcessConditionToParOutputDamping_online"},
       {},
       {}},
      {item::parEmptyCalibration, {}, absMax, {}},
      {item::parFullCalibration, {}, absMax, {}},
      {item::parFormatDisplay_ft, {}, {}, {}},
      {item::parOutputOnAlarm, {}, {}, {}},
      {item::parReactionLostEcho, {}, {}, {}},
      {item::parRampInPercentPerMin, {}, {}, {}},
      {item::parLevelUllageMode, Names{"post_edit_parLevelUllageMode_offline"}, {}, {}},
      {item::parLinearisation, Names{"method_table_modified_lin"}, {}, {}},
      {item::parDelayTimeOnLostEcho, {}, {}, {}},
      {item::parLevelWithinSafetyDistance, {}, absMax, {}},
      {item::parInSafetyDistance, {}, {}, {}},
      {item::parAcknowledgeAlarm, {}, {}, {}},
      {item::parMeasuredTemperature, {}, {}, {}},
      {item::parOnHighTemperature, {}, {}, {}},
      {item::parActualError, {}, Names{"set_isOnline"}, {}},
      {item::parLastError, {}, {}, {}},
      {item::isOnline, {}, {}, {}},
  };
  // A null list maps to nullopt; otherwise the definition names in list order.
  const auto names = [](const CDDDefinitionList* list) -> std::optional<Names> {
    if (list == nullptr) return std::nullopt;
    Names out;
    for (const CDDDefinition& definition : list->items()) out.push_back(definition.getName().str());
    return out;
  };
  for (const Case& c : cases) {
    const Request r = request(c.id);
    const std::string name = g_catalogue[c.id].name;
    // None of the listed items sets pre-edit actions.
    EXPECT_EQ(r.variable().getPreEditActions(), nullptr) << name;
    EXPECT_EQ(names(r.variable().getPostEditActions()), c.postEdit) << name;
    EXPECT_EQ(names(r.variable().getPostReadActions()), c.postRead) << name;
    EXPECT_EQ(names(r.variable().getPostWriteActions()), c.postWrite) << name;
  }
}

// Every command's address, direction and variable.
TEST_F(LevelAttributes, CommandAddresses) {
  // A command's expected address and the one variable it transfers.
  struct Case {
    item::Id command;
    std::optional<int> slot;  // none: relative to transducer_block_1
    // The index placed after the slot or block in the address calls.
    int index;
    item::Id variable;
  };
  const Case cases[] = {
      {item::read_parMeasuredValue, {}, 8, item::parMeasuredValue},
      {item::read_parNoOfDecimals, {}, 73, item::parNoOfDecimals},
      {item::write_parNoOfDecimals, {}, 73, item::parNoOfDecimals},
      {item::read_parTankShape, {}, 10, item::parTankShape},
      {item::write_parTankShape, {}, 10, item::parTankShape},
      {item::read_parOperationCode_DIAGNOSTIC, {}, 102, item::parOperationCode_DIAGNOSTIC},
      {item::read_parOperationCode, {}, 102, item::parOperationCode},
      {item::write_parOperationCode, {}, 102, item::parOperationCode},
      {item::read_parDielectricConstant, {}, 11, item::parDielectricConstant},
      {item::write_parDielectricConstant, {}, 11, item::parDielectricConstant},
      {item::read_parProcessCondition, {}, 12, item::parProcessCondition},
      {item::write_parProcessCondition, {}, 12, item::parProcessCondition},
      {item::read_parEmptyCalibration_QZW, {}, 13, item::parEmptyCalibration},
      {item::write_parEmptyCalibration_QZW, {}, 13, item::parEmptyCalibration},
      {item::read_parDistanceUnitPA, {}, 113, item::parDistanceUnit},
      {item::write_parDistanceUnitPA, {}, 113, item::parDistanceUnit},
      {item::read_parFullCalibration_QZW, {}, 14, item::parFullCalibration},
      {item::write_parFullCalibration_QZW, {}, 14, item::parFullCalibration},
      {item::read_parFormatDisplay_ft, {}, 72, item::parFormatDisplay_ft},
      {item::write_parFormatDisplay_ft, {}, 72, item::parFormatDisplay_ft},
      {item::read_parOutputOnAlarm, {}, 18, item::parOutputOnAlarm},
      {item::write_parOutputOnAlarm, {}, 18, item::parOutputOnAlarm},
      {item::read_parReactionLostEcho, {}, 20, item::parReactionLostEcho},
      {item::write_parReactionLostEcho, {}, 20, item::parReactionLostEcho},
      {item::read_parRampInPercentPerMin, {}, 21, item::parRampInPercentPerMin},
      {item::write_parRampInPercentPerMin, {}, 21, item::parRampInPercentPerMin},
      {item::read_parLevelUllageMode, {}, 38, item::parLevelUllageMode},
      {item::write_parLevelUllageMode, {}, 38, item::parLevelUllageMode},
      {item::read_parLinearisation, {}, 39, item::parLinearisation},
      {item::write_parLinearisation, {}, 39, item::parLinearisation},
      {item::read_parDelayTimeOnLostEcho, {}, 22, item::parDelayTimeOnLostEcho},
      {item::write_parDelayTimeOnLostEcho, {}, 22, item::parDelayTimeOnLostEcho},
      {item::read_parLevelWithinSafetyDistance_QZW, {}, 23, item::parLevelWithinSafetyDistance},
      {item::write_parLevelWithinSafetyDistance_QZW, {}, 23, item::parLevelWithinSafetyDistance},
      {item::read_parInSafetyDistance, {}, 24, item::parInSafetyDistance},
      {item::write_parInSafetyDistance, {}, 24, item::parInSafetyDistance},
      {item::read_parAcknowledgeAlarm, {}, 25, item::parAcknowledgeAlarm},
      {item::write_parAcknowledgeAlarm, {}, 25, item::parAcknowledgeAlarm},
      {item::read_parMeasuredTemperature, 1, 158, item::parMeasuredTemperature},
      {item::read_parMaxTempLimit, 1, 159, item::parMaxTempLimit},
      {item::read_parMaxMeasuredTemperature, 1, 160, item::parMaxMeasuredTemperature},
      {item::read_parOnHighTemperature, 1, 161, item::parOnHighTemperature},
      {item::write_parOnHighTemperature, 1, 161, item::parOnHighTemperature},
      {item::read_parDefectTemperatureSensor, 1, 162, item::parDefectTemperatureSensor},
      {item::write_parDefectTemperatureSensor, 1, 162, item::parDefectTemperatureSensor},
      {item::read_parActualError, {}, 98, item::parActualError},
      {item::read_parLastError, {}, 99, item::parLastError},
  };
  // Each command is requested under context 0 with the fixture's host values.
  for (const Case& c : cases) {
    const Request r = request(c.command);
    const std::string name = g_catalogue[c.command].name;
    // Only the name tells read from write: a "read_" prefix expects operation 2, anything else 3.
    const bool read = name.rfind("read_", 0) == 0;
    std::vector<std::string> address;
    // Slot-addressed commands put only a slot, all others only the block; e.g.
    // read_parMeasuredTemperature gives setSlot(1), setIndex(158), putOperation(2),
    // setTransactionSet().
    if (c.slot) {
      address = {"CDDCommand::setSlot(" + std::to_string(*c.slot) + ")"};
    } else {
      address = {R"(CDDCommand::putBlock("transducer_block_1"))"};
    }
    address.push_back("CDDCommand::setIndex(" + std::to_string(c.index) + ")");
    address.push_back(std::string("CDDCommand::putOperation(") + (read ? "2" : "3") + ")");
    // The whole CDDCommand call sequence is compared in order, so an extra or reordered call
    // fails.
    EXPECT_EQ(r.matching("CDDCommand::"), address + std::vector<std::string>{"CDDCommand::setTransactionSet()"}) << name;
    // Each command adds exactly one data item: its variable by name, with -1 for both further
    // arguments.
    EXPECT_EQ(r.matching("CDDDataItemList::Add"),
              (std::vector<std::string>{"CDDDataItemList::Add(\"" + std::string(g_catalogue[c.variable].name) + "\", -1, -1)"}))
        << name;
  }
}

}  // namespace
