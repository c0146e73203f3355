// The device's identity texts, the temperature unit and the parameters of the PROFIBUS PA
// interface as the transducer block reports them.
#include <iterator>

#include "frame/attr_calc.h"
#include "items/service/parameter_shapes.h"

using namespace service;

namespace {
const TextParameter kTagNumber{"tag no.|de|Messstelle|fr|N° Repere|es|Messstelle|it|Tag n°|nl|tag nummer",
                               WriteRule::U1U2U3, 32, nullptr};
const TextParameter kProtSoftVersionString{
    "protocol+sw-no.|de|Protokoll+SW-Nr.|fr|protoc. +n°sw|es|Protokoll+SW-Nr.|it|protocol.+sw ver|nl|protoc.en SW.nr.",
    WriteRule::Never, 16, "V01.02.0x (PA)"};
// Only the write codes open the serial number, not U1.
const TextParameter kSerialNumber{"serial no.|de|Seriennummer|fr|numero de serie|es|Seriennummer|it|Num. di serie|nl|serienummer",
                                  WriteRule::U2U3, 16, nullptr};

// The temperature units of the PA profile that the device offers.
const EnumeratorRow kTemperatureUnits[] = {{1001, "°C"}, {1002, "°F"}};
const Choice kTemperatureUnit{
    "temperature unit|de|Temperatureinh.|fr|Unité de Temp.|es|Temperatureinh.|it|unità temp.|nl|temp. eenheid",
    Classes::Contained, WriteRule::U1U2U3, 2, 1001, kTemperatureUnits, std::size(kTemperatureUnits)};

const DeviceValue kBusAddress{"instrument addr.|de|Geräteadresse", Classes::Dynamic, ValueType::Unsigned, {}, nullptr, false};

// Profile texts: two blanks before each marker, Italian before Spanish, no Dutch.
const EnumeratorRow kIdentNumbers[] = {
    {0, "Profile specific  |de|Profil-spezifisch  |fr|Spécifique au profil  |it|Specifico del profilo  |es|Específico del perfil"},
    {1, "Manufacturer specific  |de|Hersteller-spezifisch  |fr|Spécifique au constructeur  |it|Specifico del costruttore  |es|Específico del fabricante"},
};
const Choice kIdentNumberSelector{"ident number|de|Ident. Nr.", Classes::Contained, WriteRule::U1U2U3, 1, 1,
                                  kIdentNumbers, std::size(kIdentNumbers)};

// The output value takes its unit from the analog-input block's output unit, through a relation.
const DeviceValue kOutValue{"out value|de|Out Wert", Classes::Dynamic, ValueType::Float, {}, nullptr, false};
const DeviceValue kOutStatus{"out status|de|Out Status", Classes::Dynamic, ValueType::Unsigned, {}, nullptr, false};

const EnumeratorRow kCyclicValues[] = {{0, "measured temp.|de|Ist-Temperatur"}, {1, "height/dist.|de|Hoehe/Distanz"}};
const Choice kSecondCyclicValue{"2nd cyclic value|de|2. zykl. Wert", Classes::Contained, WriteRule::U1U2U3, 1, 0,
                                kCyclicValues, std::size(kCyclicValues)};
}  // namespace

CDDObject* CAttrCalc::calc_parTagNumber(int context, CDDVariable* object) {
  return textParameter(*this, context, object, kTagNumber);
}

CDDObject* CAttrCalc::calc_parProtSoftVersionString(int context, CDDVariable* object) {
  return textParameter(*this, context, object, kProtSoftVersionString);
}

CDDObject* CAttrCalc::calc_parSerialNumber(int context, CDDVariable* object) {
  return textParameter(*this, context, object, kSerialNumber);
}

CDDObject* CAttrCalc::calc_parTemperatureUnit(int context, CDDVariable* object) {
  return choice(*this, context, object, kTemperatureUnit);
}

CDDObject* CAttrCalc::calc_parPADeviceBusAddress(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kBusAddress);
}

CDDObject* CAttrCalc::calc_parPAIdentNumberSelector(int context, CDDVariable* object) {
  return choice(*this, context, object, kIdentNumberSelector);
}

CDDObject* CAttrCalc::calc_parPAAIOutValue(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kOutValue);
}

CDDObject* CAttrCalc::calc_parPAAIOutStatus(int context, CDDVariable* object) {
  return deviceValue(*this, context, object, kOutStatus);
}

CDDObject* CAttrCalc::calc_parPA2ndCyclicValue(int context, CDDVariable* object) {
  return choice(*this, context, object, kSecondCyclicValue);
}
