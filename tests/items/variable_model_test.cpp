// The variable model: each step's runtime calls, in the order the item calls the steps.
#include "items/variable_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Fixture whose run() builds a fresh CDDVariable from an item's definition, plays the given steps
// through a VariableCall and returns the recorded runtime calls together with the Request that
// owns the variable.
class VariableModel : public ::testing::Test, public ItemFixture {
 protected:
  // Runs the steps on a fresh variable of the given item and records the calls.
  template <typename Steps>
  Request run(item::Id id, Steps steps) {
    Request result;
    // The Request owns the variable, so the tests can inspect its state after the call has
    // finished.
    result.object = std::make_unique<CDDVariable>(*calc.definitions[id]);
    ddrt::CallRecorder recorder;
    {
      // v is declared after the scope, so it is destroyed first while the recorder is still
      // active, and anything its destructor calls is recorded too.
      const ddrt::ScopedRecorder scope(recorder);
      VariableCall v(calc, 0, &result.variable());
      steps(v);
      // done() ends the steps; the other tests show it putting
      // CDDObject::putAttributesAvailable(true) as the last call, which is missing when a step
      // throws.
      v.done();
    }
    // The calls are copied only after the recording scope has closed, so the list is complete.
    result.calls = recorder.calls;
    return result;
  }
};

TEST_F(VariableModel, TextsArePutAsPairsOnlyWhereTheItemHasThem) {
  // A text is put as a pair: first the empty text, then the item's text.
  const Request labelled = run(item::parTableNumber, [](VariableCall& v) { v.label("table no."); });
  EXPECT_EQ(labelled.matching("CDDVariable::put"),
            (std::vector<std::string>{R"(CDDVariable::putLabel(""))", R"(CDDVariable::putLabel("table no."))"}));

  // Without a label only the empty label is put, and help and unit are never put, so both getters
  // stay empty.
  const Request unlabelled = run(item::parOperationCode_BACKUP, [](VariableCall& v) { v.noLabel(); });
  EXPECT_EQ(unlabelled.matching("CDDVariable::put"), (std::vector<std::string>{R"(CDDVariable::putLabel(""))"}));
  EXPECT_FALSE(unlabelled.variable().getHelp().has_value());
  EXPECT_FALSE(unlabelled.variable().getConstantUnit().has_value());

  const Request full = run(item::parTableNumber, [](VariableCall& v) {
    v.label("a");
    v.help("b");
    v.unit("c");
  });
  EXPECT_EQ(full.matching("CDDVariable::put"),
            (std::vector<std::string>{R"(CDDVariable::putLabel(""))", R"(CDDVariable::putLabel("a"))",
                                      R"(CDDVariable::putHelp(""))", R"(CDDVariable::putHelp("b"))",
                                      R"(CDDVariable::putConstantUnit(""))", R"(CDDVariable::putConstantUnit("c"))"}));
}

TEST_F(VariableModel, ClassResetThenBitsInOrder) {
  // Ten resets come first, then one put per given bit in the order given; the test expects Dynamic
  // as bit 9 and Contained as bit 14, so the word is 512 | 16384 = 16896.
  const Request r = run(item::parTableNumber, [](VariableCall& v) { v.classBits({DDVarClassDynamic, DDVarClassContained}); });
  const auto puts = r.matching("CDDVariableClass::putClassInfo");
  ASSERT_EQ(puts.size(), 12U);
  EXPECT_EQ(puts[10], "CDDVariableClass::putClassInfo(9, true)");
  EXPECT_EQ(puts[11], "CDDVariableClass::putClassInfo(14, true)");
  EXPECT_EQ(r.variable().getcClass().word(), (1U << 9) | (1U << 14));
}

