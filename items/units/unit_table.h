// The PA-profile engineering unit codes: every code with the unit's symbol and its name in several
// languages, in the order in which the analog-input output unit offers them. Constant data, read
// from the first row to the last.
#pragma once

#include <cstdint>
#include <span>

struct UnitRow {
  std::int32_t code;
  const char* description;  // the symbol; null for the user-defined text unit, whose text the reader supplies
  const char* help;         // the empty text where the row has none
};

// The 542 rows: 1000 to 1520 and 1551 to 1566 ascending, then 1996, 1998, 1999, 1997 and 1995.
std::span<const UnitRow> unitTable() noexcept;
