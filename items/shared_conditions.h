// Conditions that several table rows share, menus and validity rules alike: each is written here
// once, as an inline constexpr FixedCondition on item:: names and the unlock codes, and named by what
// it stands for; the menu and rule tables use it by that name.
#pragma once

#include "frame/item_ids.h"
#include "items/codes/units.h"
#include "items/fixed_condition.h"
#include "unlock_codes.h"

// The codes that grant write access, U2, U3 and U1, tested in this order.
inline constexpr FixedCondition kWriteAccessCodes = current(item::parOperationCode) == unlock::U2 ||
                                                    current(item::parOperationCode) == unlock::U3 ||
                                                    current(item::parOperationCode) == unlock::U1;

// The unlock parameter holds a service or unlock code: U4, U5, U2 or U3, tested in this order.
inline constexpr FixedCondition kServiceCodes =
    current(item::parOperationCode) == unlock::U4 || current(item::parOperationCode) == unlock::U5 ||
    current(item::parOperationCode) == unlock::U2 || current(item::parOperationCode) == unlock::U3;

// The service parameters and groups open under the service codes above, or while the print flag is
// set.
inline constexpr FixedCondition kServiceAccess = kServiceCodes || current(item::PrintActivate) > 0;

// The analog-input output unit is the user-defined text unit, whose text the user writes.
inline constexpr FixedCondition kOutUnitIsText = current(item::func1_AI_out_unit) == unit::userDefinedText;

// The sensor-table service page and group list the maximum measuring distance while the unlock
// parameter holds U4, U6, U5, U2 or U3, tested in this order, or while the print flag is set: the
// service access above with U6 tried second.
inline constexpr FixedCondition kExtendedServiceAccess =
    current(item::parOperationCode) == unlock::U4 || current(item::parOperationCode) == unlock::U6 ||
    current(item::parOperationCode) == unlock::U5 || current(item::parOperationCode) == unlock::U2 ||
    current(item::parOperationCode) == unlock::U3 || current(item::PrintActivate) > 0;
