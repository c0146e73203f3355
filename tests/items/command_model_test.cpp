// The command model: the fixed call sequence built from a row; the command expander: rows in every
// form, each command answered by its own row, rows found by identifier.
#include "items/command_model.h"
#include "items/command_rows.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <ostream>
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
    // Builds a fresh command copied from the definition registered for the row's identifier and
    // runs answerCommand on it while recording calls. The returned pointer must be that same
    // object, because the command is filled in place.
    result.object = std::make_unique<CDDCommand>(*calc.definitions[row.command]);
    // The Request owns the command through a unique_ptr, so result.command() stays valid after
    // fill returns.
    ddrt::CallRecorder recorder;
    {
      // The inner braces end the recording scope before the calls are copied, so result.calls
      // holds only the calls made by answerCommand.
      const ddrt::ScopedRecorder scope(recorder);
      EXPECT_EQ(answerCommand(calc, 0, &result.command(), row), result.object.get());
    }
    result.calls = recorder.calls;
    return result;
  }
};

// A read puts its items in the reply list, so the reply is set before the items are added; the
// request list is still created and stays empty.
TEST_F(CommandModel, ReadSetsItsReplyListBeforeItsItems) {
  const DataItemRow items[] = {reference(item::parTankShape)};
  // Row fields in order: command identifier, addressing form, block identifier, index 10,
  // operation, items and item count 1.
  const Request r = fill({item::read_parTankShape, Addressing::Block, item::transducer_block_1, 10, DDOperationRead, items, 1});
  // The registry lookup of the block comes first, then block, index and operation; DDOperationRead
  // is recorded as putOperation(2), and the attributes-available mark is the last call.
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
  // A block-addressed command leaves its slot unset.
  EXPECT_EQ(command.getSlot(), nullptr);
  EXPECT_EQ(command.getIndex()->getIndex(), 10);
  EXPECT_EQ(*command.getOperation(), DDOperationRead);
}

// A write carries its items in the request list, so the request is set and filled first, and the
// reply list is set afterwards and left empty.
TEST_F(CommandModel, WriteSetsItsEmptyReplyListAfterItsItems) {
  const DataItemRow items[] = {reference(item::parOnHighTemperature)};
  // Slot addressing makes no registry or block calls; the recorded sequence starts at setSlot(1).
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

// The masks 0xFC and 0x03 show up as putMask(252) and putMask(3). The repeated reference is added
// twice, and the reference without a mask gets putMask(0). The constant gets kind 0 and a constant
// value instead of a definition.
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
  // This is a write, so the four items are read back from the request list.
  const auto& request = r.command().getTransactionSet()->items()[0]->getRequest()->items();
  ASSERT_EQ(request.size(), 4U);
  EXPECT_EQ(*request[1].getMask(), 3);
  EXPECT_EQ(*request[2].getKind(), DDDataItemConstant);
  // A constant item's reference has no definition at all.
  EXPECT_FALSE(request[2].getcReference().getDefinition().has_value());
}

// The block is asked for on every request and deleted when the call ends, also when it throws.
TEST_F(CommandModel, BlockIsFetchedAnewAndFreed) {
  // Two rounds each make exactly one getBlock call, so the block is never cached between requests.
  // The unchanged live-object count shows every block from those rounds was freed.
  const CommandRow& row = *findCommandRow(item::read_parActualError);
  const long before = ddrt::liveObjects();
  for (int round = 0; round < 2; ++round) {
    const Request r = fill(row);
    EXPECT_EQ(r.matching("HostRegistry::getBlock").size(), 1U);
  }
  EXPECT_EQ(ddrt::liveObjects(), before);

  // The hook throws when getBlock is reached, so answerCommand propagates the exception before any
  // attribute is marked available.
  host.beforeCall = [](const std::string& operation) {
    if (operation == "HostRegistry::getBlock") throw std::runtime_error("host");
  };
  {
    CDDCommand command(*calc.definitions[row.command]);
    EXPECT_THROW(answerCommand(calc, 0, &command, row), std::runtime_error);
    EXPECT_FALSE(command.wasAttributesAvailablePut());
  }
  // The hook is cleared, and the live-object count is checked only after the command's scope has
  // closed.
  host.beforeCall = nullptr;
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// A host without the block object: the block-addressed command is handed back as it came, without
// its attributes-available mark; a slot-addressed one does not ask and is filled.
TEST(CommandModelWithoutBlocks, BlockCommandIsLeftAsItCame) {
  // With this host the block lookup yields nothing usable. The command comes back with only the
  // two lookup calls recorded, and no index or transaction set.
  HostWithoutAnswers host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  // This is the baseline count; every object created inside the braces must be gone by the final
  // check.
  const long before = ddrt::liveObjects();
  {
    CDDCommand command(*calc.definitions[item::read_parActualError]);
    ddrt::CallRecorder recorder;
    {
      const ddrt::ScopedRecorder scope(recorder);
      EXPECT_EQ(answerCommand(calc, 0, &command, *findCommandRow(item::read_parActualError)), &command);
    }
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"HostContext::getRegistry()",
                                                        R"(HostRegistry::getBlock(0, "transducer_block_1"))"}));
    EXPECT_FALSE(command.wasAttributesAvailablePut());
    EXPECT_EQ(command.getIndex(), nullptr);
    EXPECT_EQ(command.getTransactionSet(), nullptr);

    // A slot-addressed command needs no block lookup, so this host still gets it fully filled.
    CDDCommand slotted(*calc.definitions[item::read_parMeasuredTemperature]);
    answerCommand(calc, 0, &slotted, *findCommandRow(item::read_parMeasuredTemperature));
    EXPECT_TRUE(slotted.wasAttributesAvailablePut());
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// A host's copy of a filled command is deep: it outlives the module's object.
TEST_F(CommandModel, CloneCopiesEveryPart) {
  // The original is destroyed before the copy is read, so index 70 and the request item's name
  // must live in the clone's own parts.
  Request r = fill(*findCommandRow(item::write_parLanguage));
  const std::unique_ptr<CDDObject> copy(r.object->clone());
  r.object.reset();
  // If clone returned another type, the reference dynamic_cast throws and the test fails.
  const auto& command = dynamic_cast<const CDDCommand&>(*copy);
  EXPECT_EQ(command.getIndex()->getIndex(), 70);
  EXPECT_EQ(command.getTransactionSet()->items()[0]->getRequest()->items()[0].getcReference().getDefinition()->getName().str(),
            "parLanguage");
}

