// The commands of the physical block and of the transducer block's standard parameters: each one's
// block, relative index, operation and data items as one row of a table, the record widths, write
// commands exactly for the writable variables, and the host's faults.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/items/host_without_answers.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

using Names = std::vector<std::string>;

// Field names of the physical block's header record, in the order read_phys_blk's reply must carry
// them; RecordWidths expects the sizes of these twelve variables to add up to 20 bytes.
const Names kPhysicalHeader = {"phys_blk_reserve", "phys_blk_object", "phys_blk_parent_class", "phys_blk_class",
                               "phys_blk_dd_reference", "phys_blk_dd_rev", "phys_blk_profile", "phys_blk_profile_rev",
                               "phys_blk_execution_time", "phys_blk_num_parameters", "phys_blk_index_view_1",
                               "phys_blk_num_view_lists"};
// The transducer block's header in the same twelve-name layout, carried by read_trans1_blk at
// relative index 0 and also expected to total 20 bytes.
const Names kTransducerHeader = {"trans1_blk_reserve", "trans1_blk_object", "trans1_blk_parent_class", "trans1_blk_class",
                                 "trans1_blk_dd_reference", "trans1_blk_dd_rev", "trans1_blk_profile", "trans1_blk_profile_rev",
                                 "trans1_blk_execution_time", "trans1_blk_num_parameters", "trans1_blk_index_view_1",
                                 "trans1_blk_num_view_lists"};

// One expected command: the block it is addressed to by name, its relative index, read or write,
// and the variables its single transaction carries, in the reply for a read and in the request for
// a write.
struct BlockCommand {
  item::Id command;
  const char* block;
  int index;
  enumDDCommandOperationType operation;
  // Compared as a whole vector, so both the order and the count of the names matter.
  Names items;
};

// Short aliases so each row fits on one line; the tests also compare a row's operation against R
// and W to pick which list must hold the items.
constexpr auto R = DDOperationRead;
constexpr auto W = DDOperationWrite;

