// The identification reads: how each is addressed, and the reply records with their fillers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// Adds reply(), which turns a read's reply into the definition names it refers to.
class IdentificationCommands : public ::testing::Test, public ItemFixture {
 protected:
  // This reads only the first transaction, so it needs at least one; Addressing asserts exactly
  // one.
  std::vector<std::string> reply(const Request& r) {
    std::vector<std::string> names;
    const CDDTransaction& transaction = *r.command().getTransactionSet()->items()[0];
    for (const CDDDataItem& item : transaction.getReply()->items()) {
      // Every reply item must be a plain reference with mask 0; a violation is reported but the
      // name is still collected.
      EXPECT_EQ(item.getKind(), DDDataItemReference);
      EXPECT_EQ(item.getMask(), 0);
      // The names keep the reply order, so the tests below can check positions as well as counts.
      names.push_back(item.getcReference().getDefinition()->getName().str());
    }
    return names;
  }
};

// Every read: one transaction 0 with an empty request list; a block and a relative index, or for
// the directory a slot and an absolute index. The block object is the host's for the request's context.
TEST_F(IdentificationCommands, Addressing) {
  struct Case {
    item::Id command;
    const char* block;  // null: slot 1
    int index;
    // The number of reply items, checked against the records in RecordsWithTheirFillers.
    std::size_t replyItems;
  };
  // Some reads address physical_block rather than id_physical_block; for example,
  // read_id_phys_software_rev uses index 8 of physical_block.
  const Case cases[] = {
      {item::read_id_directory, nullptr, 1, 7},
      {item::read_id_phys_blk, "id_physical_block", 0, 12},
      {item::read_id_phys_st_rev, "id_physical_block", 1, 1},
      {item::read_id_phys_tag_desc, "id_physical_block", 2, 1},
      {item::read_id_phys_software_rev, "physical_block", 8, 1},
      {item::read_id_phys_serial_num, "id_physical_block", 12, 1},
      {item::read_id_phys_manufacturer_id, "id_physical_block", 10, 1},
      {item::read_id_phys_device_id, "id_physical_block", 11, 1},
      {item::read_id_trans_blk, "id_transducer_block", 0, 12},
      {item::read_id_trans_st_rev, "id_transducer_block", 1, 1},
      {item::read_id_func_st_rev, "id_function_block", 1, 1},
      {item::read_phys_software_rev_numeric, "physical_block", 8, 7},
      {item::read__VNT__phys_device_man_id, "physical_block", 10, 1},
      {item::read__VNT__phys_device_id, "physical_block", 11, 1},
      {item::read__VNT__software_rev, "physical_block", 8, 1},
      {item::read__VNT__profile_rev, "physical_block", 0, 12},
  };
  for (const Case& c : cases) {
    const std::string name = g_catalogue[c.command].name;
    // The request is made in context 4, and that context must reach the host registry call checked
    // below.
    const Request r = request(c.command, 4);
    const CDDCommand& command = r.command();
    EXPECT_EQ(*command.getOperation(), DDOperationRead) << name;
    EXPECT_EQ(command.getIndex()->getIndex(), c.index) << name;
    // The ASSERT makes items()[0] below valid.
    ASSERT_EQ(command.getTransactionSet()->size(), 1U) << name;
    const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
    EXPECT_EQ(transaction.getNumber(), 0) << name;
    // The request list must exist yet be empty; a null list fails before size() is called.
    ASSERT_NE(transaction.getRequest(), nullptr) << name;
    EXPECT_EQ(transaction.getRequest()->size(), 0U) << name;
    EXPECT_EQ(transaction.getReply()->size(), c.replyItems) << name;
    if (c.block == nullptr) {
      // The directory read is addressed by slot 1 with no block and makes no host call at all.
      EXPECT_EQ(command.getSlot()->getSlot(), 1) << name;
      EXPECT_EQ(command.getBlock(), nullptr) << name;
      EXPECT_TRUE(r.matching("Host").empty()) << name;
    } else {
      EXPECT_EQ(command.getSlot(), nullptr) << name;
      EXPECT_EQ(command.getBlock()->getcDefinition()->getName().str(), c.block) << name;
      // There is exactly one registry call, getBlock with this context and the block's name, and
      // the block found is the one attached to the command.
      EXPECT_EQ(r.matching("HostRegistry::"),
                (std::vector<std::string>{"HostRegistry::getBlock(4, \"" + std::string(c.block) + "\")"}))
          << name;
    }
  }
}