// The expander's vocabulary, in rows written as a part writes them: every addressing form, masks,
// constants and repetitions, read and write.
#define DD_EXPANDER_CASES(X)                                                                                     \
  X(read_parTankShape, DD_TB, 10, DDOperationRead, DD_REF(parTankShape))                                        \
  X(write_phys_tag_desc, DD_BLOCK(physical_block), 9, DDOperationWrite, DD_REF(phys_tag_desc))                 \
  X(read_func1_AI_out, DD_BLOCK(function_block_1), 11, DDOperationRead, DD_REF(func1_AI_out_value),        \
    DD_REF_MASK(func1_AI_out_status_quality, 0xFC), DD_REF_MASK(func1_AI_out_status_limit, 0x03))              \
  X(read_id_directory, DD_BLOCK(id_physical_block), 1, DDOperationRead, DD_REF(id_dummy_word),                  \
    DD_REF(id_num_of_phys_blocks), DD_REF(id_dummy_word))                                                       \
  X(write_parOnHighTemperature, DD_SLOT(0), 161, DDOperationWrite, DD_CONST(0))                                 \
  X(read_parMeasuredTemperature, DD_SLOT(2), 158, DDOperationRead, DD_REF(parMeasuredTemperature), DD_CONST(-7))

// The same case list is expanded twice: once here with DD_COMMAND_ITEMS at namespace scope, and
// once with DD_COMMAND_ROW inside kExpanded. The rows therefore keep the listed order.
DD_EXPANDER_CASES(DD_COMMAND_ITEMS)
constexpr CommandRow kExpanded[] = {DD_EXPANDER_CASES(DD_COMMAND_ROW)};

// What the host reads from a filled command: its block (or "" and its slot), index, operation and
// the data items of the list that carries them; the other list must exist and be empty.
struct Filled {
  // Holds the block's name, or stays empty for a slot-addressed command.
  std::string block;
  // The slot, index and operation are each -1 when the command leaves them unset.
  int slot;
  int index;
  int operation;
  std::vector<std::string> items;  // "variable/mask" or "const:<variant>"

  // The defaulted comparison checks every field, so EXPECT_EQ can compare two whole readbacks at
  // once.
  bool operator==(const Filled&) const = default;
};

// Gives gtest a readable form of a mismatching Filled, for example "physical_block slot -1 index 9
// operation 3: phys_tag_desc/0".
std::ostream& operator<<(std::ostream& out, const Filled& f) {
  out << f.block << " slot " << f.slot << " index " << f.index << " operation " << f.operation << ":";
  for (const std::string& item : f.items) out << " " << item;
  return out;
}