// 37 physical-block rows, then 12 transducer-block rows; a read and its write share the relative
// index and the item list, and the names under W rows are what
// WriteCommandsExactlyForWritableVariables takes as writable.
const BlockCommand kBlockCommands[] = {
    {item::read_phys_blk, "physical_block", 0, R, kPhysicalHeader},
    {item::read_phys_st_rev, "physical_block", 1, R, {"phys_st_rev"}},
    {item::read_phys_tag_desc, "physical_block", 2, R, {"phys_tag_desc"}},
    {item::write_phys_tag_desc, "physical_block", 2, W, {"phys_tag_desc"}},
    {item::read_phys_strategy, "physical_block", 3, R, {"phys_strategy"}},
    {item::write_phys_strategy, "physical_block", 3, W, {"phys_strategy"}},
    {item::read_phys_alert_key, "physical_block", 4, R, {"phys_alert_key"}},
    {item::write_phys_alert_key, "physical_block", 4, W, {"phys_alert_key"}},
    {item::read_phys_target_mode, "physical_block", 5, R, {"phys_target_mode"}},
    {item::write_phys_target_mode, "physical_block", 5, W, {"phys_target_mode"}},
    {item::read_phys_mode, "physical_block", 6, R, {"phys_actual_mode", "phys_permitted_mode", "phys_normal_mode"}},
    {item::read_phys_alarm, "physical_block", 7, R,
     {"phys_current_state_alarm_sum", "phys_unacknowledged_state_alarm_sum", "phys_unreported_state_alarm_sum",
      "phys_disabled_state_alarm_sum"}},
    {item::read_phys_software_rev, "physical_block", 8, R, {"phys_software_rev"}},
    {item::read_phys_hardware_rev, "physical_block", 9, R, {"phys_hardware_rev"}},
    {item::read_phys_device_man_id, "physical_block", 10, R, {"phys_device_man_id"}},
    {item::read_phys_device_id, "physical_block", 11, R, {"phys_device_id"}},
    {item::read_phys_device_ser_num, "physical_block", 12, R, {"phys_device_ser_num"}},
    {item::read_phys_diagnosis, "physical_block", 13, R, {"phys_diagnosis"}},
    {item::read_phys_diagnosis_extension, "physical_block", 14, R, {"phys_diagnosis_extension"}},
    {item::read_phys_diagnosis_mask, "physical_block", 15, R, {"phys_diagnosis_mask"}},
    {item::read_phys_diagnosis_extension_mask, "physical_block", 16, R, {"phys_diagnosis_extension_mask"}},
    {item::read_phys_device_certification, "physical_block", 17, R, {"phys_device_certification"}},
    {item::read_phys_write_locking, "physical_block", 18, R, {"phys_write_locking"}},
    {item::write_phys_write_locking, "physical_block", 18, W, {"phys_write_locking"}},
    {item::read_phys_factory_reset, "physical_block", 19, R, {"phys_factory_reset"}},
    {item::write_phys_factory_reset, "physical_block", 19, W, {"phys_factory_reset"}},
    {item::read_phys_descriptor, "physical_block", 20, R, {"phys_descriptor"}},
    {item::write_phys_descriptor, "physical_block", 20, W, {"phys_descriptor"}},
    {item::read_phys_message, "physical_block", 21, R, {"phys_message"}},
    {item::write_phys_message, "physical_block", 21, W, {"phys_message"}},
    {item::read_phys_install_date, "physical_block", 22, R, {"phys_install_date"}},
    {item::write_phys_install_date, "physical_block", 22, W, {"phys_install_date"}},
    {item::read_phys_local_operation_enable, "physical_block", 23, R, {"phys_local_operation_enable"}},
    {item::write_phys_local_operation_enable, "physical_block", 23, W, {"phys_local_operation_enable"}},
    {item::read_phys_ident_number, "physical_block", 24, R, {"phys_ident_number"}},
    {item::write_phys_ident_number, "physical_block", 24, W, {"phys_ident_number"}},
    {item::read_phys_hw_write_protection, "physical_block", 25, R, {"phys_hw_write_protection"}},
    {item::read_trans1_blk, "transducer_block_1", 0, R, kTransducerHeader},
    {item::read_trans1_st_rev, "transducer_block_1", 1, R, {"trans1_st_rev"}},
    {item::read_trans1_tag_desc, "transducer_block_1", 2, R, {"trans1_tag_desc"}},
    {item::write_trans1_tag_desc, "transducer_block_1", 2, W, {"trans1_tag_desc"}},
    {item::read_trans1_strategy, "transducer_block_1", 3, R, {"trans1_strategy"}},
    {item::write_trans1_strategy, "transducer_block_1", 3, W, {"trans1_strategy"}},
    {item::read_trans1_alert_key, "transducer_block_1", 4, R, {"trans1_alert_key"}},
    {item::write_trans1_alert_key, "transducer_block_1", 4, W, {"trans1_alert_key"}},
    {item::read_trans1_target_mode, "transducer_block_1", 5, R, {"trans1_target_mode"}},
    {item::write_trans1_target_mode, "transducer_block_1", 5, W, {"trans1_target_mode"}},
    {item::read_trans1_mode, "transducer_block_1", 6, R, {"trans1_actual_mode", "trans1_permitted_mode", "trans1_normal_mode"}},
    {item::read_trans1_alarm, "transducer_block_1", 7, R,
     {"trans1_current_state_alarm_sum", "trans1_unacknowledged_state_alarm_sum", "trans1_unreported_state_alarm_sum",
      "trans1_disabled_state_alarm_sum"}},
};

// Names of the referenced variables in list order; each item is expected to be a reference with
// mask 0, and a failing item still adds its name, so the caller's vector comparison shows the
// whole list.
Names itemNames(const CDDDataItemList& list) {
  Names names;
  for (const CDDDataItem& item : list.items()) {
    EXPECT_EQ(item.getKind(), DDDataItemReference);
    EXPECT_EQ(item.getMask(), 0);
    names.push_back(item.getcReference().getDefinition()->getName().str());
  }
  return names;
}

