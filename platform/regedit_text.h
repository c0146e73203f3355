// The text format of the registry store's hive files, as the registry editor exports it:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Example]
//   "Path"="C:\\Program Files\\Example"
//   "Count"=dword:0000000a
//
// A file lists every key of its hive in tree order, each followed by its values in the order they
// were first set. In quoted names and texts a backslash and a double quote are escaped with a
// backslash; the default value's name is written @. Shared by the registry store and the tools that
// show what it holds; header-only so that both can use it without linking each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace regedit {

// The environment variable that names the store's directory.
inline constexpr char kRegistryDirVariable[] = "DD_REGISTRY_DIR";
inline constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
inline constexpr char kMachineHive[] = "HKEY_LOCAL_MACHINE";

inline constexpr std::uint32_t kTextType = 1;    // "name"="text"
inline constexpr std::uint32_t kNumberType = 4;  // "name"=dword:xxxxxxxx

struct Value {
  std::string name;
  std::uint32_t type = kTextType;
  std::string text;          // text values
  std::uint32_t number = 0;  // number values
};

struct Key {
  std::string path;  // below the hive, components separated by backslashes; empty for the hive itself
  std::vector<Value> values;
};

using Hive = std::vector<Key>;

// The file that holds a hive, inside the store's directory.
inline std::string hiveFileName(std::string_view hive) { return std::string(hive) + ".reg"; }

// Names compare as the registry compares them: letters without regard to case.
inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The name with its letters in lower case: names that compare the same fold to the same text.
inline std::string folded(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Tree order: a key before its subkeys, siblings by name without regard to case.
inline bool treeLess(std::string_view a, std::string_view b) {
  const auto rank = [](char c) -> int {
    if (c == '\\') return 0;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<unsigned char>(c) + 1;
  };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return rank(x) < rank(y); });
}

inline std::string quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

inline std::string format(const Hive& hive, std::string_view hiveName) {
  std::string out(kHeader);
  out += "\n\n";
  for (const Key& key : hive) {
    out += '[';
    out += hiveName;
    if (!key.path.empty()) {
      out += '\\';
      out += key.path;
    }
    out += "]\n";
    for (const Value& value : key.values) {
      out += value.name.empty() ? std::string("@") : quote(value.name);
      out += '=';
      if (value.type == kNumberType) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(value.number));
        out += digits;
      } else {
        out += quote(value.text);
      }
      out += '\n';
    }
    out += '\n';
  }
  return out;
}

namespace detail {

// Reads a quoted text that starts at `at`; leaves `at` after its closing quote.
inline std::optional<std::string> unquote(std::string_view line, std::size_t& at) {
  if (at >= line.size() || line[at] != '"') return std::nullopt;
  std::string text;
  for (++at; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '"') {
      ++at;
      return text;
    }
    if (c == '\\') {
      if (++at >= line.size() || (line[at] != '\\' && line[at] != '"')) return std::nullopt;
    }
    text += line[at];
  }
  return std::nullopt;
}

inline std::optional<std::uint32_t> parseDword(std::string_view digits) {
  if (digits.size() != 8) return std::nullopt;
  std::uint32_t number = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    number = number << 4 | static_cast<std::uint32_t>(digit);
  }
  return number;
}

}  // namespace detail

// Reads a hive file's text; nothing when the text is not a hive of that name in this format. Names
// are read as the registry reads them, without regard to case: sections whose key paths differ only
// in case are one key, in the place and spelling of the first, and its values are set in file order
// as the editor imports them, a later value replacing an earlier one of the same name in its place.
inline std::optional<Hive> parse(std::string_view text, std::string_view hiveName) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Hive hive;
  // Where each key and each value is in hive, by folded name ("path" and "path\nvalue name").
  std::unordered_map<std::string, std::size_t> keyAt;
  std::unordered_map<std::string, std::size_t> valueAt;
  std::size_t current = 0;  // the key whose values follow
  bool headerSeen = false;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (!headerSeen) {
      if (line != kHeader) return std::nullopt;
      headerSeen = true;
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']') return std::nullopt;
      const std::string_view name = line.substr(1, line.size() - 2);
      if (!sameName(name.substr(0, hiveName.size()), hiveName)) return std::nullopt;
      std::string_view path = name.substr(hiveName.size());
      if (!path.empty()) {
        if (path.front() != '\\' || path.size() == 1) return std::nullopt;
        path.remove_prefix(1);
      }
      const auto [slot, added] = keyAt.emplace(folded(path), hive.size());
      if (added) hive.push_back(Key{std::string(path), {}});
      current = slot->second;
      continue;
    }
    if (hive.empty()) return std::nullopt;
    Value value;
    std::size_t at = 0;
    if (line.front() == '@') {
      at = 1;
    } else {
      std::optional<std::string> name = detail::unquote(line, at);
      if (!name) return std::nullopt;
      value.name = std::move(*name);
    }
    if (at >= line.size() || line[at] != '=') return std::nullopt;
    ++at;
    const std::string_view data = line.substr(at);
    if (data.substr(0, 6) == "dword:") {
      const std::optional<std::uint32_t> number = detail::parseDword(data.substr(6));
      if (!number) return std::nullopt;
      value.type = kNumberType;
      value.number = *number;
    } else {
      std::optional<std::string> quoted = detail::unquote(line, at);
      if (!quoted || at != line.size()) return std::nullopt;
      value.text = std::move(*quoted);
    }
    std::vector<Value>& values = hive[current].values;
    const auto [slot, added] = valueAt.emplace(folded(hive[current].path) + '\n' + folded(value.name), values.size());
    if (added) {
      values.push_back(std::move(value));
    } else {
      value.name = std::move(values[slot->second].name);
      values[slot->second] = std::move(value);
    }
  }
  if (!headerSeen) return std::nullopt;
  return hive;
}

}  // namespace regedit