TEST_F(VariableModel, HandlingRules) {
  // Each case names the rule the steps apply, the unlock code set beforehand and the putHandling
  // calls expected.
  struct Case {
    const char* name;
    int code;
    std::vector<std::string> handling;
  };
  // Every rule that runs starts with the reset pair (0, false), (1, false). The entries after it
  // show that the order of read and write follows the rule.
  const std::vector<std::string> readWrite = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                              "CDDVariable::putHandling(1, true)", "CDDVariable::putHandling(0, true)"};
  const std::vector<std::string> writeRead = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                              "CDDVariable::putHandling(0, true)", "CDDVariable::putHandling(1, true)"};
  const std::vector<std::string> read = {"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                         "CDDVariable::putHandling(1, true)"};
  // Under "none" no step runs, so not even the reset is put. Under "conditional", U2 is in the set
  // {U1, U2, U3}, which gives write then read; U4 is not in the set, which leaves read only.
  for (const Case& c : {Case{"none", U1, {}}, Case{"read", U1, read}, Case{"read and write", U4, readWrite},
                        Case{"conditional", U2, writeRead}, Case{"conditional", U4, read}}) {
    set(item::parOperationCode, c.code);
    // Copied into a std::string so the lambda compares text; comparing the const char* directly
    // would compare pointers.
    const std::string rule = c.name;
    const Request r = run(item::parTableNumber, [&rule](VariableCall& v) {
      if (rule == "read") v.handlingRead();
      if (rule == "read and write") v.handlingReadWrite();
      if (rule == "conditional") v.handlingIf(unlockedBy({U1, U2, U3}));
    });
    EXPECT_EQ(r.matching("CDDVariable::putHandling"), c.handling) << c.name << " " << c.code;
  }
}

TEST_F(VariableModel, ConditionalHandlingResetsBeforeItFetches) {
  // The reset has to come first even though the condition needs a host fetch; calls[2] is the
  // start of that fetch.
  const Request r = run(item::parTableNumber, [](VariableCall& v) { v.handlingIf(unlockedBy({U1})); });
  ASSERT_GE(r.calls.size(), 3U);
  EXPECT_EQ(r.calls[0], "CDDVariable::putHandling(0, false)");
  EXPECT_EQ(r.calls[1], "CDDVariable::putHandling(1, false)");
  EXPECT_EQ(r.calls[2].rfind("HostContext::getRegistry", 0), 0U);
}

TEST_F(VariableModel, ArithmeticTypeBlocks) {
  // With Ranges::None the range number is -1 and no minimum or maximum is put; a float puts no
  // size and uses "%G" for both formats.
  const Request none = run(item::parPresMapRange, [](VariableCall& v) { v.floatType(Ranges::None); });
  EXPECT_EQ(none.calls, (std::vector<std::string>{"CDDVariable::setTypeInfo(0)", "CDDType::putScalingFactor(1.0)",
                                                   R"(CDDType::putDisplayFormat("%G"))", R"(CDDType::putEditFormat("%G"))",
                                                   "CDDType::putMaxRangeNo(-1)", "CDDObject::putAttributesAvailable(true)"}));
  EXPECT_TRUE(none.type().getMinValues().empty());
  EXPECT_TRUE(none.type().getMaxValues().empty());

  // With Ranges::One the range number is 0 and the limits go into range index 0; an unsigned type
  // of size 1 puts its size and uses "%u".
  const Request one = run(item::parTableNumber, [](VariableCall& v) {
    v.unsignedType(1, Ranges::One);
    v.minimum(1);
    v.maximum(32);
  });
  EXPECT_EQ(one.matching("CDDType::"),
            (std::vector<std::string>{"CDDType::putSize(1)", "CDDType::putScalingFactor(1.0)",
                                      R"(CDDType::putDisplayFormat("%u"))", R"(CDDType::putEditFormat("%u"))",
                                      "CDDType::putMaxRangeNo(0)", "CDDType::putMinValues(0, int:1)",
                                      "CDDType::putMaxValues(0, int:32)"}));

  // A signed integer type gets "%d" as its format and keeps the size it is given.
  const Request integer = run(item::parBackToHome, [](VariableCall& v) { v.integerType(2, Ranges::One); });
  EXPECT_EQ(integer.type().getDisplayFormat()->str(), "%d");
  EXPECT_EQ(*integer.type().getSize(), 2);
}