class BlockCommands : public ::testing::Test, public ItemFixture {};

// Every row is requested under context 4 and checked for its block, index, operation and data
// items, and for reaching the block through exactly two host calls.
TEST_F(BlockCommands, EveryCommandOfBothBlocks) {
  // 37 physical rows plus 12 transducer rows; adding or dropping a row changes this count.
  EXPECT_EQ(std::size(kBlockCommands), 37U + 12U);
  for (const BlockCommand& c : kBlockCommands) {
    const std::string name = g_catalogue[c.command].name;
    SCOPED_TRACE(name);
    const Request r = request(c.command, 4);
    const CDDCommand& command = r.command();
    ASSERT_NE(command.getBlock(), nullptr);
    EXPECT_EQ(command.getBlock()->getcDefinition()->getName().str(), c.block);
    // Commands addressed through a block carry no slot.
    EXPECT_EQ(command.getSlot(), nullptr);
    EXPECT_EQ(command.getIndex()->getIndex(), c.index);
    EXPECT_EQ(*command.getOperation(), c.operation);
    ASSERT_EQ(command.getTransactionSet()->size(), 1U);
    const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
    EXPECT_EQ(transaction.getNumber(), 0);
    ASSERT_NE(transaction.getRequest(), nullptr);
    ASSERT_NE(transaction.getReply(), nullptr);
    // For a write the request holds the row's items and the reply is empty; for a read it is the
    // other way round. For example write_phys_tag_desc needs request {"phys_tag_desc"} and an
    // empty reply.
    EXPECT_EQ(itemNames(*transaction.getRequest()), c.operation == W ? c.items : Names{});
    EXPECT_EQ(itemNames(*transaction.getReply()), c.operation == R ? c.items : Names{});
    // The block is found by name through the registry under the request's context, 4 here, and
    // nothing else is asked of the host.
    EXPECT_EQ(r.matching("Host"), (Names{"HostContext::getRegistry()", "HostRegistry::getBlock(4, \"" + std::string(c.block) + "\")"}));
    EXPECT_TRUE(r.matching("CDDCommand::putLabel").empty() && r.matching("CDDCommand::putHelp").empty());
    // The mark that attributes are available is the last call, after the transaction is built.
    EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
  }
}

// The records are as wide as their variables: header 20 bytes, mode 3, alarm summary 8, in both blocks.
TEST_F(BlockCommands, RecordWidths) {
  struct Case {
    item::Id command;
    int bytes;
  };
  for (const Case& c : {Case{item::read_phys_blk, 20}, Case{item::read_trans1_blk, 20}, Case{item::read_phys_mode, 3},
                        Case{item::read_trans1_mode, 3}, Case{item::read_phys_alarm, 8}, Case{item::read_trans1_alarm, 8}}) {
    // Each variable in the reply is requested on its own and its type size is summed; the mode
    // reply, for example, carries three variables that must total 3 bytes.
    const Request r = request(c.command);
    int bytes = 0;
    for (const CDDDataItem& item : r.command().getTransactionSet()->items()[0]->getReply()->items()) {
      const Request variable = request(static_cast<item::Id>(item.getcReference().getDefinition()->getID()));
      bytes += *variable.type().getSize();
    }
    EXPECT_EQ(bytes, c.bytes) << g_catalogue[c.command].name;
  }
}

// A variable of the two blocks is writable exactly where a write command carries it.
TEST_F(BlockCommands, WriteCommandsExactlyForWritableVariables) {
  // written collects names under write rows, carried every name under any row; a name listed in
  // both a read and a write row counts once in each set.
  std::set<std::string> written;
  std::set<std::string> carried;
  for (const BlockCommand& c : kBlockCommands) {
    for (const std::string& name : c.items) {
      carried.insert(name);
      if (c.operation == W) written.insert(name);
    }
  }
  // 42 physical and 24 transducer names are carried; 11 and 4 of them are written.
  EXPECT_EQ(carried.size(), 42U + 24U);
  EXPECT_EQ(written.size(), 11U + 4U);
  // The whole catalogue is scanned from id 1, and only variables some row carries, matched by
  // name, are checked.
  for (int id = 1; id < kItemTableSize; ++id) {
    const std::string name = g_catalogue[id].name;
    if (carried.count(name) == 0) continue;
    const Request r = request(static_cast<item::Id>(id));
    // An absent write flag counts as not writable, while the read flag must be present and true
    // for every carried variable.
    EXPECT_EQ(r.variable().getHandling(DDHandlingWrite).value_or(false), written.count(name) == 1) << name;
    EXPECT_EQ(r.variable().getHandling(DDHandlingRead), std::optional<bool>(true)) << name;
  }
}

