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
  quoted.reserve(text.size() + 2);
  while (!text.empty()) {
    // The characters up to the next one to escape go in as they are.
    const std::size_t special = std::min(text.find_first_of("\\\""), text.size());
    quoted.append(text.substr(0, special));
    if (special == text.size()) break;
    quoted += '\\';
    quoted += text[special];
    text.remove_prefix(special + 1);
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
    // The characters up to the next quote or backslash are taken as they are.
    const std::size_t special = std::min(line.find_first_of("\\\"", at), line.size());
    text.append(line.substr(at, special - at));
    at = special;
    if (at == line.size()) break;
    if (line[at] == '"') {
      ++at;
      return text;
    }
    if (++at >= line.size() || (line[at] != '\\' && line[at] != '"')) return std::nullopt;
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

// Reads a hive file's text; nothing when the text is not a hive of that name in this format, and then
// stoppedAt, when given, is the number (from 1) of the line that is not, or of the line after the last
// when the text ends before its header. A section names the hive, or the hive and a path of keys
// separated by single backslashes; a section with an empty name in its path (two backslashes in a
// row, or one at its end) is not in the format.
//
// The hive is read as the registry editor imports the file. Every key's parent keys exist, whether or
// not the file has sections for them: a parent without a section of its own so far is a key without
// values, placed before the first key below it (a later section for it adds its values there). Names
// are read as the registry reads them, without regard to case: sections whose key paths differ only
// in case are one key, in the place and spelling of the first, and a key below a key already read
// takes that key's spelling for its path. A key's values are set in file order as the editor imports
// them, a later value replacing an earlier one of the same name in its place. Keys stay in the order
// they are first named; a writer puts them in tree order.
inline std::optional<Hive> parse(std::string_view text, std::string_view hiveName, std::size_t* stoppedAt = nullptr) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Hive hive;
  // Where each key and each value is in hive, by folded name ("path" and "path\nvalue name").
  std::unordered_map<std::string, std::size_t> keyAt;
  std::unordered_map<std::string, std::size_t> valueAt;
  std::size_t current = 0;  // the key whose values follow
  bool headerSeen = false;
  std::size_t lineNumber = 0;
  const auto refused = [&]() -> std::optional<Hive> {
    if (stoppedAt != nullptr) *stoppedAt = lineNumber;
    return std::nullopt;
  };
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (!headerSeen) {
      if (line != kHeader) return refused();
      headerSeen = true;
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']') return refused();
      const std::string_view name = line.substr(1, line.size() - 2);
      if (!sameName(name.substr(0, hiveName.size()), hiveName)) return refused();
      std::string_view path = name.substr(hiveName.size());
      if (path.empty()) {
        const auto [slot, added] = keyAt.emplace(std::string(), hive.size());
        if (added) hive.push_back(Key{});
        current = slot->second;
        continue;
      }
      if (path.front() != '\\') return refused();
      path.remove_prefix(1);
      // Each level from the top down: found in the spelling the hive has, or made as a key.
      std::string level;
      while (true) {
        const std::size_t backslash = path.find('\\');
        const std::string_view keyName = path.substr(0, backslash);
        if (keyName.empty()) return refused();
        if (!level.empty()) level += '\\';
        level += keyName;
        const auto [slot, added] = keyAt.emplace(folded(level), hive.size());
        if (added) hive.push_back(Key{level, {}});
        level = hive[slot->second].path;
        if (backslash == std::string_view::npos) {
          current = slot->second;
          break;
        }
        path.remove_prefix(backslash + 1);
      }
      continue;
    }
    if (hive.empty()) return refused();
    Value value;
    std::size_t at = 0;
    if (line.front() == '@') {
      at = 1;
    } else {
      std::optional<std::string> name = detail::unquote(line, at);
      if (!name) return refused();
      value.name = std::move(*name);
    }
    if (at >= line.size() || line[at] != '=') return refused();
    ++at;
    const std::string_view data = line.substr(at);
    if (data.substr(0, 6) == "dword:") {
      const std::optional<std::uint32_t> number = detail::parseDword(data.substr(6));
      if (!number) return refused();
      value.type = kNumberType;
      value.number = *number;
    } else {
      std::optional<std::string> quoted = detail::unquote(line, at);
      if (!quoted || at != line.size()) return refused();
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
  if (!headerSeen) {
    ++lineNumber;
    return refused();
  }
  return hive;
}

}  // namespace regedit
