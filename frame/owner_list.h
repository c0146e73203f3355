// OwnerList: owner of the objects one call obtains (current values, blocks, collections, members,
// helper definitions and variants). It deletes them most recent first when it goes out of scope,
// on every path, an exception included.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "runtime/runtime.h"

class OwnerList {
 public:
  OwnerList() = default;
  ~OwnerList() { release(); }
  OwnerList(const OwnerList&) = delete;
  OwnerList& operator=(const OwnerList&) = delete;

  // Takes one object (null allowed) and returns it. When memory to keep it runs out, the object is
  // deleted and std::bad_alloc thrown.
  ddrt::RuntimeObject* hold(ddrt::RuntimeObject* object);
  CDDCommonVariant* hold(CDDCommonVariant* value) { hold(static_cast<ddrt::RuntimeObject*>(value)); return value; }
  CDDObject* hold(CDDObject* object) { hold(static_cast<ddrt::RuntimeObject*>(object)); return object; }
  CDDBlock* hold(CDDBlock* block) { hold(static_cast<ddrt::RuntimeObject*>(block)); return block; }
  CDDDefinition* hold(CDDDefinition* definition) { hold(static_cast<ddrt::RuntimeObject*>(definition)); return definition; }

  // Deletes every held object, most recent first, each once.
  void release() noexcept;

 private:
  // Most calls obtain a few objects: those are kept in place, any more in `more_`.
  static constexpr std::size_t kInPlace = 8;
  std::array<ddrt::RuntimeObject*, kInPlace> first_{};  // the oldest objects, in the order taken
  std::size_t used_ = 0;                                // how many of first_ hold an object
  std::vector<ddrt::RuntimeObject*> more_;              // the later ones, in the order taken
};
