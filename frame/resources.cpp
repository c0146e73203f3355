#include "frame/resources.h"

#include <array>
#include <cstddef>

#include "frame/identity.h"

namespace {

constexpr int kColours = 256;
constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kPaletteSize = 4 * kColours;

constexpr std::size_t rowStride(int width, int bitsPerPixel) {
  return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

constexpr std::size_t dibSize(int width, int height, bool icon) {
  return kHeaderSize + kPaletteSize + rowStride(width, 8) * height + (icon ? rowStride(width, 1) * height : 0);
}

// Palette: a 6 x 6 x 6 colour cube in entries 0 to 215, then 40 greys from black to white.
constexpr std::array<std::uint8_t, 3> paletteColour(int index) {
  if (index < 216) {
    const auto level = [](int step) { return static_cast<std::uint8_t>(step * 51); };
    return {level(index % 6), level(index / 6 % 6), level(index / 36)};  // blue, green, red
  }
  const auto grey = static_cast<std::uint8_t>((index - 216) * 255 / 39);
  return {grey, grey, grey};
}

constexpr int cube(int red, int green, int blue) { return red * 36 + green * 6 + blue; }
constexpr int grey(int level) { return 216 + level; }  // level 0 (black) to 39 (white)

constexpr void put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
constexpr void put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Builds the packed bitmap of a picture whose pixel (x, y), y counted from the top, has the palette
// index pixel(x, y).
template <int Width, int Height, bool Icon, typename Pixel>
constexpr std::array<std::uint8_t, dibSize(Width, Height, Icon)> makeDib(Pixel pixel) {
  std::array<std::uint8_t, dibSize(Width, Height, Icon)> dib{};
  std::uint8_t* header = dib.data();
  put32(header + 0, kHeaderSize);
  put32(header + 4, Width);
  put32(header + 8, Icon ? 2 * Height : Height);
  put16(header + 12, 1);  // planes
  put16(header + 14, 8);  // bits per pixel
  put32(header + 16, 0);  // uncompressed
  put32(header + 20, static_cast<std::uint32_t>(rowStride(Width, 8) * Height));
  put32(header + 32, kColours);
  std::uint8_t* palette = header + kHeaderSize;
  for (int i = 0; i < kColours; ++i) {
    const auto colour = paletteColour(i);
    palette[4 * i] = colour[0];
    palette[4 * i + 1] = colour[1];
    palette[4 * i + 2] = colour[2];
  }
  std::uint8_t* rows = palette + kPaletteSize;
  for (int y = 0; y < Height; ++y) {
    std::uint8_t* row = rows + rowStride(Width, 8) * (Height - 1 - y);
    for (int x = 0; x < Width; ++x) row[x] = static_cast<std::uint8_t>(pixel(x, y));
  }
  return dib;  // an icon's mask stays clear
}

// The logo: the maker's colour in a band across a white field, framed.
constexpr int logoPixel(int x, int y) {
  if (x < 2 || y < 2 || x >= 126 || y >= 145) return cube(0, 1, 3);
  const int band = x + 2 * y;
  if (band > 150 && band < 230) return cube(0, 2, 5);
  if (band > 240 && band < 260) return cube(5, 3, 0);
  return grey(39);
}

// The device: a housing with a display window, a neck, a flange and a horn below, on white.
constexpr int devicePixel(int x, int y) {
  const int dx = x < 64 ? 63 - x : x - 64;
  if (y >= 10 && y < 70 && dx < 44) {
    if (y >= 22 && y < 46 && dx < 26) return cube(1, 3, 1);  // display window
    return grey(30);
  }
  if (y >= 70 && y < 90 && dx < 14) return grey(22);
  if (y >= 90 && y < 100 && dx < 40) return grey(14);
  if (y >= 100 && y < 180 && dx < 12 + (y - 100) / 3) return grey(26);
  return grey(39);
}

// The icon: a level mark, a blue liquid below a white space in a dark vessel.
constexpr int iconPixel(int x, int y) {
  if (x == 0 || x == 15 || y == 15) return grey(4);
  if (y >= 9) return cube(0, 2, 5);
  return grey(39);
}

constexpr auto kLogoDib = makeDib<128, 147, false>(logoPixel);
constexpr auto kDeviceDib = makeDib<128, 189, false>(devicePixel);
constexpr auto kIconDib = makeDib<16, 16, true>(iconPixel);

const PictureResource kBitmaps[] = {
    {kLogoBitmapId, 128, 147, kColours, kLogoDib},
    {kDeviceBitmapId, 128, 189, kColours, kDeviceDib},
};
const PictureResource kIcon = {kIconGroupId, 16, 16, kColours, kIconDib};

// The manufacturer's name: the version block's company and the manufacturer string resource.
constexpr char kManufacturer[] = "KORVANEL";

const VersionEntry kVersionEntries[] = {
    {"Comments", ""},
    {"CompanyName", kManufacturer},
    {"FileDescription", "VNTPBAttrCalc"},
    {"FileVersion", DD_VERSION_TEXT(",")},
    {"InternalName", "VNTKVPB152C0102"},
    {"LegalTrademarks", ""},
    {"OLESelfRegister", ""},
    {"OriginalFilename", "VNTKVPB152C0102.dll"},
    {"PrivateBuild", ""},
    {"ProductName", "Varnotek generated DTM"},
    {"ProductVersion", DD_VERSION_TEXT(",")},
    {"SpecialBuild", ""},
};

const VersionBlock kVersionBlock = {
    {DD_MODULE_VERSION}, {DD_MODULE_VERSION}, kVersionEntries, 0x0407, 1200,
};

}  // namespace

const PictureResource* findBitmap(int id) {
  for (const PictureResource& bitmap : kBitmaps) {
    if (bitmap.id == id) return &bitmap;
  }
  return nullptr;
}

const PictureResource* findIcon(int groupId) { return groupId == kIcon.id ? &kIcon : nullptr; }

const char* findString(int id) { return id == kManufacturerStringId ? kManufacturer : nullptr; }

const VersionBlock& moduleVersionBlock() { return kVersionBlock; }
