// The item catalogue: identifier, name, kind, and for variables the registered type code and class
// word, of the 1262 items. The rows live in catalogue.def, one DD_ITEM(id, name, kind, type,
// classWord) each, in identifier order; this table and every per-item declaration and dispatch
// table are expanded from it. The declarations and dispatch tables need only the identifier, name
// and kind: they expand catalogue_names.def, DD_ITEM_NAME(id, name, kind) rows that the build
// generates from catalogue.def and rewrites only when those columns change.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/codes.h"

constexpr int kItemCount = 1262;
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

// True for identifiers 1 to 1262.
constexpr bool isCatalogueId(std::int64_t id) { return id >= 1 && id <= kItemCount; }
