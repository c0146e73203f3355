/*
 * These tests check the information object that GetInformation returns and the resources the
 * module embeds. Integer and text getters must give fixed answers, and the virtual operations must
 * sit at the table places the host calls them by. Menu and item names map a few keys to texts and
 * every other key to empty text. Each call must make its own object, and each returned text must
 * be a copy the caller can change. The bitmap, icon, string and version resources must have the
 * sizes and fields the host expects.
 */
#include "frame/information.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/exports.h"
#include "frame/identity.h"
#include "frame/resources.h"

namespace {

// Wraps the factory's result so each test deletes it; the tests rely on the caller owning the
// object and on deletion through CInformationBase being valid.
std::unique_ptr<CInformationBase> newInformation() { return std::unique_ptr<CInformationBase>(GetInformation()); }

TEST(Information, IntegerAnswers) {
  const auto info = newInformation();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetInfoCode(), 1);
  EXPECT_EQ(info->GetManufacturerId(), 17);
  EXPECT_EQ(info->GetResourceId101(), 101);
  EXPECT_EQ(info->GetLogoBitmapId(), 103);
  // The ident number is checked in decimal and in hex; 0x152C is the form that appears inside the
  // help file and internal names.
  EXPECT_EQ(info->GetIdentNumber(), 5420);
  EXPECT_EQ(info->GetIdentNumber(), 0x152C);
  EXPECT_EQ(info->GetIconId(), 102);
  EXPECT_EQ(info->GetDeviceBitmapId(), 104);
  EXPECT_EQ(info->GetInfoCode11(), 12);
}

TEST(Information, TextAnswers) {
  const auto info = newInformation();
  EXPECT_EQ(info->GetManufacturerName().str(), "Korvanel");
  EXPECT_EQ(info->GetDeviceName().str(), "Ardimo M / QZW4x / PA / V2.04");
  EXPECT_EQ(info->GetDeviceCategory().str(), "Level (Radar)");
  EXPECT_EQ(info->GetHelpFileName().str(), "VNTKVPB152C0102.html");
  EXPECT_EQ(info->GetVersionLabel().str(), "Version:");
  EXPECT_EQ(info->GetModuleVersion().str(), "1.5.155.349");
  EXPECT_EQ(info->GetSecondVersion().str(), "1.0.2");
  // The text repeats the values 1, 17 and 5420 that GetInfoCode, GetManufacturerId and
  // GetIdentNumber return above.
  EXPECT_EQ(info->GetTechnicalDescription().str(), "1:17;5420,1,2");
  EXPECT_EQ(info->GetBuildDate().str(), "Wed May 11 23:18:52 2016");
  // The path getters are compared with the globals rather than with fixed text.
  EXPECT_EQ(info->GetModulePath(), g_modulePath);
  EXPECT_EQ(info->GetModuleBasePath(), g_moduleBasePath);
}

