#include "refhost/text_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <optional>

#include "runtime/variant.h"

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

bool isControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Whether the text starts with a C1 control character, U+0080 to U+009F: in UTF-8 the byte 0xC2 and
// a byte from 0x80 to 0x9F.
bool startsWithC1(std::string_view text) {
  if (text.size() < 2 || static_cast<unsigned char>(text[0]) != 0xC2) return false;
  const auto second = static_cast<unsigned char>(text[1]);
  return second >= 0x80 && second <= 0x9F;
}

// The bidirectional control the text starts with (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066
// to U+2069), 0 when it starts with none: in UTF-8 the bytes 0xD8 0x9C for U+061C, else the byte
// 0xE2, then 0x80 and 0x8E, 0x8F or 0xAA to 0xAE, or 0x81 and 0xA6 to 0xA9.
char32_t bidiControlAt(std::string_view text) {
  if (text.starts_with("\xD8\x9C")) return 0x061C;  // ARABIC LETTER MARK
  if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xE2) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  const auto third = static_cast<unsigned char>(text[2]);
  const char32_t code = 0x2000 + ((second & 0x3FU) << 6U) + (third & 0x3FU);
  const bool bidi = (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
                    (second == 0x81 && third >= 0xA6 && third <= 0xA9);
  return bidi ? code : 0;
}

// "\\u" and the code point in four lower-case hex digits.
void appendCodePoint(std::string& out, char32_t code) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(code >> static_cast<unsigned>(shift)) & 0xFU];
}

// The line and paragraph separators U+2028 and U+2029, in UTF-8.
constexpr std::string_view kSeparators[] = {"\xE2\x80\xA8", "\xE2\x80\xA9"};

// The text as valid UTF-8 with every control character, C0, DEL and C1, and every bidirectional
// control written as its escape (a line feed kept where asked), where asked every backslash as \\,
// and where asked the line and paragraph separators as theirs, \u2028 and \u2029.
std::string escaped(std::string_view text, bool keepLineFeeds, bool doubleBackslashes, bool escapeSeparators = false) {
  const std::string valid = validUtf8(text);
  std::string out;
  out.reserve(valid.size() + 8);
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const char c = valid[i];
    if (c == '\\' && doubleBackslashes) {
      out += "\\\\";
    } else if (isControlCharacter(c) && !(keepLineFeeds && c == '\n')) {
      out += controlEscape(c);
    } else if (startsWithC1(std::string_view(valid).substr(i))) {
      appendCodePoint(out, static_cast<unsigned char>(valid[++i]));
    } else if (const char32_t bidi = bidiControlAt(std::string_view(valid).substr(i)); bidi != 0) {
      appendCodePoint(out, bidi);
      i += bidi < 0x800 ? 1 : 2;  // the rest of its two or three bytes
    } else if (escapeSeparators && std::string_view(valid).substr(i).starts_with(kSeparators[0])) {
      appendCodePoint(out, 0x2028);
      i += 2;
    } else if (escapeSeparators && std::string_view(valid).substr(i).starts_with(kSeparators[1])) {
      appendCodePoint(out, 0x2029);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// The blanks that show as nothing but room, in UTF-8: Unicode's white space (U+0020, U+00A0,
// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) but for the control characters
// among it (a tab, a line feed, U+0085 and the like), which show as their escapes.
constexpr std::string_view kBlanks[] = {" ",              // U+0020
                                        "\xC2\xA0",       // U+00A0
                                        "\xE1\x9A\x80",   // U+1680
                                        "\xE2\x80\x80",   // U+2000
                                        "\xE2\x80\x81",   // U+2001
                                        "\xE2\x80\x82",   // U+2002
                                        "\xE2\x80\x83",   // U+2003
                                        "\xE2\x80\x84",   // U+2004
                                        "\xE2\x80\x85",   // U+2005
                                        "\xE2\x80\x86",   // U+2006
                                        "\xE2\x80\x87",   // U+2007
                                        "\xE2\x80\x88",   // U+2008
                                        "\xE2\x80\x89",   // U+2009
                                        "\xE2\x80\x8A",   // U+200A
                                        "\xE2\x80\xA8",   // U+2028
                                        "\xE2\x80\xA9",   // U+2029
                                        "\xE2\x80\xAF",   // U+202F
                                        "\xE2\x81\x9F",   // U+205F
                                        "\xE3\x80\x80"};  // U+3000

// Whether the text starts or ends with such a blank. A blank's bytes at either end are that blank in
// the text made valid UTF-8 as well: its lead byte starts a character, its other bytes complete it.
bool hasEdgeBlank(std::string_view text) {
  return std::ranges::any_of(kBlanks,
                             [&](std::string_view blank) { return text.starts_with(blank) || text.ends_with(blank); });
}

// Whether the layout shows the text in single quotes: where it starts or ends with a blank
// (kBlanks), which would not show otherwise; and where it is in single quotes itself around a text
// that the layout would quote, so that a shown text reads back one way: in quotes around a text that
// would be quoted, it is that text; otherwise it is what it shows (the unit ' or '' stays as it is).
bool quotedInLayout(std::string_view text) {
  while (!text.empty()) {
    if (hasEdgeBlank(text)) return true;
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
    text = text.substr(1, text.size() - 2);
  }
  return false;
}

// A text as the layout shows it: escaped as above, with every backslash as \\, and in single quotes
// where quotedInLayout takes it.
std::string layoutText(std::string_view text, bool keepLineFeeds) {
  std::string shown = escaped(text, keepLineFeeds, true);
  if (!quotedInLayout(text)) return shown;
  shown.insert(shown.begin(), '\'');
  shown += '\'';
  return shown;
}

}  // namespace

bool holdsControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isControlCharacter(text[i]) || startsWithC1(text.substr(i)) || bidiControlAt(text.substr(i)) != 0) return true;
  }
  return false;
}

