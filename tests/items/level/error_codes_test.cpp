// The error-code enumeration, the error catalogue and the online flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// Fixture with no setup; the error variables need no preset values.
class ErrorCodes : public ::testing::Test, public ItemFixture {};

// The UTF-8 non-breaking space that separates the fields of each English error text.
const std::string kNbsp = "\u00A0";

// Counts non-overlapping hits, resuming past each match; count("aaaa", "aa") is 2.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Both error variables must carry the same enumeration: 31 entries, maximum index 691, size 2 and
// no default.
TEST_F(ErrorCodes, EnumerationOfBothErrorVariables) {
  for (item::Id id : {item::parActualError, item::parLastError}) {
    const Request r = request(id);
    const auto& entries = r.type().getcEnumeratorSet().items();
    // ASSERT, so that a shorter set stops the test before entries[5] is read.
    ASSERT_EQ(entries.size(), 31U) << g_catalogue[id].name;
    EXPECT_EQ(*r.type().getMaxEnumIndex(), 691);
    EXPECT_EQ(*r.type().getSize(), 2);
    EXPECT_FALSE(r.type().getDefaultValue().has_value());
    EXPECT_EQ(entries[0].getDescription()->str(), "System OK");
    // Entry 0 ("System OK") is outside the field format and is skipped.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      // Strictly increasing values, so the set has no duplicates and is sorted.
      EXPECT_LT(*entries[i - 1].getValue(), *entries[i].getValue());
      EXPECT_EQ(entries[i].getHelp()->str(), "");
      const std::string text = entries[i].getDescription()->str();
      // Without "|de|", find gives npos and the whole text counts as English.
      const std::string english = text.substr(0, text.find("|de|"));
      // The English section: the code, then five fields each opened by a non-breaking space.
      EXPECT_EQ(count(english, kNbsp), 5U) << text;
      // Characters 1 to 3 are the code, as in "A102" for value 102.
      EXPECT_EQ(english.substr(1, 3), std::to_string(*entries[i].getValue())) << text;
      EXPECT_LT(text.find("|de|"), text.find("|fr|"));
      EXPECT_LT(text.find("|fr|"), text.find("|it|"));
      EXPECT_EQ(text.find("|es|"), std::string::npos);
      EXPECT_EQ(text.find("|nl|"), std::string::npos);
      EXPECT_EQ(text.find(" |"), std::string::npos) << text;
      // Each description ends with two blanks.
      EXPECT_EQ(text.substr(text.size() - 2), "  ");
    }
    // Index 5 holds A111 and index 1 holds A102, which ties these positions to the sorted order.
    const std::string a111 = entries[5].getDescription()->str();
    EXPECT_EQ(a111.substr(0, a111.find("|de|")), "A111" + kNbsp + "electronics defect" + kNbsp + kNbsp + kNbsp + kNbsp);
    const std::string a102 = entries[1].getDescription()->str();
    EXPECT_EQ(a102.substr(0, a102.find("|de|")),
              "A102" + kNbsp + "checksum error" + kNbsp + "general reset & new" + kNbsp + "calibr.required" + kNbsp + kNbsp);
    // Code 104 is absent from the set.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const CDDEnumerator& e) { return *e.getValue() == 104; }), 0);
  }
}

// Both variables share one help text, put through two putHelp calls.
TEST_F(ErrorCodes, CatalogueHelpText) {
  const Request actual = request(item::parActualError);
  const Request last = request(item::parLastError);
  const std::string text = actual.variable().getHelp()->str();
  EXPECT_EQ(text, last.variable().getHelp()->str());
  EXPECT_EQ(actual.matching("CDDVariable::putHelp").size(), 2U);
  // rfind with start 0 only matches at position 0, so this checks that the text starts with this
  // prefix.
  EXPECT_EQ(text.rfind("error message:\n  A102:checksum error, general reset & new calibr.required\n", 0), 0U);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  // There are 30 descriptions and remedies but only 28 cause lines.
  EXPECT_EQ(count(text, "error message:"), 30U);
  EXPECT_EQ(count(text, "possible causes:"), 28U);
  EXPECT_EQ(count(text, "Fehlerbeschreibung:"), 30U);
  EXPECT_EQ(count(text, "Ursache:"), 28U);
  EXPECT_EQ(count(text, "Abhilfe:"), 30U);
  // The help text holds its German inline, with no "|de|" marker.
  EXPECT_EQ(text.find("|de|"), std::string::npos);
  // Every line after the first that is not empty begins with two blanks.
  std::size_t start = text.find('\n') + 1;
  // The loop relies on the text ending in a newline. Each line's end is then found, and start
  // reaches the size after the last one.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (!line.empty()) {
      EXPECT_EQ(line.substr(0, 2), "  ") << line;
    }
    start = end + 1;
  }
}

// Only the present error's post-read list begins with set_isOnline; the last error has no
// post-read list.
TEST_F(ErrorCodes, OnlyThePresentErrorSetsTheOnlineFlag) {
  const Request actual = request(item::parActualError);
  ASSERT_NE(actual.variable().getPostReadActions(), nullptr);
  EXPECT_EQ(actual.variable().getPostReadActions()->at(0).getName().str(), "set_isOnline");
  EXPECT_EQ(request(item::parLastError).variable().getPostReadActions(), nullptr);

  const Request online = request(item::isOnline);
  // isOnline is an integer with default 0 and a plain label.
  EXPECT_EQ(online.type().getType(), DDTypeInteger);
  EXPECT_EQ(online.type().getDefaultValue()->toString(), "int:0");
  EXPECT_EQ(online.variable().getLabel()->str(), "isOnline");
  // Its class word holds only the local bit.
  EXPECT_EQ(online.variable().getcClass().word(), 1U << DDVarClassLocal);
}

}  // namespace
