// OwnerList: owner of the objects one call obtains (current values, blocks, collections, members,
// helper definitions and variants). It deletes them most recent first when it goes out of scope,
// on every path, an exception included.
#pragma once

#include "runtime/runtime.h"

class OwnerList {
 public:
  OwnerList() = default;
  ~OwnerList() { release(); }
  OwnerList(const OwnerList&) = delete;
  OwnerList& operator=(const OwnerList&) = delete;

  // Takes one object (null allowed) and returns it.
  ddrt::RuntimeObject* hold(ddrt::RuntimeObject* object);
  CDDCommonVariant* hold(CDDCommonVariant* value) { hold(static_cast<ddrt::RuntimeObject*>(value)); return value; }
  CDDObject* hold(CDDObject* object) { hold(static_cast<ddrt::RuntimeObject*>(object)); return object; }
  CDDBlock* hold(CDDBlock* block) { hold(static_cast<ddrt::RuntimeObject*>(block)); return block; }
  CDDDefinition* hold(CDDDefinition* definition) { hold(static_cast<ddrt::RuntimeObject*>(definition)); return definition; }

  // Deletes every held object, most recent first, each once.
  void release() noexcept;

 private:
  OwnerList* rest = nullptr;                // the node that holds the older objects
  ddrt::RuntimeObject* last = nullptr;      // the object held most recently
};