bool holdsBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (std::ranges::any_of(kBlanks, [&](std::string_view blank) { return rest.starts_with(blank); })) return true;
  }
  return false;
}

std::string controlEscape(char c) {
  switch (c) {
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    default: break;
  }
  const auto byte = static_cast<unsigned char>(c);
  return {'\\', 'x', kHexDigits[byte >> 4U], kHexDigits[byte & 0xFU]};
}

std::string quotedValue(std::string_view value) {
  std::string quoted = "'";
  for (const char c : value) quoted += c == '\'' ? std::string_view("'\"'\"'") : std::string_view(&c, 1);
  return quoted + "'";
}

std::string shownValue(std::string_view value) {
  const bool plain = value.find_first_of("'\"") == std::string_view::npos && !holdsBlank(value) &&
                     !holdsControlCharacter(value);
  if (!value.empty() && plain) return std::string(value);
  return quotedValue(value);
}

std::string shellWord(std::string_view word) {
  const bool plain = std::ranges::all_of(word, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0 || std::string_view("_-+=,./:@%").find(c) != std::string_view::npos;
  });
  if (holdsControlCharacter(word)) return quotedValue(word);
  if (!word.empty() && plain && !holdsBlank(word)) return std::string(word);
  // In double quotes where nothing in it means more there, as it reads best among single quotes.
  if (word.find_first_of("\"\\$`!") == std::string_view::npos) {
    std::string quoted(1, '"');
    quoted.append(word);
    quoted += '"';
    return quoted;
  }
  return quotedValue(word);
}

std::string oneLine(std::string_view text) { return escaped(text, false, true, true); }

bool showsAsItIs(std::string_view text) { return oneLine(text) == text; }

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

void release(nlohmann::ordered_json& value) noexcept {
  if (value.is_array()) {
    for (nlohmann::ordered_json& element : value) release(element);
    value.get_ref<nlohmann::ordered_json::array_t&>().clear();
  } else if (value.is_object()) {
    for (auto member = value.begin(); member != value.end(); ++member) release(member.value());
    value.get_ref<nlohmann::ordered_json::object_t&>().clear();
  }
  value = nullptr;
}

// A member that was a list or an object is released before its words take its place.
void inWords(nlohmann::ordered_json& described) {
  if (!described.is_object()) return;
  const auto kindFound = described.find("kind");
  const std::string kind = kindFound != described.end() && kindFound->is_string() ? kindFound->get<std::string>() : "";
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
    release(*bits);
    *bits = std::move(words);
  }
  if (auto handling = described.find("handling"); handling != described.end() && handling->is_object()) {
    std::string words = handlingWords(*handling);
    release(*handling);
    *handling = std::move(words);
  }
}

// ---------------------------------------------------------------------------------------------
// Layout for people

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kNarrowestTerminal = 40;
constexpr std::size_t kGap = 2;  // blanks between a key or a column and the next

// The bytes of the UTF-8 character that the byte opens (1 for a byte that opens none).
std::size_t characterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  const std::size_t length = utf8Lead(lead).length;
  return length == 0 ? 1 : length;
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

