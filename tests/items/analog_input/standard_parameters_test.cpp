// The analog-input block item and its standard parameters: the family as the physical block answers
// it, with the function block's own objects, classes, modes and alarm bits, and the alarm sums'
// opening calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/analog_input/shape.h"

namespace {

using namespace itemtest;

class AnalogInputStandardParameters : public ::testing::Test, public ItemFixture {};

TEST_F(AnalogInputStandardParameters, EveryMemberAnswersAsDescribed) {
  const std::string unsigned1 = "class 14; read; type 3; size 1; scaling 1; display %u; edit %u; ranges -1";
  const std::string unsigned2 = "class 14; read; type 3; size 2; scaling 1; display %u; edit %u; ranges -1";
  const std::string alarmSum = "class 9 14; read; type 5; size 2; maxBitEnum 32768; bits 512 1024 2048 4096 32768";
  struct Case {
    item::Id id;
    std::string shape;
  };
  const Case cases[] = {
      {item::func1_AI_blk_reserve, unsigned1},
      {item::func1_AI_blk_object, "class 14; read; type 4; size 1; maxEnum 2; enum 2"},
      {item::func1_AI_blk_parent_class, "class 14; read; type 4; size 1; maxEnum 1; enum 1"},
      {item::func1_AI_blk_class, "class 14; read; type 4; size 1; maxEnum 1; enum 1"},
      {item::func1_AI_blk_dd_reference, "class 14; read; type 3; size 4; scaling 1; display %u; edit %u; ranges -1"},
      {item::func1_AI_blk_dd_rev, unsigned2},
      {item::func1_AI_blk_profile, "class 14; read; type 4; size 2; maxEnum 16514; enum 16385 16386 16513 16514"},
      {item::func1_AI_blk_profile_rev,
       "class 14; read; type 4; size 2; default int:768; maxEnum 0; enum 602 603 604 605 606 607 608 609 610 611 768"},
      {item::func1_AI_blk_execution_time, unsigned1},
      {item::func1_AI_blk_num_parameters, unsigned2},
      {item::func1_AI_blk_index_view_1, unsigned2},
      {item::func1_AI_blk_num_view_lists, unsigned1},
      {item::func1_AI_st_rev, unsigned2 + "; default int:0"},
      {item::func1_AI_tag_desc, "class 14; read write; type 7; size 32; postEdit post_edit_phys_tag_desc"},
      {item::func1_AI_strategy,
       "class 14; read write; type 3; size 2; scaling 1; display %u; edit %u; ranges -1; default int:0"},
      {item::func1_AI_alert_key,
       "class 14; read write; type 3; size 1; scaling 1; display %u; edit %u; ranges -1; default int:0"},
      {item::func1_AI_target_mode, "class 14; read write; type 4; size 1; default int:8; maxEnum 0; enum 8 16 128"},
      {item::func1_AI_actual_mode, "class 9 14; read; type 4; size 1; default int:8; maxEnum 0; enum 8 16 128"},
      {item::func1_AI_permitted_mode, "class 14; read; type 5; size 1; default int:8; maxBitEnum 0; bits 8 16 128"},
      {item::func1_AI_normal_mode, "class 14; read; type 4; size 1; default int:8; maxEnum 0; enum 8 16 128"},
      {item::func1_AI_current_state_alarm_sum, alarmSum},
      {item::func1_AI_unacknowledged_state_alarm_sum, alarmSum},
      {item::func1_AI_unreported_state_alarm_sum, alarmSum},
      {item::func1_AI_disabled_state_alarm_sum, alarmSum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(g_catalogue[c.id].name);
    const Request r = request(c.id, 4);
    EXPECT_EQ(shape(r), c.shape);
    EXPECT_TRUE(r.matching("Host").empty());
    // The handling follows the type, as in the physical block.
    const auto first = [&r](const std::string& prefix) {
      for (std::size_t i = 0; i < r.calls.size(); ++i) {
        if (r.calls[i].rfind(prefix, 0) == 0) return i;
      }
      return r.calls.size();
    };
    EXPECT_LT(first("CDDVariable::setTypeInfo"), first("CDDVariable::putHandling"));
  }
}

// The texts that differ from the physical block's: the objects, classes and their help, the mode
// "MAN" among three, and the limit bits of the alarm sums with their empty help.
TEST_F(AnalogInputStandardParameters, TextsOfTheFunctionBlock) {
  EXPECT_EQ(request(item::func1_AI_blk_object).type().getcEnumeratorSet().items()[0].getDescription()->str(),
            "Function Block  |de|Function Block  |fr|Bloc fonctionnel  |it|Blocco funzionale  |es|Bloque de función");
  const Request parent = request(item::func1_AI_blk_parent_class);
  EXPECT_EQ(englishAndMarkers(parent.variable().getHelp()->str()),
            "Parent Class: Defines the function block parent class (Input, Output,   Control etc.).|de|fr|it|es");
  EXPECT_EQ(parent.type().getcEnumeratorSet().items()[0].getDescription()->str(),
            "Input  |de|Eingang  |fr|Entrée  |it|Ingresso  |es|Entrada");
  const Request klass = request(item::func1_AI_blk_class);
  EXPECT_EQ(englishAndMarkers(klass.variable().getHelp()->str()),
            "Class: Defines the function block class (Analog Input, Discrete Input etc.).|de|fr|it|es");
  EXPECT_EQ(klass.type().getcEnumeratorSet().items()[0].getDescription()->str(),
            "Analog Input  |de|Analogeingang  |fr|Entrée analogique  |it|Ingresso analogico  |es|Entrada analógica");
  const Request permitted = request(item::func1_AI_permitted_mode);
  std::vector<std::string> modes;
  for (const CDDBitEnumerator& e : permitted.type().getcBitEnumeratorSet().items()) modes.push_back(e.getDescription()->str());
  EXPECT_EQ(modes, (std::vector<std::string>{
                       "AUTO", "MAN",
                       "Out of Service (O/S)  |de|Außer Betrieb  |fr|Hors service  |it|Fuori servizio  |es|Fuera de servicio"}));
  const Request sum = request(item::func1_AI_unreported_state_alarm_sum);
  std::vector<std::string> bits;
  for (const CDDBitEnumerator& e : sum.type().getcBitEnumeratorSet().items()) {
    bits.push_back(englishAndMarkers(e.getDescription()->str()));
    EXPECT_EQ(e.getHelp()->str(), "");
  }
  EXPECT_EQ(bits, (std::vector<std::string>{"Upper Limit Alarm|de|fr|it|es", "Upper Limit Warning|de|fr|it|es",
                                            "Lower Limit Alarm|de|fr|it|es", "Lower Limit Warning|de|fr|it|es",
                                            "Parameter modification|de|fr|it|es"}));
  // Each bit gets its own empty method definition, deleted with the call.
  EXPECT_EQ(sum.matching("CDDBitEnumerator::putMethod").size(), 5U);
}

// An alarm sum opens with the empty label and the contained class, then answers as the family does:
// three label puts, the class reset twice, and the dynamic and contained bits at the end.
TEST_F(AnalogInputStandardParameters, AlarmSumsOpenWithThreeCalls) {
  for (item::Id id : {item::func1_AI_current_state_alarm_sum, item::func1_AI_unacknowledged_state_alarm_sum,
                      item::func1_AI_unreported_state_alarm_sum, item::func1_AI_disabled_state_alarm_sum}) {
    SCOPED_TRACE(g_catalogue[id].name);
    const Request r = request(id);
    ASSERT_GT(r.calls.size(), 12U);
    EXPECT_EQ(r.calls[0], R"(CDDVariable::putLabel(""))");
    // The class reset clears ten bits, then the contained bit is set; then the family's label.
    EXPECT_EQ(r.calls[1].rfind("CDDVariableClass::putClassInfo(", 0), 0U);
    EXPECT_EQ(r.calls[11], "CDDVariableClass::putClassInfo(14, true)");
    EXPECT_EQ(r.calls[12], R"(CDDVariable::putLabel(""))");
    const auto labels = r.matching("CDDVariable::putLabel");
    ASSERT_EQ(labels.size(), 3U);
    EXPECT_EQ(englishAndMarkers(r.variable().getLabel()->str()).find("State Alarm Sum|de|fr|it|es") != std::string::npos, true);
    EXPECT_EQ(r.matching("CDDVariableClass::putClassInfo(12, false)").size(), 2U);
    EXPECT_EQ(r.matching("CDDVariableClass::putClassInfo(14, true)").size(), 2U);
    EXPECT_EQ(r.matching("CDDVariableClass::putClassInfo(9, true)").size(), 1U);
    EXPECT_EQ(r.variable().getcClass().word(), (1U << 9) | (1U << 14));
  }
  // The other members open with their label.
  EXPECT_EQ(request(item::func1_AI_actual_mode).matching("CDDVariable::putLabel").size(), 2U);
}

// The catalogue registers the profile, the profile revision and the reserved field with its own type
// codes; the callbacks set the family's types, and what the host registered stays as registered.
TEST_F(AnalogInputStandardParameters, RegisteredTypesStay) {
  struct Case {
    item::Id id;
    enumDDVariableType registered;
    enumDDVariableType computed;
    int size;
  };
  const Case cases[] = {{item::func1_AI_blk_profile, DDTypeUnsigned, DDTypeEnumerated, 2},
                        {item::func1_AI_blk_profile_rev, DDTypeUnsigned, DDTypeEnumerated, 2},
                        {item::func1_AI_blk_reserve, DDTypeInteger, DDTypeUnsigned, 1}};
  const auto registeredType = [this](item::Id id) {
    for (const auto& object : host.added) {
      if (object->getcDefinition()->getID() == id) return dynamic_cast<const CDDVariable&>(*object).getTypeInfo()->getType();
    }
    ADD_FAILURE() << "not registered";
    return DDTypeFloat;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(g_catalogue[c.id].name);
    EXPECT_EQ(g_catalogue[c.id].type, c.registered);
    EXPECT_EQ(g_catalogue[c.id].classWord, 1U << 14);
    const Request r = request(c.id);
    EXPECT_EQ(r.type().getType(), c.computed);
    EXPECT_EQ(r.type().getSize(), c.size);
    EXPECT_EQ(registeredType(c.id), c.registered);
  }
}

TEST_F(AnalogInputStandardParameters, BlockItem) {
  for (int context : {0, 9}) {
    const Request r = request(item::function_block_1, context);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"CDDBlock::putType(2)", "CDDBlock::putNumber(1)",
                                                 "CDDBlock::putBlockKind(0)", "CDDObject::putAttributesAvailable(true)"}));
  }
}

}  // namespace
