// The pre- and post-edit methods of the communication-error summary: they keep CommErrorSetting and
// the 26 range choices (ignore or check, one per range of the DP-V1 error-code byte) consistent.
#include <array>

#include "methods/method_run.h"

namespace {

using methods::MethodRun;

struct Range {
  item::Id variable;
  int defaultHandling;  // the choice that "Default Handling" stands for: 0 ignore, 1 check
};

// The ranges in the order both methods read and write them.
constexpr std::array<Range, 26> kRanges{{
    {item::CommError_0000_009F, 1}, {item::CommError_00A0_00A0, 1}, {item::CommError_00A1_00A1, 1},
    {item::CommError_00A2_00A2, 1}, {item::CommError_00A3_00A7, 1}, {item::CommError_00A8_00A8, 1},
    {item::CommError_00A9_00A9, 1}, {item::CommError_00AA_00AF, 1}, {item::CommError_00B0_00B0, 0},
    {item::CommError_00B1_00B1, 1}, {item::CommError_00B2_00B2, 0}, {item::CommError_00B3_00B3, 1},
    {item::CommError_00B4_00B4, 1}, {item::CommError_00B5_00B5, 0}, {item::CommError_00B6_00B6, 1},
    {item::CommError_00B7_00B7, 1}, {item::CommError_00B8_00B8, 0}, {item::CommError_00B9_00B9, 1},
    {item::CommError_00BA_00BF, 1}, {item::CommError_00C0_00C0, 1}, {item::CommError_00C1_00C1, 1},
    {item::CommError_00C2_00C2, 1}, {item::CommError_00C3_00C3, 1}, {item::CommError_00C4_00C7, 1},
    {item::CommError_00C8_00CF, 1}, {item::CommError_00D0_00FF, 1},
}};

constexpr int kIgnoreAll = 0;
constexpr int kCheckAll = 1;
constexpr int kDefaultHandling = 2;
constexpr int kUserSpecific = 3;

// True when every range holds the choice `expected` gives it; reading stops at the first that does not.
template <typename Expected>
bool rangesHold(MethodRun& run, Expected expected) {
  for (const Range& range : kRanges) {
    if (run.getInt(range.variable) != expected(range)) return false;
  }
  return true;
}

void preEditCommErrorSetting(MethodRun& run) {
  const int summary = run.getInt(item::CommErrorSetting);
  run.putInt(item::CommErrorSettingSav, summary);
  if (summary != kUserSpecific) {
    if (rangesHold(run, [](const Range&) { return 0; })) {
      run.putInt(item::CommErrorSetting, kIgnoreAll);
    } else if (rangesHold(run, [](const Range&) { return 1; })) {
      run.putInt(item::CommErrorSetting, kCheckAll);
    } else if (rangesHold(run, [](const Range& range) { return range.defaultHandling; })) {
      run.putInt(item::CommErrorSetting, kDefaultHandling);
    } else {
      run.putInt(item::CommErrorSetting, kUserSpecific);
    }
  }
  run.commit();
}

void postEditCommErrorSetting(MethodRun& run) {
  methods::TextBuffer text;
  text.assign("CommErrorSetting = ");
  text.append(run.intToText(run.getInt(item::CommErrorSetting)).GetString());
  text.append(" ");

  const int selector = run.getInt(item::CommErrorSetting);
  switch (selector) {
    case kIgnoreAll:
      if (selector != run.getInt(item::CommErrorSettingSav)) run.putLong(item::CommError_ShowIgnoredErrors, 1);
      for (const Range& range : kRanges) run.putInt(range.variable, 0);
      break;
    case kCheckAll:
      for (const Range& range : kRanges) run.putInt(range.variable, 1);
      break;
    case kDefaultHandling:
      if (selector != run.getInt(item::CommErrorSettingSav)) {
        run.putLong(item::CommError_ShowIgnoredErrors, 1);
        run.putLong(item::CommError_Delay_Read, 0);
        run.putLong(item::CommError_Delay_Write, 0);
      }
      for (const Range& range : kRanges) run.putInt(range.variable, range.defaultHandling);
      break;
    default:
      break;
  }
  run.trace(CStrPP(text.str()));
  run.commit();
}

}  // namespace

DD_METHOD_BODY(pre_edit_CommErrorSetting, preEditCommErrorSetting)
DD_METHOD_BODY(post_edit_CommErrorSetting, postEditCommErrorSetting)
