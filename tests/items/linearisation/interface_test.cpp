// The standard linearisation interface as the tool walks it: the ten collections with their keys and
// items, the table menu they lead to, and every item of the linearisation under the host's faults.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

class LinearisationInterface : public ::testing::Test, public ItemFixture {};

using Members = std::vector<std::pair<std::string, std::string>>;

struct ExpectedCollection {
  item::Id collection;
  const char* label;  // null: the empty text alone
  Members members;    // key, item
};

TEST_F(LinearisationInterface, Collections) {
  const ExpectedCollection expected[] = {
      {item::LinearisationMenus, nullptr, {{"DDLin_00", "LinMenu_00"}}},
      {item::LinearisationMethods, nullptr, {{"DDLin_00", "LinearisationMethods_00"}}},
      {item::LinearisationTables, nullptr, {{"DDLin_00", "LinearisationArray_00"}}},
      {item::LinearisationVariables, nullptr, {{"DDLin_00", "LinearisationVariables_00"}}},
      {item::LinearisationArray_00, nullptr, {{"DDLin_XValArr_00", "XValue_00_00"}, {"DDLin_YValArr_00", "YValue_00_00"}}},
      {item::LinearisationMethods_00, nullptr, {{"DDLin_00", "LinearisationMethods_00_00"}}},
      {item::LinearisationVariables_00, nullptr, {{"DDLin_00", "LinearisationVariables_00_00"}}},
      {item::LinMenu_00, nullptr, {{"DDLin_00", "LinMenu_00_00"}}},
      {item::LinearisationMethods_00_00, nullptr,
       {{"DDLin_WriteTable", "WriteTableToDevice_StdLin"}, {"DDLin_ReadTable", "ReadTableFromDevice_StdLin"}}},
      {item::LinearisationVariables_00_00,
       "Lin-Variables",
       {{"DDLin_StatusCB", "StatusCallback_StdLin"},
        {"DDLin_Availability", "StatusCallback_StdLin"},
        {"DDLin_ProgressCB", "ProgressCallback_StdLin"},
        {"DDLin_TypeX", "LinTypeX_StdLin"},
        {"DDLin_TypeY", "LinTypeY_StdLin"},
        {"DDLin_TankList", "LinTankList_StdLin"},
        {"DDLin_OutputUnit", "parLocalCustomerUnit_StdLin"},
        {"DDLin_TableDisplayType", "TableDisplayType"},
        {"DD_RuxDeviceType", "RuxDeviceType"},
        {"DD_RuxDeviceVersion", "RuxDeviceVersion"},
        {"DD_RuxDeviceNameShort", "RuxDeviceNameShort"},
        {"DD_RuxDeviceNameLong", "RuxDeviceNameLong"},
        {"DD_RuxDeviceTableID", "LinTable"},
        {"DD_RuxDeviceChannelID", "RuxChannelID_StdLin"},
        {"DDLin_TriggerModified", "parLocalTableModified"},
        {"DDLin_InputUnit", "parDistanceUnit"},
        {"DD_DeviceState", "parActualError"},
        {"DD_Tag", "parTagNumber"},
        {"DD_OrderCode", "parOrderCode"},
        {"DD_DeviceAddress", "parPADeviceBusAddress"},
        {"DD_DeviceSerialNumber", "parSerialNumber"}}},
  };
  for (const ExpectedCollection& e : expected) {
    SCOPED_TRACE(g_catalogue[e.collection].name);
    const Request r = request(e.collection, 2);
    const auto& collection = dynamic_cast<const CDDCollection&>(*r.object);
    std::vector<std::string> labels = {R"(CDDCollection::putLabel(""))"};
    if (e.label != nullptr) labels.push_back("CDDCollection::putLabel(\"" + std::string(e.label) + "\")");
    EXPECT_EQ(r.matching("CDDCollection::putLabel"), labels);
    ASSERT_NE(collection.getMemberSet(), nullptr);
    Members got;
    for (const CDDMember& member : collection.getMemberSet()->items()) {
      got.emplace_back(member.getKey().str(), member.getDefinition()->name().str());
      EXPECT_EQ(member.getDescription(), CStrPP(""));
      EXPECT_EQ(member.getHelp(), CStrPP(""));
    }
    EXPECT_EQ(got, e.members);
    EXPECT_EQ(r.matching("CDDMember::putDescription").size(), e.members.size());
    EXPECT_EQ(r.matching("CDDMember::putHelp").size(), e.members.size());
    EXPECT_TRUE(r.matching("Host").empty());
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
  }
  // The set is given to the collection before its first member; each member is put whole, then added.
  const Request methods = request(item::LinearisationMethods_00_00);
  EXPECT_EQ(methods.calls,
            (std::vector<std::string>{R"(CDDCollection::putLabel(""))", "CDDCollection::setMemberSet(0)",
                                      R"(CDDMember::putDefinition("WriteTableToDevice_StdLin"))", R"(CDDMember::putDescription(""))",
                                      R"(CDDMember::putHelp(""))", R"(CDDMemberSet::Add("DDLin_WriteTable", "WriteTableToDevice_StdLin"))",
                                      R"(CDDMember::putDefinition("ReadTableFromDevice_StdLin"))", R"(CDDMember::putDescription(""))",
                                      R"(CDDMember::putHelp(""))", R"(CDDMemberSet::Add("DDLin_ReadTable", "ReadTableFromDevice_StdLin"))",
                                      "CDDObject::putAttributesAvailable(true)"}));
  // The four top collections lead through collections to a menu, the methods, item arrays and
  // variables: every member names an item of the kind its key stands for.
  const std::map<item::Id, enumDDObjectKind> leadsTo = {
      {item::LinMenu_00, DDKindMenu}, {item::LinearisationMethods_00_00, DDKindMethod},
      {item::LinearisationArray_00, DDKindItemArray}, {item::LinearisationVariables_00_00, DDKindVariable}};
  for (const auto& [collection, kind] : leadsTo) {
    const Request r = request(collection);
    const auto& members = dynamic_cast<const CDDCollection&>(*r.object).getMemberSet()->items();
    for (const CDDMember& member : members) EXPECT_EQ(member.getDefinition()->getKind(), kind) << member.getKey().str();
  }
}

