#include "frame/attr_calc.h"

namespace {

constexpr std::uint16_t kOrdinary = 0;
constexpr std::uint16_t kBusConfiguration = 3;
constexpr std::uint16_t kOnlineFlag = 4;

struct Categories {
  std::uint16_t entries[kItemTableSize];
};

constexpr Categories makeCategories() {
  Categories table{};
  for (auto& entry : table.entries) entry = kOrdinary;
  table.entries[557] = kOnlineFlag;                                   // isOnline
  for (int id = 1241; id <= 1260; ++id) table.entries[id] = kBusConfiguration;
  table.entries[1262] = kBusConfiguration;                            // 1261 is the bus-configuration menu
  return table;
}

constexpr Categories kCategories = makeCategories();

}  // namespace

const std::uint16_t (&g_dataCategories)[kItemTableSize] = kCategories.entries;
