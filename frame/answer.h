// How the module's operations answer a call they cannot complete: no exception leaves the module.
// What can end a call with an exception is memory running out, or an exception of the host's own
// from a call the module makes back to it; the operation then gives the answer it gives where it has
// nothing to serve.
#pragma once

#include <new>

#include "host/host.h"
#include "runtime/runtime.h"

// The text of the error by which the module tells its host that memory ran out in a registration or
// a request (kOutOfMemoryReport), made when the module is loaded: reporting it takes no memory of the
// module's.
extern const CStrPP g_outOfMemoryReport;

// Runs the call and gives its answer; gives `failed` when an exception ends it.
template <typename Answer, typename Call>
Answer answerOr(Answer failed, Call&& call) noexcept {
  try {
    return call();
  } catch (...) {
    return failed;
  }
}

// Tells the host that memory ran out in the call it made, so that it can tell the short answer that
// follows from a whole one: the out-of-memory report through the host's error object. A host that
// fails even that has failed in its own operation, and knows.
inline void reportOutOfMemory(HostContext* host) noexcept {
  if (host == nullptr) return;
  try {
    if (HostError* error = host->createError(g_outOfMemoryReport)) error->report();
  } catch (...) {
  }
}

// answerOr for a registration or a request of the host's: memory that ran out is reported to the
// host before the failed answer is given.
template <typename Answer, typename Call>
Answer answerOrReport(HostContext* host, Answer failed, Call&& call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    reportOutOfMemory(host);
    return failed;
  } catch (...) {
    return failed;
  }
}

// Runs the call, which answers nothing; an exception only ends it, and memory that ran out is
// reported to the host.
template <typename Call>
void runOrReport(HostContext* host, Call&& call) noexcept {
  try {
    call();
  } catch (const std::bad_alloc&) {
    reportOutOfMemory(host);
  } catch (...) {
  }
}