// A host that throws at any of its calls gets the command back as for an item the module does not
// serve; the block object is deleted and the command is left without its mark. A host that hands back no block object leaves the command as it
// came.
TEST_F(BlockCommands, HostFaults) {
  // For each command the host throws first at its first call, then at its second, the two calls a
  // successful request makes.
  for (const BlockCommand& c : kBlockCommands) {
    const std::string name = g_catalogue[c.command].name;
    for (std::size_t failing = 1; failing <= 2; ++failing) {
      std::size_t calls = 0;
      // Counts host calls within this request and throws exactly when the count reaches failing;
      // any call after the throw would push the count past failing.
      host.beforeCall = [&calls, failing](const std::string&) {
        if (++calls == failing) throw std::runtime_error("host");
      };
      const long before = ddrt::liveObjects();
      {
        const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[c.command]));
        // The object passed in comes back as the result even when the host throws, so the
        // exception does not leave CalculateAttributes05.
        EXPECT_EQ(calc.CalculateAttributes05(0, object.get()), object.get()) << name;
        // No host call follows the one that threw.
        EXPECT_EQ(calls, failing) << name;
        EXPECT_FALSE(object->wasAttributesAvailablePut()) << name;
      }
      // Cleared so that no later request in this test meets the throwing hook.
      host.beforeCall = nullptr;
      // Nothing created during the failed request, the block object included, may outlive it.
      EXPECT_EQ(ddrt::liveObjects(), before) << name << " failing at " << failing;
    }
  }
  // A second calculator on a host that hands back no answers, initialised with it and given its
  // dictionary before any request.
  HostWithoutAnswers empty;
  CAttrCalc bare;
  bare.Initialize(&empty);
  bare.RegisterDictionary();
  const long before = ddrt::liveObjects();
  for (const BlockCommand& c : kBlockCommands) {
    const std::unique_ptr<CDDObject> object(createObjectOfKind(*bare.definitions[c.command]));
    // Without a block object the command is returned untouched: no transaction set and no mark.
    EXPECT_EQ(bare.CalculateAttributes05(0, object.get()), object.get());
    const auto& command = dynamic_cast<const CDDCommand&>(*object);
    EXPECT_FALSE(object->wasAttributesAvailablePut()) << g_catalogue[c.command].name;
    EXPECT_EQ(command.getTransactionSet(), nullptr) << g_catalogue[c.command].name;
  }
  // Checked once for the whole loop, after every object has gone out of scope.
  EXPECT_EQ(ddrt::liveObjects(), before);
}

// Each call asks for the block object of its own context and deletes it before it returns.
TEST_F(BlockCommands, EachContextItsOwnBlockObject) {
  // Three distinct contexts, each of which must reach getBlock with that context and no other.
  for (const int context : {0, 2, 9}) {
    const long before = ddrt::liveObjects();
    {
      const Request r = request(item::read_trans1_st_rev, context);
      // Exactly one getBlock call, carrying this context and the transducer block's name.
      EXPECT_EQ(r.matching("HostRegistry::getBlock"), (Names{"HostRegistry::getBlock(" + std::to_string(context) + ", \"transducer_block_1\")"}));
    }
    // Once the Request is gone the live count is back where it was, so the block object is not
    // kept from one call to the next.
    EXPECT_EQ(ddrt::liveObjects(), before);
  }
}

}  // namespace
