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
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace regedit {

// The environment variable that names the store's directory.
inline constexpr char kRegistryDirVariable[] = "DD_REGISTRY_DIR";
inline constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
inline constexpr char kMachineHive[] = "HKEY_LOCAL_MACHINE";

inline constexpr std::uint32_t kTextType = 1;    // "name"="text"
inline constexpr std::uint32_t kNumberType = 4;  // "name"=dword:xxxxxxxx

// The registry's own limits, in characters (see characterCount): the name of one key, the levels of
// keys below the hive, and the name of a value.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxKeyDepth = 512;
inline constexpr std::size_t kMaxValueNameLength = 16383;

struct Value {
  std::string name;
  std::uint32_t type = kTextType;
  std::string text;          // text values
  std::uint32_t number = 0;  // number values
};

// No key: the parent of a key right below the hive, and what a look-up finds when there is none.
inline constexpr std::size_t kNoKey = std::numeric_limits<std::size_t>::max();

struct Key {
  std::string name;             // its own name; empty for the hive itself
  std::size_t parent = kNoKey;  // the index of the key it is below; kNoKey for one right below the hive
  std::vector<Value> values;
};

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

// The characters of a name in UTF-8: a sequence of a lead byte and the continuation bytes it calls
// for counts one, and so does every byte that is not part of such a sequence (names are taken as
// their bytes, whatever they are). No character is longer than four bytes.
inline std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF8 ? 4 : 1;
    std::size_t taken = 1;
    while (taken < length && at + taken < text.size() && (static_cast<unsigned char>(text[at + taken]) & 0xC0) == 0x80) {
      ++taken;
    }
    at += taken;
  }
  return count;
}

namespace detail {

// A name below a key (kNoKey: below the hive), folded: where a key or a value is looked up.
struct Slot {
  std::size_t owner;
  std::string name;
  bool operator==(const Slot&) const = default;
};

struct SlotHash {
  std::size_t operator()(const Slot& slot) const noexcept {
    return std::hash<std::string>{}(slot.name) ^ (std::hash<std::size_t>{}(slot.owner) * 0x9E3779B97F4A7C15ULL);
  }
};

}  // namespace detail

// A hive's keys, each after the key it is below: a key holds its own name and its parent's index, and
// a key's path (the names from the top down, separated by backslashes) is made only when asked for.
// Keys are looked up by name below their parent, without regard to case; the hive itself, when it
// has a key of its own (for values set on the hive), is the key with the empty name below no key.
class Hive {
 public:
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  void clear() {
    keys_.clear();
    index_.clear();
  }
  const Key& operator[](std::size_t key) const { return keys_[key]; }
  std::vector<Key>::const_iterator begin() const { return keys_.begin(); }
  std::vector<Key>::const_iterator end() const { return keys_.end(); }
  std::vector<Value>& values(std::size_t key) { return keys_[key].values; }

