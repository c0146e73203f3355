// The module exports exactly its five entry points, with C linkage: read from the dynamic symbol
// table of the shared library the host loads.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Symbol {
  std::string name;
  bool function;
};

// Copies a T from the image at `offset`, or nothing where it does not fit.
template <typename T>
std::optional<T> readAt(const std::vector<char>& image, std::uint64_t offset) {
  if (offset > image.size() || image.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, image.data() + offset, sizeof(T));
  return value;
}

// The symbols a shared library defines and lets others bind to: global or weak, not undefined, of
// default or protected visibility. Empty when the image is not a well-formed library of this class.
template <typename Ehdr, typename Shdr, typename Sym, unsigned char (*Bind)(unsigned char), unsigned char (*Type)(unsigned char)>
std::optional<std::vector<Symbol>> exportedSymbols(const std::vector<char>& image) {
  const auto header = readAt<Ehdr>(image, 0);
  if (!header || header->e_shentsize != sizeof(Shdr)) return std::nullopt;
  std::vector<Symbol> symbols;
  for (unsigned s = 0; s < header->e_shnum; ++s) {
    const auto section = readAt<Shdr>(image, header->e_shoff + std::uint64_t{s} * sizeof(Shdr));
    if (!section) return std::nullopt;
    if (section->sh_type != SHT_DYNSYM) continue;
    const auto strings = readAt<Shdr>(image, header->e_shoff + std::uint64_t{section->sh_link} * sizeof(Shdr));
    if (!strings || section->sh_link >= header->e_shnum || strings->sh_offset > image.size()) return std::nullopt;
    const std::uint64_t stringsEnd = std::min<std::uint64_t>(image.size(), strings->sh_offset + strings->sh_size);
    for (std::uint64_t at = section->sh_offset; at + sizeof(Sym) <= section->sh_offset + section->sh_size; at += sizeof(Sym)) {
      const auto symbol = readAt<Sym>(image, at);
      if (!symbol) return std::nullopt;
      const unsigned char bind = Bind(symbol->st_info);
      const unsigned char visibility = ELF64_ST_VISIBILITY(symbol->st_other);
      if (symbol->st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) continue;
      const std::uint64_t name = strings->sh_offset + symbol->st_name;
      const char* begin = image.data() + name;
      const void* end = name < stringsEnd ? std::memchr(begin, '\0', stringsEnd - name) : nullptr;
      if (end == nullptr) return std::nullopt;
      symbols.push_back({std::string(begin, static_cast<const char*>(end)), Type(symbol->st_info) == STT_FUNC});
    }
  }
  return symbols;
}

unsigned char bind64(unsigned char info) { return ELF64_ST_BIND(info); }
unsigned char type64(unsigned char info) { return ELF64_ST_TYPE(info); }
unsigned char bind32(unsigned char info) { return ELF32_ST_BIND(info); }
unsigned char type32(unsigned char info) { return ELF32_ST_TYPE(info); }

std::optional<std::vector<Symbol>> exportedSymbols(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (image.size() < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0) return std::nullopt;
  if (image[EI_CLASS] == ELFCLASS64) return exportedSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym, bind64, type64>(image);
  if (image[EI_CLASS] == ELFCLASS32) return exportedSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym, bind32, type32>(image);
  return std::nullopt;
}

TEST(Exports, ExactlyTheFiveEntryPoints) {
  const auto symbols = exportedSymbols(DD_MODULE_DEFAULT_PATH);
  ASSERT_TRUE(symbols.has_value()) << "not a readable shared library: " << DD_MODULE_DEFAULT_PATH;
  std::set<std::string> names;
  for (const Symbol& symbol : *symbols) {
    names.insert(symbol.name);
    EXPECT_TRUE(symbol.function) << symbol.name;
  }
  EXPECT_EQ(symbols->size(), names.size());
  EXPECT_EQ(names, (std::set<std::string>{"DllRegisterServer", "DllUnregisterServer", "GetAttributeCalcDataCategory",
                                          "GetAttributeCalculation", "GetInformation"}));
}

}  // namespace