void trimEnd(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Whether the word is a name or a number: ASCII letters, digits and "_.,+-" only (an item's name,
// -2.5e-3, "dynamic," in a list). Such a word is never cut, for a name cut in two is another name;
// any other word (a text in several languages joined by |, say) is cut where it is longer than a
// line.
bool isNameOrNumber(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == ',' || c == '+' || c == '-';
  });
}

// The length of the escape the text starts with (\\, \n, \x1b, \u009b, and a value's \"), 0 when
// it starts with none: a text made shownText or a value as valueText writes it, where every backslash
// starts one.
std::size_t escapeLength(std::string_view text) {
  if (text.empty() || text[0] != '\\') return 0;
  const char kind = text.size() > 1 ? text[1] : '\0';
  const std::size_t length = kind == 'x' ? 4 : kind == 'u' ? 6 : 2;
  return std::min(length, text.size());
}

// Appends one paragraph (a text without line feeds) as lines of at most `width` characters, but
// for a name or a number longer than a line, which stands whole on a line of its own.
void wrapParagraph(std::string_view paragraph, std::size_t width, std::vector<std::string>& lines) {
  std::string line;
  std::size_t used = 0;
  bool hasWord = false;
  bool firstLine = true;
  const auto endLine = [&] {
    lines.push_back(std::move(line));
    line.clear();
    used = 0;
    hasWord = false;
    firstLine = false;
  };
  std::size_t at = 0;
  while (true) {
    const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
    if (wordStart == std::string_view::npos) break;
    std::size_t wordEnd = paragraph.find(' ', wordStart);
    if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
    // The blanks before a word stay between words, and as the indentation of a paragraph.
    std::string_view before = hasWord || firstLine ? paragraph.substr(at, wordStart - at) : std::string_view();
    const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
    at = wordEnd;
    const std::size_t wordWidth = textWidth(word);
    if (used + textWidth(before) + wordWidth > width && hasWord) {
      endLine();
      before = {};
    }
    if (textWidth(before) >= width) before = {};
    line += before;
    used += textWidth(before);
    if (used + wordWidth <= width || isNameOrNumber(word)) {
      line += word;
      used += wordWidth;
    } else {
      // Longer than a line: cut where the line is full, never inside a character or an escape.
      for (std::size_t i = 0; i < word.size();) {
        const std::size_t escape = escapeLength(word.substr(i));
        const std::size_t columns = escape != 0 ? escape : 1;
        if (used > 0 && used + columns > width) endLine();
        const std::size_t length =
            escape != 0 ? escape : std::min(characterLength(static_cast<unsigned char>(word[i])), word.size() - i);
        line.append(word.substr(i, length));
        used += columns;
        i += length;
      }
    }
    hasWord = true;
  }
  if (hasWord || firstLine) {
    trimEnd(line);
    lines.push_back(std::move(line));
  }
}

// The widths of the columns when they share `room` columns: each as wide as its widest cell where
// all fit; else the widest give way first, none under its floor. Nothing when the floors alone pass
// the room.
std::optional<std::vector<std::size_t>> shareColumns(const std::vector<std::size_t>& widest,
                                                     const std::vector<std::size_t>& floors, std::size_t room) {
  const auto widthsAt = [&](std::size_t cap) {
    std::vector<std::size_t> widths(widest.size());
    for (std::size_t c = 0; c < widest.size(); ++c) widths[c] = std::max(floors[c], std::min(widest[c], cap));
    return widths;
  };
  const auto total = [](const std::vector<std::size_t>& widths) {
    return std::accumulate(widths.begin(), widths.end(), std::size_t{0});
  };
  if (total(widthsAt(0)) > room) return std::nullopt;
  // The largest cap that fits, then the columns it caps take what room is left, one column each.
  std::size_t low = 0;
  std::size_t high = *std::max_element(widest.begin(), widest.end());
  while (low < high) {
    const std::size_t cap = (low + high + 1) / 2;
    if (total(widthsAt(cap)) <= room) {
      low = cap;
    } else {
      high = cap - 1;
    }
  }
  std::vector<std::size_t> widths = widthsAt(low);
  std::size_t left = room - total(widths);
  for (std::size_t c = 0; c < widths.size() && left > 0; ++c) {
    if (widths[c] < widest[c]) {
      ++widths[c];
      --left;
    }
  }
  return widths;
}

// The longest word of the text, or of its names and numbers only: the narrowest a column can be
// without cutting one.
std::size_t longestWord(std::string_view text, bool namesOnly = false) {
  std::size_t longest = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view word = text.substr(at, end - at);
    if (!namesOnly || isNameOrNumber(word)) longest = std::max(longest, textWidth(word));
    at = end + 1;
  }
  return longest;
}

