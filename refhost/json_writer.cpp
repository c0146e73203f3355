#include "refhost/json_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "refhost/text_output.h"

namespace refhost {

namespace {

// What a byte needs in a JSON text: nothing, an escape, or a check of the UTF-8 sequence it opens.
enum ByteClass : std::uint8_t { kPlain, kEscape, kMultiByte };

constexpr std::array<std::uint8_t, 256> kByteClass = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int byte = 0; byte < 0x20; ++byte) classes[byte] = kEscape;
  classes['"'] = kEscape;
  classes['\\'] = kEscape;
  for (int byte = 0x80; byte < 0x100; ++byte) classes[byte] = kMultiByte;
  return classes;
}();

// The length of the well-formed UTF-8 sequence at text[i] (a byte from 0x80), or 0 where it is
// ill-formed: overlong forms, surrogates and code points above U+10FFFF are.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto [length, low, high] = utf8Lead(static_cast<unsigned char>(text[i]));
  if (length == 0) return 0;
  if (text.size() - i < length) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0U) != 0x80U) return 0;
  }
  return length;
}

char* writeEscape(char* out, unsigned char byte) {
  *out++ = '\\';
  switch (byte) {
    case '"': *out++ = '"'; return out;
    case '\\': *out++ = '\\'; return out;
    case '\b': *out++ = 'b'; return out;
    case '\t': *out++ = 't'; return out;
    case '\n': *out++ = 'n'; return out;
    case '\f': *out++ = 'f'; return out;
    case '\r': *out++ = 'r'; return out;
    default: break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  *out++ = 'u';
  *out++ = '0';
  *out++ = '0';
  *out++ = kHex[byte >> 4U];
  *out++ = kHex[byte & 0xFU];
  return out;
}

// The bytes of a word (read in memory order) that need more than a copy: a byte below 0x20, a
// quote, a backslash, or a byte from 0x80. The lowest byte marked (its high bit set) is the first
// such byte; bytes above it may be marked without needing more.
static_assert(std::endian::native == std::endian::little, "the first byte in memory is the lowest of a word");
std::uint64_t specialBytes(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101U;
  constexpr std::uint64_t kHighs = 0x8080808080808080U;
  const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const std::uint64_t below20 = (word - kOnes * 0x20U) & ~word & kHighs;
  return (word & kHighs) | below20 | zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\\'));
}

}  // namespace

void JsonWriter::grow(std::size_t bytes) { out_.resize(std::max(2 * out_.size(), size_ + bytes + 256)); }

void JsonWriter::put(std::string_view text) {
  std::memcpy(room(text.size()), text.data(), text.size());
  size_ += text.size();
}

// Room for the worst case first (every byte escaped as \u00XX), then written in place.
void JsonWriter::writeString(std::string_view text) {
  char* const begin = room(text.size() * 6 + 2);
  char* out = begin;
  const char* in = text.data();
  const std::size_t size = text.size();
  *out++ = '"';
  std::size_t i = 0;
  while (i < size) {
    if (size - i >= 8) {
      // Eight bytes at a time, up to the first byte that needs more than a copy.
      std::uint64_t word = 0;
      std::memcpy(&word, in + i, sizeof word);
      const std::uint64_t special = specialBytes(word);
      std::memcpy(out, &word, sizeof word);
      if (special == 0) {
        out += sizeof word;
        i += sizeof word;
        continue;
      }
      const auto plain = static_cast<std::size_t>(std::countr_zero(special) / 8);
      out += plain;
      i += plain;
    }
    const auto byte = static_cast<unsigned char>(in[i]);
    const std::uint8_t kind = kByteClass[byte];
    if (kind == kPlain) {
      *out++ = static_cast<char>(byte);
      ++i;
    } else if (kind == kMultiByte) {
      const std::size_t length = sequenceLength(text, i);
      if (length == 0) {
        // Ill-formed UTF-8 is rare: the JSON library writes the whole text with its replacements.
        put(nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
      }
      std::memcpy(out, in + i, length);
      out += length;
      i += length;
    } else {
      out = writeEscape(out, byte);
      ++i;
    }
  }
  *out++ = '"';
  size_ += static_cast<std::size_t>(out - begin);
}

void JsonWriter::open(char bracket) {
  if (depth_ >= 60) throw std::length_error("JSON nested too deep");
  separate();
  put(bracket);
  ++depth_;
  started_ &= ~(std::uint64_t{1} << depth_);
}

void JsonWriter::signedNumber(std::int64_t value) {
  separate();
  char* const out = room(24);
  size_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

void JsonWriter::unsignedNumber(std::uint64_t value) {
  separate();
  char* const out = room(24);
  size_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

// The JSON library's own shortest form, so that a float reads the same in both writers.
void JsonWriter::realNumber(double value) {
  separate();
  if (!std::isfinite(value)) {
    put("null");
    return;
  }
  char* const out = room(64);
  size_ += static_cast<std::size_t>(nlohmann::detail::to_chars(out, out + 64, value) - out);
}

}  // namespace refhost
