// The linearisation table: its 64 point variables, the four item arrays that list them, and the 64
// point commands, each family checked whole, point by point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/identification/expected_variable.h"

namespace {

using namespace itemtest;

class LinearisationTable : public ::testing::Test, public ItemFixture {};

item::Id offsetBy(item::Id first, int n) { return static_cast<item::Id>(first + n); }
std::string nameOf(int id) { return g_catalogue[id].name; }

struct PointFamily {
  item::Id first;
  const char* labelPrefix;
  const char* format;  // the final display and edit format
  bool ddFormats;      // a DD format follows the base format
  double minimum;
  double maximum;
};

// Every point of both families, under two contexts on a host without values: class before label,
// the label counting from 0, one range with its maximum put before its minimum, both doubles, no
// handling and no host call.
TEST_F(LinearisationTable, PointVariables) {
  const PointFamily families[] = {{item::LEInputLevelManual_1_0, "X-Value ", "8.3f", true, 0.0, 100000.0},
                                  {item::LE_InputVolume_1_0, "Y-Value ", "%G", false, -999999.0, 999999.0}};
  for (const PointFamily& family : families) {
    for (int n = 0; n < 32; ++n) {
      const item::Id id = offsetBy(family.first, n);
      SCOPED_TRACE(nameOf(id));
      const Request r = request(id, n);
      const CDDVariable& v = r.variable();
      EXPECT_EQ(r.matching("CDDVariable::putLabel"),
                (std::vector<std::string>{R"(CDDVariable::putLabel(""))",
                                          "CDDVariable::putLabel(\"" + std::string(family.labelPrefix) + std::to_string(n) + "\")"}));
      EXPECT_LT(position(r.calls, "CDDVariableClass::putClassInfo(12, true)"), position(r.calls, "CDDVariable::putLabel"));
      EXPECT_EQ(v.getcClass().word(), 1U << 12);
      EXPECT_TRUE(r.matching("CDDVariable::putHandling").empty());
      EXPECT_TRUE(r.matching("Host").empty());

      const CDDType& type = r.type();
      EXPECT_EQ(type.getType(), DDTypeFloat);
      EXPECT_FALSE(type.getSize());
      EXPECT_EQ(type.getScalingFactor(), 1.0);
      EXPECT_EQ(type.getMaxRangeNo(), 0);
      EXPECT_EQ(type.getDisplayFormat(), CStrPP(family.format));
      EXPECT_EQ(type.getEditFormat(), CStrPP(family.format));
      EXPECT_EQ(r.matching("CDDType::putDisplayFormat").size(), family.ddFormats ? 2U : 1U);
      EXPECT_EQ(r.matching("CDDType::putEditFormat").size(), family.ddFormats ? 2U : 1U);
      ASSERT_EQ(type.getMinValues().size(), 1U);
      ASSERT_EQ(type.getMaxValues().size(), 1U);
      EXPECT_EQ(type.getMinValues().at(0).getKind(), DDVariantKind::Double);
      EXPECT_EQ(type.getMaxValues().at(0).getKind(), DDVariantKind::Double);
      EXPECT_EQ(type.getMinValues().at(0).getDouble(), family.minimum);
      EXPECT_EQ(type.getMaxValues().at(0).getDouble(), family.maximum);
      EXPECT_LT(position(r.calls, "CDDType::putMaxValues"), position(r.calls, "CDDType::putMinValues"));
      EXPECT_LT(position(r.calls, "CDDType::putEditFormat(\"" + std::string(family.format)), position(r.calls, "CDDType::putMaxValues"));
      EXPECT_FALSE(type.getDefaultValue());
      EXPECT_FALSE(v.getHelp());
      EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
      EXPECT_EQ(r.calls, request(id, 0).calls);
    }
  }
}

// Flags the host put on the object before the request stay as they were.
TEST_F(LinearisationTable, PointVariablesLeaveTheHandlingAlone) {
  for (const item::Id id : {item::LEInputLevelManual_1_5, item::LE_InputVolume_1_31}) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    auto& variable = dynamic_cast<CDDVariable&>(*object);
    variable.putHandling(DDHandlingWrite, true);
    calc.CalculateAttributes05(0, object.get());
    EXPECT_EQ(variable.getHandling(DDHandlingWrite), true) << nameOf(id);
    EXPECT_FALSE(variable.getHandling(DDHandlingRead)) << nameOf(id);
  }
}