  // The key of this name right below parent (kNoKey: right below the hive; the empty name there is the
  // hive itself); kNoKey when there is none.
  std::size_t child(std::size_t parent, std::string_view name) const {
    const auto found = index_.find(detail::Slot{parent, folded(name)});
    return found == index_.end() ? kNoKey : found->second;
  }
  // The key of this name right below parent, added after every other key when there is none; whether
  // it was added.
  std::pair<std::size_t, bool> insert(std::size_t parent, std::string_view name) {
    const auto [slot, added] = index_.emplace(detail::Slot{parent, folded(name)}, keys_.size());
    if (added) {
      try {
        keys_.push_back(Key{std::string(name), parent, {}});
      } catch (...) {
        index_.erase(slot);
        throw;
      }
    }
    return {slot->second, added};
  }
  // The key at path, one name after the other from the top; the empty path is the hive itself.
  std::size_t find(std::string_view path) const {
    if (path.empty()) return child(kNoKey, path);
    std::size_t key = kNoKey;
    while (true) {
      const std::size_t backslash = path.find('\\');
      key = child(key, path.substr(0, backslash));
      if (key == kNoKey || backslash == std::string_view::npos) return key;
      path.remove_prefix(backslash + 1);
    }
  }
  // The key's path, as its keys spell it.
  std::string path(const Key& key) const {
    std::size_t size = key.name.size();
    for (std::size_t above = key.parent; above != kNoKey; above = keys_[above].parent) size += keys_[above].name.size() + 1;
    std::string text(size, '\\');
    fillPath(key, text.data() + size);
    return text;
  }
  std::string path(std::size_t key) const { return path(keys_[key]); }
  // The size of each key's path, by index.
  std::vector<std::size_t> pathSizes() const {
    std::vector<std::size_t> sizes(keys_.size());
    for (std::size_t key = 0; key < keys_.size(); ++key) {
      const Key& at = keys_[key];
      sizes[key] = at.name.size() + (at.parent == kNoKey ? 0 : sizes[at.parent] + 1);
    }
    return sizes;
  }
  // Writes the key's path so that it ends at end (the place is as long as the path).
  void fillPath(const Key& key, char* end) const {
    for (const Key* at = &key;; at = &keys_[at->parent]) {
      end -= at->name.size();
      std::copy(at->name.begin(), at->name.end(), end);
      if (at->parent == kNoKey) return;
      *--end = '\\';
    }
  }
  bool hasSubKeys(std::size_t key) const {
    return std::any_of(keys_.begin(), keys_.end(), [key](const Key& below) { return below.parent == key; });
  }
  // Removes a key that has no subkeys.
  void erase(std::size_t key) {
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(key));
    for (Key& below : keys_) {
      if (below.parent != kNoKey && below.parent > key) --below.parent;
    }
    reindex();
  }
  // Puts the keys in tree order: the hive itself first, each key before its subkeys, and the keys
  // below one key by name without regard to case.
  void sortInTreeOrder() {
    const std::size_t count = keys_.size();
    const auto group = [&](std::size_t key) { return keys_[key].parent == kNoKey ? count : keys_[key].parent; };
    // The keys by parent (the hive's last), each parent's in order.
    std::vector<std::size_t> byParent(count);
    for (std::size_t key = 0; key < count; ++key) byParent[key] = key;
    std::sort(byParent.begin(), byParent.end(), [&](std::size_t a, std::size_t b) {
      if (group(a) != group(b)) return group(a) < group(b);
      return treeLess(keys_[a].name, keys_[b].name);
    });
    std::vector<std::size_t> first(count + 2, 0);  // where each parent's keys start in byParent
    for (std::size_t key = 0; key < count; ++key) ++first[group(key) + 1];
    for (std::size_t parent = 0; parent <= count; ++parent) first[parent + 1] += first[parent];
    // Each key, then the keys below it.
    std::vector<std::size_t> order;
    order.reserve(count);
    std::vector<std::pair<std::size_t, std::size_t>> pending = {{first[count], first[count + 1]}};
    while (!pending.empty()) {
      auto& [next, last] = pending.back();
      if (next == last) {
        pending.pop_back();
        continue;
      }
      const std::size_t key = byParent[next++];
      order.push_back(key);
      pending.emplace_back(first[key], first[key + 1]);
    }
    std::vector<std::size_t> placed(count);
    for (std::size_t at = 0; at < count; ++at) placed[order[at]] = at;
    std::vector<Key> sorted;
    sorted.reserve(count);
    for (const std::size_t key : order) {
      sorted.push_back(std::move(keys_[key]));
      if (sorted.back().parent != kNoKey) sorted.back().parent = placed[sorted.back().parent];
    }
    keys_ = std::move(sorted);
    reindex();
  }

 private:
  void reindex() {
    index_.clear();
    for (std::size_t key = 0; key < keys_.size(); ++key) index_.emplace(detail::Slot{keys_[key].parent, folded(keys_[key].name)}, key);
  }

  std::vector<Key> keys_;
  std::unordered_map<detail::Slot, std::size_t, detail::SlotHash> index_;
};

