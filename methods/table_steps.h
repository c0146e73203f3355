// Steps that the table transfers and the upload and download actions share.
#pragma once

#include <initializer_list>

#include "methods/method_run.h"

namespace methods {

// Opens an upload of the table: progress 0 and status IDLE, the entry status, the abort method that
// marks a failed read, and the read of the customer unit, each committed.
void openTableRead(MethodRun& run, int entryStatus);
// Reads every point, reporting the point's number as progress (a long) after each.
void readPoints(MethodRun& run);
// Writes every point, reporting the point's number as progress (an int) after each.
void writePoints(MethodRun& run);
// True when a fresh fetch of the variable (long) equals one of the codes, tested in order.
bool holdsOneOf(MethodRun& run, item::Id variable, std::initializer_list<int> codes);

}  // namespace methods
