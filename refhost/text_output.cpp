#include "refhost/text_output.h"

#include <cstdint>

namespace refhost {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool continuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

}  // namespace

Utf8Lead utf8Lead(unsigned char lead) {
  Utf8Lead sequence;
  if (lead >= 0xC2 && lead <= 0xDF) {
    sequence.length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    sequence.length = 3;
    if (lead == 0xE0) sequence.low = 0xA0;
    if (lead == 0xED) sequence.high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    sequence.length = 4;
    if (lead == 0xF0) sequence.low = 0x90;
    if (lead == 0xF4) sequence.high = 0x8F;
  }
  return sequence;
}

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    const auto [length, low, high] = utf8Lead(lead);
    std::size_t taken = 1;
    if (length != 0) {
      while (taken < length && i + taken < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i + taken]);
        const bool fits = taken == 1 ? byte >= low && byte <= high : continuation(byte);
        if (!fits) break;
        ++taken;
      }
    }
    if (length != 0 && taken == length) {
      out.append(text.substr(i, length));
    } else {
      out += kReplacement;
    }
    i += taken;
  }
  return out;
}

std::string jsonLine(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string jsonLine(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string typeCodeWords(int code) {
  switch (code) {
    case 0: return "float";
    case 2: return "integer";
    case 3: return "unsigned";
    case 4: return "enumerated";
    case 5: return "bit-enumerated";
    case 7: return "string";
    case 18: return "time stamp";
    default: return "type " + std::to_string(code);
  }
}

std::string classBitWords(int bit, std::string_view kind) {
  if (kind == "variable") {
    switch (bit) {
      case 2: return "service";
      case 9: return "dynamic";
      case 12: return "local";
      case 14: return "contained";
      case 15: return "output";
      default: break;
    }
  }
  return "bit " + std::to_string(bit);
}

std::string handlingWords(const nlohmann::ordered_json& handling) {
  const auto flag = [&](const char* key) -> const nlohmann::ordered_json* {
    const auto found = handling.find(key);
    return found != handling.end() && found->is_boolean() ? &*found : nullptr;
  };
  const nlohmann::ordered_json* read = flag("read");
  const nlohmann::ordered_json* write = flag("write");
  if (read != nullptr && write != nullptr) {
    const bool r = read->get<bool>();
    const bool w = write->get<bool>();
    if (r && w) return "read and write";
    if (r) return "read only";
    if (w) return "write only";
    return "neither read nor write";
  }
  if (read != nullptr) return read->get<bool>() ? "read" : "no read";
  if (write != nullptr) return write->get<bool>() ? "write" : "no write";
  return "";
}

nlohmann::ordered_json inWords(nlohmann::ordered_json described) {
  if (!described.is_object()) return described;
  const std::string kind = described.contains("kind") && described["kind"].is_string() ? described["kind"].get<std::string>() : "";
  if (auto type = described.find("type"); type != described.end() && type->is_object()) {
    if (auto code = type->find("code"); code != type->end() && code->is_number_integer()) {
      *code = typeCodeWords(code->get<int>());
    }
  }
  if (auto bits = described.find("class"); bits != described.end() && bits->is_array()) {
    std::string words;
    for (const auto& bit : *bits) {
      if (!words.empty()) words += ", ";
      words += bit.is_number_integer() ? classBitWords(bit.get<int>(), kind) : bit.dump();
    }
    *bits = words;
  }
  if (auto handling = described.find("handling"); handling != described.end() && handling->is_object()) {
    *handling = handlingWords(*handling);
  }
  return described;
}

}  // namespace refhost