// Access before the label; the customer unit, the read and the write, then the 32 levels and the 32
// volumes by point, none qualified.
TEST_F(LinearisationInterface, TableMenu) {
  const Request r = request(item::LinMenu_00_00, 4);
  const auto& menu = dynamic_cast<const CDDMenu&>(*r.object);
  ASSERT_GE(r.calls.size(), 3U);
  EXPECT_EQ(std::vector<std::string>(r.calls.begin(), r.calls.begin() + 3),
            (std::vector<std::string>{"CDDMenu::putAccess(1)", R"(CDDMenu::putLabel(""))", R"(CDDMenu::putLabel("LinMenu_00"))"}));
  EXPECT_TRUE(r.matching("CDDMenu::putHelp").empty());
  std::vector<std::string> expected = {"parLocalCustomerUnit_StdLin", "ReadTableFromDevice_StdLin", "WriteTableToDevice_StdLin"};
  for (int n = 0; n < 32; ++n) expected.push_back("LEInputLevelManual_1_" + std::to_string(n));
  for (int n = 0; n < 32; ++n) expected.push_back("LE_InputVolume_1_" + std::to_string(n));
  std::vector<std::string> entries;
  ASSERT_NE(menu.getMenuItems(), nullptr);
  for (const CDDMenuItem& entry : menu.getMenuItems()->items()) {
    entries.push_back(entry.getDefinition()->name().str());
    EXPECT_TRUE(entry.getQualifications().empty()) << entries.back();
  }
  EXPECT_EQ(entries.size(), 67U);
  EXPECT_EQ(entries, expected);
  EXPECT_TRUE(r.matching("Host").empty());
  EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
}

