// Set unit to bus and the device name.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

class UnitToBus : public ::testing::Test, public ItemFixture {};

// The write carries no variable: its request holds the constant 0 alone, without a mask.
TEST_F(UnitToBus, WriteSendsTheConstantZero) {
  // Only the first transaction of the write command's set is inspected.
  const Request r = request(item::write_parPASetUnitToBus);
  const CDDTransaction& transaction = *r.command().getTransactionSet()->items()[0];
  // An ASSERT, so that indexing the first request item below cannot run on an empty request.
  ASSERT_EQ(transaction.getRequest()->size(), 1U);
  const CDDDataItem& constant = transaction.getRequest()->items()[0];
  EXPECT_EQ(*constant.getKind(), DDDataItemConstant);
  EXPECT_EQ(constant.getConstantValue()->toString(), "int:0");
  // No mask and no definition reference: the constant is bound to no variable.
  EXPECT_FALSE(constant.getMask().has_value());
  EXPECT_FALSE(constant.getcReference().getDefinition().has_value());
  // An empty reply means the write reads nothing back.
  EXPECT_EQ(transaction.getReply()->size(), 0U);
  // putMask is never called, not even with an empty mask.
  EXPECT_TRUE(r.matching("CDDDataItem::putMask").empty());
}

// The block is asked for under the request's own context.
TEST_F(UnitToBus, BlockOfTheRequestsContext) {
  // The read and the write command must both resolve their block under the caller's context.
  for (item::Id id : {item::read_parPASetUnitToBus, item::write_parPASetUnitToBus}) {
    // A fresh object of the kind its definition gives, owned here and freed at the end of each
    // pass.
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
    ddrt::CallRecorder recorder;
    {
      // Recording is limited to this block, so only the calls made by the calculation are
      // captured.
      const ddrt::ScopedRecorder scope(recorder);
      calc.CalculateAttributes05(3, object.get());
    }
    // The second recorded call must carry the same context 3 that was passed to
    // CalculateAttributes05.
    EXPECT_EQ(recorder.calls[1], R"(HostRegistry::getBlock(3, "transducer_block_1"))") << g_catalogue[id].name;
  }
}

// Unlabelled and read-only; its handling follows the enumerators.
TEST_F(UnitToBus, ParameterHasNoLabelAndHandlingLast) {
  const Request r = request(item::parPASetUnitToBus);
  // The label is put exactly once, and it is put empty.
  EXPECT_EQ(r.matching("CDDVariable::putLabel"), (std::vector<std::string>{R"(CDDVariable::putLabel(""))"}));
  EXPECT_EQ(*r.type().getMaxEnumIndex(), 1);
  EXPECT_FALSE(r.type().getDefaultValue().has_value());
  EXPECT_FALSE(r.type().getInitialValue().has_value());
  EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), false);
  EXPECT_EQ(r.variable().getHandling(DDHandlingRead), true);
  // Searching from the back finds the last Add(1); rend() - lastAdd - 1 turns it into a forward
  // index, so a last Add at index 10 gives 11 - 1 = 10.
  const auto lastAdd = std::find(r.calls.rbegin(), r.calls.rend(), "CDDEnumeratorSet::Add(1)");
  const auto firstHandling = std::find(r.calls.begin(), r.calls.end(), "CDDVariable::putHandling(0, false)");
  // The last enumerator must be added before the first read-handling call.
  EXPECT_LT(r.calls.rend() - lastAdd - 1, firstHandling - r.calls.begin());
}

TEST_F(UnitToBus, ConfirmationsOfferOnlyOneAndRunTheirOwnMethod) {
  struct Case {
    item::Id id;
    const char* method;
  };
  for (const Case& c : {Case{item::phys_pa_set_unit_to_bus_offline, "set_unit_to_bus_offline_post_edit"},
                        Case{item::phys_pa_set_unit_to_bus_online, "set_unit_to_bus_online_post_edit"}}) {
    // The catalogue name labels every failure, so the two confirmations can be told apart.
    const std::string name = g_catalogue[c.id].name;
    const Request r = request(c.id);
    EXPECT_EQ(r.variable().getLabel()->str(), "Set unit to bus  |de|Setze Einheit") << name;
    EXPECT_EQ(r.variable().getHelp()->str(), "Set unit to bus  |de|Setze Einheit") << name;
    const auto& offered = r.type().getcEnumeratorSet().items();
    // An ASSERT, so that reading the first offered enumerator below is valid.
    ASSERT_EQ(offered.size(), 1U) << name;
    EXPECT_EQ(*offered[0].getValue(), 1) << name;
    EXPECT_EQ(offered[0].getDescription()->str(), "confirm|de|Bestätigen") << name;
    EXPECT_EQ(*r.type().getMaxEnumIndex(), 1) << name;
    EXPECT_FALSE(r.type().getDefaultValue().has_value()) << name;
    // Read, then write, after the enumerator.
    EXPECT_EQ(r.matching("CDDVariable::putHandling"),
              (std::vector<std::string>{"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                        "CDDVariable::putHandling(1, true)", "CDDVariable::putHandling(0, true)"}))
        << name;
    // The enumerator must be added before any handling is put.
    const auto addAt = std::find(r.calls.begin(), r.calls.end(), "CDDEnumeratorSet::Add(1)");
    const auto handlingAt = std::find(r.calls.begin(), r.calls.end(), "CDDVariable::putHandling(0, false)");
    EXPECT_LT(addAt, handlingAt) << name;
    // Exactly one definition is added: the case's own post-edit method, with -1 for both numbers.
    EXPECT_EQ(r.matching("CDDDefinitionList::Add"),
              (std::vector<std::string>{"CDDDefinitionList::Add(\"" + std::string(c.method) + "\", -1, -1)"}))
        << name;
    EXPECT_NE(r.variable().getPostEditActions(), nullptr) << name;
  }
}

// Read-only although its write command exists; the default text is not padded to the size.
TEST_F(UnitToBus, DeviceNameIsReadOnlyWithItsShortDefault) {
  const Request r = request(item::parDeviceNameNotEditable);
  EXPECT_EQ(r.variable().getHandling(DDHandlingWrite), false);
  // The size is 16 while the default text is shorter; the test pins that the text is not padded.
  EXPECT_EQ(*r.type().getSize(), 16);
  EXPECT_EQ(r.type().getDefaultValue()->getKind(), DDVariantKind::Text);
  EXPECT_EQ(r.type().getDefaultValue()->getCharString().str(), "ARDIMO M");
  EXPECT_FALSE(r.type().getInitialValue().has_value());
  EXPECT_FALSE(r.variable().getHelp().has_value());
}

}  // namespace
