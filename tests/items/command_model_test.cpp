// The command model: the fixed call sequence built from a row, and the rows a command map walks.
#include "items/command_model.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <stdexcept>

#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

class CommandModel : public ::testing::Test, public ItemFixture {
 protected:
  Request fill(const CommandRow& row) {
    Request result;
    result.object = std::make_unique<CDDCommand>(*calc.definitions[row.command]);
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      EXPECT_EQ(fillCommand(calc, 0, &result.command(), row), result.object.get());
    }
    result.calls = recorder.calls;
    return result;
  }
};

TEST_F(CommandModel, ReadSetsItsReplyListBeforeItsItems) {
  const DataItemRow items[] = {reference(item::parTankShape)};
  const Request r = fill({item::read_parTankShape, Addressing::Block, item::transducer_block_1, 10, DDOperationRead, items, 1});
  EXPECT_EQ(r.calls, (std::vector<std::string>{
                         "HostContext::getRegistry()", R"(HostRegistry::getBlock(0, "transducer_block_1"))",
                         R"(CDDCommand::putBlock("transducer_block_1"))", "CDDCommand::setIndex(10)",
                         "CDDCommand::putOperation(2)", "CDDCommand::setTransactionSet()", "CDDTransaction::setRequest()",
                         "CDDTransaction::setReply()", "CDDDataItem::putKind(1)",
                         R"(CDDReference::putDefinition("parTankShape"))", "CDDDataItem::putMask(0)",
                         R"(CDDDataItemList::Add("parTankShape", -1, -1))", "CDDTransactionSet::Insert(0)",
                         "CDDObject::putAttributesAvailable(true)"}));
  const CDDCommand& command = r.command();
  ASSERT_NE(command.getTransactionSet(), nullptr);
  ASSERT_EQ(command.getTransactionSet()->size(), 1U);
  const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
  EXPECT_EQ(transaction.getNumber(), 0);
  ASSERT_NE(transaction.getRequest(), nullptr);
  EXPECT_EQ(transaction.getRequest()->size(), 0U);
  ASSERT_EQ(transaction.getReply()->size(), 1U);
  EXPECT_EQ(transaction.getReply()->items()[0].getcReference().getDefinition()->getID(), item::parTankShape);
  EXPECT_EQ(command.getBlock()->getcDefinition()->getID(), item::transducer_block_1);
  EXPECT_EQ(command.getSlot(), nullptr);
  EXPECT_EQ(command.getIndex()->getIndex(), 10);
  EXPECT_EQ(*command.getOperation(), DDOperationRead);
}

TEST_F(CommandModel, WriteSetsItsEmptyReplyListAfterItsItems) {
  const DataItemRow items[] = {reference(item::parOnHighTemperature)};
  const Request r = fill({item::write_parOnHighTemperature, Addressing::Slot, 1, 161, DDOperationWrite, items, 1});
  EXPECT_EQ(r.calls, (std::vector<std::string>{
                         "CDDCommand::setSlot(1)", "CDDCommand::setIndex(161)", "CDDCommand::putOperation(3)",
                         "CDDCommand::setTransactionSet()", "CDDTransaction::setRequest()", "CDDDataItem::putKind(1)",
                         R"(CDDReference::putDefinition("parOnHighTemperature"))", "CDDDataItem::putMask(0)",
                         R"(CDDDataItemList::Add("parOnHighTemperature", -1, -1))", "CDDTransaction::setReply()",
                         "CDDTransactionSet::Insert(0)", "CDDObject::putAttributesAvailable(true)"}));
  const CDDTransaction& transaction = *r.command().getTransactionSet()->items()[0];
  EXPECT_EQ(transaction.getRequest()->size(), 1U);
  ASSERT_NE(transaction.getReply(), nullptr);
  EXPECT_EQ(transaction.getReply()->size(), 0U);
  EXPECT_EQ(r.command().getBlock(), nullptr);
  EXPECT_EQ(r.command().getSlot()->getSlot(), 1);
}

TEST_F(CommandModel, SeveralItemsKeepTheirOrderMasksRepetitionsAndConstants) {
  const DataItemRow items[] = {reference(item::parCheckDistance, 0xFC), reference(item::parCheckDistance, 0x03),
                               constantItem(0), reference(item::parTankShape)};
  const Request r = fill({item::write_parCheckDistance, Addressing::Block, item::transducer_block_1, 49, DDOperationWrite,
                          items, std::size(items)});
  EXPECT_EQ(r.matching("CDDDataItem"), (std::vector<std::string>{
                                           "CDDDataItem::putKind(1)", "CDDDataItem::putMask(252)",
                                           R"(CDDDataItemList::Add("parCheckDistance", -1, -1))",
                                           "CDDDataItem::putKind(1)", "CDDDataItem::putMask(3)",
                                           R"(CDDDataItemList::Add("parCheckDistance", -1, -1))",
                                           "CDDDataItem::putKind(0)", "CDDDataItem::putConstantValue(int:0)",
                                           "CDDDataItemList::Add(int:0, -1, -1)", "CDDDataItem::putKind(1)",
                                           "CDDDataItem::putMask(0)", R"(CDDDataItemList::Add("parTankShape", -1, -1))"}));
  const auto& request = r.command().getTransactionSet()->items()[0]->getRequest()->items();
  ASSERT_EQ(request.size(), 4U);
  EXPECT_EQ(*request[1].getMask(), 3);
  EXPECT_EQ(*request[2].getKind(), DDDataItemConstant);
  EXPECT_FALSE(request[2].getcReference().getDefinition().has_value());
}

