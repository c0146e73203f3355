// The item-array model: an item array is its label (the empty text) and one element set, whose
// elements each stand for one item under an integer index that is also the element's key.
#pragma once

#include <cstdint>

#include "frame/item_ids.h"

class CAttrCalc;
class CDDItemArray;
class CDDObject;

// Consecutive elements: element i (i = 0 .. count - 1) has the index firstIndex + i and stands for
// the item firstItem + i; every element's description and help are the empty text.
struct ElementRun {
  std::int32_t firstIndex;
  item::Id firstItem;
  std::int32_t count;
};

// Puts the empty label, hands the array a new element set, adds each element in ascending order
// (index, item, description, help, then added under its index), marks the attributes complete and
// returns the array.
CDDObject* answerItemArray(CAttrCalc& calc, CDDItemArray* array, const ElementRun& elements);