// Element n of each array stands for the value of point n under the index n, or 212 + n; the key is
// the index; the array's label is the empty text, put once.
TEST_F(LinearisationTable, ItemArrays) {
  struct Case {
    item::Id array;
    int firstIndex;
    item::Id firstItem;
  };
  for (const Case& c : {Case{item::XValue_00_00, 0, item::LEInputLevelManual_1_0},
                        Case{item::XValue_00_00_com, 212, item::LEInputLevelManual_1_0},
                        Case{item::YValue_00_00, 0, item::LE_InputVolume_1_0},
                        Case{item::YValue_00_00_com, 212, item::LE_InputVolume_1_0}}) {
    SCOPED_TRACE(nameOf(c.array));
    const Request r = request(c.array, 3);
    const auto& array = dynamic_cast<const CDDItemArray&>(*r.object);
    EXPECT_EQ(r.matching("CDDItemArray::putLabel"), (std::vector<std::string>{R"(CDDItemArray::putLabel(""))"}));
    EXPECT_EQ(r.calls[1], "CDDItemArray::setElementSet(0)");
    EXPECT_TRUE(r.matching("Host").empty());
    ASSERT_NE(array.getElementSet(), nullptr);
    const auto& elements = array.getElementSet()->items();
    ASSERT_EQ(elements.size(), 32U);
    for (int n = 0; n < 32; ++n) {
      const auto& [key, element] = elements[n];
      EXPECT_EQ(key, c.firstIndex + n);
      EXPECT_EQ(element.getValue(), c.firstIndex + n);
      EXPECT_EQ(element.getDefinition()->getID(), c.firstItem + n);
      EXPECT_EQ(element.getDescription(), CStrPP(""));
      EXPECT_EQ(element.getHelp(), CStrPP(""));
    }
    EXPECT_EQ(r.matching("CDDElement::putDescription").size(), 32U);
    EXPECT_EQ(r.matching("CDDElement::putHelp").size(), 32U);
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
  }
}

// Point n: the read command 1046 + 2n and the write command after it, at slot 2, index 150 + n,
// carrying the level of point n, then its volume, in the one transaction 0; no block, no host call.
TEST_F(LinearisationTable, PointCommands) {
  for (int n = 0; n < 32; ++n) {
    const std::vector<std::string> carried = {"LEInputLevelManual_1_" + std::to_string(n), "LE_InputVolume_1_" + std::to_string(n)};
    for (const bool read : {true, false}) {
      const item::Id id = static_cast<item::Id>(1046 + 2 * n + (read ? 0 : 1));
      EXPECT_EQ(nameOf(id), (read ? "read_" : "write_") + std::string("LEInputLevelManual_1_") + std::to_string(n));
      SCOPED_TRACE(nameOf(id));
      const Request r = request(id, n + 1);
      const CDDCommand& command = r.command();
      ASSERT_NE(command.getSlot(), nullptr);
      EXPECT_EQ(command.getSlot()->getSlot(), 2);
      EXPECT_EQ(command.getBlock(), nullptr);
      EXPECT_EQ(command.getIndex()->getIndex(), 150 + n);
      EXPECT_EQ(*command.getOperation(), read ? DDOperationRead : DDOperationWrite);
      ASSERT_EQ(command.getTransactionSet()->size(), 1U);
      const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
      EXPECT_EQ(transaction.getNumber(), 0);
      ASSERT_NE(transaction.getRequest(), nullptr);
      ASSERT_NE(transaction.getReply(), nullptr);
      const CDDDataItemList& used = read ? *transaction.getReply() : *transaction.getRequest();
      const CDDDataItemList& empty = read ? *transaction.getRequest() : *transaction.getReply();
      EXPECT_EQ(empty.size(), 0U);
      std::vector<std::string> names;
      for (const CDDDataItem& item : used.items()) {
        EXPECT_EQ(item.getKind(), DDDataItemReference);
        EXPECT_EQ(item.getMask(), 0);
        names.push_back(item.getcReference().getDefinition()->getName().str());
      }
      EXPECT_EQ(names, carried);
      EXPECT_TRUE(r.matching("Host").empty());
      EXPECT_EQ(r.calls, request(id, 0).calls);
    }
  }
}

}  // namespace
