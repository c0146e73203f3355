/*
 * Builds the validity rule table at compile time by expanding validity/rules.def twice, first to
 * count its rows and then to fill the array in the order written. A second table, kRowOf, maps
 * each catalogue identifier to its row so a lookup is constant time. answerValidity evaluates a
 * found rule on the context's current values.
 */
#include "validity/rules.h"

#include <array>

#include "frame/catalogue.h"
#include "frame/owner_list.h"
#include "items/shared_conditions.h"
#include "unlock_codes.h"

namespace {

namespace rows {
using namespace item;
using namespace unlock;

// Each rule adds one, so kCount equals the number of rows.
constexpr std::size_t kCount = 0
#define DD_RULE(name, condition) +1
#include "validity/rules.def"
#undef DD_RULE
    ;

constexpr std::array<ValidityRule, kCount> kRules = {{
#define DD_RULE(name, condition) ValidityRule{item::name, condition},
#include "validity/rules.def"
#undef DD_RULE
}};
}  // namespace rows

// Row of each identifier, -1 where it has none. Two rows for one item do not compile.
constexpr std::array<std::int16_t, kItemTableSize> kRowOf = [] {
  std::array<std::int16_t, kItemTableSize> rowOf{};
  rowOf.fill(-1);
  for (std::size_t row = 0; row < rows::kRules.size(); ++row) {
    const item::Id id = rows::kRules[row].item;
    // In a constant expression the throw, or an identifier out of range for at(), stops
    // compilation.
    if (rowOf.at(id) != -1) throw "an item has two validity rules";
    rowOf.at(id) = static_cast<std::int16_t>(row);
  }
  return rowOf;
}();

}  // namespace

std::span<const ValidityRule> validityRules() noexcept { return rows::kRules; }

const Condition* validityRuleOf(std::int32_t id) noexcept {
  // Identifiers outside the catalogue or without a row get null.
  if (!isCatalogueId(id) || kRowOf[id] < 0) return nullptr;
  return &rows::kRules[kRowOf[id]].condition;
}

bool answerValidity(CAttrCalc& calc, int context, const Condition* rule) {
  if (rule == nullptr) return true;
  // Declared before values, so it outlives them and the fetched values it holds.
  OwnerList owned;
  CurrentValues values(calc, context, owned);
  return values.holds(*rule);
}
