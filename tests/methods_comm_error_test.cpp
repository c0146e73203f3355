// The pre- and post-edit methods of the communication-error summary.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/method_test_support.h"

namespace {

using methodtest::MethodTest;

// The 26 range items in the order the post-edit expectations are built; the expected putIntValue
// calls follow this order, so it must match the order in which the method writes the ranges.
const std::array<item::Id, 26> kRanges{
    item::CommError_0000_009F, item::CommError_00A0_00A0, item::CommError_00A1_00A1, item::CommError_00A2_00A2,
    item::CommError_00A3_00A7, item::CommError_00A8_00A8, item::CommError_00A9_00A9, item::CommError_00AA_00AF,
    item::CommError_00B0_00B0, item::CommError_00B1_00B1, item::CommError_00B2_00B2, item::CommError_00B3_00B3,
    item::CommError_00B4_00B4, item::CommError_00B5_00B5, item::CommError_00B6_00B6, item::CommError_00B7_00B7,
    item::CommError_00B8_00B8, item::CommError_00B9_00B9, item::CommError_00BA_00BF, item::CommError_00C0_00C0,
    item::CommError_00C1_00C1, item::CommError_00C2_00C2, item::CommError_00C3_00C3, item::CommError_00C4_00C7,
    item::CommError_00C8_00CF, item::CommError_00D0_00FF};

// "Default Handling": ignore invalid index, invalid slot, state conflict and invalid parameter.
int defaultChoice(item::Id range) {
  // Example: CommError_00B0_00B0 gives 0 and CommError_00A0_00A0 gives 1; only the four listed
  // ranges are 0, every other range is 1.
  return range == item::CommError_00B0_00B0 || range == item::CommError_00B2_00B2 ||
                 range == item::CommError_00B5_00B5 || range == item::CommError_00B8_00B8
             ? 0
             : 1;
}

class CommErrorMethods : public MethodTest {
 protected:
  // Puts the value that choice returns for each of the 26 ranges, so one function describes a
  // whole device pattern.
  void setRanges(int (*choice)(item::Id)) {
    for (const item::Id range : kRanges) set(range, choice(range));
  }
};

// summary is put into CommErrorSetting before the run, expected is its value afterwards, and
// rangeReads counts the getIntValue calls on range items, not counting the one read of the summary
// itself.
struct PreEditCase {
  const char* what;
  int summary;
  int (*choice)(item::Id);
  int expected;
  std::size_t rangeReads;
};

int allIgnore(item::Id) { return 0; }
int allCheck(item::Id) { return 1; }
int defaultButOne(item::Id range) { return range == item::CommError_00C3_00C3 ? 0 : defaultChoice(range); }
int firstCheckedRestIgnored(item::Id range) { return range == item::CommError_0000_009F ? 1 : 0; }

TEST_F(CommErrorMethods, PreEditClassifiesTheRanges) {
  // The read counts show the pattern order: all-ignore, then all-check, then default, each
  // stopping at its first mismatch. For "default pattern with one range changed" the first range
  // is 1, so all-ignore fails after 1 read; all-check fails at CommError_00B0_00B0 after 9 reads;
  // default fails at CommError_00C3_00C3 after 23 reads. No pattern matches, so the result is 3.
  const PreEditCase cases[] = {
      {"all ignore", 1, allIgnore, 0, 26},
      {"all check", 0, allCheck, 1, 1 + 26},
      {"default pattern under 1", 1, defaultChoice, 2, 1 + 9 + 26},
      {"default pattern with one range changed", 2, defaultButOne, 3, 1 + 9 + 23},
      {"first checked, rest ignored", 7, firstCheckedRestIgnored, 3, 1 + 2 + 2},
  };
  for (const PreEditCase& c : cases) {
    set(item::CommErrorSetting, c.summary);
    setRanges(c.choice);
    run(item::pre_edit_CommErrorSetting);
    // The incoming summary is copied to CommErrorSettingSav before it is replaced, even when
    // classification changes it (1 becomes 0 or 2 above).
    EXPECT_EQ(value(item::CommErrorSettingSav).getInt(), c.summary) << c.what;
    EXPECT_EQ(value(item::CommErrorSetting).getInt(), c.expected) << c.what;
    // The total is the single summary read plus the range reads, so any extra read of a range
    // breaks the count.
    EXPECT_EQ(callsOf("getIntValue").size(), 1 + c.rangeReads) << c.what;
    EXPECT_EQ(callsOf("getIntValue(\"CommErrorSetting\")").size(), 1U) << c.what;
    // saveValues comes third from the end, followed only by getResult and the context destructor,
    // as the full sequence below shows.
    EXPECT_EQ(contextCalls()[contextCalls().size() - 3], "saveValues()") << c.what;
  }
}

// A summary of 3 is kept as entered: no range is read, and nothing but the saved copy is put.
TEST_F(CommErrorMethods, PreEditLeavesUserSpecificAlone) {
  set(item::CommErrorSetting, 3);
  setRanges(allIgnore);
  run(item::pre_edit_CommErrorSetting);
  // The exact call list shows that CommErrorSetting itself is not put back when the summary is 3.
  EXPECT_EQ(contextCalls(), (std::vector<std::string>{"begin(3, \"pre_edit_CommErrorSetting\", 0)",
                                                       "getIntValue(\"CommErrorSetting\")",
                                                       "putIntValue(\"CommErrorSettingSav\", 3)", "saveValues()",
                                                       "getResult()", "~MethodContext()"}));
}

// saved is put into CommErrorSettingSav before the run, so that it can be compared with summary to
// see whether the summary changed.
struct PostEditCase {
  const char* what;
  int summary;
  int saved;
  std::vector<std::string> presets;  // putLongValue calls
  int (*ranges)(item::Id);           // null: no range written
};

TEST_F(CommErrorMethods, PostEditAppliesTheSummary) {
  const std::vector<std::string> allPresets{"putLongValue(\"CommError_ShowIgnoredErrors\", 1)",
                                            "putLongValue(\"CommError_Delay_Read\", 0)",
                                            "putLongValue(\"CommError_Delay_Write\", 0)"};
  // Summaries 0, 1 and 2 write all 26 ranges whether changed or not; the presets come only when
  // the summary differs from the saved copy. Summary 0 adds one preset and summary 2 adds three.
  // Summary 3 and the out-of-range 9 write no range at all.
  const PostEditCase cases[] = {
      {"0 changed", 0, 1, {"putLongValue(\"CommError_ShowIgnoredErrors\", 1)"}, allIgnore},
      {"0 confirmed", 0, 0, {}, allIgnore},
      {"1 changed", 1, 0, {}, allCheck},
      {"1 confirmed", 1, 1, {}, allCheck},
      {"2 changed", 2, 1, allPresets, defaultChoice},
      {"2 confirmed", 2, 2, {}, defaultChoice},
      {"3", 3, 0, {}, nullptr},
      {"out of range", 9, 0, {}, nullptr},
  };
  for (const PostEditCase& c : cases) {
    set(item::CommErrorSetting, c.summary);
    set(item::CommErrorSettingSav, c.saved);
    run(item::post_edit_CommErrorSetting);
    EXPECT_EQ(callsOf("putLongValue"), c.presets) << c.what;
    std::vector<std::string> expectedRanges;
    if (c.ranges != nullptr) {
      for (const item::Id range : kRanges) {
        // Builds the call text exactly as the host records it, for example
        // putIntValue("CommError_00B0_00B0", 0) under the default pattern.
        expectedRanges.push_back("putIntValue(\"" + name(range) + "\", " + std::to_string(c.ranges(range)) + ")");
      }
    }
    EXPECT_EQ(callsOf("putIntValue"), expectedRanges) << c.what;
    // The setting is read for the text and once as the selector; the saved copy only in cases 0 and 2.
    EXPECT_EQ(callsOf("getIntValue(\"CommErrorSetting\")").size(), 2U) << c.what;
    EXPECT_EQ(callsOf("getIntValue(\"CommErrorSettingSav\")").size(), c.summary == 0 || c.summary == 2 ? 1U : 0U)
        << c.what;
    const std::vector<std::string> calls = contextCalls();
    // The trace text has a blank after the value. It is fourth from the end, directly before
    // saveValues.
    EXPECT_EQ(calls[calls.size() - 4], "traceMessage(\"CommErrorSetting = " + std::to_string(c.summary) + " \", 0)")
        << c.what;
    EXPECT_EQ(calls[calls.size() - 3], "saveValues()") << c.what;
  }
}

}  // namespace