std::size_t widestLine(std::string_view text) {
  std::size_t widest = 0;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find('\n', at);
    const std::size_t length = end == std::string_view::npos ? std::string_view::npos : end - at;
    widest = std::max(widest, textWidth(text.substr(at, length)));
    if (end == std::string_view::npos) return widest;
    at = end + 1;
  }
}

// ---- Layout of shown text ----
// The functions below lay out text already made shown: control characters and backslashes written as
// escapes (shownText, valueText), line feeds only where a paragraph breaks.

// The line feeds that a shown text kept, written as escapes as well.
std::string lineFeedsEscaped(std::string shown) {
  if (shown.find('\n') == std::string::npos) return shown;
  std::string out;
  out.reserve(shown.size() + 8);
  for (const char c : shown) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

std::vector<std::string> wrapShown(std::string_view shown, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (true) {
    const std::size_t end = shown.find('\n', at);
    wrapParagraph(shown.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at), width, lines);
    if (end == std::string_view::npos) return lines;
    at = end + 1;
  }
}

std::string fieldShown(std::size_t indent, const std::string& key, std::size_t keyWidth, std::string_view value,
                       std::size_t width) {
  const std::size_t keyColumns = std::max(keyWidth, textWidth(key));
  const std::size_t column = indent + keyColumns + (value.empty() ? 0 : kGap);
  std::string out = blanks(indent) + key;
  if (value.empty()) {
    trimEnd(out);
    return out + '\n';
  }
  out += blanks(column - indent - textWidth(key));
  const std::vector<std::string> lines = wrapShown(value, width > column ? width - column : 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += blanks(column);
    out += lines[i];
    trimEnd(out);
    out += '\n';
  }
  return out;
}

void appendAt(std::string& out, std::size_t indent, std::string_view line) {
  out += blanks(indent);
  out += line;
  trimEnd(out);
  out += '\n';
}

std::string hangingShown(std::string_view shown, std::size_t indent, std::size_t width) {
  constexpr std::size_t kHanging = 2 * kGap;
  const std::size_t used = indent + kHanging;
  const std::vector<std::string> lines = wrapShown(shown, width > used ? width - used : 1);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) appendAt(out, i == 0 ? indent : used, lines[i]);
  return out;
}

// tableText on cells made shown, without line feeds; a row may have fewer cells than there are heads.
std::string tableShown(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& rows,
                       std::size_t indent, std::size_t width) {
  const std::size_t columns = heads.size();
  if (columns == 0) return "";
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size() + 1);
  cells.push_back(heads);
  for (const auto& row : rows) {
    std::vector<std::string> full(columns);
    for (std::size_t c = 0; c < columns && c < row.size(); ++c) full[c] = row[c];
    cells.push_back(std::move(full));
  }
  std::vector<std::size_t> widest(columns, 0);
  std::vector<std::size_t> floors(columns, 0);
  std::vector<std::size_t> nameFloors(columns, 0);
  for (const auto& row : cells) {
    for (std::size_t c = 0; c < columns; ++c) {
      widest[c] = std::max(widest[c], widestLine(row[c]));
      floors[c] = std::max(floors[c], longestWord(row[c]));
      nameFloors[c] = std::max(nameFloors[c], longestWord(row[c], true));
    }
  }
  const std::size_t gaps = kGap * (columns - 1);
  const std::size_t room = width > indent + gaps + columns ? width - indent - gaps : columns;
  // No word cut where the longest words fit; else no name or number cut where those fit. Else each
  // column at most as wide as its longest word, the widest giving way first: a name longer than its
  // column then stands out of it.
  std::optional<std::vector<std::size_t>> widths = shareColumns(widest, floors, room);
  if (!widths) widths = shareColumns(widest, nameFloors, room);
  if (!widths) {
    std::vector<std::size_t> wordWidths(columns);
    for (std::size_t c = 0; c < columns; ++c) wordWidths[c] = std::max<std::size_t>(floors[c], 1);
    widths = shareColumns(wordWidths, std::vector<std::size_t>(columns, 1), room);
  }
  if (!widths) widths = std::vector<std::size_t>(columns, 1);
  std::vector<std::size_t> starts(columns, indent);
  for (std::size_t c = 1; c < columns; ++c) starts[c] = starts[c - 1] + (*widths)[c - 1] + kGap;

  std::string out;
  for (const auto& row : cells) {
    // Each cell's lines, and the line of the row it starts on: the cells right of a line that
    // stands out of its column start below that line, so that the row reads left to right.
    std::vector<std::vector<std::string>> wrapped(columns);
    std::vector<std::size_t> first(columns, 0);
    std::size_t height = 1;
    for (std::size_t c = 0; c < columns; ++c) {
      wrapped[c] = wrapShown(row[c], (*widths)[c]);
      if (c > 0) {
        first[c] = first[c - 1];
        for (std::size_t k = 0; k < wrapped[c - 1].size(); ++k) {
          if (textWidth(wrapped[c - 1][k]) > (*widths)[c - 1]) first[c] = first[c - 1] + k + 1;
        }
      }
      height = std::max(height, first[c] + wrapped[c].size());
    }
    for (std::size_t k = 0; k < height; ++k) {
      std::string line;
      std::size_t used = 0;
      for (std::size_t c = 0; c < columns; ++c) {
        if (k < first[c] || k - first[c] >= wrapped[c].size()) continue;
        const std::string& part = wrapped[c][k - first[c]];
        if (part.empty()) continue;
        line += blanks(starts[c] - std::min(starts[c], used));
        line += part;
        used = std::max(used, starts[c]) + textWidth(part);
      }
      trimEnd(line);
      out += line + '\n';
    }
  }
  return out;
}