// One data item per record field: a filler variable stands at every place it takes.
TEST_F(IdentificationCommands, RecordsWithTheirFillers) {
  const auto count = [](const std::vector<std::string>& names, const std::string& name) {
    return std::count(names.begin(), names.end(), name);
  };
  // Fillers of the matching width stand before each block count: a word filler, then a count,
  // three times, then the array.
  const auto directory = reply(request(item::read_id_directory));
  EXPECT_EQ(directory, (std::vector<std::string>{"id_dummy_word", "id_num_of_phys_blocks", "id_dummy_word",
                                                 "id_num_of_trans_blocks", "id_dummy_word", "id_num_of_func_blocks",
                                                 "id_dummy_array"}));
  // The physical form keeps parent class and profile revision, the transducer form parent class and class.
  const auto physical = reply(request(item::read_id_phys_blk));
  // 5 byte, 4 word and 1 dword fillers plus parent class and profile revision give the 12 reply
  // items Addressing expects.
  EXPECT_EQ(count(physical, "id_dummy_byte"), 5);
  EXPECT_EQ(count(physical, "id_dummy_word"), 4);
  EXPECT_EQ(count(physical, "id_dummy_dword"), 1);
  EXPECT_EQ(physical[2], "id_phys_blk_parent_class");
  EXPECT_EQ(physical[3], "id_dummy_byte");
  EXPECT_EQ(physical[7], "id_phys_blk_profile_rev");
  // 4 byte, 5 word and 1 dword fillers plus parent class and class again give 12. Place 7 holds a
  // word filler where the physical form has its profile revision.
  const auto transducer = reply(request(item::read_id_trans_blk));
  EXPECT_EQ(count(transducer, "id_dummy_byte"), 4);
  EXPECT_EQ(count(transducer, "id_dummy_word"), 5);
  EXPECT_EQ(count(transducer, "id_dummy_dword"), 1);
  EXPECT_EQ(transducer[2], "id_trans_blk_parent_class");
  EXPECT_EQ(transducer[3], "id_trans_blk_class");
  EXPECT_EQ(transducer[7], "id_dummy_word");
  const auto profile = reply(request(item::read__VNT__profile_rev));
  // 6 + 4 + 1 fillers plus the profile revision give 12, the same as read__VNT__profile_rev in
  // Addressing.
  EXPECT_EQ(count(profile, "__VNT__dummy__8bit"), 6);
  EXPECT_EQ(count(profile, "__VNT__dummy__16bit"), 4);
  EXPECT_EQ(count(profile, "__VNT__dummy__32bit"), 1);
  EXPECT_EQ(profile[7], "__VNT__phys_profile_rev");
  // Six single revision items and the rest give the 7 reply items of
  // read_phys_software_rev_numeric.
  EXPECT_EQ(reply(request(item::read_phys_software_rev_numeric)),
            (std::vector<std::string>{"phys_software_rev_000", "phys_software_rev_001", "phys_software_rev_002",
                                      "phys_software_rev_003", "phys_software_rev_004", "phys_software_rev_005",
                                      "phys_software_rev_rest"}));
}

// One block of each type, number 1, block kind 0, and nothing else, for every context.
TEST_F(IdentificationCommands, BlocksTheReadsAddress) {
  struct Case {
    item::Id block;
    enumDDBlockType type;
  };
  for (const Case& c : {Case{item::id_physical_block, DDBlockPhysical}, Case{item::id_transducer_block, DDBlockTransducer},
                        Case{item::id_function_block, DDBlockFunction}}) {
    // Context 9 differs from the reads' context 4, so the blocks must not depend on it.
    const Request r = request(c.block, 9);
    // The whole call list is compared, so any extra call fails. The type appears as its numeric
    // enum value.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"CDDBlock::putType(" + std::to_string(c.type) + ")", "CDDBlock::putNumber(1)",
                                                  "CDDBlock::putBlockKind(0)", "CDDObject::putAttributesAvailable(true)"}))
        << g_catalogue[c.block].name;
    // A reference dynamic_cast throws std::bad_cast if the object is not a CDDBlock, which fails
    // the test.
    const auto& block = dynamic_cast<const CDDBlock&>(*r.object);
    EXPECT_EQ(block.getType(), c.type);
    EXPECT_EQ(block.getNumber(), 1);
    EXPECT_EQ(block.getBlockKind(), DDBlockKind0);
  }
}

}  // namespace