// The entry of a virtual operation in the table of virtual operations, as this compiler's ABI
// encodes it in a pointer to member: the byte offset plus one.
template <typename Member>
std::ptrdiff_t tableEntry(Member member) {
  // The build fails if a pointer to member is not two words, so the bytes are never read under
  // another layout.
  static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t raw[2];
  std::memcpy(raw, &member, sizeof raw);
  // Drops the added one and divides by the pointer size; with 8-byte pointers a raw value of 25
  // gives (25 - 1) / 8 = 3.
  return (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// The host calls the operations by their place in the table: the destructor first (two entries
// here), then the 23 operations in slot order.
TEST(Information, OperationsSitInSlotOrder) {
  // Listed in the order the host expects; the destructor's two entries take indexes 0 and 1.
  const std::vector<std::ptrdiff_t> entries = {
      tableEntry(&CInformationBase::GetInfoCode),         tableEntry(&CInformationBase::GetManufacturerId),
      tableEntry(&CInformationBase::GetResourceId101),    tableEntry(&CInformationBase::GetLogoBitmapId),
      tableEntry(&CInformationBase::GetManufacturerName), tableEntry(&CInformationBase::GetIdentNumber),
      tableEntry(&CInformationBase::GetIconId),           tableEntry(&CInformationBase::GetDeviceBitmapId),
      tableEntry(&CInformationBase::GetDeviceName),       tableEntry(&CInformationBase::GetDeviceCategory),
      tableEntry(&CInformationBase::GetInfoCode11),       tableEntry(&CInformationBase::GetHelpFileName),
      tableEntry(&CInformationBase::GetStandardMenuName), tableEntry(&CInformationBase::GetNameList),
      tableEntry(&CInformationBase::GetNameValue),        tableEntry(&CInformationBase::GetStandardItemName),
      tableEntry(&CInformationBase::GetModuleBasePath),   tableEntry(&CInformationBase::GetModulePath),
      tableEntry(&CInformationBase::GetVersionLabel),     tableEntry(&CInformationBase::GetModuleVersion),
      tableEntry(&CInformationBase::GetSecondVersion),    tableEntry(&CInformationBase::GetTechnicalDescription),
      tableEntry(&CInformationBase::GetBuildDate),
  };
  // Operation slot s must sit at index s + 1. GetInfoCode, slot 1, must be at index 2, which is
  // raw value 17 with 8-byte pointers. The slot number is streamed so a failure names the
  // operation that moved.
  for (std::size_t slot = 1; slot <= entries.size(); ++slot) EXPECT_EQ(entries[slot - 1], static_cast<std::ptrdiff_t>(slot + 1)) << slot;
}

TEST(Information, StandardMenuNames) {
  struct Case {
    int key;
    const char* name;
  };
  // Keys 0 to 16 and 10000 to 10008 hold a few names with gaps. Negative, far-off and extreme keys
  // must all give empty text. Keys 14 and 10007 both give the same name.
  const Case cases[] = {
      {0, "ReadFromDevice"},      {1, "WriteToDevice"},
      {2, "DTM_online_root_menu"}, {3, ""},
      {4, "DTM_offline_root_menu"}, {5, ""},
      {6, "DTM_observe_menu"},    {7, ""},
      {8, "DTM_Simulation_menu"}, {9, "DTM_diagnosis_menu"},
      {10, ""},                   {11, ""},
      {12, ""},                   {13, ""},
      {14, "DTM_trend_menu"},     {15, "__VNT__CommunicationMenu"},
      {16, ""},                   {-1, ""},
      {-10003, ""},               {100, ""},
      {10000, ""},                {10001, ""},
      {10002, ""},                {10003, "DTM_reset"},
      {10004, "DTM_write_locking"}, {10005, ""},
      {10006, ""},                {10007, "DTM_trend_menu"},
      {10008, ""},                {INT32_MIN, ""},
      {INT32_MAX, ""},
  };
  const auto info = newInformation();
  for (const Case& c : cases) EXPECT_EQ(info->GetStandardMenuName(c.key).str(), c.name) << "key " << c.key;
}

TEST(Information, StandardItemNames) {
  const auto info = newInformation();
  EXPECT_EQ(info->GetStandardItemName(0).str(), "__VNT__CommunicationMenu");
  EXPECT_EQ(info->GetStandardItemName(1).str(), "__VNT__BusAddress");
  EXPECT_EQ(info->GetStandardItemName(2).str(), "phys_tag_desc");
  // Keys past 2, negative keys and both extremes of int must give empty text.
  for (int key : {3, 4, 15, -1, INT32_MIN, INT32_MAX}) EXPECT_TRUE(info->GetStandardItemName(key).IsEmpty()) << key;
}

TEST(Information, NameValueTableIsEmpty) {
  const auto info = newInformation();
  EXPECT_TRUE(info->GetNameList().IsEmpty());
  // Every name, including the empty one, gives empty text, because the list itself is empty.
  for (const char* name : {"", "DLLPATH", "Description", ",", "phys_tag_desc"}) {
    EXPECT_TRUE(info->GetNameValue(CStrPP(name)).IsEmpty()) << name;
  }
  // Both tables start with an empty string, matching the empty list.
  EXPECT_STREQ(g_infoNames[0], "");
  EXPECT_STREQ(g_infoValues[0], "");
}

TEST(Information, EveryCallMakesAnIndependentObject) {
  auto first = newInformation();
  auto second = newInformation();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two calls must give two distinct objects.
  EXPECT_NE(first.get(), second.get());
  // Deleting the first object must not disturb the second, so the two objects cannot share state
  // that a destructor frees.
  first.reset();
  EXPECT_EQ(second->GetDeviceName().str(), "Ardimo M / QZW4x / PA / V2.04");
  EXPECT_EQ(second->GetStandardMenuName(2).str(), "DTM_online_root_menu");
}

TEST(Information, ChangingAReturnedTextChangesNeitherTheStaticNorTheNextAnswer) {
  const auto info = newInformation();
  using Getter = CStrPP (CInformationBase::*)();
  const Getter getters[] = {&CInformationBase::GetManufacturerName, &CInformationBase::GetDeviceName,
                            &CInformationBase::GetDeviceCategory,   &CInformationBase::GetHelpFileName,
                            &CInformationBase::GetModuleBasePath,   &CInformationBase::GetModulePath,
                            &CInformationBase::GetVersionLabel,     &CInformationBase::GetModuleVersion,
                            &CInformationBase::GetSecondVersion,    &CInformationBase::GetTechnicalDescription,
                            &CInformationBase::GetBuildDate,        &CInformationBase::GetNameList};
  // Each getter is called three times. Appending to the second answer must leave the third equal
  // to the first, so the caller gets its own copy.
  for (const Getter getter : getters) {
    const CStrPP before = ((*info).*getter)();
    CStrPP answer = ((*info).*getter)();
    answer.AddStr(CStrPP("changed"));
    EXPECT_EQ(((*info).*getter)(), before);
  }
  // The same check for a keyed getter. Key 10007 shares key 14's name, so it must be unchanged as
  // well.
  CStrPP menu = info->GetStandardMenuName(14);
  menu.AddStr(CStrPP("x"));
  EXPECT_EQ(info->GetStandardMenuName(14).str(), "DTM_trend_menu");
  EXPECT_EQ(info->GetStandardMenuName(10007).str(), "DTM_trend_menu");
  // The static texts behind the getters must also keep their values.
  EXPECT_EQ(g_deviceName.str(), "Ardimo M / QZW4x / PA / V2.04");
  EXPECT_EQ(g_manufacturerName.str(), "Korvanel");
}

// Reads a little-endian field of a packed bitmap.
std::uint32_t field(const PictureResource& picture, std::size_t offset, std::size_t bytes) {
  std::uint32_t value = 0;
  // Byte offset + i is shifted by 8 * i. The bytes 0x28 0 0 0 give 40.
  for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(picture.dib[offset + i]) << (8 * i);
  return value;
}

TEST(Resources, PicturesHaveTheirSizesAndColours) {
  struct Case {
    const PictureResource* picture;
    int id;
    int width;
    int height;
    bool icon;
  };
  // Icons store twice their height in the header, because the colour rows are followed by a
  // one-bit mask of the same height.
  const Case cases[] = {
      {findBitmap(103), 103, 128, 147, false},
      {findBitmap(104), 104, 128, 189, false},
      {findIcon(102), 102, 16, 16, true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.picture, nullptr) << c.id;
    const PictureResource& picture = *c.picture;
    EXPECT_EQ(picture.id, c.id);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.colours, 256);
    // Header size 40, width at offset 4, height at 8, 8 bits per pixel at 14 and 256 colours used
    // at 32.
    EXPECT_EQ(field(picture, 0, 4), 40u);
    EXPECT_EQ(field(picture, 4, 4), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(field(picture, 8, 4), static_cast<std::uint32_t>(c.icon ? 2 * c.height : c.height));
    EXPECT_EQ(field(picture, 14, 2), 8u);
    EXPECT_EQ(field(picture, 32, 4), 256u);
    // Colour rows are padded to 4 bytes and mask rows to 32 bits. For the 16 by 16 icon this gives
    // 256 + 64, so the total is 40 + 1024 + 320 = 1384. For the 128 by 147 bitmap the total is 40
    // + 1024 + 18816 = 19880. The 1024 is 256 palette entries of 4 bytes.
    const std::size_t colourRows = static_cast<std::size_t>((c.width + 3) / 4 * 4) * c.height;
    const std::size_t mask = c.icon ? static_cast<std::size_t>((c.width + 31) / 32 * 4) * c.height : 0;
    EXPECT_EQ(picture.dib.size(), 40 + 1024 + colourRows + mask);
    // Not one flat colour: the picture shows something.
    const auto pixels = picture.dib.subspan(40 + 1024, colourRows);
    // Fails only if every pixel index equals the first one.
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), pixels[0]), static_cast<std::ptrdiff_t>(pixels.size()));
  }
}

