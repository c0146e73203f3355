// The identity texts, the temperature unit and the PA interface parameters.
#include <gtest/gtest.h>

#include "tests/items/service/profile.h"

namespace {

using namespace itemtest;
using namespace unlock;

// Checks the identity texts, the temperature unit and the PA interface profiles under the
// operation code U1, all in one table passed to expectProfiles. Most labels and enumerators hold
// several languages in one string, split by "|" with short codes such as de and fr, and each one
// is compared as a whole string. The bus address and the out status are copies of one read-only
// dynamic byte profile and differ only in their labels.
class IdentityAndBusInterface : public ::testing::Test, public ItemFixture {};

// Under U1 every parameter of the U1 to U3 rule is writable and the serial number is not.
TEST_F(IdentityAndBusInterface, Profiles) {
  set(item::parOperationCode, U1);
  // Has no label; each copy below sets its own label, so the two rows that use it differ only
  // there.
  const Profile byteValue = {.classWord = kDynamic, .handling = "read", .type = DDTypeUnsigned, .size = 1, .scaling = 1.0,
                             .display = kUnsignedBase, .edit = kUnsignedBase, .maxRange = -1};
  Profile busAddress = byteValue;
  busAddress.label = "instrument addr.|de|Geräteadresse";
  Profile outStatus = byteValue;
  outStatus.label = "out status|de|Out Status";
  // The three enumerated items all have defaults and expect maxEnumIndex 0, even though the ident
  // selector defaults to 1. The protocol and software string is the only text with a default, and
  // like the serial number it is read only.
  expectProfiles(
      *this,
      {{item::parTagNumber,
        {.label = "tag no.|de|Messstelle|fr|N° Repere|es|Messstelle|it|Tag n°|nl|tag nummer",
         .classWord = kContained, .handling = "read write", .type = DDTypeString, .size = 32}},
       {item::parProtSoftVersionString,
        {.label = "protocol+sw-no.|de|Protokoll+SW-Nr.|fr|protoc. +n°sw|es|Protokoll+SW-Nr.|it|protocol.+sw ver|nl|protoc.en SW.nr.",
         .classWord = kContained, .handling = "read", .type = DDTypeString, .size = 16,
         .defaultValue = "text:\"V01.02.0x (PA)\""}},
       {item::parSerialNumber,
        {.label = "serial no.|de|Seriennummer|fr|numero de serie|es|Seriennummer|it|Num. di serie|nl|serienummer",
         .classWord = kContained, .handling = "read", .type = DDTypeString, .size = 16}},
       {item::parTemperatureUnit,
        {.label = "temperature unit|de|Temperatureinh.|fr|Unité de Temp.|es|Temperatureinh.|it|unità temp.|nl|temp. eenheid",
         .classWord = kContained, .handling = "read write", .type = DDTypeEnumerated, .size = 2,
         .defaultValue = "int:1001", .maxEnumIndex = 0, .enumerators = {"1001 °C", "1002 °F"}}},
       {item::parPADeviceBusAddress, busAddress},
       {item::parPAIdentNumberSelector,
        {.label = "ident number|de|Ident. Nr.", .classWord = kContained, .handling = "read write",
         .type = DDTypeEnumerated, .size = 1, .defaultValue = "int:1", .maxEnumIndex = 0,
         .enumerators = {"0 Profile specific  |de|Profil-spezifisch  |fr|Spécifique au profil  |it|Specifico del profilo  |es|Específico del perfil",
                         "1 Manufacturer specific  |de|Hersteller-spezifisch  |fr|Spécifique au constructeur  |it|Specifico del costruttore  |es|Específico del fabricante"}}},
       {item::parPAAIOutValue,
        {.label = "out value|de|Out Wert", .classWord = kDynamic, .handling = "read", .type = DDTypeFloat,
         .scaling = 1.0, .display = kFloatBase, .edit = kFloatBase, .maxRange = -1}},
       {item::parPAAIOutStatus, outStatus},
       {item::parPA2ndCyclicValue,
        {.label = "2nd cyclic value|de|2. zykl. Wert", .classWord = kContained, .handling = "read write",
         .type = DDTypeEnumerated, .size = 1, .defaultValue = "int:0", .maxEnumIndex = 0,
         .enumerators = {"0 measured temp.|de|Ist-Temperatur", "1 height/dist.|de|Hoehe/Distanz"}}}});
}

}  // namespace
