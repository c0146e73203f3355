// The analog-input block's commands: every one addresses function_block_1 by relative index; reads
// carry their data items in the reply, writes in the request; the status byte of the output and of
// the simulation is split by the masks 0xFC and 0x03.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/command_model.h"
#include "tests/items/item_fixture.h"

namespace {

using namespace itemtest;

// Test fixture that mixes gtest with ItemFixture; its only member turns a transaction's data item
// list into strings that can be compared with the expected names in the table below.
class AnalogInputCommands : public ::testing::Test, public ItemFixture {
 protected:
  // The data items as "variable" or "variable/mask" where the mask is not 0.
  static std::vector<std::string> items(const CDDDataItemList& list) {
    // Every item must be a reference to a definition. EXPECT is used rather than ASSERT so that
    // the loop goes on and reports every bad item. The name comes from the referenced definition,
    // not from the item itself.
    std::vector<std::string> out;
    for (const CDDDataItem& item : list.items()) {
      EXPECT_EQ(item.getKind(), DDDataItemReference);
      std::string text = item.getcReference().getDefinition()->getName().str();
      // value_or(0) keeps the dereference safe, because *getMask() is reached only when the
      // optional holds a nonzero value. A mask of 0xFC gives "/252" and 0x03 gives "/3". A missing
      // mask and a mask of 0 both leave the bare name.
      if (item.getMask().value_or(0) != 0) text.append("/").append(std::to_string(*item.getMask()));
      out.push_back(text);
    }
    return out;
  }
};

// One expected row of the table: the command, its relative index in function_block_1, the
// operation, and the names of the carrying list's data items in transfer order, written the way
// items() formats them.
struct CommandCase {
  item::Id command;
  int index;
  enumDDCommandOperationType operation;
  std::vector<std::string> items;
};

// Read and write of the output at index 10 share this list. The status byte is split into quality,
// 252 (0xFC, the upper six bits), and limit, 3 (0x03, the lower two bits).
const std::vector<std::string> kOut = {"func1_AI_out_value", "func1_AI_out_status_quality/252",
                                       "func1_AI_out_status_limit/3"};
// Read and write of the simulation at index 34 share this list. Here the split status byte comes
// before the value, and the enabled flag comes last.
const std::vector<std::string> kSimulate = {"func1_AI_simulate_status_quality/252", "func1_AI_simulate_status_limit/3",
                                            "func1_AI_simulate_value", "func1_AI_simulation_enabled"};
// Builds the five fields of an alarm record in record order. For example, "func1_AI_hi_alm" gives
// func1_AI_hi_alm_unacknowledged, _state, _time_stamp, _subcode and _value.
std::vector<std::string> alarmRecord(const std::string& prefix) {
  return {prefix + "_unacknowledged", prefix + "_state", prefix + "_time_stamp", prefix + "_subcode", prefix + "_value"};
}

// Every command of the block by relative index, with its data items in transfer order.
TEST_F(AnalogInputCommands, EveryCommandAsTheBlockLaysItOut) {
  // Shorthands that keep each table row on one line.
  constexpr auto R = DDOperationRead;
  constexpr auto W = DDOperationWrite;
  const std::vector<CommandCase> cases = {
      {item::read_func1_AI_blk, 0, R,
       {"func1_AI_blk_reserve", "func1_AI_blk_object", "func1_AI_blk_parent_class", "func1_AI_blk_class",
        "func1_AI_blk_dd_reference", "func1_AI_blk_dd_rev", "func1_AI_blk_profile", "func1_AI_blk_profile_rev",
        "func1_AI_blk_execution_time", "func1_AI_blk_num_parameters", "func1_AI_blk_index_view_1",
        "func1_AI_blk_num_view_lists"}},
      {item::read_func1_AI_st_rev, 1, R, {"func1_AI_st_rev"}},
      {item::read_func1_AI_tag_desc, 2, R, {"func1_AI_tag_desc"}},
      {item::write_func1_AI_tag_desc, 2, W, {"func1_AI_tag_desc"}},
      {item::read_func1_AI_strategy, 3, R, {"func1_AI_strategy"}},
      {item::write_func1_AI_strategy, 3, W, {"func1_AI_strategy"}},
      {item::read_func1_AI_alert_key, 4, R, {"func1_AI_alert_key"}},
      {item::write_func1_AI_alert_key, 4, W, {"func1_AI_alert_key"}},
      {item::read_func1_AI_target_mode, 5, R, {"func1_AI_target_mode"}},
      {item::write_func1_AI_target_mode, 5, W, {"func1_AI_target_mode"}},
      {item::read_func1_AI_mode, 6, R, {"func1_AI_actual_mode", "func1_AI_permitted_mode", "func1_AI_normal_mode"}},
      {item::read_func1_AI_alarm, 7, R,
       {"func1_AI_current_state_alarm_sum", "func1_AI_unacknowledged_state_alarm_sum",
        "func1_AI_unreported_state_alarm_sum", "func1_AI_disabled_state_alarm_sum"}},
      {item::read_func1_AI_batch_information, 8, R,
       {"func1_AI_batch_id", "func1_AI_batch_unit", "func1_AI_batch_operation", "func1_AI_batch_phase"}},
      {item::write_func1_AI_batch_information, 8, W,
       {"func1_AI_batch_id", "func1_AI_batch_unit", "func1_AI_batch_operation", "func1_AI_batch_phase"}},
      {item::read_func1_AI_out, 10, R, kOut},
      {item::read_func1_AI_out_DIAGNOSTIC, 10, R,
       {"func1_AI_out_value_DIAGNOSTIC", "func1_AI_out_status_quality/252", "func1_AI_out_status_limit/3"}},
      {item::write_func1_AI_out, 10, W, kOut},
      {item::read_func1_AI_pv, 11, R, {"func1_AI_pv_upper_range_value", "func1_AI_pv_lower_range_value"}},
      {item::write_func1_AI_pv, 11, W, {"func1_AI_pv_upper_range_value", "func1_AI_pv_lower_range_value"}},
      {item::read_func1_AI_out_scale, 12, R,
       {"func1_AI_out_upper_range_value", "func1_AI_out_lower_range_value", "dummy_2bytes_value", "dummy_1byte_value"}},
      {item::read_func1_AI_out_scale_2, 12, R,
       {"dummy_float_value", "dummy_float_value", "func1_AI_out_unit", "func1_AI_out_decimal_point"}},
      {item::write_func1_AI_out_scale, 12, W,
       {"func1_AI_out_upper_range_value", "func1_AI_out_lower_range_value", "func1_AI_out_unit",
        "func1_AI_out_decimal_point"}},
      {item::read_func1_AI_lin_type, 13, R, {"func1_AI_lin_type"}},
      {item::write_func1_AI_lin_type, 13, W, {"func1_AI_lin_type"}},
      {item::read_func1_AI_channel, 14, R, {"func1_AI_channel"}},
      {item::write_func1_AI_channel, 14, W, {"func1_AI_channel"}},
      {item::read_func1_AI_pv_ftime, 16, R, {"func1_AI_pv_ftime"}},
      {item::write_func1_AI_pv_ftime, 16, W, {"func1_AI_pv_ftime"}},
      {item::read_func1_AI_FSafeType, 17, R, {"func1_AI_FSafeType"}},
      {item::write_func1_AI_FSafeType, 17, W, {"func1_AI_FSafeType"}},
      {item::read_func1_AI_FSafeValue, 18, R, {"func1_AI_FSafeValue"}},
      {item::write_func1_AI_FSafeValue, 18, W, {"func1_AI_FSafeValue"}},
      {item::read_func1_AI_alarm_hys, 19, R, {"func1_AI_alarm_hys"}},
      {item::write_func1_AI_alarm_hys, 19, W, {"func1_AI_alarm_hys"}},
      {item::read_func1_AI_hi_hi_lim, 21, R, {"func1_AI_hi_hi_lim"}},
      {item::write_func1_AI_hi_hi_lim, 21, W, {"func1_AI_hi_hi_lim"}},
      {item::read_func1_AI_hi_lim, 23, R, {"func1_AI_hi_lim"}},
      {item::write_func1_AI_hi_lim, 23, W, {"func1_AI_hi_lim"}},
      {item::read_func1_AI_lo_lim, 25, R, {"func1_AI_lo_lim"}},
      {item::write_func1_AI_lo_lim, 25, W, {"func1_AI_lo_lim"}},
      {item::read_func1_AI_lo_lo_lim, 27, R, {"func1_AI_lo_lo_lim"}},
      {item::write_func1_AI_lo_lo_lim, 27, W, {"func1_AI_lo_lo_lim"}},
      {item::read_func1_AI_hi_hi_alm, 30, R, alarmRecord("func1_AI_hi_hi_alm")},
      {item::read_func1_AI_hi_alm, 31, R, alarmRecord("func1_AI_hi_alm")},
      {item::read_func1_AI_lo_alm, 32, R, alarmRecord("func1_AI_lo_alm")},
      {item::read_func1_AI_lo_lo_alm, 33, R, alarmRecord("func1_AI_lo_lo_alm")},
      {item::read_func1_AI_simulate, 34, R, kSimulate},
      {item::write_func1_AI_simulate, 34, W, kSimulate},
      {item::read_func1_AI_out_unit_text, 35, R, {"func1_AI_out_unit_text"}},
      {item::write_func1_AI_out_unit_text, 35, W, {"func1_AI_out_unit_text"}},
  };
  // Fifty, the same number of commands that CountsOfTheBlock expects of the block (23 + 27), so a
  // row dropped from the table shows up here.
  EXPECT_EQ(cases.size(), 50U);
  for (const CommandCase& c : cases) {
    // The catalogue name goes into the trace, so a failure inside the loop names the command it
    // came from.
    const std::string name = g_catalogue[c.command].name;
    SCOPED_TRACE(name);
    // Each command is requested under two contexts. This shows that getBlock receives the
    // request's own context, which is checked a few lines below.
    for (int context : {0, 3}) {
      const Request r = request(c.command, context);
      const CDDCommand& command = r.command();
      EXPECT_EQ(command.getBlock()->getcDefinition()->getName().str(), "function_block_1");
      // Block addressing: the command carries no slot, only the block and the relative index.
      EXPECT_EQ(command.getSlot(), nullptr);
      EXPECT_EQ(command.getIndex()->getIndex(), c.index);
      EXPECT_EQ(*command.getOperation(), c.operation);
      // ASSERT stops the case before items()[0] is read from an empty set. Exactly one transaction
      // is expected, numbered 0.
      ASSERT_EQ(command.getTransactionSet()->size(), 1U);
      const CDDTransaction& transaction = *command.getTransactionSet()->items()[0];
      EXPECT_EQ(transaction.getNumber(), 0);
      // Both lists must exist even though one of them stays empty. The ASSERTs stop the case
      // before either list is dereferenced.
      ASSERT_NE(transaction.getRequest(), nullptr);
      ASSERT_NE(transaction.getReply(), nullptr);
      // A read carries its data items in the reply and a write carries them in the request. The
      // other list must have no items.
      const CDDDataItemList& carrying = c.operation == R ? *transaction.getReply() : *transaction.getRequest();
      const CDDDataItemList& empty = c.operation == R ? *transaction.getRequest() : *transaction.getReply();
      EXPECT_EQ(items(carrying), c.items);
      EXPECT_EQ(empty.size(), 0U);
      // The registry is asked only for the block, by name and with the request's context. For
      // example, context 3 must yield exactly HostRegistry::getBlock(3, "function_block_1").
      EXPECT_EQ(r.matching("HostRegistry::"),
                (std::vector<std::string>{"HostRegistry::getBlock(" + std::to_string(context) + ", \"function_block_1\")"}));
      // The attributes-available mark must be the last call recorded for every command.
      EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
    }
  }
  // No command of the block addresses these relative indices.
  for (const CommandRow& row : commandRows()) {
    // Only rows that address function_block_1 by block are checked here.
    if (row.addressing != Addressing::Block || row.blockOrSlot != item::function_block_1) continue;
    // These are the gaps in the table's index sequence. No row may use them, and 35 is the highest
    // index any row may have.
    for (int unused : {9, 15, 20, 22, 24, 26, 28, 29}) EXPECT_NE(row.index, unused) << g_catalogue[row.command].name;
    EXPECT_LE(row.index, 35);
  }
}

// The two masks of a split status byte neither overlap nor leave a bit out.
TEST_F(AnalogInputCommands, StatusMasksCoverTheByte) {
  // Unlike the loop above, this keeps every row naming function_block_1, whatever its addressing.
  for (const CommandRow& row : commandRows()) {
    if (row.blockOrSlot != item::function_block_1) continue;
    // The union of the nonzero masks seen so far in this row, built item by item.
    std::int32_t covered = 0;
    for (std::size_t i = 0; i < row.itemCount; ++i) {
      const std::int32_t mask = row.items[i].mask;
      // Items that are not part of a split byte carry mask 0 and take no part in the check.
      if (mask == 0) continue;
      // Any bit already covered by an earlier mask means two masks overlap.
      EXPECT_EQ(covered & mask, 0) << g_catalogue[row.command].name;
      covered |= mask;
    }
    // A row passes if it has no masked item at all or if its masks cover all eight bits. For
    // example, 252 | 3 = 0xFC | 0x03 = 0xFF, while a row with only the 252 mask ends at 252 and
    // fails.
    EXPECT_TRUE(covered == 0 || covered == 0xFF) << g_catalogue[row.command].name;
  }
}

}  // namespace
