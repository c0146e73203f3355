#include "refhost/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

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
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0U) != 0x80U) return 0;
  }
  return length;
}

void appendEscape(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\u00";
  out += kHex[byte >> 4U];
  out += kHex[byte & 0xFU];
}

// Whether any of the eight bytes needs more than a copy: a byte below 0x20, a quote, a backslash,
// or a byte from 0x80.
bool anySpecial(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101U;
  constexpr std::uint64_t kHighs = 0x8080808080808080U;
  const auto anyZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  const std::uint64_t below20 = (word - kOnes * 0x20U) & ~word & kHighs;
  return ((word & kHighs) | below20 | anyZero(word ^ (kOnes * '"')) | anyZero(word ^ (kOnes * '\\'))) != 0;
}

}  // namespace

void appendJsonText(std::string& out, std::string_view text) {
  const std::size_t mark = out.size();
  out += '"';
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.size() - i >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, sizeof word);
      if (!anySpecial(word)) {
        i += 8;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::uint8_t kind = kByteClass[byte];
    if (kind == kPlain) {
      ++i;
    } else if (kind == kMultiByte) {
      const std::size_t length = sequenceLength(text, i);
      if (length == 0) {
        // Ill-formed UTF-8 is rare: the JSON library writes the whole text with its replacements.
        out.resize(mark);
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
      }
      i += length;
    } else {
      out.append(text.data() + start, i - start);
      appendEscape(out, byte);
      start = ++i;
    }
  }
  out.append(text.data() + start, text.size() - start);
  out += '"';
}

void JsonWriter::open(char bracket) {
  if (depth_ >= 60) throw std::length_error("JSON nested too deep");
  separate();
  out_ += bracket;
  ++depth_;
  started_ &= ~(std::uint64_t{1} << depth_);
}

void JsonWriter::key(std::string_view name) {
  separate();
  appendJsonText(out_, name);
  out_ += ':';
  afterKey_ = true;
}

void JsonWriter::text(std::string_view value) {
  separate();
  appendJsonText(out_, value);
}

void JsonWriter::signedNumber(std::int64_t value) {
  separate();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void JsonWriter::unsignedNumber(std::uint64_t value) {
  separate();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// The JSON library's own shortest form, so that a float reads the same in both writers.
void JsonWriter::realNumber(double value) {
  separate();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  char buffer[64];
  const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace refhost
