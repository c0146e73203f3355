// The collections of the analog-input block: label, members in order with their variables and
// texts, look-up by key, and the members that menus reach through the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/items/analog_input/shape.h"

namespace {

using namespace itemtest;

// The fixture supplies request, host and calc.
class AnalogInputCollections : public ::testing::Test, public ItemFixture {
 protected:
  // A reference cast throws if the requested object is not a collection, and the test then fails.
  CDDCollection& collection(const Request& r) { return dynamic_cast<CDDCollection&>(*r.object); }
};

struct Member {
  const char* key;
  const char* variable;
  // Holds only the English text and the language markers that englishAndMarkers leaves behind.
  const char* description;  // English section and markers
};

TEST_F(AnalogInputCollections, MembersInOrder) {
  struct Case {
    item::Id collection;
    std::vector<Member> members;
  };
  const Case cases[] = {
      {item::func1,
       {{"actual_mode", "func1_AI_actual_mode", "Output|de|fr|it|es"},
        {"simulation_enabled", "func1_AI_simulation_enabled", "Output|de|fr|it|es"},
        {"out", "func1_AI_out_value", "Output|de|fr|it|es"},
        {"simulate_value", "func1_AI_simulate_value", "Output|de|fr|it|es"}}},
      {item::func1_short, {{"alarm_sum", "func1_AI_current_state_alarm_sum", "Alarm Summary|de|fr|it|es"}}},
      {item::func1_blank,
       {{"actual_mode", "func1_AI_actual_mode", "Actual Mode|de|fr|it|es"},
        {"simulation_enabled", "func1_AI_simulation_enabled", "Simulation|de|fr|it|es"},
        {"out", "func1_AI_out_value", "Output Value|de|fr|it|es"},
        {"lo_lo_alm_state", "func1_AI_lo_lo_alm_state", "Status Lower Limit Alarm|de|fr|it|es"},
        {"lo_alm_state", "func1_AI_lo_alm_state", "Status Lower Limit Warning|de|fr|it|es"},
        {"hi_alm_state", "func1_AI_hi_alm_state", "Status Upper Limit Warning|de|fr|it|es"},
        {"hi_hi_alm_state", "func1_AI_hi_hi_alm_state", "Status Upper Limit Alarm|de|fr|it|es"},
        {"lo_lo_alm_value", "func1_AI_lo_lo_alm_value", "Output Value Lower Alarm|de|fr|it|es"},
        {"lo_alm_value", "func1_AI_lo_alm_value", "Output Value Lower Warning|de|fr|it|es"},
        {"hi_alm_value", "func1_AI_hi_alm_value", "Output Value Upper Warning|de|fr|it|es"},
        {"hi_hi_alm_value", "func1_AI_hi_hi_alm_value", "Output Value Upper Alarm|de|fr|it|es"}}},
      {item::collectionTag, {{"parTagMPM", "phys_tag_desc", "tag no.|de|fr|es|it|nl"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(g_catalogue[c.collection].name);
    // The label must be set once, with empty text, and as the first call. The member set must be
    // set exactly once, and the host must not be called at all.
    const Request r = request(c.collection, 2);
    EXPECT_EQ(r.matching("CDDCollection::putLabel"), (std::vector<std::string>{R"(CDDCollection::putLabel(""))"}));
    EXPECT_EQ(r.calls.front(), R"(CDDCollection::putLabel(""))");
    EXPECT_EQ(r.matching("CDDCollection::setMemberSet").size(), 1U);
    EXPECT_TRUE(r.matching("Host").empty());
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
    const CDDMemberSet* set = collection(r).getMemberSet();
    ASSERT_NE(set, nullptr);
    // Asserted so that the index loop below never reads past the set.
    ASSERT_EQ(set->size(), c.members.size());
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const CDDMember& member = set->items()[i];
      EXPECT_EQ(member.getKey().str(), c.members[i].key);
      ASSERT_TRUE(member.getDefinition());
      EXPECT_EQ(member.getDefinition()->getName().str(), c.members[i].variable);
      EXPECT_EQ(member.getDefinition()->getKind(), DDKindVariable);
      EXPECT_EQ(englishAndMarkers(member.getDescription().str()), c.members[i].description);
      EXPECT_EQ(member.getHelp().str(), "");
    }
  }
}

// A member is found by its exact key; a key the collection does not have finds nothing.
TEST_F(AnalogInputCollections, LookUpByKey) {
  const Request blank = request(item::func1_blank);
  // Found by the exact key. The full description keeps every language and its doubled spaces
  // verbatim.
  const CDDMember* found = collection(blank).getMemberSet()->getItem(CStrPP("hi_alm_value"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getDefinition()->getName().str(), "func1_AI_hi_alm_value");
  EXPECT_EQ(found->getDescription().str(),
            "Output Value Upper Warning  |de|Ausgangswert Warnung Oben  |fr|Valeur de sortie d'avertissement supérieure  "
            "|it|Valore di uscita superiore  avviso  |es|Valor de salida superior de advertencia");
  const Request tag = request(item::collectionTag);
  EXPECT_EQ(collection(tag).getMemberSet()->getItem(CStrPP("parTagMPM"))->getDescription().str(),
            "tag no.|de|Messstelle|fr|N° Repere|es|Messstelle|it|Tag n°|nl|tag nummer");
  struct Miss {
    item::Id collection;
    const char* key;
  };
  // These misses show that matching is exact and case-sensitive. A trailing space, an empty key, a
  // prefix or a key from another collection finds nothing.
  const Miss misses[] = {{item::func1_blank, "HI_ALM_VALUE"}, {item::func1_blank, "hi_alm_value "},
                         {item::func1_blank, ""},             {item::func1_blank, "alarm_sum"},
                         {item::func1, "hi_alm_value"},       {item::func1_short, "out"},
                         {item::collectionTag, "parTag"},     {item::collectionTag, "DD_Tag"}};
  for (const Miss& m : misses) {
    const Request r = request(m.collection);
    EXPECT_EQ(collection(r).getMemberSet()->getItem(CStrPP(m.key)), nullptr) << g_catalogue[m.collection].name << " " << m.key;
  }
}

// Through the host, a member stands for its variable's object as the module computes it, and a menu
// entry that names a member shows the variable with the member's texts.
TEST_F(AnalogInputCollections, MembersThroughTheHost) {
  // Lets the host compute the member's variable object. The line at the end unhooks calc again, so
  // the host keeps no pointer to it after the test.
  host.useAttributeCalculation(&calc);
  const std::unique_ptr<CDDObject> blank(createObjectOfKind(*calc.definitions[item::func1_blank]));
  // The collection is calculated first so its member set exists when the host looks the member up.
  calc.CalculateAttributes05(0, blank.get());
  // The returned object is owned by the caller.
  const std::unique_ptr<CDDObject> member(host.getCollectionMember(0, blank.get(), CStrPP("hi_hi_alm_state")));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->getcDefinition()->getName().str(), "func1_AI_hi_hi_alm_state");
  EXPECT_EQ(member->getcDefinition()->getID(), item::func1_AI_hi_hi_alm_state);

  const Request menu = request(item::var_system_parameter);
  bool shown = false;
  for (const CDDMenuItem& entry : dynamic_cast<CDDMenu&>(*menu.object).getMenuItems()->items()) {
    // Skips entries with no definition and entries for other variables.
    if (!entry.getDefinition() || entry.getDefinition()->getName().str() != "phys_tag_desc") continue;
    shown = true;
    // The entry shows the parTagMPM member's text from the tag collection.
    EXPECT_EQ(entry.getDescription()->str(), "tag no.|de|Messstelle|fr|N° Repere|es|Messstelle|it|Tag n°|nl|tag nummer");
    EXPECT_EQ(entry.getHelp()->str(), "");
  }
  // Without this flag the loop could pass without finding the entry at all.
  EXPECT_TRUE(shown);
  host.useAttributeCalculation(nullptr);
}

}  // namespace
