// Conditions that several table rows share, menus and validity rules alike: each is written here
// once, as an inline constexpr FixedCondition on item:: names and the unlock codes, and named by what
// it stands for; the menu and rule tables use it by that name.
#pragma once

#include "frame/item_ids.h"
#include "items/fixed_condition.h"
#include "unlock_codes.h"

// The unlock parameter holds one of the specialist codes: U2, U3 or U1, tried in that order.
inline constexpr FixedCondition kSpecialistCodes = current(item::parOperationCode) == unlock::U2 ||
                                                   current(item::parOperationCode) == unlock::U3 ||
                                                   current(item::parOperationCode) == unlock::U1;

// The unlock parameter holds a service or unlock code: U4, U5, U2 or U3, tried in that order.
inline constexpr FixedCondition kServiceCodes =
    current(item::parOperationCode) == unlock::U4 || current(item::parOperationCode) == unlock::U5 ||
    current(item::parOperationCode) == unlock::U2 || current(item::parOperationCode) == unlock::U3;

// The service group is open: a service or unlock code as above, or the print flag set.
inline constexpr FixedCondition kServiceGroupOpen = kServiceCodes || current(item::PrintActivate) > 0;
