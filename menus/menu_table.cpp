// The menu table, expanded from menus/*.def: the rows, and the attribute callback of every menu that
// has a row.
#include <array>

#include "frame/attr_calc.h"
#include "items/linearisation/table_point_numbers.h"
#include "items/shared_conditions.h"
#include "menus/menu_model.h"
#include "unlock_codes.h"

namespace menu_rows {
using namespace item;
using namespace unlock;

// The entries of each menu, closed by one unused entry so that a menu may have none.
#define DD_MENU(name, order, access, label, help, ...)                                   \
  constexpr MenuEntry kEntriesOf_##name[] = {__VA_ARGS__ __VA_OPT__(, ) MenuEntry{}};    \
  constexpr std::span<const MenuEntry> kListOf_##name =                                 \
      std::span(kEntriesOf_##name).first(std::size(kEntriesOf_##name) - 1);             \
  static_assert(wellFormed(kListOf_##name), #name ": a guard must guard the entries that follow it");
#include "menus/menus.def"
#include "menus/tabs.def"
#undef DD_MENU

enum Row : std::size_t {
#define DD_MENU(name, ...) kRowOf_##name,
#include "menus/menus.def"
#include "menus/tabs.def"
#undef DD_MENU
  kRowCount
};

constexpr std::array<MenuRow, kRowCount> kRows = {{
#define DD_MENU(name, order, access, label, help, ...) \
  MenuRow{item::name, MenuOrder::order, access, label, help, kListOf_##name},
#include "menus/menus.def"
#include "menus/tabs.def"
#undef DD_MENU
}};

}  // namespace menu_rows

std::span<const MenuRow> menuRows() noexcept { return menu_rows::kRows; }

#define DD_MENU(name, ...)                                                  \
  CDDObject* CAttrCalc::calc_##name(int context, CDDMenu* menu) {           \
    return answerMenu(*this, context, menu, menu_rows::kRows[menu_rows::kRowOf_##name]); \
  }
#include "menus/menus.def"
#include "menus/tabs.def"
#undef DD_MENU
