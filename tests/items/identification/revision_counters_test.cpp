// The static revision counters: every one answers the same attributes but its label.
#include <gtest/gtest.h>

#include <string>

#include "tests/items/identification/expected_variable.h"

namespace {

using namespace itemtest;

// Each test gets a fresh fake host and a calculation object that the ItemFixture constructor
// initializes on that host and registers its dictionary with.
class RevisionCounters : public ::testing::Test, public ItemFixture {};

TEST_F(RevisionCounters, LabelsAndTheSharedAttributes) {
  // The full label with its '|' language markers, expected on the three counters named _online;
  // id_phys_st_rev carries only "PB".
  const std::string readLast = "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  |es|Revisión estática n°";
  std::vector<std::pair<item::Id, std::string>> counters = {{item::id_phys_st_rev_online, readLast},
                                                            {item::id_phys_st_rev, "PB"},
                                                            {item::id_trans_st_rev_online, readLast},
                                                            {item::id_func_st_rev_online, readLast}};
  // The twenty counters after each _online item are labelled by their offset: offset 7 after
  // id_trans_st_rev_online gets "TB 7", which the next check confirms is id_trans07_st_rev. With
  // the four above, 44 counters are checked.
  for (int n = 1; n <= 20; ++n) {
    counters.emplace_back(static_cast<item::Id>(item::id_trans_st_rev_online + n), "TB " + std::to_string(n));
    counters.emplace_back(static_cast<item::Id>(item::id_func_st_rev_online + n), "FB " + std::to_string(n));
  }
  EXPECT_STREQ(g_catalogue[item::id_trans_st_rev_online + 7].name, "id_trans07_st_rev");
  EXPECT_STREQ(g_catalogue[item::id_func_st_rev_online + 20].name, "id_func20_st_rev");

  // The help text of the block 1 transducer counter becomes the reference for all 44, once its
  // length, opening and closing are confirmed.
  const std::string help = request(item::id_trans01_st_rev).variable().getHelp()->str();
  EXPECT_EQ(characters(help), 661U);
  EXPECT_EQ(help.rfind("The revision level of the static data associated with the block.   The Static Revision No. is", 0), 0U);
  const std::string closing = "Se incrementa cada vez que se cambian parámetros. ";
  EXPECT_EQ(help.substr(help.size() - closing.size()), closing);

  // Apart from the label every counter makes the same calls.
  std::vector<std::string> shared;
  for (const auto& [id, label] : counters) {
    expectVariable(*this, {id, label, help, 12, DDTypeUnsigned, 2, "%u", 0, {}, {}, Handling::Read});
    // Each counter is requested with its own id as context, so equal lists below also show that
    // the context number does not reach any recorded call.
    std::vector<std::string> calls = request(id, id).calls;
    // The second call carries the label, the only part allowed to differ, so at least two calls
    // must be recorded.
    calls.erase(calls.begin() + 1);  // the label text
    // The first counter's calls become the reference for the rest.
    if (shared.empty()) shared = calls;
    EXPECT_EQ(calls, shared) << g_catalogue[id].name;
  }
}

// Element n of each array, kept under key n, stands for the counter of block n; neither array has a
// label text, and no element stands for a counter read last.
TEST_F(RevisionCounters, ItemArraysIndexTheCountersByBlockNumber) {
  // Each array is paired with its block 1 counter, from which the definition id of element n is
  // counted.
  for (const auto& [array, counterOfBlock1] : {std::pair{item::id_trans_st_rev, item::id_trans01_st_rev},
                                                std::pair{item::id_func_st_rev, item::id_func01_st_rev}}) {
    SCOPED_TRACE(g_catalogue[array].name);
    const Request r = request(array, 5);
    // An object of another kind makes dynamic_cast throw std::bad_cast, which fails the test.
    const auto& itemArray = dynamic_cast<const CDDItemArray&>(*r.object);
    EXPECT_EQ(r.matching("CDDItemArray::putLabel"), (std::vector<std::string>{R"(CDDItemArray::putLabel(""))"}));
    EXPECT_FALSE(itemArray.getHelp());
    ASSERT_NE(itemArray.getElementSet(), nullptr);
    const auto& elements = itemArray.getElementSet()->items();
    ASSERT_EQ(elements.size(), 20U);
    // Element n sits at position n - 1 with key and value n; for n = 7 it must point at
    // counterOfBlock1 + 6, the id_trans07_st_rev checked at the end.
    for (std::int32_t n = 1; n <= 20; ++n) {
      const auto& [key, element] = elements[n - 1];
      EXPECT_EQ(key, n);
      EXPECT_EQ(element.getValue(), n);
      EXPECT_EQ(element.getDefinition()->getID(), counterOfBlock1 + n - 1);
      EXPECT_EQ(element.getDescription(), CStrPP(""));
      EXPECT_EQ(element.getHelp(), CStrPP(""));
    }
    // Each element is put whole, then added; the set is given to the array before the first.
    const std::string seventh = g_catalogue[counterOfBlock1 + 6].name;
    // Two calls precede the elements and each element takes five, so the seventh occupies calls 32
    // to 36.
    const std::vector<std::string> calls(r.calls.begin() + 2 + 6 * 5, r.calls.begin() + 2 + 7 * 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"CDDElement::putValue(7)", "CDDElement::putDefinition(\"" + seventh + "\")",
                                               R"(CDDElement::putDescription(""))", R"(CDDElement::putHelp(""))",
                                               "CDDElementSet::Add(7, \"" + seventh + "\")"}));
    EXPECT_EQ(r.calls[1], "CDDItemArray::setElementSet(0)");
    // Two leading calls, 20 groups of five and the final mark make 103 calls.
    EXPECT_EQ(r.calls.size(), 2U + 20U * 5U + 1U);
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
  }
  // These pin the consecutive numbering that the definition-id arithmetic above depends on.
  EXPECT_STREQ(g_catalogue[item::id_trans01_st_rev + 6].name, "id_trans07_st_rev");
  EXPECT_STREQ(g_catalogue[item::id_func01_st_rev + 19].name, "id_func20_st_rev");
}

}  // namespace