// ---- Described objects ----

bool isShownValue(const Json& value) {
  if (!value.is_object() || value.size() != 1) return false;
  const std::string& key = value.begin().key();
  for (DDVariantKind kind : {DDVariantKind::Empty, DDVariantKind::Int, DDVariantKind::Long, DDVariantKind::Unsigned,
                             DDVariantKind::Float, DDVariantKind::Double, DDVariantKind::Bool, DDVariantKind::Text}) {
    if (key == variantKindName(kind)) return true;
  }
  return false;
}

// A list of objects, also an empty one: shown as a table, or in a table as rows of their own.
bool isObjectList(const Json& value) {
  return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_object(); });
}

// Shown under its key rather than beside it: a nested object, or a list of objects that has some.
bool isNested(const Json& value) {
  return (value.is_object() && !isShownValue(value)) || (!value.empty() && isObjectList(value));
}

// A value beside its key or in a cell, made shown: a text escaped as shownText escapes it but for
// its line feeds, which a paragraph of a text beside its key breaks at; a value as valueText writes
// it, which escapes its own backslashes; lists of plain values joined by blanks.
std::string inlineText(const Json& value) {
  if (value.is_string()) return layoutText(value.get<std::string>(), true);
  if (isShownValue(value)) return escaped(valueText(value), false, false);
  if (value.is_array()) {
    std::string joined;
    for (const Json& element : value) {
      if (!joined.empty()) joined += ' ';
      joined += inlineText(element);
    }
    return joined;
  }
  return escaped(jsonLine(value), false, false);
}