// Reads a command back into a Filled. It returns early, with no items, when there is not exactly
// one transaction, when either list is missing, or when the non-carrying list has items. A
// malformed command therefore never matches an expected entry that lists items.
Filled readBack(const CDDCommand& command) {
  Filled f{"", -1, -1, -1, {}};
  if (command.getBlock() != nullptr) f.block = command.getBlock()->getcDefinition()->getName().str();
  if (command.getSlot() != nullptr) f.slot = command.getSlot()->getSlot();
  if (command.getIndex() != nullptr) f.index = command.getIndex()->getIndex();
  if (command.getOperation()) f.operation = *command.getOperation();
  if (command.getTransactionSet() == nullptr || command.getTransactionSet()->size() != 1) return f;
  const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
  // Only a read carries its items in the reply; any other operation is treated like a write and
  // carries them in the request.
  const bool read = f.operation == DDOperationRead;
  const CDDDataItemList* carrying = read ? transaction.getReply() : transaction.getRequest();
  const CDDDataItemList* empty = read ? transaction.getRequest() : transaction.getReply();
  if (carrying == nullptr || empty == nullptr || empty->size() != 0) return f;
  for (const CDDDataItem& item : carrying->items()) {
    // A constant becomes "const:" plus its value text, such as "const:int:-7". A reference becomes
    // name/mask, such as "func1_AI_out_status_quality/252".
    if (*item.getKind() == DDDataItemConstant) {
      f.items.push_back("const:" + item.getConstantValue()->toString());
    } else {
      f.items.push_back(item.getcReference().getDefinition()->getName().str() + "/" + std::to_string(*item.getMask()));
    }
  }
  return f;
}

TEST_F(CommandModel, ExpanderTurnsEachRowFormIntoItsCommand) {
  // The operation column uses 2 for reads and 3 for writes, the values the recorder shows.
  // Block-addressed entries have slot -1, and slot-addressed ones have block "".
  const Filled expected[] = {
      {"transducer_block_1", -1, 10, 2, {"parTankShape/0"}},
      {"physical_block", -1, 9, 3, {"phys_tag_desc/0"}},
      {"function_block_1", -1, 11, 2, {"func1_AI_out_value/0", "func1_AI_out_status_quality/252", "func1_AI_out_status_limit/3"}},
      {"id_physical_block", -1, 1, 2, {"id_dummy_word/0", "id_num_of_phys_blocks/0", "id_dummy_word/0"}},
      {"", 0, 161, 3, {"const:int:0"}},
      {"", 2, 158, 2, {"parMeasuredTemperature/0", "const:int:-7"}},
  };
  // Keeps the macro case list and this expected table the same length, so the index i pairs each
  // row with its expected entry.
  ASSERT_EQ(std::size(kExpanded), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(readBack(fill(kExpanded[i]).command()), expected[i]) << g_catalogue[kExpanded[i].command].name;
  }
}

// Every command that has a row answers an attribute request with exactly its own row, and its row is
// found by its identifier; identifiers of other items, and outside the catalogue, have none.
TEST_F(CommandModel, EveryRowIsItsCommandsCallbackAndFoundByIdentifier) {
  std::set<std::int32_t> withRows;
  for (const CommandRow& row : commandRows()) {
    // A false result from insert means two rows exist for the same command.
    EXPECT_TRUE(withRows.insert(row.command).second) << g_catalogue[row.command].name;
    // The lookup must return the address of the row inside commandRows itself, not a copy of it.
    EXPECT_EQ(findCommandRow(row.command), &row);
    const std::string name = g_catalogue[row.command].name;
    // rfind(prefix, 0) == 0 is a starts-with test. A read row's command name must begin with
    // "read_" and any other with "write_".
    EXPECT_EQ(name.rfind(row.operation == DDOperationRead ? "read_" : "write_", 0), 0U) << name;
    // The command produced through the fixture's request for the identifier must read back the
    // same as filling the row directly.
    EXPECT_EQ(readBack(request(row.command).command()), readBack(fill(row).command())) << name;
  }
  // Every catalogue identifier from 1 to kItemCount that has no row must find nothing.
  for (int id = 1; id <= kItemCount; ++id) {
    if (withRows.count(id) == 0) {
      EXPECT_EQ(findCommandRow(id), nullptr) << g_catalogue[id].name;
    }
  }
  // Zero, negative, one-past-the-end and the int32 extremes all lie outside the catalogue, and
  // each lookup must return null.
  for (const std::int32_t outside : {0, -1, kItemCount + 1, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(findCommandRow(outside), nullptr) << outside;
  }
}

// Every command of the level measurement parameters has its row.
TEST(CommandRows, CoverTheLevelCommands) {
  int levelCommands = 0;
  // Counts every command in this identifier range and requires a row for each one.
  for (int id = 424; id <= 560; ++id) {
    if (g_catalogue[id].kind != DDKindCommand) continue;
    ++levelCommands;
    EXPECT_NE(findCommandRow(id), nullptr) << g_catalogue[id].name;
  }
  // Pinning the count means any change to which catalogue entries in the range are commands makes
  // this test fail.
  EXPECT_EQ(levelCommands, 85);
}

}  // namespace
