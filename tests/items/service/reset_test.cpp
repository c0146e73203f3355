// The reset parameter: U1, U2 and U3 open it, tested in that order; its edit action is there under
// every code.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

class Reset : public ::testing::Test, public ItemFixture {};

// Each case sets the code and then counts the fetches of parOperationCode. U1 settles after one,
// U2 after two and U3 after three. Every other value, 0 included, costs all three and leaves the
// item read-only.
TEST_F(Reset, WriteAccessAndFetches) {
  struct Case {
    int code;
    bool writable;
    int fetches;
  };
  for (const Case& c : {Case{U1, true, 1}, Case{U2, true, 2}, Case{U3, true, 3}, Case{U4, false, 3}, Case{U5, false, 3},
                        Case{U6, false, 3}, Case{0, false, 3}}) {
    set(item::parOperationCode, c.code);
    const Request r = request(item::parReset);
    EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), c.writable) << c.code;
    EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true) << c.code;
    EXPECT_EQ(r.fetches(), times(c.fetches, "parOperationCode")) << c.code;
    // Exactly one method is added, under every code, including those that leave the reset
    // read-only.
    EXPECT_EQ(r.matching("CDDDefinitionList::Add"),
              (std::vector<std::string>{R"(CDDDefinitionList::Add("method_table_modified", -1, -1))"}))
        << c.code;
    EXPECT_NE(r.variable().getPostEditActions(), nullptr) << c.code;
  }
}

TEST_F(Reset, TextsRangeAndFormats) {
  const Request r = request(item::parReset);
  // All languages share one string, each section opened by "|" followed by its language code and
  // another "|".
  EXPECT_EQ(r.variable().getLabel()->str(), "reset|de|Ruecksetzen|fr|Remise à zero|es|Ruecksetzen|it|reset|nl|reset");
  // The line breaks of the device's display are gone from the help: "codesee" is one word.
  EXPECT_EQ(r.variable().getHelp()->str(),
            "for reset codesee manual|de|Zur Codeeingabesiehe Betriebsanl.|fr|pour code r.à.z.voir mise en serv."
            "|es|código de borradover manual|it|per codice resetvedi manuale|nl|voor resetcodezie handboek");
  // Display and edit formats are each put twice, first the base "%u" and then "5.1u"; the log
  // keeps both, in that order.
  EXPECT_EQ(r.matching("CDDType::putDisplayFormat"),
            (std::vector<std::string>{R"(CDDType::putDisplayFormat("%u"))", R"(CDDType::putDisplayFormat("5.1u"))"}));
  EXPECT_EQ(r.matching("CDDType::putEditFormat"),
            (std::vector<std::string>{R"(CDDType::putEditFormat("%u"))", R"(CDDType::putEditFormat("5.1u"))"}));
  EXPECT_EQ(r.type().getMinValues().at(0).toString(), "int:0");
  // The range 0 to 65535 together with size 2 is exactly what fits in two unsigned bytes.
  EXPECT_EQ(r.type().getMaxValues().at(0).toString(), "int:65535");
  EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0");
  EXPECT_EQ(*r.type().getSize(), 2);
}

}  // namespace
