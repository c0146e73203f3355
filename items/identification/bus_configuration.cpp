// The device's bus configuration for a DP master: the slave parameter set, the parameter telegram
// values, the modular-station data, the module of each of the three slots with the slot's
// protection value, and the time-outs of acyclic services. The host keeps the values.
#include <span>

#include "frame/attr_calc.h"
#include "frame/identity.h"
#include "items/variable_model.h"

namespace {

// An integer value: unscaled, without range, with its default; no handling.
CDDObject* integerValue(CAttrCalc& calc, int context, CDDVariable* object, const char* label, int size,
                        int defaultValue) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassLocal});
  v.integerType(size, Ranges::None);
  v.defaultValue(defaultValue);
  return v.done();
}

// Octets written as hexadecimal digits, two per octet; no handling.
CDDObject* octetText(CAttrCalc& calc, int context, CDDVariable* object, const char* label, int size,
                     const char* defaultValue) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassLocal});
  v.stringType(size);
  v.defaultValue(defaultValue);
  return v.done();
}

// The module codes of the slots; each enumerator's help is the module's configuration identifier.
constexpr int kMainProcessValue = 1;
constexpr int kSecondCyclicValue = 2;
constexpr int kDisplayValue = 3;
constexpr int kFreePlace = 4;
constexpr EnumeratorRow kFree{kFreePlace, "Free Place", "00"};
const EnumeratorRow kSlot1Modules[] = {{kMainProcessValue, "Main Process Value", "42840805"}};
const EnumeratorRow kSlot2Modules[] = {{kSecondCyclicValue, "2nd Cyclic Value", "42840805"}, kFree};
const EnumeratorRow kSlot3Modules[] = {{kDisplayValue, "Display Value", "82840805"}, kFree};

// The module of one slot: always readable, writable only while the slot's protection value equals 0.
// Its own module comes first, the largest code last.
CDDObject* moduleChoice(CAttrCalc& calc, int context, CDDVariable* object, const char* label,
                        std::span<const EnumeratorRow> modules, item::Id protection) {
  VariableCall v(calc, context, object);
  v.label(label);
  v.classBits({DDVarClassLocal});
  v.enumeratedType(1, modules.back().value);
  v.enumerators(modules.data(), modules.size());
  v.defaultValue(modules.front().value);
  v.handlingIf(current(protection) == 0);
  return v.done();
}

}  // namespace

#define DD_INTEGER(name, label, size, defaultValue)                       \
  CDDObject* CAttrCalc::calc_##name(int context, CDDVariable* object) { \
    return integerValue(*this, context, object, label, size, defaultValue); \
  }
DD_INTEGER(_VNTGSD_SIFlag, "SIFlag", 1, 0)
DD_INTEGER(_VNTGSD_SlaveType, "Slave Type", 1, 0)
DD_INTEGER(_VNTGSD_ParamFlags, "ParamFlags", 1, 0x08)          // watchdog on
DD_INTEGER(_VNTGSD_WatchDogZeit, "WatchDogZeit", 2, 0x7401)    // the two watchdog factors
DD_INTEGER(_VNTGSD_minTsdr, "minTsdr", 1, 11)                  // bit times
DD_INTEGER(_VNTGSD_groupIdent, "groupIdent", 1, 0)
DD_INTEGER(_VNTGSD_userPrm, "userPrm", 3, 0)
DD_INTEGER(_VNTGSD_identNumber, "identNumber", 2, kIdentNumber)
DD_INTEGER(_VNTGSD_Modular_Station, "Modular Station", 1, 1)
DD_INTEGER(_VNTGSD_MaxModule, "Max Module", 1, 3)              // one module per slot
DD_INTEGER(_VNTGSD_ChannelProtectionSlot01, "Protection 01", 1, 0)
DD_INTEGER(_VNTGSD_ChannelProtectionSlot02, "Protection 02", 1, 0)
DD_INTEGER(_VNTGSD_C2_Timeout, "C2_Timeout", 2, 100)
DD_INTEGER(_VNTGSD_ChannelProtectionSlot03, "Protection 03", 1, 0)
DD_INTEGER(_VNTGSD_C1_Timeout, "C1_Timeout", 2, 0)
#undef DD_INTEGER

CDDObject* CAttrCalc::calc__VNTGSD_OctetReserved(int context, CDDVariable* object) {
  return octetText(*this, context, object, "Reserved", 24, "000000000000000000000000");
}

CDDObject* CAttrCalc::calc__VNTGSD_AddTab(int context, CDDVariable* object) {
  return octetText(*this, context, object, "AddTab", 12, "050000000000");
}

CDDObject* CAttrCalc::calc__VNTGSD_SlaveUserData(int context, CDDVariable* object) {
  return octetText(*this, context, object, "SlaveUserData", 1, "");
}

CDDObject* CAttrCalc::calc__VNTGSD_ChannelSetup01(int context, CDDVariable* object) {
  return moduleChoice(*this, context, object, "Main Process Value", kSlot1Modules, item::_VNTGSD_ChannelProtectionSlot01);
}

CDDObject* CAttrCalc::calc__VNTGSD_ChannelSetup02(int context, CDDVariable* object) {
  return moduleChoice(*this, context, object, "2nd Cyclic Value", kSlot2Modules, item::_VNTGSD_ChannelProtectionSlot02);
}

CDDObject* CAttrCalc::calc__VNTGSD_ChannelSetup03(int context, CDDVariable* object) {
  return moduleChoice(*this, context, object, "Display Value", kSlot3Modules, item::_VNTGSD_ChannelProtectionSlot03);
}