void appendUnique(std::vector<std::string>& keys, const std::string& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// The member as a table's cell: on one line.
std::string cellOf(const Json& object, const std::string& key) {
  const auto found = object.find(key);
  return found != object.end() ? lineFeedsEscaped(inlineText(*found)) : "";
}

// A list of objects as a table: a column per member. The lists of objects its entries hold give
// rows of their own, after the entry's members, with the list's name in a "part" column.
std::string listAsTable(const Json& list, std::size_t indent, std::size_t width) {
  std::vector<std::string> heads;
  std::vector<std::string> parts;
  std::vector<std::string> partHeads;
  for (const Json& entry : list) {
    for (const auto& [key, value] : entry.items()) {
      if (!isObjectList(value)) {
        appendUnique(heads, key);
        continue;
      }
      appendUnique(parts, key);
      for (const Json& inner : value) {
        for (const auto& member : inner.items()) appendUnique(partHeads, member.key());
      }
    }
  }
  std::vector<std::vector<std::string>> rows;
  for (const Json& entry : list) {
    std::vector<std::string> row;
    for (const std::string& head : heads) row.push_back(cellOf(entry, head));
    if (parts.empty()) {
      rows.push_back(std::move(row));
      continue;
    }
    bool listed = false;
    for (const std::string& part : parts) {
      const auto found = entry.find(part);
      if (found == entry.end()) continue;
      listed = true;
      std::vector<std::string> partRow = row;
      partRow.push_back(shownText(part));
      if (found->empty()) rows.push_back(partRow);
      for (const Json& inner : *found) {
        std::vector<std::string> innerRow = partRow;
        for (const std::string& head : partHeads) innerRow.push_back(cellOf(inner, head));
        rows.push_back(std::move(innerRow));
      }
    }
    if (!listed) rows.push_back(std::move(row));
  }
  if (!parts.empty()) {
    heads.emplace_back("part");
    heads.insert(heads.end(), partHeads.begin(), partHeads.end());
  }
  for (std::string& head : heads) head = shownText(head);
  return tableShown(heads, rows, indent, width);
}

// The members of an object but those skipped, as entries at `indent`, keys aligned.
void appendMembers(std::string& out, const Json& object, std::size_t indent, std::size_t width,
                   std::initializer_list<std::string_view> skipped = {}) {
  const auto shown = [&](const std::string& key) {
    return std::find(skipped.begin(), skipped.end(), key) == skipped.end();
  };
  std::size_t keyWidth = 0;
  for (const auto& [key, value] : object.items()) {
    if (shown(key) && !isNested(value)) keyWidth = std::max(keyWidth, textWidth(shownText(key)));
  }
  for (const auto& [key, value] : object.items()) {
    if (!shown(key)) continue;
    if (!isNested(value)) {
      out += fieldShown(indent, shownText(key), keyWidth, inlineText(value), width);
      continue;
    }
    appendAt(out, indent, shownText(key));
    if (value.is_object()) {
      appendMembers(out, value, indent + kGap, width);
    } else {
      out += listAsTable(value, indent + kGap, width);
    }
  }
}

// The member made shown, on one line.
std::string memberText(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() ? lineFeedsEscaped(inlineText(*found)) : "";
}

}  // namespace

std::size_t outputWidth() {
  winsize size{};
  if (isatty(STDOUT_FILENO) == 0 || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    return kTextWidth;
  }
  return std::max<std::size_t>(size.ws_col, kNarrowestTerminal);
}

std::size_t textWidth(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text) characters += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return characters;
}

std::string shownText(std::string_view text) { return layoutText(text, false); }

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  return wrapShown(layoutText(text, true), width);
}

std::string fieldText(std::size_t indent, std::string_view key, std::size_t keyWidth, std::string_view value,
                      std::size_t width) {
  return fieldShown(indent, shownText(key), keyWidth, layoutText(value, true), width);
}

std::string hangingText(std::string_view text, std::size_t indent, std::size_t width) {
  return hangingShown(shownText(text), indent, width);
}

std::string tableText(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& rows,
                      std::size_t indent, std::size_t width) {
  std::vector<std::string> shownHeads;
  shownHeads.reserve(heads.size());
  for (const std::string& head : heads) shownHeads.push_back(shownText(head));
  std::vector<std::vector<std::string>> shownRows;
  shownRows.reserve(rows.size());
  for (const auto& row : rows) {
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (const std::string& cell : row) cells.push_back(shownText(cell));
    shownRows.push_back(std::move(cells));
  }
  return tableShown(shownHeads, shownRows, indent, width);
}

std::string realText(double number) {
  if (std::isnan(number)) return "nan";
  if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
  return jsonLine(nlohmann::json(number));
}

std::string quotedText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (isControlCharacter(c)) {
      quoted += controlEscape(c);
      continue;
    }
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string valueText(const Json& shown) {
  if (!isShownValue(shown)) return jsonLine(shown);
  const std::string& kind = shown.begin().key();
  const Json& value = shown.begin().value();
  if (value.is_null()) return kind;
  if (value.is_number_float()) return kind + " " + realText(value.get<double>());
  if (!value.is_string()) return kind + " " + jsonLine(value);
  return kind + " " + quotedText(value.get<std::string>());
}

std::string describeAsText(const Json& described, std::size_t width) {
  std::string head = memberText(described, "name");
  if (described.contains("id")) {
    const std::string kind = described.contains("kind") ? ", " + memberText(described, "kind") : "";
    head += " (" + memberText(described, "id") + kind + ")";
  }
  std::string out = hangingShown(head, 0, width);
  appendMembers(out, described, kGap, width, {"id", "name", "kind"});
  return out;
}

std::string commandMapEntryAsText(const Json& entry, std::size_t width) {
  std::string out = hangingShown(memberText(entry, "command") + " (" + memberText(entry, "id") + "), transaction " +
                                     memberText(entry, "transaction"),
                                 0, width);
  appendMembers(out, entry, kGap, width, {"command", "id", "transaction"});
  return out;
}

}  // namespace refhost