// The block is asked for on every request and deleted when the call ends, also when it throws.
TEST_F(CommandModel, BlockIsFetchedAnewAndFreed) {
  const CommandRow& row = *findCommandRow(item::read_parActualError);
  const long before = ddrt::liveObjects();
  for (int round = 0; round < 2; ++round) {
    const Request r = fill(row);
    EXPECT_EQ(r.matching("HostRegistry::getBlock").size(), 1U);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);

  host.beforeCall = [](const std::string& operation) {
    if (operation == "HostRegistry::getBlock") throw std::runtime_error("host");
  };
  {
    CDDCommand command(*calc.definitions[row.command]);
    EXPECT_THROW(fillCommand(calc, 0, &command, row), std::runtime_error);
    EXPECT_FALSE(command.wasAttributesAvailablePut());
  }
  host.beforeCall = nullptr;
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// A host without the block object: the block-addressed command is handed back as it came, without
// its attributes-available mark; a slot-addressed one does not ask and is filled.
TEST(CommandModelWithoutBlocks, BlockCommandIsLeftAsItCame) {
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  const long before = ddrt::liveObjects();
  {
    CDDCommand command(*calc.definitions[item::read_parActualError]);
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      EXPECT_EQ(fillCommand(calc, 0, &command, *findCommandRow(item::read_parActualError)), &command);
    }
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"HostContext::getRegistry()",
                                                        R"(HostRegistry::getBlock(0, "transducer_block_1"))"}));
    EXPECT_FALSE(command.wasAttributesAvailablePut());
    EXPECT_EQ(command.getIndex(), nullptr);
    EXPECT_EQ(command.getTransactionSet(), nullptr);

    CDDCommand slotted(*calc.definitions[item::read_parMeasuredTemperature]);
    fillCommand(calc, 0, &slotted, *findCommandRow(item::read_parMeasuredTemperature));
    EXPECT_TRUE(slotted.wasAttributesAvailablePut());
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// A host's copy of a filled command is deep: it outlives the module's object.
TEST_F(CommandModel, CloneCopiesEveryPart) {
  Request r = fill(*findCommandRow(item::write_parLanguage));
  const std::unique_ptr<CDDObject> copy(r.object->clone());
  r.object.reset();
  const auto& command = dynamic_cast<const CDDCommand&>(*copy);
  EXPECT_EQ(command.getIndex()->getIndex(), 70);
  EXPECT_EQ(command.getTransactionSet()->items()[0]->getRequest()->items()[0].getcReference().getDefinition()->getName().str(),
            "parLanguage");
}

// Every command of the level measurement parameters has one row; the rows stand in ascending
// identifier order, and each names commands and variables of the catalogue.
TEST(CommandRows, CoverTheLevelCommandsInIdentifierOrder) {
  std::set<std::int32_t> levelCommands;
  for (int id = 1; id <= kItemCount; ++id) {
    const std::string name = g_catalogue[id].name;
    if (g_catalogue[id].kind == DDKindCommand && id >= 424 && id <= 560) levelCommands.insert(id);
  }
  EXPECT_EQ(levelCommands.size(), 85U);
  std::set<std::int32_t> rows;
  for (const CommandTable* table : commandTables()) {
    for (std::size_t i = 0; i < table->count; ++i) {
      const CommandRow& row = table->rows[i];
      if (i > 0) {
        EXPECT_LT(table->rows[i - 1].command, row.command);
      }
      EXPECT_EQ(g_catalogue[row.command].kind, DDKindCommand) << row.command;
      ASSERT_GE(row.itemCount, 1U);
      for (std::size_t d = 0; d < row.itemCount; ++d) {
        if (row.items[d].kind == DDDataItemReference) {
          EXPECT_EQ(g_catalogue[row.items[d].variable].kind, DDKindVariable);
        }
      }
      const std::string name = g_catalogue[row.command].name;
      EXPECT_EQ(name.rfind(row.operation == DDOperationRead ? "read_" : "write_", 0), 0U) << name;
      EXPECT_EQ(findCommandRow(row.command), &row);
      rows.insert(row.command);
    }
  }
  for (std::int32_t id : levelCommands) EXPECT_EQ(rows.count(id), 1U) << g_catalogue[id].name;
  EXPECT_EQ(findCommandRow(item::parTankShape), nullptr);
  EXPECT_EQ(findCommandRow(0), nullptr);
}

}  // namespace
