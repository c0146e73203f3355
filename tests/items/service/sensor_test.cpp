// The sensor type, the sensor table and the maximum sample distance.
#include <gtest/gtest.h>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Fixture giving these tests set() for host values and request() for computed items.
class Sensor : public ::testing::Test, public ItemFixture {};

// Read-only under every code, without asking for it.
TEST_F(Sensor, TypeAndSampleDistanceAreReadOnlyWithoutFetching) {
  // The value 0 is tested beside U1 to U3, so the result must not depend on the code at all.
  for (int code : {U1, U2, U3, 0}) {
    set(item::parOperationCode, code);
    for (item::Id id : {item::parSensorType, item::parEditRangeMaxSampleDist}) {
      const Request r = request(id);
      EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), false) << g_catalogue[id].name;
      EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true) << g_catalogue[id].name;
      // An empty fetch list shows the handling is fixed without reading parOperationCode.
      EXPECT_TRUE(r.fetches().empty()) << g_catalogue[id].name;
    }
  }
}

TEST_F(Sensor, TypeOffersEightValuesWithOnlyTheEnglishSection) {
  const Request r = request(item::parSensorType);
  std::vector<std::pair<int, std::string>> offered;
  // Value and description are dereferenced, so every enumerator must carry both. Each help text
  // must be empty.
  for (const CDDEnumerator& e : r.type().getcEnumeratorSet().items()) {
    offered.emplace_back(*e.getValue(), e.getDescription()->str());
    EXPECT_EQ(e.getHelp()->str(), "");
  }
  // The values run 0 to 6 and then jump to 253, and each description holds only its "|en|"
  // section.
  EXPECT_EQ(offered, (std::vector<std::pair<int, std::string>>{{0, "|en|unknown"},
                                                                {1, "|en|1.5''"},
                                                                {2, "|en|2''"},
                                                                {3, "|en|4''"},
                                                                {4, "|en|KSN90"},
                                                                {5, "|en|KSN91"},
                                                                {6, "|en|KSN90F"},
                                                                {253, "|en|user specific"}}));
  // A default of 1 selects the second entry. The maximum enum index is 0.
  EXPECT_EQ(r.type().getDefaultValue()->toString(), "int:1");
  EXPECT_EQ(*r.type().getMaxEnumIndex(), 0);
}

TEST_F(Sensor, TableRangesAndDefaults) {
  struct Case {
    item::Id id;
    const char* format;
    const char* minimum;
    const char* maximum;
    const char* defaultValue;  // null: none
  };
  // The value item has no default, which its case marks with nullptr.
  for (const Case& c : {Case{item::parSensorTableIndex, "3.1u", "int:0", "int:255", "int:20"},
                        Case{item::parSensorTableValue, "9.2f", "double:-99999.0", "double:99999.0", nullptr}}) {
    const Request r = request(c.id);
    const CDDType& type = r.type();
    // Both table items have a single range, number 0, and its limits sit at key 0 of the min and
    // max maps.
    EXPECT_EQ(*type.getMaxRangeNo(), 0);
    EXPECT_EQ(type.getMinValues().at(0).toString(), c.minimum);
    EXPECT_EQ(type.getMaxValues().at(0).toString(), c.maximum);
    EXPECT_EQ(type.getDisplayFormat()->str(), c.format);
    EXPECT_EQ(type.getEditFormat()->str(), c.format);
    if (c.defaultValue == nullptr) {
      EXPECT_FALSE(type.getDefaultValue().has_value());
    } else {
      EXPECT_EQ(type.getDefaultValue()->toString(), c.defaultValue);
    }
  }
}

// No range and no default; once read, the device's values are marked known, offline action first.
TEST_F(Sensor, SampleDistanceMarksTheDeviceRead) {
  const Request r = request(item::parEditRangeMaxSampleDist);
  // A maximum range number of -1 goes with empty min and max maps.
  EXPECT_EQ(*r.type().getMaxRangeNo(), -1);
  EXPECT_TRUE(r.type().getMinValues().empty());
  EXPECT_TRUE(r.type().getMaxValues().empty());
  EXPECT_FALSE(r.type().getDefaultValue().has_value());
  EXPECT_EQ(r.type().getDisplayFormat()->str(), "9.3f");
  // Two post-read methods are added, the offline one first and the online one second. No post-edit
  // list is set.
  EXPECT_EQ(r.matching("CDDDefinitionList::Add"),
            (std::vector<std::string>{R"(CDDDefinitionList::Add("setReadDevice", -1, -1))",
                                      R"(CDDDefinitionList::Add("setReadDevice_online", -1, -1))"}));
  ASSERT_NE(r.variable().getPostReadActions(), nullptr);
  EXPECT_EQ(r.variable().getPostEditActions(), nullptr);
}

}  // namespace
