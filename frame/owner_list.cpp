#include "frame/owner_list.h"

ddrt::RuntimeObject* OwnerList::hold(ddrt::RuntimeObject* object) {
  if (last != nullptr) {
    auto* node = new OwnerList;
    node->rest = rest;
    node->last = last;
    rest = node;
  }
  last = object;
  return object;
}

void OwnerList::release() noexcept {
  // Walks the nodes iteratively; the order is that of the recursive definition: this list's last
  // object, then each older node's.
  delete last;
  last = nullptr;
  OwnerList* node = rest;
  rest = nullptr;
  while (node != nullptr) {
    delete node->last;
    node->last = nullptr;
    OwnerList* older = node->rest;
    node->rest = nullptr;
    delete node;
    node = older;
  }
}