TEST(Resources, IdentifiersWithoutResource) {
  EXPECT_EQ(findBitmap(101), nullptr);
  EXPECT_EQ(findIcon(101), nullptr);
  EXPECT_EQ(findBitmap(102), nullptr);
  EXPECT_EQ(findIcon(103), nullptr);
  EXPECT_EQ(findString(101), nullptr);
  EXPECT_EQ(findString(999), nullptr);
  // 1031 is 0x0407, the same value the version block's translation uses below.
  EXPECT_EQ(kResourceLanguage, 1031);
}

TEST(Resources, StringAndVersionBlock) {
  ASSERT_NE(findString(1000), nullptr);
  EXPECT_STREQ(findString(1000), "KORVANEL");
  const VersionBlock& block = moduleVersionBlock();
  // Both four-part versions must match the dotted text that GetModuleVersion returns.
  EXPECT_EQ(std::vector<int>(block.fileVersion, block.fileVersion + 4), (std::vector<int>{1, 5, 155, 349}));
  EXPECT_EQ(std::vector<int>(block.productVersion, block.productVersion + 4), (std::vector<int>{1, 5, 155, 349}));
  EXPECT_EQ(block.translationLanguage, 0x0407);
  EXPECT_EQ(block.translationCodePage, 1200);
  std::vector<std::pair<std::string, std::string>> entries;
  // The entries are compared as a list, so their order matters as well as their texts.
  for (const VersionEntry& entry : block.entries) entries.emplace_back(entry.name, entry.text);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Comments", ""},
      {"CompanyName", "KORVANEL"},
      {"FileDescription", "VNTPBAttrCalc"},
      {"FileVersion", "1,5,155,349"},
      {"InternalName", "VNTKVPB152C0102"},
      {"LegalTrademarks", ""},
      {"OLESelfRegister", ""},
      {"OriginalFilename", "VNTKVPB152C0102.dll"},
      {"PrivateBuild", ""},
      {"ProductName", "Varnotek generated DTM"},
      {"ProductVersion", "1,5,155,349"},
      {"SpecialBuild", ""},
  };
  EXPECT_EQ(entries, expected);
}

}  // namespace