// Steps stand in the item's order, however unusual: maximum before minimum, unit after the range,
// class before label, edit format before display format, default after the enumerators.
TEST_F(VariableModel, UnusualOrdersKeepTheirOrder) {
  // The steps go in on purpose in orders unlike the usual setup, to show that each put follows its
  // own step.
  const Request r = run(item::parTableNumber, [](VariableCall& v) {
    v.classBits({DDVarClassContained});
    v.label("x");
    v.floatType(Ranges::One);
    v.editFormat("9.3f");
    v.displayFormat("8.2f");
    v.maximum(5.0);
    v.minimum(-5.0);
    v.unit("m");
  });
  std::vector<std::string> steps;
  // Class calls are dropped here and checked separately, because their ten resets would swamp the
  // comparison.
  for (const std::string& call : r.calls) {
    if (call.rfind("CDDVariableClass", 0) == 0) continue;
    steps.push_back(call);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{
                       R"(CDDVariable::putLabel(""))", R"(CDDVariable::putLabel("x"))", "CDDVariable::setTypeInfo(0)",
                       "CDDType::putScalingFactor(1.0)", R"(CDDType::putDisplayFormat("%G"))", R"(CDDType::putEditFormat("%G"))",
                       "CDDType::putMaxRangeNo(0)", R"(CDDType::putEditFormat("9.3f"))", R"(CDDType::putDisplayFormat("8.2f"))",
                       "CDDType::putMaxValues(0, double:5.0)", "CDDType::putMinValues(0, double:-5.0)",
                       R"(CDDVariable::putConstantUnit(""))", R"(CDDVariable::putConstantUnit("m"))",
                       "CDDObject::putAttributesAvailable(true)"}));
  // The class reset still comes first, ahead of the label, because classBits is the first step.
  EXPECT_EQ(r.calls.front(), "CDDVariableClass::putClassInfo(2, false)");

  const EnumeratorRow rows[] = {{1, "a"}};
  const Request late = run(item::parSimulation, [&rows](VariableCall& v) {
    v.enumeratedType(1, 1);
    v.enumerators(rows);
    v.defaultValue(1);
  });
  // The default is put after all enumerator calls and comes just before the closing
  // attributes-available put.
  EXPECT_EQ(late.calls[late.calls.size() - 2], "CDDType::putDefaultValue(int:1)");
}

TEST_F(VariableModel, ConstantsKeepTheirKind) {
  struct Case {
    CDDCommonVariant constant;
    DDVariantKind kind;
  };
  // Numbers are not converted to the float type: 0 stays Int and 0.0 stays Double. U6 - 1 is
  // expected to stay Int, and text stays Text.
  for (const Case& c : {Case{0, DDVariantKind::Int}, Case{0.0, DDVariantKind::Double}, Case{-99999.0, DDVariantKind::Double},
                        Case{U6 - 1, DDVariantKind::Int}, Case{"text", DDVariantKind::Text}}) {
    const Request r = run(item::parTableNumber, [&c](VariableCall& v) {
      v.floatType(Ranges::One);
      v.minimum(c.constant);
      v.maximum(c.constant);
      v.defaultValue(c.constant);
      v.initialValue(c.constant);
    });
    EXPECT_EQ(r.type().getMinValues().at(0).getKind(), c.kind) << c.constant.toString();
    EXPECT_EQ(r.type().getMaxValues().at(0).getKind(), c.kind);
    EXPECT_EQ(r.type().getDefaultValue()->getKind(), c.kind);
    EXPECT_EQ(r.type().getInitialValue()->getKind(), c.kind);
  }
}

TEST_F(VariableModel, ValueExpressions) {
  set(item::parAbsMaxMessDist, CDDCommonVariant(12.5F));
  struct Case {
    const char* name;
    bool condition;
    std::string maximum;
  };
  // Under U4 the condition holds and the fetched float 12.5 replaces the preset. Under U1 the
  // preset integer 1 is what gets put.
  for (const Case& c : {Case{"arm assigns the current value unchanged", true, "float:12.5"},
                        Case{"no arm: the preset integer 1", false, "int:1"}}) {
    set(item::parOperationCode, c.condition ? U4 : U1);
    const Request r = run(item::parSimulationValueLevel, [](VariableCall& v) {
      v.floatType(Ranges::One);
      v.presetValue();
      // holds() evaluates the unlock condition, and assignCurrent only runs in the arm that the
      // condition selects.
      if (v.holds(unlockedBy({U4}))) v.assignCurrent(item::parAbsMaxMessDist);
      v.putMaximumValue();
    });
    EXPECT_EQ(r.matching("CDDType::putMaxValues"), (std::vector<std::string>{"CDDType::putMaxValues(0, " + c.maximum + ")"}))
        << c.name;
  }

  // The constant -1.0 is a double, so -1.0 × 12.5F gives the double -12.5 as the minimum.
  const Request product = run(item::parOffsetOfMeasuredDistance, [](VariableCall& v) {
    v.floatType(Ranges::One);
    v.assignProduct(-1.0, item::parAbsMaxMessDist);
    v.putMinimumValue();
  });
  EXPECT_EQ(product.type().getMinValues().at(0), CDDCommonVariant(-12.5));
  EXPECT_EQ(product.type().getMinValues().at(0).getKind(), DDVariantKind::Double);

  // The fetched value is the left operand; a float times a double is a double.
  set(item::parEditRangeMaxSampleDist, CDDCommonVariant(8.5F));
  const Request scaled = run(item::parBlockingDistance, [](VariableCall& v) {
    v.floatType(Ranges::One);
    v.assignProduct(item::parEditRangeMaxSampleDist, 1000.0);
    v.putMaximumValue();
  });
  // The product is 8.5F × 1000.0 = 8500.0 as a double, and the only fetch is of the left operand.
  EXPECT_EQ(scaled.matching("CDDType::putMaxValues"), (std::vector<std::string>{"CDDType::putMaxValues(0, double:8500.0)"}));
  EXPECT_EQ(scaled.fetches(), (std::vector<std::string>{"parEditRangeMaxSampleDist"}));
}