namespace detail {

// The size of a quoted text.
inline std::size_t quotedSize(std::string_view text) {
  return text.size() + 2 + static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\\' || c == '"'; }));
}

}  // namespace detail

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

// The hive's file: every key in the hive's order, with its path and its values; nothing when the text
// would be longer than limit bytes, which is known before any of it is made.
inline std::optional<std::string> format(const Hive& hive, std::string_view hiveName,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max()) {
  constexpr std::size_t kNumberSize = 14;  // dword:xxxxxxxx
  const std::vector<std::size_t> pathSizes = hive.pathSizes();
  std::size_t size = sizeof kHeader - 1 + 2;
  for (std::size_t key = 0; key < hive.size() && size <= limit; ++key) {
    // [hive\path], its values and an empty line
    size += 1 + hiveName.size() + (hive[key].name.empty() ? 0 : 1 + pathSizes[key]) + 2 + 1;
    for (const Value& value : hive[key].values) {
      size += (value.name.empty() ? 1 : detail::quotedSize(value.name)) + 1 +
              (value.type == kNumberType ? kNumberSize : detail::quotedSize(value.text)) + 1;
    }
  }
  if (size > limit) return std::nullopt;
  std::string out;
  out.reserve(size);
  out += kHeader;
  out += "\n\n";
  for (std::size_t index = 0; index < hive.size(); ++index) {
    const Key& key = hive[index];
    out += '[';
    out += hiveName;
    if (!key.name.empty()) {
      out += '\\';
      out.resize(out.size() + pathSizes[index]);
      hive.fillPath(key, out.data() + out.size());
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

// Where and why a text is not a hive: the line (from 1), and a reason when there is more to say than
// that the line is not in the format.
struct Stop {
  std::size_t line = 0;
  std::string reason;
};

// UTF-16 text, least significant byte first, as UTF-8 in text; false, and where, on a unit that is
// half of a surrogate pair alone or an odd byte at the end, with text as far as it was read.
inline bool fromUtf16(std::string_view bytes, std::string& text, Stop& stop) {
  text.reserve(bytes.size() / 2 * 3);
  std::size_t line = 1;
  const auto unit = [&bytes](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    std::uint32_t code = unit(at);
    if (code >= 0xD800 && code < 0xE000) {
      const bool paired = code < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) < 0xE000;
      if (!paired) {
        stop = Stop{line, "half of a UTF-16 surrogate pair, alone"};
        return false;
      }
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    }
    if (code < 0x80) {
      text += static_cast<char>(code);
      if (code == '\n') ++line;
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | code >> 12);
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | code >> 18);
      text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  if (at < bytes.size()) {
    stop = Stop{line, "UTF-16 text that ends in half a character"};
    return false;
  }
  return true;
}

inline std::optional<Hive> parseUtf8(std::string_view text, std::string_view hiveName, Stop& stop) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Hive hive;
  // Where each value is in its key's values, by key and folded name.
  std::unordered_map<Slot, std::size_t, SlotHash> valueAt;
  std::size_t current = kNoKey;  // the key whose values follow; none before the first section
  bool headerSeen = false;
  std::size_t lineNumber = 0;
  const auto refused = [&](std::string reason = std::string()) -> std::optional<Hive> {
    stop = Stop{lineNumber, std::move(reason)};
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
        current = hive.insert(kNoKey, path).first;
        continue;
      }
      if (path.front() != '\\') return refused();
      path.remove_prefix(1);
      // Each level from the top down: found below the one above it, in the spelling the hive has, or
      // made as a key.
      std::size_t level = kNoKey;
      std::size_t depth = 0;
      while (true) {
        const std::size_t backslash = path.find('\\');
        const std::string_view keyName = path.substr(0, backslash);
        if (keyName.empty()) return refused();
        if (++depth > kMaxKeyDepth) return refused("a key more than " + std::to_string(kMaxKeyDepth) + " levels deep");
        if (characterCount(keyName) > kMaxKeyNameLength) {
          return refused("a key name longer than " + std::to_string(kMaxKeyNameLength) + " characters");
        }
        level = hive.insert(level, keyName).first;
        if (backslash == std::string_view::npos) break;
        path.remove_prefix(backslash + 1);
      }
      current = level;
      continue;
    }
    if (current == kNoKey) return refused();
    Value value;
    std::size_t at = 0;
    if (line.front() == '@') {
      at = 1;
    } else {
      std::optional<std::string> name = unquote(line, at);
      if (!name) return refused();
      value.name = std::move(*name);
    }
    if (at >= line.size() || line[at] != '=') return refused();
    ++at;
    const std::string_view data = line.substr(at);
    if (data.substr(0, 6) == "dword:") {
      const std::optional<std::uint32_t> number = parseDword(data.substr(6));
      if (!number) return refused();
      value.type = kNumberType;
      value.number = *number;
    } else {
      std::optional<std::string> quoted = unquote(line, at);
      if (!quoted || at != line.size()) return refused();
      value.text = std::move(*quoted);
    }
    if (characterCount(value.name) > kMaxValueNameLength) {
      return refused("a value name longer than " + std::to_string(kMaxValueNameLength) + " characters");
    }
    std::vector<Value>& values = hive.values(current);
    const auto [slot, added] = valueAt.emplace(Slot{current, folded(value.name)}, values.size());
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

}  // namespace detail

