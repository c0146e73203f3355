// The linearisation mode's enumerators: five fixed entries, "clear table" only online.
#include <gtest/gtest.h>

#include "items/codes/units.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// No presets: every case sets isOnline itself before its request.
class LinearisationMode : public ::testing::Test, public ItemFixture {};

// Only an online value equal to 1, given as the integer 1 or the real 1.0, appends enumerator 242.
// The values 0, 2 and -1 give the five offline entries. isOnline must be the last value read, and
// the default stays int:0 in every case.
TEST_F(LinearisationMode, ClearTableOnlyOnline) {
  struct Case {
    CDDCommonVariant online;
    std::vector<std::int32_t> values;
  };
  const std::vector<std::int32_t> offline = {0, 20, 240, 241, 1};
  for (const Case& c : {Case{0, offline}, Case{1, {0, 20, 240, 241, 1, 242}}, Case{2, offline}, Case{-1, offline},
                        Case{CDDCommonVariant(1.0), {0, 20, 240, 241, 1, 242}}}) {
    set(item::isOnline, c.online);
    const Request r = request(item::parLinearisation);
    std::vector<std::int32_t> values;
    for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) values.push_back(*e.getValue());
    EXPECT_EQ(values, c.values) << c.online.toString();
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:0");
    EXPECT_EQ(r.fetches().back(), "isOnline");
    ASSERT_NE(r.variable().getPostEditActions(), nullptr);
    EXPECT_EQ(r.variable().getPostEditActions()->at(0).getName().str(), "method_table_modified_lin");
  }
}

// The list does not depend on the mode or on the current unit: it has 32 entries, running from
// 1342 "%" to 1997 " ". The same copy action must run after both edit and read.
TEST_F(LinearisationMode, CustomerUnitListsAllCodesWhateverTheValues) {
  for (int mode : {0, 1, 3}) {
    set(item::parLevelUllageMode, mode);
    set(item::parCustomerUnit, unit::noUnit);
    const Request r = request(item::parCustomerUnit);
    const auto& units = r.type().getcEnumeratorSet().items();
    ASSERT_EQ(units.size(), 32U);
    EXPECT_EQ(*units.front().getValue(), 1342);
    EXPECT_EQ(units.front().getDescription()->str(), "%");
    EXPECT_EQ(*units.back().getValue(), 1997);
    EXPECT_EQ(units.back().getDescription()->str(), " ");
    EXPECT_EQ(units[8].getDescription()->str(), "i gal");
    EXPECT_EQ(units[23].getDescription()->str(), "Ft3/s");
    EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:1342");
    EXPECT_EQ(r.variable().getPostEditActions()->at(0).getName().str(), "m_CustomerUnit_CopyLocalToDevice");
    EXPECT_EQ(r.variable().getPostReadActions()->at(0).getName().str(), "m_CustomerUnit_CopyLocalToDevice");
  }
}

}  // namespace