// A SELECT on the distance unit in the item's own order of cases: the first case that matches, else
// the otherwise arm, with one fetch each; a unit text so chosen follows its empty text.
TEST_F(VariableModel, UnitSelectsInTheirOwnOrder) {
  // The duplicates are deliberate: 1013 appears twice in the limits and 1018 twice in the texts,
  // so only the first match of each may win.
  const UnitSelect limits{{{1013, 1.0}, {1019, 2.0}, {1010, 3.0}, {1013, 4.0}}, 0.5};
  const UnitTextSelect texts{{{1018, "a"}, {1010, "b"}, {1018, "c"}, {1013, "d"}}, "e"};
  struct Case {
    int unit;
    std::string value;
    std::string text;
  };
  // Each case traced: 1013 matches the limits' first row (1.0) and the texts' last (d). 1019 gets
  // 2.0 and, having no text row, the otherwise text e. 1010 gets 3.0 and b. 1018 has no limits
  // row, so it gets 0.5, and its first text row, a. 1342 matches nothing and gets both otherwise
  // arms.
  for (const Case& c : {Case{1013, "double:1.0", "d"}, Case{1019, "double:2.0", "e"}, Case{1010, "double:3.0", "b"},
                        Case{1018, "double:0.5", "a"}, Case{1342, "double:0.5", "e"}}) {
    set(item::parDistanceUnit, c.unit);
    const Request r = run(item::parZeroDistance, [&limits, &texts](VariableCall& v) {
      v.unitByUnit(texts);
      v.floatType(Ranges::One);
      v.minimumByUnit(limits);
      v.maximumByUnit(limits);
      // The default is put twice: once by defaultByUnit, and again by putDefaultValue after
      // assignByUnit.
      v.defaultByUnit(limits);
      v.assignByUnit(limits);
      v.putDefaultValue();
    });
    const std::vector<std::string> unit = {R"(CDDVariable::putConstantUnit(""))", "HostContext::getRegistry()",
                                           R"(HostRegistry::getCurrentValue(0, "parDistanceUnit"))",
                                           "CDDVariable::putConstantUnit(\"" + c.text + "\")"};
    // Before its fetch the unit puts the empty text; the chosen text follows the fetch.
    EXPECT_EQ(std::vector<std::string>(r.calls.begin(), r.calls.begin() + 4), unit) << c.unit;
    const std::string value = "(0, " + c.value + ")";
    EXPECT_EQ(r.matching("CDDType::put"),
              (std::vector<std::string>{"CDDType::putScalingFactor(1.0)", R"(CDDType::putDisplayFormat("%G"))",
                                        R"(CDDType::putEditFormat("%G"))", "CDDType::putMaxRangeNo(0)",
                                        "CDDType::putMinValues" + value, "CDDType::putMaxValues" + value,
                                        "CDDType::putDefaultValue(" + c.value + ")",
                                        "CDDType::putDefaultValue(" + c.value + ")"}))
        << c.unit;
    // Five fetches, one for each select: unit text, minimum, maximum, default and assignment.
    EXPECT_EQ(r.fetches(), times(5, "parDistanceUnit")) << c.unit;
  }
}

