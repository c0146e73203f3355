// The data category of every identifier, handed to the host by GetAttributeCalcDataCategory.
#include "frame/attr_calc.h"
#include "frame/item_ids.h"

namespace {

// Category codes handed to the host: every identifier is ordinary unless it is set below.
constexpr std::uint16_t kOrdinary = 0;
constexpr std::uint16_t kBusConfiguration = 3;
constexpr std::uint16_t kOnlineFlag = 4;

// The variables of the bus configuration; the bus-configuration menu among them is not one.
constexpr item::Id kBusConfigurationVariables[] = {
    item::_VNTGSD_SIFlag, item::_VNTGSD_SlaveType, item::_VNTGSD_OctetReserved, item::_VNTGSD_AddTab,
    item::_VNTGSD_SlaveUserData, item::_VNTGSD_ParamFlags, item::_VNTGSD_WatchDogZeit, item::_VNTGSD_minTsdr,
    item::_VNTGSD_groupIdent, item::_VNTGSD_userPrm, item::_VNTGSD_identNumber, item::_VNTGSD_Modular_Station,
    item::_VNTGSD_MaxModule, item::_VNTGSD_ChannelSetup01, item::_VNTGSD_ChannelProtectionSlot01,
    item::_VNTGSD_ChannelSetup02, item::_VNTGSD_ChannelProtectionSlot02, item::_VNTGSD_ChannelSetup03,
    item::_VNTGSD_C2_Timeout, item::_VNTGSD_ChannelProtectionSlot03, item::_VNTGSD_C1_Timeout,
};

// Wrapping the array lets a constexpr function build it and return it by value.
struct Categories {
  std::uint16_t entries[kItemTableSize];
};

constexpr Categories makeCategories() {
  Categories table{};
  for (auto& entry : table.entries) entry = kOrdinary;
  // The online flag is set before the bus list, so an identifier in both would end up as bus
  // configuration.
  table.entries[item::isOnline] = kOnlineFlag;
  for (const item::Id id : kBusConfigurationVariables) table.entries[id] = kBusConfiguration;
  return table;
}

// Built at compile time, so the table exists before any of the module's code runs.
constexpr Categories kCategories = makeCategories();

}  // namespace

// The host gets this array's address; entry 0, which names no item, stays ordinary.
const std::uint16_t (&g_dataCategories)[kItemTableSize] = kCategories.entries;
