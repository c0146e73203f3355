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
// backslash; the default value's name is written @. The store holds two types of value: text
// (REG_SZ, "name"="text") and dword (REG_DWORD, "name"=dword:xxxxxxxx); the editor's other lines
// (hex: and hex(n): values, and the lines that delete a key or a value) are in its format but not in
// a hive the store reads (see parse). Names compare without regard to the case of the ASCII letters
// A-Z alone: every other byte, the letters beyond ASCII included, compares as it is (see sameName).
// Shared by the registry store and the tools that show what it holds; header-only so that both can
// use it without linking each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace regedit {

// The environment variable that names the store's directory.
inline constexpr char kRegistryDirVariable[] = "DD_REGISTRY_DIR";
inline constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
inline constexpr char kMachineHive[] = "HKEY_LOCAL_MACHINE";

inline constexpr std::uint32_t kTextType = 1;    // "name"="text"
inline constexpr std::uint32_t kNumberType = 4;  // "name"=dword:xxxxxxxx

// The registry's own limits: the name of one key and the name of a value, in characters as the
// registry counts them, UTF-16 units (see utf16Length), and the levels of keys below the hive.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxKeyDepth = 512;
inline constexpr std::size_t kMaxValueNameLength = 16383;

// The largest hive file, in bytes (16 MiB): the store reads no file larger than this (hive_file.h),
// reads no hive whose file, as format writes it, would be larger (parse), and writes none larger. A
// hive of this module's registrations takes a few hundred bytes; a file beyond the bound is not a hive
// this store wrote, and reading it would only tie up memory and time.
inline constexpr std::size_t kMaxHiveFileSize = std::size_t{16} << 20;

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

// The byte with an ASCII capital letter (A-Z) in lower case; every other byte as it is.
inline char foldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare without regard to the case of the ASCII letters A-Z, and only those: every other byte
// compares as it is, so names that differ in a letter beyond ASCII (Ä and ä, Σ and σ, Д and д, Ａ and
// ａ) are different names, though the registry itself takes them as one.
inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldedAscii(a[i]) != foldedAscii(b[i])) return false;
  }
  return true;
}

// Tree order: a key before its subkeys, siblings by name without regard to case.
inline bool treeLess(std::string_view a, std::string_view b) {
  const auto rank = [](char c) -> int {
    if (c == '\\') return 0;
    return static_cast<unsigned char>(foldedAscii(c)) + 1;
  };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return rank(x) < rank(y); });
}

// A name's length as the registry counts it, in UTF-16 units: a character of UTF-8 (a lead byte and
// the continuation bytes it calls for) counts one, or two when it lies beyond the basic plane (a
// sequence of four bytes, a pair of surrogates in UTF-16); every byte that is not part of such a
// sequence counts one (names are taken as their bytes, whatever they are).
inline std::size_t utf16Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF8 ? 4 : 1;
    std::size_t taken = 1;
    while (taken < length && at + taken < text.size() && (static_cast<unsigned char>(text[at + taken]) & 0xC0) == 0x80) {
      ++taken;
    }
    count += taken == 4 ? 2 : 1;
    at += taken;
  }
  return count;
}

