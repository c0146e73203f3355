// The collection model: a collection is its label and one member set, whose members each name one
// item under a text key. Two members may name the same item.
//
// Collections are rows, DD_COLLECTION(name, label, members...), with DD_NO_COLLECTION_LABEL for a
// collection without a label text and, for each member in order, DD_KEY("key", item) (the empty
// description) or DD_DESCRIBED_KEY("key", item, "description"); a part writes
// its rows in its own .def file, and items/collections.cpp expands every part's rows with
// DD_COLLECTION_ITEMS, then defines each collection's callback with DD_COLLECTION_CALLBACK.
#pragma once

#include <cstddef>
#include <iterator>

#include "frame/item_ids.h"

class CAttrCalc;
class CDDCollection;
class CDDObject;

struct MemberRow {
  const char* key;
  item::Id item;
  const char* description;
};

struct CollectionRow {
  const char* label;  // null: the empty text alone
  const MemberRow* members;
  std::size_t memberCount;
};

// Puts the label (the empty text, then the text where there is one), hands the collection a new
// member set, adds each member in order (constructed with its key, then the item, its description
// and the empty help, added as a copy), marks the attributes complete and returns the
// collection.
CDDObject* answerCollection(CAttrCalc& calc, CDDCollection* collection, const CollectionRow& row);

#define DD_NO_COLLECTION_LABEL nullptr
#define DD_KEY(key, name) MemberRow{key, item::name, ""}
#define DD_DESCRIBED_KEY(key, name, description) MemberRow{key, item::name, description}
#define DD_COLLECTION_ITEMS(name, label, ...) constexpr MemberRow kMembersOf_##name[] = {__VA_ARGS__};
#define DD_COLLECTION_CALLBACK(name, label, ...)                                              \
  CDDObject* CAttrCalc::calc_##name(int, CDDCollection* collection) {                         \
    return answerCollection(*this, collection, {label, kMembersOf_##name, std::size(kMembersOf_##name)}); \
  }
