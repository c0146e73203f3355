// Conditions that several items, menus and validity rules share: each is written here once, as an
// inline constexpr Condition on item:: names, the unlock codes and the named codes of items/codes/,
// and named by what it stands for; item code and the menu and rule tables use it by that name. The
// order of the atoms is the order of evaluation, which the host sees in its fetches: a use whose
// order differs writes its own condition.
#pragma once

#include "frame/item_ids.h"
#include "items/codes/enumerations.h"
#include "items/codes/units.h"
#include "items/conditions.h"
#include "unlock_codes.h"

// The codes that grant write access, U2, U3 and U1, tested in this order.
inline constexpr Condition kWriteAccessCodes = unlockedBy({unlock::U2, unlock::U3, unlock::U1});

// The unlock parameter holds a service or unlock code: U4, U5, U2 or U3, tested in this order.
inline constexpr Condition kServiceCodes = unlockedBy({unlock::U4, unlock::U5, unlock::U2, unlock::U3});

// The service parameters and groups open under the service codes above, or while the print flag is
// set.
inline constexpr Condition kServiceAccess = kServiceCodes || current(item::PrintActivate) > 0;

// The service codes above with U6 tried second: U4, U6, U5, U2 or U3, tested in this order.
inline constexpr Condition kExtendedServiceCodes =
    unlockedBy({unlock::U4, unlock::U6, unlock::U5, unlock::U2, unlock::U3});

// The sensor-table service page and group list the maximum measuring distance under the extended
// service codes, or while the print flag is set.
inline constexpr Condition kExtendedServiceAccess = kExtendedServiceCodes || current(item::PrintActivate) > 0;

// The level/ullage mode is one of the two in the customer unit, level before ullage.
inline constexpr Condition kCustomerUnitMode =
    anyOf(item::parLevelUllageMode, {levelUllageMode::levelCU, levelUllageMode::ullageCU});

// The analog-input output unit is the user-defined text unit, whose text the user writes.
inline constexpr Condition kOutUnitIsText = current(item::func1_AI_out_unit) == unit::userDefinedText;