namespace detail {

// The comparisons of places (a parent key and a name below it) that this thread's indexes of keys and
// values, and its sorts of keys into tree order, have made: the measure of their work that the tests
// count.
inline thread_local std::uint64_t placeComparisons = 0;

// Three-way comparison of names as sameName compares them.
inline int compareNames(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(foldedAscii(a[i]));
    const auto y = static_cast<unsigned char>(foldedAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A name below a key (kNoKey: below the hive): where a key or a value is looked up.
struct Place {
  std::size_t owner;
  std::string_view name;
};

// A place as an index holds it, with its own copy of the name.
struct Slot {
  std::size_t owner;
  std::string name;
  operator Place() const { return Place{owner, name}; }
};

// Places in order of their owner, then of their name as sameName compares names. The index is
// ordered rather than hashed, so that no choice of names, by whoever wrote the file, makes a look-up
// cost more than the logarithm of the number of places.
struct PlaceLess {
  using is_transparent = void;
  bool operator()(Place a, Place b) const {
    ++placeComparisons;
    if (a.owner != b.owner) return a.owner < b.owner;
    return compareNames(a.name, b.name) < 0;
  }
};

// What is at each place: an index into the key's values, or into the hive's keys.
using PlaceIndex = std::map<Slot, std::size_t, PlaceLess>;

// The entry at the place, made with `next` when there is none; whether it was made.
inline std::pair<PlaceIndex::iterator, bool> enter(PlaceIndex& index, Place place, std::size_t next) {
  const auto found = index.lower_bound(place);
  if (found != index.end() && !index.key_comp()(place, found->first)) return {found, false};
  return {index.emplace_hint(found, Slot{place.owner, std::string(place.name)}, next), true};
}

}  // namespace detail

// A hive's keys, each after the key it is below: a key holds its own name and its parent's index, and
// a key's path (the names from the top down, separated by backslashes) is made only when asked for.
// Keys are looked up by name below their parent, as sameName compares names, in an ordered index; the
// hive itself, when it has a key of its own (for values set on the hive), is the key with the empty
// name below no key.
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
    const auto found = index_.find(detail::Place{parent, name});
    return found == index_.end() ? kNoKey : found->second;
  }
  // The key of this name right below parent, added after every other key when there is none; whether
  // it was added.
  std::pair<std::size_t, bool> insert(std::size_t parent, std::string_view name) {
    const auto [slot, added] = detail::enter(index_, detail::Place{parent, name}, keys_.size());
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
  // Whether any key, wherever it stands, is below the key: the index holds the keys below one key
  // together, the empty name first.
  bool hasSubKeys(std::size_t key) const {
    const auto first = index_.lower_bound(detail::Place{key, std::string_view()});
    return first != index_.end() && first->first.owner == key;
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
      ++detail::placeComparisons;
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
    for (std::size_t key = 0; key < keys_.size(); ++key) detail::enter(index_, detail::Place{keys_[key].parent, keys_[key].name}, key);
  }

  std::vector<Key> keys_;
  detail::PlaceIndex index_;
};

namespace detail {

// The size of a quoted text.
inline std::size_t quotedSize(std::string_view text) {
  return text.size() + 2 + static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c == '\\' || c == '"'; }));
}

// The sizes of the parts of a hive's file as format writes it: the one reckoning of them, for format
// and for parse's bound.
//
// The header and the empty line after it.
inline constexpr std::size_t kHeaderSize = sizeof kHeader - 1 + 2;
// A key's section without its values: [hive\path], its line end and the empty line after its values;
// the hive's own key (the empty name) has no path.
inline std::size_t sectionSize(std::string_view hiveName, std::string_view keyName, std::size_t pathSize) {
  return 1 + hiveName.size() + (keyName.empty() ? 0 : 1 + pathSize) + 2 + 1;
}
// A value's line without its data ("name"= or @=, and the line end), and its data.
inline std::size_t valueLineSize(std::string_view name) { return (name.empty() ? 1 : quotedSize(name)) + 1 + 1; }
inline std::size_t dataSize(const Value& value) {
  constexpr std::size_t kNumberSize = 14;  // dword:xxxxxxxx
  return value.type == kNumberType ? kNumberSize : quotedSize(value.text);
}
// The least data a value takes: the empty text, "".
inline constexpr std::size_t kLeastDataSize = 2;

// The size of the hive's file as format writes it, given the sizes of its keys' paths. It is counted
// only as far as it is known to pass limit, and then a size above limit is answered.
inline std::size_t writtenSize(const Hive& hive, std::string_view hiveName, const std::vector<std::size_t>& pathSizes,
                               std::size_t limit) {
  std::size_t size = kHeaderSize;
  for (std::size_t key = 0; key < hive.size() && size <= limit; ++key) {
    size += sectionSize(hiveName, hive[key].name, pathSizes[key]);
    for (const Value& value : hive[key].values) size += valueLineSize(value.name) + dataSize(value);
  }
  return size;
}

}  // namespace detail

