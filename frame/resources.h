// The module's resources: the icon and the two pictures whose identifiers the information object
// hands out, one string table entry and the version block. All carry the language German (Germany).
#pragma once

#include <cstdint>
#include <span>

constexpr int kResourceId101 = 101;  // the module holds no resource with this identifier
constexpr int kIconGroupId = 102;
constexpr int kLogoBitmapId = 103;
constexpr int kDeviceBitmapId = 104;
constexpr int kManufacturerStringId = 1000;
constexpr std::uint16_t kResourceLanguage = 1031;

// A picture of 256 colours as a packed device-independent bitmap: a 40-byte header, 256 palette
// entries of 4 bytes (blue, green, red, 0), then the rows bottom-up, each padded to 4 bytes. An icon
// image's header gives twice its height, and its colour rows are followed by a 1-bit mask (all
// clear: every pixel shows).
struct PictureResource {
  int id;
  int width;
  int height;
  int colours;
  std::span<const std::uint8_t> dib;
};

// The bitmap with the identifier, or null.
const PictureResource* findBitmap(int id);
// The image of the icon group with the identifier, or null.
const PictureResource* findIcon(int groupId);
// The text of the string table entry with the identifier, or null.
const char* findString(int id);

struct VersionEntry {
  const char* name;
  const char* text;
};

struct VersionBlock {
  std::uint16_t fileVersion[4];
  std::uint16_t productVersion[4];
  // The texts of the block, in the order the block lists them.
  std::span<const VersionEntry> entries;
  std::uint16_t translationLanguage;
  std::uint16_t translationCodePage;
};

const VersionBlock& moduleVersionBlock();
