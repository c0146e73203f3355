#include "frame/catalogue.h"

#include <array>

#include "frame/kinds.h"

constexpr CatalogueItem g_catalogue[kItemTableSize] = {
    {0, "", DDKindVariable, DDTypeFloat, 0},
#define DD_ITEM(id, name, kind, type, classWord) \
  {id, #name, DD_KIND_CODE_##kind, static_cast<enumDDVariableType>(type), classWord},
#include "frame/catalogue.def"
#undef DD_ITEM
};

// Each row stands at its identifier, so that the identifiers run from 1 to kItemCount without a gap.
static_assert([] {
  for (int id = 0; id < kItemTableSize; ++id) {
    if (g_catalogue[id].id != id) return false;
  }
  return true;
}());

namespace {

constexpr int kKindCodes = DDKindResponseCodes + 1;

// The identifiers grouped by kind, each group in ascending order: the group of kind k is ids[start[k]]
// to ids[start[k + 1] - 1].
struct ItemsByKind {
  std::array<std::int16_t, kItemCount> ids{};
  std::array<int, kKindCodes + 1> start{};
};

constexpr ItemsByKind kItemsByKind = [] {
  ItemsByKind byKind;
  for (int id = 1; id <= kItemCount; ++id) ++byKind.start[g_catalogue[id].kind + 1];
  for (int kind = 0; kind < kKindCodes; ++kind) byKind.start[kind + 1] += byKind.start[kind];
  std::array<int, kKindCodes> next{};
  for (int kind = 0; kind < kKindCodes; ++kind) next[kind] = byKind.start[kind];
  for (int id = 1; id <= kItemCount; ++id) byKind.ids[next[g_catalogue[id].kind]++] = static_cast<std::int16_t>(id);
  return byKind;
}();

}  // namespace

std::span<const std::int16_t> catalogueItemsOfKind(enumDDObjectKind kind) noexcept {
  if (kind < 0 || kind >= kKindCodes) return {};
  return std::span(kItemsByKind.ids).subspan(kItemsByKind.start[kind], kItemsByKind.start[kind + 1] - kItemsByKind.start[kind]);
}