inline std::string quote(std::string_view text) {
  std::string quoted = "\"";
  quoted.reserve(text.size() + 2);
  // The next quote and the next backslash, each looked for again only once writing has passed it.
  std::size_t nextQuote = text.find('"');
  std::size_t nextBackslash = text.find('\\');
  for (std::size_t at = 0; at < text.size();) {
    if (nextQuote < at) nextQuote = text.find('"', at);
    if (nextBackslash < at) nextBackslash = text.find('\\', at);
    // The characters up to the next one to escape go in as they are.
    const std::size_t special = std::min({nextQuote, nextBackslash, text.size()});
    quoted.append(text.substr(at, special - at));
    if (special == text.size()) break;
    quoted += '\\';
    quoted += text[special];
    at = special + 1;
  }
  quoted += '"';
  return quoted;
}

// The hive's file: every key in the hive's order, with its path and its values; nothing when the text
// would be longer than limit bytes, which is known before any of it is made.
inline std::optional<std::string> format(const Hive& hive, std::string_view hiveName,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max()) {
  const std::vector<std::size_t> pathSizes = hive.pathSizes();
  const std::size_t size = detail::writtenSize(hive, hiveName, pathSizes, limit);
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

// What makes a text no hive of the store (see parse).
enum class Refusal {
  // A line that is not in the format: not the registry editor's, beyond the registry's limits, or not
  // UTF-16 where the text says that it is.
  notInFormat,
  // A line of the editor's format that a hive of the store does not hold: a value of a type written in
  // bytes, or a line that deletes a key or a value.
  notHeld,
  // The hive, as format writes it, would be larger than kMaxHiveFileSize, and what takes it past: the
  // sections of the keys that the text's sections only imply (without them it would fit); else, for a
  // text in UTF-16, its UTF-8 form; else the empty line that format writes after every section (the
  // text's own sections, as format writes them, pass the bound).
  pastBoundByImpliedKeys,
  pastBoundInUtf8,
  pastBoundAsWritten,
};

namespace detail {

// Reads a quoted text that starts at `at`; leaves `at` after its closing quote.
inline std::optional<std::string> unquote(std::string_view line, std::size_t& at) {
  if (at >= line.size() || line[at] != '"') return std::nullopt;
  std::string text;
  // The next quote and the next backslash, each looked for again only once reading has passed it, so
  // that the line is looked through once.
  std::size_t nextQuote = line.find('"', ++at);
  std::size_t nextBackslash = line.find('\\', at);
  for (; at < line.size(); ++at) {
    if (nextQuote < at) nextQuote = line.find('"', at);
    if (nextBackslash < at) nextBackslash = line.find('\\', at);
    // The characters up to the next quote or backslash are taken as they are.
    const std::size_t special = std::min({nextQuote, nextBackslash, line.size()});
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

// Where and why a text is not a hive: the line (from 1; 0 when no one line is at fault), a reason
// when there is more to say than that the line is not in the format, and what kind of refusal it is.
struct Stop {
  std::size_t line = 0;
  std::string reason;
  Refusal refusal = Refusal::notInFormat;
};

// The hive's written form past the bound, with the reason for each cause.
inline Stop pastBound(Refusal cause) {
  switch (cause) {
    case Refusal::pastBoundInUtf8:
      return Stop{0, "written as the store writes it, in UTF-8, the hive would be larger than the bound", cause};
    case Refusal::pastBoundAsWritten:
      return Stop{0, "written as the store writes it, with an empty line after every section, the hive would be larger "
                     "than the bound", cause};
    case Refusal::pastBoundByImpliedKeys:
    default:
      return Stop{0, "written as the store writes it, with a section for every key the file's sections imply, the "
                     "hive would be larger than the bound", Refusal::pastBoundByImpliedKeys};
  }
}

// What takes a hive's written form of `size` past limit, when it is past: the sections of implied
// keys (impliedSize of it) when the rest fits, else the text's own sections (in UTF-8, when the text
// is in UTF-16).
inline Refusal pastBoundCause(std::size_t size, std::size_t impliedSize, std::size_t limit, bool fromUtf16) {
  if (size - impliedSize <= limit) return Refusal::pastBoundByImpliedKeys;
  return fromUtf16 ? Refusal::pastBoundInUtf8 : Refusal::pastBoundAsWritten;
}

// Whether a section's name (what stands between its brackets) names this hive or a key below it.
inline bool namesHive(std::string_view name, std::string_view hiveName) {
  return sameName(name.substr(0, hiveName.size()), hiveName) && (name.size() == hiveName.size() || name[hiveName.size()] == '\\');
}

// The type of a value the editor writes in bytes, as the data after the equals sign spells it (hex, or
// hex(n) with n in hexadecimal digits), when the data is such a value: bytes of two hexadecimal digits
// separated by commas, the line ending in a backslash when the value goes on on the next line.
inline std::optional<std::string_view> byteValueType(std::string_view data) {
  const auto hexDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  if (data.substr(0, 3) != "hex") return std::nullopt;
  std::size_t colon = 3;
  if (data.substr(3, 1) == "(") {
    const std::size_t close = data.find(')', 4);
    if (close == std::string_view::npos || close == 4 || close > 12 ||
        !std::all_of(data.begin() + 4, data.begin() + static_cast<std::ptrdiff_t>(close), hexDigit)) {
      return std::nullopt;
    }
    colon = close + 1;
  }
  if (data.substr(colon, 1) != ":") return std::nullopt;
  const std::string_view type = data.substr(0, colon);
  std::string_view bytes = data.substr(colon + 1);
  if (bytes.empty() || bytes == "\\") return type;
  while (true) {
    if (bytes.size() < 2 || !hexDigit(bytes[0]) || !hexDigit(bytes[1])) return std::nullopt;
    bytes.remove_prefix(2);
    if (bytes.empty() || bytes == ",\\") return type;
    if (bytes.front() != ',') return std::nullopt;
    bytes.remove_prefix(1);
  }
}

// UTF-16 text, least significant byte first, as UTF-8 in text; false, and where, on a unit that is
// half of a surrogate pair alone or an odd byte at the end, with text as far as it was read.
inline bool fromUtf16(std::string_view bytes, std::string& text, Stop& stop) {
  // Room for the most the text can take (three bytes of UTF-8 for a unit of two), written in place and
  // cut to what it took.
  text.resize(bytes.size() / 2 * 3);
  char* out = text.data();
  std::size_t line = 1;
  const auto unit = [&bytes](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  const auto stopped = [&](std::string reason) {
    text.resize(static_cast<std::size_t>(out - text.data()));
    stop = Stop{line, std::move(reason)};
    return false;
  };
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    std::uint32_t code = unit(at);
    if (code >= 0xD800 && code < 0xE000) {
      const bool paired = code < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) < 0xE000;
      if (!paired) return stopped("half of a UTF-16 surrogate pair, alone");
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    }
    if (code < 0x80) {
      *out++ = static_cast<char>(code);
      if (code == '\n') ++line;
    } else if (code < 0x800) {
      *out++ = static_cast<char>(0xC0 | code >> 6);
      *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      *out++ = static_cast<char>(0xE0 | code >> 12);
      *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
      *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | code >> 18);
      *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
      *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
      *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  if (at < bytes.size()) return stopped("UTF-16 text that ends in half a character");
  text.resize(static_cast<std::size_t>(out - text.data()));
  return true;
}

// The sizes of the written form of what a text has made of its hive so far, as parseUtf8 counts them.
struct Tally {
  // The least the written form can come to, whatever the rest of the text holds: the text adds keys
  // and values and removes none, and a value's data takes no less than kLeastDataSize however a later
  // line sets it.
  std::size_t least = kHeaderSize;
  // The sections of the keys that no section of the text names, only implies.
  std::size_t implied = 0;
};

// Reads the hive of a text in UTF-8 (from UTF-16 when fromUtf16) into hive; whether the text is one,
// else stop says why, and hive holds what the lines before it made. Reading stops as soon as
// tally.least passes kMaxHiveFileSize, so that a text whose hive is past the bound costs no more than
// a hive near the bound, however much more of it there is. Where flat, each section's key is made as
// one key right below the hive, named by its whole path, and no key that it only implies is made:
// the keys and values the text names, each as the store writes it, without the implied ones.
inline bool parseUtf8(std::string_view text, std::string_view hiveName, Stop& stop, bool fromUtf16, Tally& tally,
                      Hive& hive, bool flat = false) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  hive.clear();
  // Where each value is in its key's values, by key and name.
  PlaceIndex valueAt;
  // Whether each key, by index, is only implied so far.
  std::vector<bool> onlyImplied;
  std::size_t current = kNoKey;  // the key whose values follow; none before the first section
  bool headerSeen = false;
  std::size_t lineNumber = 0;
  const auto refused = [&](std::string reason = std::string(), Refusal refusal = Refusal::notInFormat) {
    stop = Stop{lineNumber, std::move(reason), refusal};
    return false;
  };
  const auto notHeld = [&](std::string reason) { return refused(std::move(reason), Refusal::notHeld); };
  const auto past = [&] { return tally.least > kMaxHiveFileSize; };
  const auto refusedPast = [&] {
    stop = pastBound(pastBoundCause(tally.least, tally.implied, kMaxHiveFileSize, fromUtf16));
    return false;
  };
  // A key named by a section (or, when impliedOnly, implied by one), of this path's size: counted in
  // the tally when it was added, or when a section first names it.
  const auto counted = [&](std::pair<std::size_t, bool> key, std::string_view name, std::size_t pathSize, bool impliedOnly) {
    const std::size_t section = sectionSize(hiveName, name, pathSize);
    if (key.second) {
      onlyImplied.push_back(impliedOnly);
      tally.least += section;
      if (impliedOnly) tally.implied += section;
    } else if (!impliedOnly && onlyImplied[key.first]) {
      onlyImplied[key.first] = false;
      tally.implied -= section;
    }
    return key.first;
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
      std::string_view name = line.substr(1, line.size() - 2);
      const bool deleting = !name.empty() && name.front() == '-';
      if (deleting) name.remove_prefix(1);
      if (!namesHive(name, hiveName)) return refused();
      if (deleting) return notHeld("a section that deletes a key, which a hive file does not do");
      std::string_view path = name.substr(hiveName.size());
      if (path.empty()) {
        current = counted(hive.insert(kNoKey, path), path, 0, false);
        if (past()) return refusedPast();
        continue;
      }
      path.remove_prefix(1);
      const std::string_view wholePath = path;
      // Each level from the top down: found below the one above it, in the spelling the hive has, or
      // made as a key. A key's path has the size of the section's path up to it, in whatever spelling.
      std::size_t level = kNoKey;
      std::size_t depth = 0;
      std::size_t pathSize = 0;
      while (true) {
        const std::size_t backslash = path.find('\\');
        const std::string_view keyName = path.substr(0, backslash);
        if (keyName.empty()) return refused();
        if (++depth > kMaxKeyDepth) return refused("a key more than " + std::to_string(kMaxKeyDepth) + " levels deep");
        if (utf16Length(keyName) > kMaxKeyNameLength) {
          return refused("a key name longer than " + std::to_string(kMaxKeyNameLength) + " characters");
        }
        pathSize += (depth > 1 ? 1 : 0) + keyName.size();
        const bool last = backslash == std::string_view::npos;
        if (!flat) {
          level = counted(hive.insert(level, keyName), keyName, pathSize, !last);
          if (past()) return refusedPast();
        }
        if (last) break;
        path.remove_prefix(backslash + 1);
      }
      if (flat) {
        // Names compare level by level as whole paths do: a backslash is in no name, and folds to itself.
        level = counted(hive.insert(kNoKey, wholePath), wholePath, pathSize, false);
        if (past()) return refusedPast();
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
    if (data == "-") return notHeld("a line that deletes a value, which a hive file does not do");
    if (const std::optional<std::string_view> type = byteValueType(data)) {
      return notHeld("a value of type " + std::string(*type) + ", which the store does not hold (it holds text and dword values)");
    }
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
    if (utf16Length(value.name) > kMaxValueNameLength) {
      return refused("a value name longer than " + std::to_string(kMaxValueNameLength) + " characters");
    }
    std::vector<Value>& values = hive.values(current);
    const auto [slot, added] = enter(valueAt, Place{current, value.name}, values.size());
    if (added) {
      tally.least += valueLineSize(value.name) + kLeastDataSize;
      values.push_back(std::move(value));
      if (past()) return refusedPast();
    } else {
      value.name = std::move(values[slot->second].name);
      values[slot->second] = std::move(value);
    }
  }
  if (!headerSeen) {
    ++lineNumber;
    return refused();
  }
  return true;
}

// What takes the hive of a whole text past the bound, where reading it stopped part-way (parseUtf8)
// with the keys that its sections imply among what passed: those keys, unless without them the keys
// and values that the text names, as format writes them, would pass the bound all the same, which
// only the rest of the text can tell. The text's hive ends at a line that makes the text no hive.
// Those keys and values are counted with each section's key as one key named by its whole path, so
// that no implied key is made (they can take memory far beyond the text's); and only for a text that
// could hold that much: as format writes them, a section takes at most two bytes more than its line
// and a value no more than its line with the line end.
inline Refusal wholeTextCause(std::string_view text, std::string_view hiveName, bool fromUtf16) {
  const Refusal ownSections = fromUtf16 ? Refusal::pastBoundInUtf8 : Refusal::pastBoundAsWritten;
  const std::size_t mostSections = (text.size() + 1) / (hiveName.size() + 3);
  if (kHeaderSize + text.size() + 1 + mostSections <= kMaxHiveFileSize) return Refusal::pastBoundByImpliedKeys;
  Hive named;
  Stop stop;
  Tally tally;
  if (!parseUtf8(text, hiveName, stop, fromUtf16, tally, named, true) && stop.line == 0) return ownSections;
  const std::size_t size = writtenSize(named, hiveName, named.pathSizes(), kMaxHiveFileSize);
  return size > kMaxHiveFileSize ? ownSections : Refusal::pastBoundByImpliedKeys;
}

}  // namespace detail

// Reads a hive file's text; nothing when the text is not a hive of that name in this format, and then
// stoppedAt, when given, is the number (from 1) of the line that is not, or of the line after the last
// when the text ends before its header, or 0 when no one line is at fault (the hive as a whole is past
// the bound, below), reason, when given, says why when there is more to say than that the line is not
// in the format (else it is empty), and refusal, when given, what kind of refusal it is (Refusal). A
// section names the hive, or the hive and a path of keys separated by single backslashes; a section
// with an empty name in its path (two backslashes in a row, or one at its end) is not in the format,
// nor is one beyond the registry's limits: a key name longer than kMaxKeyNameLength characters, a key
// more than kMaxKeyDepth levels below the hive, or a value name longer than kMaxValueNameLength
// characters, where characters are counted as the registry counts them, in UTF-16 units (utf16Length:
// a character beyond the basic plane counts two).
//
// A value is text ("name"="text") or a dword ("name"=dword:xxxxxxxx), the two types the store holds.
// The editor's other lines are in its format, but make the text no hive of the store at their line
// (Refusal::notHeld), each with its reason: a value of a type written in bytes ("name"=hex:01,02 or
// hex(n):..., a line continued with a backslash included) "a value of type hex(n), which the store
// does not hold (it holds text and dword values)", with the type as the file spells it; a section that
// deletes a key ([-HKEY_LOCAL_MACHINE\...]) "a section that deletes a key, which a hive file does not
// do"; a line that deletes a value ("name"=-) "a line that deletes a value, which a hive file does not
// do".
//
// The text is UTF-8, with or without a byte-order mark, or UTF-16 with the least significant byte
// first and a byte-order mark (as the registry editor exports it), read as the same text in UTF-8;
// half of a surrogate pair alone, or an odd byte at the end, makes it no hive, at its line.
//
// The hive is read as the registry editor imports the file. Every key's parent keys exist, whether or
// not the file has sections for them: a parent without a section of its own so far is a key without
// values, placed before the first key below it (a later section for it adds its values there). Names
// are read as sameName compares them, without regard to the case of the ASCII letters: sections whose
// key paths differ only in that are one key, in the place and spelling of the first, and a key below
// a key already read takes that key's spelling for its path. A key's values are set in file order as
// the editor imports them, a later value replacing an earlier one of the same name in its place. Keys
// stay in the order they are first named; a writer puts them in tree order.
//
// The hive's written form bounds it: a hive whose file, as format writes it (every key a section with
// its whole path, the keys that the text's sections only imply included, in UTF-8), would be larger
// than kMaxHiveFileSize is no hive (stoppedAt 0, and the reason says so, naming what takes it past:
// the sections of the implied keys, the UTF-8 form of a text in UTF-16, or the empty line after every
// section), so that every hive read is one the store can write back. Reading stops as soon as the
// keys and values read so far, each value with the least data, are past the bound: such a text is
// refused then, whatever its later lines hold (one not in the format included), and refusing it costs
// memory near the bound, however much larger the hive of the whole text would be. What takes it past
// is what holds for the whole text, up to a line that makes it no hive: the implied keys when without
// them the rest would fit, else the text's own sections. Reading takes memory in proportion to the
// text, and time in proportion to the text times the logarithm of its number of names, whatever the
// names are.
inline std::optional<Hive> parse(std::string_view text, std::string_view hiveName, std::size_t* stoppedAt = nullptr,
                                 std::string* reason = nullptr, Refusal* refusal = nullptr) {
  detail::Stop stop;
  detail::Tally tally;
  std::optional<Hive> hive(std::in_place);
  bool read = false;
  const bool fromUtf16 = text.substr(0, 2) == "\xFF\xFE";
  std::string decoded;
  std::string_view utf8 = text;  // the text read, in UTF-8
  if (fromUtf16) {
    if (detail::fromUtf16(text.substr(2), decoded, stop)) {
      read = detail::parseUtf8(decoded, hiveName, stop, true, tally, *hive);
    } else {
      // The lines before the one that cannot be read may hold what makes the text no hive first; so
      // may the keys and values they hold, past the bound (at no one line) before it.
      const detail::Stop undecoded = stop;
      decoded.resize(decoded.rfind('\n') + 1);  // none when there is no line before it
      if (detail::parseUtf8(decoded, hiveName, stop, true, tally, *hive) || stop.line >= undecoded.line) stop = undecoded;
    }
    utf8 = decoded;
  } else {
    read = detail::parseUtf8(text, hiveName, stop, false, tally, *hive);
  }
  if (read) {
    // Counted far enough to tell whether the sections of the implied keys are what takes it past.
    const std::size_t size = detail::writtenSize(*hive, hiveName, hive->pathSizes(), kMaxHiveFileSize + tally.implied);
    if (size > kMaxHiveFileSize) {
      read = false;
      stop = detail::pastBound(detail::pastBoundCause(size, tally.implied, kMaxHiveFileSize, fromUtf16));
    }
  } else if (stop.refusal == Refusal::pastBoundByImpliedKeys) {
    // Stopped part-way, with the implied keys so far needed to pass: the rest of the text may tell
    // otherwise. What was read goes before it is counted again.
    hive.reset();
    stop = detail::pastBound(detail::wholeTextCause(utf8, hiveName, fromUtf16));
  }
  if (!read) {
    hive.reset();
    if (stoppedAt != nullptr) *stoppedAt = stop.line;
    if (reason != nullptr) *reason = std::move(stop.reason);
    if (refusal != nullptr) *refusal = stop.refusal;
  }
  return hive;
}

}  // namespace regedit