TEST_F(VariableModel, ConditionalFormatIsPutOnce) {
  // floatType already puts "%G". The expected list holds exactly one more put, from
  // putDisplayFormat with the value assigned last, so assignFormat on its own puts nothing.
  const Request r = run(item::parMeasuredValue, [](VariableCall& v) {
    v.floatType(Ranges::None);
    v.assignFormat("%G");
    if (v.holds(current(item::parFormatDisplay_ft) == 7)) v.assignFormat("9.0f");
    v.putDisplayFormat();
  });
  EXPECT_EQ(r.matching("CDDType::putDisplayFormat"),
            (std::vector<std::string>{R"(CDDType::putDisplayFormat("%G"))", R"(CDDType::putDisplayFormat("%G"))"}));
}

TEST_F(VariableModel, EnumeratorsKeepTheItemsOrder) {
  // The rows are out of numeric order; the row without help gets an empty help put.
  const EnumeratorRow rows[] = {{0, "a"}, {20, "b", "help"}, {2, "c"}};
  const Request r = run(item::parTankShape, [&rows](VariableCall& v) {
    v.enumeratedType(1, 20);
    v.enumerators(rows);
  });
  // Each enumerator is put as value, description and help, then added, in the order of the rows
  // and not sorted by value.
  EXPECT_EQ(r.matching("CDDEnumerator"),
            (std::vector<std::string>{"CDDEnumerator::putValue(0)", R"(CDDEnumerator::putDescription("a"))",
                                      R"(CDDEnumerator::putHelp(""))", "CDDEnumeratorSet::Add(0)",
                                      "CDDEnumerator::putValue(20)", R"(CDDEnumerator::putDescription("b"))",
                                      R"(CDDEnumerator::putHelp("help"))", "CDDEnumeratorSet::Add(20)",
                                      "CDDEnumerator::putValue(2)", R"(CDDEnumerator::putDescription("c"))",
                                      R"(CDDEnumerator::putHelp(""))", "CDDEnumeratorSet::Add(2)"}));
  EXPECT_EQ(r.type().getcEnumeratorSet().size(), 3U);
}

TEST_F(VariableModel, BitEnumeratorsNameAnEmptyMethod) {
  const long before = ddrt::liveObjects();
  {
    const Request r = run(item::parTableNumber, [](VariableCall& v) {
      // Read as int32, 0x80000000U is -2147483648; the top bit serves as both the largest index
      // and the bit.
      v.bitEnumeratedType(4, static_cast<std::int32_t>(0x80000000U));
      v.bitEnumerator(static_cast<std::int32_t>(0x80000000U), "top");
    });
    EXPECT_EQ(r.matching("CDDType::putMaxBitEnumIndex"), (std::vector<std::string>{"CDDType::putMaxBitEnumIndex(-2147483648)"}));
    EXPECT_EQ(r.matching("CDDBitEnumerator"),
              (std::vector<std::string>{R"(CDDBitEnumerator::putDescription("top"))", R"(CDDBitEnumerator::putHelp(""))",
                                        R"(CDDBitEnumerator::putMethod(""))", "CDDBitEnumeratorSet::Add(-2147483648)"}));
    const auto& bits = r.type().getcBitEnumeratorSet().items();
    ASSERT_EQ(bits.size(), 1U);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(bits[0].getBit(), -2147483647 - 1);
    // The empty method name still yields a method object, with ID -1.
    EXPECT_EQ(bits[0].getMethod()->getID(), -1);
  }
  // Once the Request is out of scope, everything the call created has been freed.
  EXPECT_EQ(ddrt::liveObjects(), before);
}

