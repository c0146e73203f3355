// The software revision by characters, the print flag and device-type names, and the reserved
// identity items.
#include <gtest/gtest.h>

#include <string>

#include "tests/items/identification/expected_variable.h"

namespace {

using namespace itemtest;

class IdentityItems : public ::testing::Test, public ItemFixture {};

// One label for all eight, no help, read only; only the number has a default.
TEST_F(IdentityItems, SoftwareRevisionByCharacters) {
  // All eight revision items share this label.
  const std::string label = "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de software";
  // The number is 2-byte unsigned, class bit 12, with default 0; this is the only default among
  // the revision items.
  expectVariable(*this, {item::phys_software_rev_numeric, label, {}, 12, DDTypeUnsigned, 2, "%u", 0, {}, {}, Handling::Read});
  // This relies on the ids from 000 to 005 being consecutive; these single-byte parts use class
  // bit 14 and have no default.
  for (int id = item::phys_software_rev_000; id <= item::phys_software_rev_005; ++id) {
    expectVariable(*this, {static_cast<item::Id>(id), label, {}, 14, DDTypeUnsigned, 1, "%u", {}, {}, {}, Handling::Read});
  }
  // The rest is a 10-byte string, so it has no format, scaling or range.
  expectVariable(*this, {item::phys_software_rev_rest, label, {}, 14, DDTypeString, 10, {}, {}, {}, {}, Handling::Read});
}

TEST_F(IdentityItems, PrintFlagAndDeviceTypeNames) {
  // Handling before the type: readable and writable.
  expectVariable(*this, {item::PrintActivate, "PrintActivate", {}, 12, DDTypeInteger, 1, "%d", 0, {}, {}, Handling::ReadWrite, true});
  // This label opens with its own English marker, without the two-space separators used elsewhere;
  // there is one enumerator, value 0, and maximum index 0.
  expectVariable(*this, {item::metaDeviceType_local,
                         "|en|Device Type|de|Gerätetyp|fr|Type d'instrument|it|Tipo di dispositivo|es|Tipo de instrumento", {}, 12,
                         DDTypeEnumerated, 1, {}, {}, 0, {0}, Handling::Read});
  expectVariable(*this, {item::device_type_local, "|en|Model|de|Modell|fr|Modèle|it|Modello|es|Modelo", {}, 12,
                         DDTypeEnumerated, 1, {}, {}, 0, {0}, Handling::Read});
  // The single enumerator's description carries the device-type name.
  EXPECT_EQ(request(item::metaDeviceType_local).type().getcEnumeratorSet().items()[0].getDescription()->str(), "Ardimo M");
  EXPECT_EQ(request(item::device_type_local).type().getcEnumeratorSet().items()[0].getDescription()->str(), "QZW 4x");
}

// The empty label once and no help; only the values read from the device carry handling; each
// enumeration has one enumerator, its value the maximum enumerator index.
TEST_F(IdentityItems, ReservedIdentityItems) {
  // Short aliases keep each row below on one line.
  const auto i = DDTypeInteger;
  const auto u = DDTypeUnsigned;
  const auto s = DDTypeString;
  const auto e = DDTypeEnumerated;
  // Among the rows, only __VNT__device_man_id has a default, 17. The dummy widths 1, 2 and 4 match
  // the fillers in the read__VNT__profile_rev reply.
  const ExpectedVariable cases[] = {
      {item::__VNT__phys_device_man_id, {}, {}, 14, i, 2, "%d", {}, {}, {}, Handling::Read},
      {item::__VNT__device_man_id, {}, {}, 12, i, 2, "%d", 17, {}, {}, Handling::None},
      {item::__VNT__phys_device_id, {}, {}, 14, s, 16, {}, {}, {}, {}, Handling::Read},
      {item::__VNT__DD_device_id, {}, {}, 12, e, 1, {}, {}, 0, {0}, Handling::None},
      {item::__VNT__phys_software_rev, {}, {}, 14, s, 16, {}, {}, {}, {}, Handling::Read},
      {item::__VNT__software_rev, {}, {}, 12, e, 1, {}, {}, 1, {1}, Handling::None},
      {item::__VNT__dummy__8bit, {}, {}, 14, u, 1, "%u", {}, {}, {}, Handling::None},
      {item::__VNT__dummy__16bit, {}, {}, 14, u, 2, "%u", {}, {}, {}, Handling::None},
      {item::__VNT__dummy__32bit, {}, {}, 14, u, 4, "%u", {}, {}, {}, Handling::None},
      {item::__VNT__phys_profile_rev, {}, {}, 14, i, 2, "%d", {}, {}, {}, Handling::Read},
      {item::__VNT__profile_rev, {}, {}, 12, e, 2, {}, {}, 768, {768}, Handling::None},
      {item::__VNT__ident_number, {}, {}, 12, e, 2, {}, {}, 5420, {5420}, Handling::None},
  };
  // expectVariable's SCOPED_TRACE names the failing item for each row.
  for (const ExpectedVariable& c : cases) expectVariable(*this, c);
  const auto description = [this](item::Id id) {
    return request(id).type().getcEnumeratorSet().items()[0].getDescription()->str();
  };
  // The text is padded with trailing spaces.
  EXPECT_EQ(description(item::__VNT__DD_device_id), "ARDIMO M        ");  // 16 characters
  // Padded the same way: eight characters of revision, then eight spaces.
  EXPECT_EQ(description(item::__VNT__software_rev), "01.02.04        ");
  // The profile and ident texts carry no padding.
  EXPECT_EQ(description(item::__VNT__profile_rev), "3.0");
  EXPECT_EQ(description(item::__VNT__ident_number), "Ardimo M / QZW4x / PA / V2.04");
}

}  // namespace