// The 163 items of the linearisation: the point commands, the item arrays and the point variables,
// then the interface's own variables, collections and menu.
std::vector<item::Id> linearisationItems() {
  std::vector<item::Id> ids;
  for (const auto& [first, last] : {std::pair{item::read_LEInputLevelManual_1_0, item::LE_InputVolume_1_31},
                                    std::pair{item::RuxDeviceType, item::parLocalCustomerUnit_StdLin},
                                    std::pair{item::StatusCallback_StdLin, item::DifferentialUnitMap},
                                    std::pair{item::parCustomerUnit_BUFFER, item::parCustomerUnit_BUFFER},
                                    std::pair{item::LinMenu_00_00, item::LinMenu_00_00}}) {
    for (int id = first; id <= last; ++id) ids.push_back(static_cast<item::Id>(id));
  }
  return ids;
}

// The items that ask the host for current values: the column types and the buffer.
const std::set<item::Id> kAsking = {item::LinTypeX_StdLin, item::LinTypeY_StdLin, item::parCustomerUnit_BUFFER};

TEST_F(LinearisationInterface, EveryItemOnceMarkedAndTheContextPassedOn) {
  std::map<enumDDObjectKind, std::size_t> counts;
  for (const item::Id id : linearisationItems()) {
    ++counts[g_catalogue[id].kind];
    const std::string name = g_catalogue[id].name;
    const Request r = request(id, 6);
    ASSERT_FALSE(r.calls.empty()) << name;
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)") << name;
    EXPECT_EQ(r.matching("CDDObject::putAttributesAvailable").size(), 1U) << name;
    const auto hostCalls = r.matching("HostRegistry::");
    if (kAsking.count(id) == 0) {
      EXPECT_TRUE(r.matching("Host").empty()) << name;
    } else {
      ASSERT_FALSE(hostCalls.empty()) << name;
      for (const std::string& call : hostCalls) EXPECT_EQ(call.rfind("HostRegistry::getCurrentValue(6, ", 0), 0U) << name;
    }
  }
  EXPECT_EQ(counts[DDKindCommand], 64U);
  EXPECT_EQ(counts[DDKindVariable], 64U + 2U + 2U + 7U + 6U + 3U);
  EXPECT_EQ(counts[DDKindItemArray], 4U);
  EXPECT_EQ(counts[DDKindCollection], 10U);
  EXPECT_EQ(counts[DDKindMenu], 1U);
  EXPECT_EQ(linearisationItems().size(), 163U);
}

// A host that throws at any of its calls gets its exception back, and nothing is left alive; only the
// column types and the buffer call the host at all.
TEST_F(LinearisationInterface, NothingLeaksWhenTheHostThrowsAtAnyCall) {
  set(item::parOperationCode, CDDCommonVariant(static_cast<unsigned>(unlock::U3)));
  set(item::parLevelUllageMode, 2);
  std::size_t asking = 0;
  for (const item::Id id : linearisationItems()) {
    const std::size_t hostCalls = expectNothingLeaksWhenTheHostThrows(id);
    asking += hostCalls > 0 ? 1 : 0;
  }
  EXPECT_EQ(asking, kAsking.size());
}

// Without current values the unlock tests fail: the buffer and the column types are read-only, and
// every other item answers as ever.
TEST(LinearisationWithoutValues, ReadOnlyAndComplete) {
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  const long before = ddrt::liveObjects();
  for (const item::Id id : linearisationItems()) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    EXPECT_EQ(calc.CalculateAttributes05(0, object.get()), object.get());
    EXPECT_TRUE(object->getAttributesAvailable()) << g_catalogue[id].name;
    if (kAsking.count(id) != 0) {
      const auto& variable = dynamic_cast<const CDDVariable&>(*object);
      EXPECT_EQ(variable.getHandling(DDHandlingRead), true) << g_catalogue[id].name;
      EXPECT_EQ(variable.getHandling(DDHandlingWrite), false) << g_catalogue[id].name;
    }
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