TEST_F(VariableModel, ActionListsAreHandedOverEvenWhenEmpty) {
  set(item::parTableNumber, 0);
  const Request r = run(item::parDistanceUnit, [](VariableCall& v) {
    auto list = v.actionList();
    if (v.holds(current(item::parTableNumber) == 1)) list.add(item::setAbsMax);
    list.add(item::assignDistanceUnit).add(item::assignDistanceUnit_online);
    // The first list holds two definitions, each added with -1, -1.
    v.setPostEditActions(list);
    auto empty = v.actionList();
    if (v.holds(current(item::parTableNumber) == 1)) empty.add(item::setAbsMax);
    // The second list is empty but is still handed over, as setPostEditActions(0). The variable
    // then holds an empty list, not a null.
    v.setPostEditActions(empty);
    v.postReadActions({item::setAbsMax, item::setAbsMax_online});
  });
  EXPECT_EQ(r.matching("CDDDefinitionList::Add"),
            (std::vector<std::string>{R"(CDDDefinitionList::Add("assignDistanceUnit", -1, -1))",
                                      R"(CDDDefinitionList::Add("assignDistanceUnit_online", -1, -1))",
                                      R"(CDDDefinitionList::Add("setAbsMax", -1, -1))",
                                      R"(CDDDefinitionList::Add("setAbsMax_online", -1, -1))"}));
  EXPECT_EQ(r.matching("CDDVariable::set"),
            (std::vector<std::string>{"CDDVariable::setPostEditActions(2)", "CDDVariable::setPostEditActions(0)",
                                      "CDDVariable::setPostReadActions(2)"}));
  ASSERT_NE(r.variable().getPostEditActions(), nullptr);
  EXPECT_TRUE(r.variable().getPostEditActions()->empty());
}

// The description is the fetched value's text as it stands, fetched after the value is put; the
// fetched value lives until the call ends.
TEST_F(VariableModel, EnumeratorWithTheCurrentText) {
  struct Case {
    CDDCommonVariant current;
    std::string description;
  };
  // Text is passed through as it stands, spaces and empty text included; the int 12 becomes "12".
  for (const Case& c : {Case{"  m3 water  ", "  m3 water  "}, Case{"", ""}, Case{12, "12"}}) {
    set(item::func1_AI_out_unit_text, c.current);
    const long before = ddrt::liveObjects();
    Request r = run(item::func1_AI_out_unit, [](VariableCall& v) {
      v.enumeratedType(2, 0);
      v.enumeratorWithCurrentText(1995, item::func1_AI_out_unit_text, "h");
    });
    // The variable is freed before counting, so the check covers only the fetched value and
    // whatever the call itself created.
    r.object.reset();
    EXPECT_EQ(ddrt::liveObjects(), before) << c.description;
    const std::vector<std::string> expected = {
        "CDDEnumerator::putValue(1995)", "HostContext::getRegistry()",
        R"(HostRegistry::getCurrentValue(0, "func1_AI_out_unit_text"))",
        "CDDEnumerator::putDescription(\"" + c.description + "\")", R"(CDDEnumerator::putHelp("h"))",
        "CDDEnumeratorSet::Add(1995)"};
    // Compares from the fourth call up to, but not including, the last one; the fetch falls
    // between the value and the description.
    EXPECT_EQ(std::vector<std::string>(r.calls.begin() + 3, r.calls.end() - 1), expected) << c.description;
  }
}

// Fetched values, empty definitions and the type are freed on every way out; the variable is left
// without its attributes-available mark when the host throws.
TEST_F(VariableModel, NothingLeaksWhenTheHostThrows) {
  set(item::parOperationCode, U4);
  const long before = ddrt::liveObjects();
  {
    // A variable is built here instead of using run() so it survives the throw and can be
    // inspected afterwards.
    const auto variable = std::make_unique<CDDVariable>(*calc.definitions[item::parSimulationValueLevel]);
    int fetches = 0;
    // The hook throws on the second registry fetch, which lands partway through the steps.
    host.beforeCall = [&fetches](const std::string& operation) {
      if (operation == "HostRegistry::getCurrentValue" && ++fetches == 2) throw std::runtime_error("host");
    };
    EXPECT_THROW(
        {
          VariableCall v(calc, 0, variable.get());
          v.bitEnumeratedType(1, 1);
          v.bitEnumerator(1, "a");
          v.presetValue();
          if (v.holds(unlockedBy({U1, U2}))) v.assignCurrent(item::parAbsMaxMessDist);
          v.done();
        },
        std::runtime_error);
    // Cleared so later host calls in this test no longer throw.
    host.beforeCall = nullptr;
    EXPECT_FALSE(variable->wasAttributesAvailablePut());
    // What was put before the throw stays on the variable: the one bit enumerator.
    EXPECT_EQ(variable->getTypeInfo()->getcBitEnumeratorSet().size(), 1U);
  }
  // Fetched values, definitions and the type were all freed on the way out through the exception.
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
