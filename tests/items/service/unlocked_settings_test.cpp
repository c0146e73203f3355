// The sensor and noise-filling parameters that U2 and U3 open: U2 after one fetch, U3 after a
// second; U1 and every other code leave them read-only.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

class UnlockedSettings : public ::testing::Test, public ItemFixture {};

TEST_F(UnlockedSettings, WritableUnderU2AndU3Only) {
  struct Case {
    int code;
    bool writable;
    int fetches;
  };
  const item::Id variables[] = {item::parSensorDetection,  item::parSensorTableIndex,  item::parSensorTableValue,
                                item::parNoiseFillingRamp, item::parNoiseFillingBorder, item::parNoiseFillingSwitch};
  for (const Case& c : {Case{U2, true, 1}, Case{U3, true, 2}, Case{U1, false, 2}, Case{U4, false, 2}, Case{U5, false, 2},
                        Case{U6, false, 2}, Case{0, false, 2}}) {
    set(item::parOperationCode, c.code);
    for (item::Id id : variables) {
      const Request r = request(id);
      EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), c.writable) << g_catalogue[id].name << " " << c.code;
      EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true) << g_catalogue[id].name;
      EXPECT_EQ(r.fetches(), times(c.fetches, "parOperationCode")) << g_catalogue[id].name << " " << c.code;
    }
  }
}

// The commands do not depend on the code: the write commands are built under every value.
TEST_F(UnlockedSettings, WriteCommandsUnderEveryCode) {
  for (int code : {U1, U4, 0}) {
    set(item::parOperationCode, code);
    for (item::Id id : {item::write_parSensorDetection, item::write_parSensorTableIndex, item::write_parSensorTableValue,
                        item::write_parNoiseFillingRamp, item::write_parNoiseFillingBorder,
                        item::write_parNoiseFillingSwitch}) {
      const Request r = request(id);
      EXPECT_TRUE(r.fetches().empty()) << g_catalogue[id].name;
      EXPECT_EQ(r.command().getTransactionSet()->items()[0]->getRequest()->size(), 1U) << g_catalogue[id].name;
    }
  }
}

}  // namespace
