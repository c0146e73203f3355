// The item catalogue: identifier, name, kind, and for variables the registered type code and class
// word, of every item. The rows live in catalogue.def, one DD_ITEM(id, name, kind, type,
// classWord) each, in identifier order; this table and every per-item declaration and dispatch
// table are expanded from it. The declarations and dispatch tables need only the identifier, name
// and kind: they expand catalogue_names.def, DD_ITEM_NAME(id, name, kind) rows that the build
// generates from catalogue.def and rewrites only when those columns change.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/codes.h"

namespace catalogue_detail {

// The kind letter of every row, in identifier order: what the counts below are counted from.
inline constexpr char kKindLetters[] = {
#define DD_ITEM_NAME(id, name, kind) #kind[0],
#include "catalogue_names.def"
#undef DD_ITEM_NAME
};

}  // namespace catalogue_detail

// The number of items, and of variables among them, as the catalogue's rows give them. The
// identifiers run from 1 to kItemCount without a gap (catalogue.cpp checks it).
constexpr int kItemCount = sizeof catalogue_detail::kKindLetters;
constexpr int kVariableCount = [] {
  int variables = 0;
  for (const char kind : catalogue_detail::kKindLetters) variables += kind == 'V' ? 1 : 0;
  return variables;
}();
constexpr int kItemTableSize = kItemCount + 1;

struct CatalogueItem {
  std::int32_t id;
  const char* name;
  enumDDObjectKind kind;
  enumDDVariableType type;  // variables only
  std::uint32_t classWord;  // variables only
};

// Entry 0 names no item (identifier 0, empty name).
extern const CatalogueItem g_catalogue[kItemTableSize];

// The identifiers of the items of that kind, in ascending order.
std::span<const std::int16_t> catalogueItemsOfKind(enumDDObjectKind kind) noexcept;

// True for identifiers 1 to kItemCount.
constexpr bool isCatalogueId(std::int64_t id) { return id >= 1 && id <= kItemCount; }
