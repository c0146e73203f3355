// One enumerator of an enumerated variable: value, description and help (the empty text where it
// has none).
#pragma once

#include <cstdint>

struct EnumeratorRow {
  std::int32_t value;
  const char* description;
  const char* help = "";
};
