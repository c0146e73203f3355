// The static revision counters: every one answers the same attributes but its label.
#include <gtest/gtest.h>

#include <string>

#include "tests/items/identification/expected_variable.h"

namespace {

using namespace itemtest;

class RevisionCounters : public ::testing::Test, public ItemFixture {};

std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

TEST_F(RevisionCounters, LabelsAndTheSharedAttributes) {
  const std::string readLast = "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  |es|Revisión estática n°";
  std::vector<std::pair<item::Id, std::string>> counters = {{item::id_phys_st_rev_online, readLast},
                                                            {item::id_phys_st_rev, "PB"},
                                                            {item::id_trans_st_rev_online, readLast},
                                                            {item::id_func_st_rev_online, readLast}};
  for (int n = 1; n <= 20; ++n) {
    counters.emplace_back(static_cast<item::Id>(item::id_trans_st_rev_online + n), "TB " + std::to_string(n));
    counters.emplace_back(static_cast<item::Id>(item::id_func_st_rev_online + n), "FB " + std::to_string(n));
  }
  EXPECT_STREQ(g_catalogue[item::id_trans_st_rev_online + 7].name, "id_trans07_st_rev");
  EXPECT_STREQ(g_catalogue[item::id_func_st_rev_online + 20].name, "id_func20_st_rev");

  const std::string help = request(item::id_trans01_st_rev).variable().getHelp()->str();
  EXPECT_EQ(characters(help), 661U);
  EXPECT_EQ(help.rfind("The revision level of the static data associated with the block.   The Static Revision No. is", 0), 0U);
  const std::string closing = "Se incrementa cada vez que se cambian parámetros. ";
  EXPECT_EQ(help.substr(help.size() - closing.size()), closing);

  // Apart from the label every counter makes the same calls.
  std::vector<std::string> shared;
  for (const auto& [id, label] : counters) {
    expectVariable(*this, {id, label, help, 12, DDTypeUnsigned, 2, "%u", 0, {}, {}, Handling::Read});
    std::vector<std::string> calls = request(id, id).calls;
    calls.erase(calls.begin() + 1);  // the label text
    if (shared.empty()) shared = calls;
    EXPECT_EQ(calls, shared) << g_catalogue[id].name;
  }
}

}  // namespace
