// The measured value's display format, chosen by the display flag and the number of decimals.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// No presets: each case sets the display flag and the number of decimals itself.
class MeasuredValue : public ::testing::Test, public ItemFixture {};

TEST_F(MeasuredValue, DisplayFormatChain) {
  struct Case {
    int displayFlag;
    CDDCommonVariant decimals;
    const char* format;
    int decimalFetches;
  };
  for (const Case& c : {Case{1, 0, "9.3f", 0}, Case{5, 2, "9.3f", 0}, Case{0, 0, "9.0f", 1}, Case{0, 1, "9.1f", 2},
                        Case{0, 2, "9.2f", 3}, Case{0, 3, "9.3f", 4}, Case{0, 7, "9.3f", 4},
                        Case{0, CDDCommonVariant(1.0), "9.1f", 2}}) {
    set(item::parFormatDisplay_ft, c.displayFlag);
    set(item::parNoOfDecimals, c.decimals);
    const Request r = request(item::parMeasuredValue);
    const std::string at = std::to_string(c.displayFlag) + "/" + c.decimals.toString();
    EXPECT_EQ(r.fetches(), std::vector<std::string>{"parFormatDisplay_ft"} + times(c.decimalFetches, "parNoOfDecimals")) << at;
    // The base formats, then the one display format of the item; no edit format of its own.
    EXPECT_EQ(r.matching("CDDType::putDisplayFormat"),
              (std::vector<std::string>{R"(CDDType::putDisplayFormat("%G"))",
                                        std::string("CDDType::putDisplayFormat(\"") + c.format + "\")"}))
        << at;
    EXPECT_EQ(r.matching("CDDType::putEditFormat"), (std::vector<std::string>{R"(CDDType::putEditFormat("%G"))"})) << at;
    // The maximum range number must be -1 and writing must be disabled, whatever the format case.
    EXPECT_EQ(*r.type().getMaxRangeNo(), -1);
    EXPECT_FALSE(*r.variable().getHandling(DDHandlingWrite));
  }
}

// The decimals variable defaults to 2 and has four enumerators, with maximum enum index 0. Tank
// shape lists 20 in second place, its maximum enum index equals that largest value, and it has no
// default.
TEST_F(MeasuredValue, DecimalsAndTankShape) {
  const Request decimals = request(item::parNoOfDecimals);
  EXPECT_EQ(decimals.type().getDefaultValue()->toString(), "int:2");
  EXPECT_EQ(*decimals.type().getMaxEnumIndex(), 0);
  ASSERT_EQ(decimals.type().getcEnumeratorSet().size(), 4U);
  EXPECT_EQ(decimals.type().getcEnumeratorSet().items()[3].getDescription()->str(), "x.xxx");

  const Request shape = request(item::parTankShape);
  std::vector<std::int32_t> values;
  for (const CDDEnumerator& e : shape.type().getcEnumeratorSet().items()) values.push_back(*e.getValue());
  EXPECT_EQ(values, (std::vector<std::int32_t>{0, 20, 2, 3, 4, 5, 6}));
  EXPECT_EQ(*shape.type().getMaxEnumIndex(), 20);
  EXPECT_FALSE(shape.type().getDefaultValue().has_value());
}

// The result must be the same under every current code tried: writable, default and initial U1,
// range 0 to U6 - 1, and format 5.1u. Each of the three action lists must have two entries. The
// pointer comparison requires the read and edit lists to be distinct objects.
TEST_F(MeasuredValue, UnlockParameterKeepsU1AndEndsBelowU6) {
  for (int code : {unlock::U1, unlock::U4, unlock::U6, 0}) {
    set(item::parOperationCode, code);
    const Request r = request(item::parOperationCode);
    EXPECT_TRUE(*r.variable().getHandling(DDHandlingWrite));
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:" + std::to_string(unlock::U1));
    EXPECT_EQ(r.type().getInitialValue()->toString(), "int:" + std::to_string(unlock::U1));
    EXPECT_EQ(r.type().getMinValues().at(0).toString(), "int:0");
    EXPECT_EQ(r.type().getMaxValues().at(0).toString(), "int:" + std::to_string(unlock::U6 - 1));
    EXPECT_EQ(r.type().getDisplayFormat()->str(), "5.1u");
    EXPECT_EQ(r.type().getEditFormat()->str(), "5.1u");
    for (const CDDDefinitionList* list : {r.variable().getPostReadActions(), r.variable().getPostEditActions(),
                                          r.variable().getPostWriteActions()}) {
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->size(), 2U);
      EXPECT_EQ(list->at(0).getName().str(), "updateParShowAccess");
      EXPECT_EQ(list->at(1).getName().str(), "updateParShowAccess_online");
    }
    EXPECT_NE(r.variable().getPostReadActions(), r.variable().getPostEditActions());
  }
}

// U1 has four digits, and U2 to U6 each lie in 10000..65535. U4 is above U6, so U4 lies above the
// unlock parameter's maximum of U6 - 1, while U1, U2, U3 and U5 lie within that range.
TEST(UnlockCodes, MeetTheirConstraints) {
  using namespace unlock;
  EXPECT_GE(U1, 1000);
  EXPECT_LE(U1, 9999);
  for (int code : {U2, U3, U4, U5, U6}) {
    EXPECT_GE(code, 10000);
    EXPECT_LT(code, 65536);
  }
  for (int code : {U1, U2, U3, U5}) EXPECT_LT(code, U6);
  EXPECT_LT(U6, U4);
}

}  // namespace