// Reads a hive file's text; nothing when the text is not a hive of that name in this format, and then
// stoppedAt, when given, is the number (from 1) of the line that is not, or of the line after the last
// when the text ends before its header, and reason, when given, says why when there is more to say
// than that (else it is empty). A section names the hive, or the hive and a path of keys separated by
// single backslashes; a section with an empty name in its path (two backslashes in a row, or one at
// its end) is not in the format, nor is one beyond the registry's limits: a key name longer than
// kMaxKeyNameLength characters, a key more than kMaxKeyDepth levels below the hive, or a value name
// longer than kMaxValueNameLength characters.
//
// The text is UTF-8, with or without a byte-order mark, or UTF-16 with the least significant byte
// first and a byte-order mark (as the registry editor exports it), read as the same text in UTF-8;
// half of a surrogate pair alone, or an odd byte at the end, makes it no hive, at its line.
//
// The hive is read as the registry editor imports the file. Every key's parent keys exist, whether or
// not the file has sections for them: a parent without a section of its own so far is a key without
// values, placed before the first key below it (a later section for it adds its values there). Names
// are read as the registry reads them, without regard to case: sections whose key paths differ only
// in case are one key, in the place and spelling of the first, and a key below a key already read
// takes that key's spelling for its path. A key's values are set in file order as the editor imports
// them, a later value replacing an earlier one of the same name in its place. Keys stay in the order
// they are first named; a writer puts them in tree order. Reading takes time and memory in proportion
// to the text.
inline std::optional<Hive> parse(std::string_view text, std::string_view hiveName, std::size_t* stoppedAt = nullptr,
                                 std::string* reason = nullptr) {
  detail::Stop stop;
  std::optional<Hive> hive;
  if (text.substr(0, 2) == "\xFF\xFE") {
    std::string decoded;
    if (detail::fromUtf16(text.substr(2), decoded, stop)) {
      hive = detail::parseUtf8(decoded, hiveName, stop);
    } else {
      // The lines before the one that cannot be read may hold what makes the text no hive first.
      const detail::Stop undecoded = stop;
      decoded.resize(decoded.rfind('\n') + 1);  // none when there is no line before it
      if (detail::parseUtf8(decoded, hiveName, stop) || stop.line >= undecoded.line) stop = undecoded;
    }
  } else {
    hive = detail::parseUtf8(text, hiveName, stop);
  }
  if (!hive) {
    if (stoppedAt != nullptr) *stoppedAt = stop.line;
    if (reason != nullptr) *reason = std::move(stop.reason);
  }
  return hive;
}

}  // namespace regedit
