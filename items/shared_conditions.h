// Conditions that several table rows share, menus and validity rules alike: each is written here
// once, as an inline constexpr FixedCondition on item:: names and the unlock codes, and named by what
// it stands for; the menu and rule tables use it by that name.
#pragma once

#include "frame/item_ids.h"
#include "items/fixed_condition.h"
#include "unlock_codes.h"
