// Identification and revision methods: revision counters, numeric software revision, software-version
// class, tag copy.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/method_test_support.h"

namespace {

using methodtest::kContext;
using methodtest::MethodTest;

// The simulated device counts blocks and answers revision reads per block, so the loops of the
// revision-counter method can be checked.
class IdentificationMethods : public MethodTest {
 protected:
  // A device with the given block counts whose counters are 100 + block number (transducer blocks)
  // and 200 + block number (function blocks); a counter read answers for the block id_block_num names.
  void device(int transducerBlocks, int functionBlocks, int silent = 0) {
    set(item::id_Method_In_SilentMode, silent);
    // The lambda captures the counts by value, so each call to device() replaces the earlier
    // device completely.
    host.onCommand = [this, transducerBlocks, functionBlocks](int context, const std::string& command) {
      // The block is read from id_block_num in the method's context at each command, so the answer
      // follows whatever block the method selected; it is 0 when nothing is set.
      const int block = host.methodValue(context, "id_block_num").value_or(CDDCommonVariant(0)).getInt();
      if (command == "read_id_directory") {
        host.setMethodValue(context, "id_num_of_trans_blocks", transducerBlocks);
        host.setMethodValue(context, "id_num_of_func_blocks", functionBlocks);
      } else if (command == "read_id_phys_st_rev") {
        host.setMethodValue(context, "id_phys_st_rev_online", 77);
      } else if (command == "read_id_trans_st_rev") {
        host.setMethodValue(context, "id_trans_st_rev_online", 100 + block);
      } else if (command == "read_id_func_st_rev") {
        host.setMethodValue(context, "id_func_st_rev_online", 200 + block);
      }
    };
  }
  // The value the item that element `key` of the array stands for holds after the run; -1 for none.
  int element(const char* array, int key) {
    // elementItem resolves the array element to its item; a missing value gives -1, which none of
    // the expected values use.
    return host.methodValue(kContext, host.elementItem(kContext, array, key)).value_or(CDDCommonVariant(-1)).getInt();
  }
};

// messages is the number of showMessage calls, one per block kind over the limit; silent is put
// into id_Method_In_SilentMode.
struct CounterCase {
  const char* what;
  int transducerBlocks;
  int functionBlocks;
  int silent;
  std::size_t messages;
  int loaded;  // ret_CheckDeviceIdentification after the run
};

TEST_F(IdentificationMethods, LoadRevisionCounters) {
  // 20 blocks of a kind is still accepted and 21 is refused. A refusal reads no counters and sets
  // loaded to 0, and silent mode keeps that result but shows no message.
  const CounterCase cases[] = {
      {"20 and 20", 20, 20, 0, 0, 1},
      {"none", 0, 0, 0, 0, 1},
      {"two transducer blocks", 2, 1, 0, 0, 1},
      {"21 transducer blocks", 21, 3, 0, 1, 0},
      {"too many of both", 21, 25, 0, 2, 0},
      {"too many, silent", 21, 25, 1, 0, 0},
  };
  for (const CounterCase& c : cases) {
    // host persists across the loop, so earlier cases would otherwise add to its list.
    host.handedLocals.clear();
    device(c.transducerBlocks, c.functionBlocks, c.silent);
    EXPECT_EQ(run(item::std_LoadRevisionCounters), 0) << c.what;
    EXPECT_EQ(callsOf("showMessage").size(), c.messages) << c.what;
    EXPECT_EQ(value(item::ret_CheckDeviceIdentification).getInt(), c.loaded) << c.what;
    EXPECT_EQ(value(item::id_status).getInt(), c.loaded) << c.what;
    EXPECT_TRUE(callsOf("saveValues").empty()) << c.what;
    const bool reads = c.loaded == 1;
    EXPECT_EQ(callsOf("sendReadCommand(\"read_id_trans_st_rev\")").size(), reads ? std::size_t(c.transducerBlocks) : 0U)
        << c.what;
    EXPECT_EQ(callsOf("sendReadCommand(\"read_id_func_st_rev\")").size(), reads ? std::size_t(c.functionBlocks) : 0U)
        << c.what;
    // Each array is first zeroed over its 20 keys (40 puts in all), then one put per counter read.
    // With 2 transducer blocks and 1 function block that is 43 puts.
    EXPECT_EQ(callsOf("putArrayValue").size(), reads ? 40U + c.transducerBlocks + c.functionBlocks : 0U) << c.what;
    if (reads) {
      EXPECT_EQ(value(item::id_phys_st_rev).getInt(), 77);
      for (int key = 1; key <= 20; ++key) {
        EXPECT_EQ(element("id_trans_st_rev", key), key <= c.transducerBlocks ? 100 + key : 0) << c.what << key;
        EXPECT_EQ(element("id_func_st_rev", key), key <= c.functionBlocks ? 200 + key : 0) << c.what << key;
      }
      // id_block_num is left at the last block read: the function-block count if any, else the
      // transducer count, else 1. So 20 and 20 gives 20, and none gives 1.
      const int last = c.functionBlocks > 0 ? c.functionBlocks : (c.transducerBlocks > 0 ? c.transducerBlocks : 1);
      EXPECT_EQ(value(item::id_block_num).getInt(), last) << c.what;
    }
  }
}

// Two counters, 5 and 9: the first two elements take them, the others 0; each array element is put
// with an int variant.
TEST_F(IdentificationMethods, CountersThenZeros) {
  set(item::id_Method_In_SilentMode, 0);
  host.onCommand = [this](int context, const std::string& command) {
    const int block = host.methodValue(context, "id_block_num").value_or(CDDCommonVariant(0)).getInt();
    // Only the transducer count is answered, so the function-block count stays at whatever the
    // host reports without a value.
    if (command == "read_id_directory") host.setMethodValue(context, "id_num_of_trans_blocks", 2);
    if (command == "read_id_trans_st_rev") host.setMethodValue(context, "id_trans_st_rev_online", block == 1 ? 5 : 9);
  };
  run(item::std_LoadRevisionCounters);
  const auto puts = callsOf("putArrayValue(\"id_trans_st_rev\"");
  ASSERT_EQ(puts.size(), 22U);
  // puts[0] is key 1 of the zeroing pass; puts[20] and puts[21] are the two counters written after
  // all 20 zeroes, each as an int variant.
  EXPECT_EQ(puts[0], "putArrayValue(\"id_trans_st_rev\", 1, int:0)");
  EXPECT_EQ(puts[20], "putArrayValue(\"id_trans_st_rev\", 1, int:5)");
  EXPECT_EQ(puts[21], "putArrayValue(\"id_trans_st_rev\", 2, int:9)");
  EXPECT_EQ(element("id_trans_st_rev", 3), 0);
}

// An abort at the first message leaves ret_CheckDeviceIdentification at 0 and reads nothing more.
TEST_F(IdentificationMethods, AbortAtAMessage) {
  device(21, 0);
  // abortAtChecks numbers the checkAbort calls from 1; aborting at check 2 hits the first
  // over-limit message.
  host.abortAtChecks = {2};  // the directory read is check 1
  EXPECT_EQ(run(item::std_LoadRevisionCounters), -2);
  EXPECT_EQ(value(item::ret_CheckDeviceIdentification).getInt(), 0);
  // Exactly one put, the 0, shows that the abort came before any later write of the result.
  EXPECT_EQ(callsOf("putIntValue(\"ret_CheckDeviceIdentification\"").size(), 1U);
}

TEST_F(IdentificationMethods, NumericSoftwareRevision) {
  const struct {
    // The five characters are stored as their codes; 0 in the last case is a NUL and not the digit
    // '0'.
    std::vector<int> characters;  // positions 1 to 5
    int number;
  } cases[] = {
      {{'1', '.', '0', '2', '.'}, 102},
      {{'a', 'b', '.', ' ', 'x'}, 0},
      {{'1', 'x', '2', '3', '4'}, 1234},
      {{'9', '9', '9', '9', '9'}, 99999},
      {{'/', ':', '0', '7', 0}, 7},
  };
  const item::Id positions[] = {item::phys_software_rev_001, item::phys_software_rev_002, item::phys_software_rev_003,
                                item::phys_software_rev_004, item::phys_software_rev_005};
  for (const auto& c : cases) {
    set(item::phys_software_rev_000, '7');
    for (int i = 0; i < 5; ++i) set(positions[i], c.characters[i]);
    run(item::GetNumericSoftwareRevision);
    EXPECT_EQ(value(item::phys_software_rev_numeric).getInt(), c.number);
    // The read command is the first call after begin, before any character is read.
    EXPECT_EQ(contextCalls()[1], "sendReadCommand(\"read_phys_software_rev_numeric\")");
    EXPECT_TRUE(callsOf("getIntValue(\"phys_software_rev_000\")").empty());
  }
}

TEST_F(IdentificationMethods, SoftwareVersionClass) {
  // Only the first five characters count: "01.01" gives 1 and "01.02" gives 2, so "01.02.00" gives
  // 2 and "01.01x" gives 1. A shorter text, an empty one, "1.01" or "01.03" gives 0.
  const std::map<std::string, int> cases{{"01.01", 1}, {"01.02", 2}, {"01.03", 0}, {"01.0", 0},
                                         {"", 0},      {"01.02.00", 2}, {"1.01", 0}, {"01.01x", 1}};
  for (const auto& [text, version] : cases) {
    for (const item::Id method : {item::PostReadId_phys_software_rev, item::PostReadId_phys_software_rev_online}) {
      host.actionString = text;
      run(method);
      EXPECT_EQ(value(item::parSoftwareVersion).getInt(), version) << text;
      // Both post-read methods fetch the action string once with argument 5 and commit once.
      EXPECT_EQ(callsOf("getActionString"), std::vector<std::string>{"getActionString(5)"});
      EXPECT_EQ(callsOf("saveValues").size(), 1U);
    }
  }
}

// The tag copy takes phys_tag_desc, whichever tag was edited.
TEST_F(IdentificationMethods, TagCopy) {
  set(item::phys_tag_desc, "TANK 1");
  set(item::func1_AI_tag_desc, "edited");
  // With a different text in func1_AI_tag_desc, the result shows the copy takes its source from
  // phys_tag_desc.
  run(item::post_edit_phys_tag_desc);
  EXPECT_EQ(value(item::parTagNumber).getCharString(), CStrPP("TANK 1"));
  EXPECT_EQ(callsOf("assignValue"), std::vector<std::string>{"assignValue(\"parTagNumber\", \"phys_tag_desc\")"});
}

}  // namespace
