/*
 * Logs each Add call with its arguments, then appends the pair.
 */
#include "runtime/vb_collection.h"

CVBCollection::~CVBCollection() = default;

void CVBCollection::Add(const CStrPP& name, const CDDCommonVariant& value) {
  ddrt::record("CVBCollection::Add", name, value);
  entries_.emplace_back(name, value);
}
