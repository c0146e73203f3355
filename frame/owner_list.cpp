/*
 * Fills the eight in-place slots first and the vector after; release drains the vector from its
 * back, then the slots downward.
 */
#include "frame/owner_list.h"

ddrt::RuntimeObject* OwnerList::hold(ddrt::RuntimeObject* object) {
  if (used_ < kInPlace) {
    first_[used_++] = object;
    return object;
  }
  // Only the vector can fail; an in-place slot never allocates.
  try {
    more_.push_back(object);
  } catch (...) {
    delete object;  // no room to keep it: it goes at once
    throw;
  }
  return object;
}

void OwnerList::release() noexcept {
  while (!more_.empty()) {
    ddrt::RuntimeObject* object = more_.back();
    more_.pop_back();
    delete object;
  }
  while (used_ > 0) {
    ddrt::RuntimeObject* object = first_[--used_];
    first_[used_] = nullptr;
    delete object;
  }
}
