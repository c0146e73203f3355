// How the module's operations answer a call they cannot complete: no exception leaves the module.
// What can end a call with an exception is memory running out, or an exception of the host's own
// from a call the module makes back to it; the operation then gives the answer it gives where it has
// nothing to serve.
#pragma once

// Runs the call and gives its answer; gives `failed` when an exception ends it.
template <typename Answer, typename Call>
Answer answerOr(Answer failed, Call&& call) noexcept {
  try {
    return call();
  } catch (...) {
    return failed;
  }
}

// Runs the call, which answers nothing; an exception only ends it.
template <typename Call>
void runOrStop(Call&& call) noexcept {
  try {
    call();
  } catch (...) {
  }
}
