// ddhost's text: valid UTF-8 whatever the bytes, codes in words, and laid out for people within the
// width.
#include "refhost/text_output.h"

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <set>

#include "refhost/json_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"

namespace {

using Json = nlohmann::ordered_json;

#define R "\xEF\xBF\xBD"  // U+FFFD

TEST(ValidUtf8, ReplacesEachIllFormedPartOnce) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {"plain ASCII", "plain ASCII"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82"},  // 2, 3, 4 bytes
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},                          // U+FFFF, U+10FFFF
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"caf\xE9", "caf" R},                      // a Latin-1 byte
      {"\xFF\xFE", R R},                         // bytes that never occur
      {"\x80z", R "z"},                          // a lone continuation byte
      {"\xC3", R},                               // cut off at the end
      {"\xE2\x82z", R "z"},                      // cut off before the next character: one replacement
      {"\xF0\x9F\x99", R},                       // four-byte form cut off
      {"\xC0\xAF", R R},                         // overlong form of '/'
      {"\xE0\x80\xAF", R R R},                   // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", R R R R},             // overlong four-byte form
      {"\xED\xA0\x80", R R R},                   // a surrogate
      {"\xF4\x90\x80\x80", R R R R},             // above U+10FFFF
      {"\xF5\x80", R R},                         // lead byte beyond the range
      {"ok\xC3\xA9\xE9ok", "ok\xC3\xA9" R "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(refhost::validUtf8(c.in), c.out) << c.in;
}

// The text read back from a message line or a line of text output: every backslash starts an
// escape, \\\\, \\n, \\t, \\r, \\xHH (a byte below 0x80) or \\uHHHH (a C1 character or a
// bidirectional control).
std::string readBack(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (next == 'x' || next == 'u') {
      const std::size_t digits = next == 'x' ? 2 : 4;
      const auto code = static_cast<unsigned>(std::stoul(line.substr(i + 2, digits), nullptr, 16));
      if (code < 0x80) {
        text += static_cast<char>(code);
      } else if (code < 0x800) {
        text += static_cast<char>(0xC0U | (code >> 6U));
        text += static_cast<char>(0x80U | (code & 0x3FU));
      } else {
        text += static_cast<char>(0xE0U | (code >> 12U));
        text += static_cast<char>(0x80U | ((code >> 6U) & 0x3FU));
        text += static_cast<char>(0x80U | (code & 0x3FU));
      }
      i += 1 + digits;
      continue;
    }
    EXPECT_TRUE(next == 'n' || next == 't' || next == 'r' || next == '\\') << "no escape: " << line;
    text += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : '\\';
    ++i;
  }
  return text;
}

// Whether the UTF-8 text holds a C1 control character (U+0080 to U+009F) or a bidirectional control
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), which reorders what a terminal shows.
bool holdsC1OrBidi(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (static_cast<unsigned char>(text[i]) == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
    if (static_cast<unsigned char>(text[i]) == 0xD8 && next == 0x9C) return true;
    if (static_cast<unsigned char>(text[i]) != 0xE2 || i + 2 >= text.size()) continue;
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if (next == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) return true;
    if (next == 0x81 && third >= 0xA6 && third <= 0xA9) return true;
  }
  return false;
}

// A message and a text of text output follow one rule: one line, every control character (C0, DEL
// and C1) and every bidirectional control written as its escape and every backslash doubled, so that
// each reads back one way: a line feed and a backslash before an n are told apart.
TEST(OneLine, EscapesControlCharactersAndBackslashesSoThatTextReadsBackOneWay) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"x\nddhost: forged", "x\\nddhost: forged"},
      {"a\tb\rc\x1b[2J\x7f", "a\\tb\\rc\\x1b[2J\\x7f"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"SOFTWARE\\Varnotek\\PB", "SOFTWARE\\\\Varnotek\\\\PB"},
      {"C:\\new\\temp\\x", "C:\\\\new\\\\temp\\\\x"},
      {"two \\\\ and end \\", "two \\\\\\\\ and end \\\\"},
      {"\\\n", "\\\\\\n"},
      {"a\\nb", "a\\\\nb"},  // a backslash and an n, where a line feed is \\n
      {"a\\u009b", "a\\\\u009b"},
      // C1: U+009B opens a control sequence as ESC [ does; U+0085 is a line break to some terminals.
      {"\xC2\x9B" "2J", "\\u009b2J"},
      {"\xC2\x80|\xC2\x85|\xC2\xA0|\xC2\x9F", "\\u0080|\\u0085|\xC2\xA0|\\u009f"},  // U+00A0 is no control
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"\xC2\x9B\xC2", "\\u009b" R},  // the text is made valid UTF-8 first
      // The bidirectional controls, which make a terminal show a line in another order than it is.
      {"abc\xE2\x80\xAE" "fed", "abc\\u202efed"},
      {"\xE2\x80\x8E|\xE2\x80\x8F|\xE2\x80\xAA|\xE2\x80\xAB|\xE2\x80\xAC|\xE2\x80\xAD",
       "\\u200e|\\u200f|\\u202a|\\u202b|\\u202c|\\u202d"},
      {"\xE2\x81\xA6|\xE2\x81\xA7|\xE2\x81\xA8|\xE2\x81\xA9", "\\u2066|\\u2067|\\u2068|\\u2069"},
      {"\xD8\xA8\xD8\x9C" "12|\xD8\x9C", "\xD8\xA8\\u061c12|\\u061c"},  // U+061C, the Arabic letter mark
      {"\xD8\x9C\xC3", "\\u061c" R},
      // Their neighbours are no controls: U+200D, U+2010, U+202F, U+2065, U+206A, U+061B, U+061D.
      {"\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
       "\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
      {"\xD8\x9B\xD8\x9D", "\xD8\x9B\xD8\x9D"},
  };
  // Whether the line holds an escape other than a doubled backslash.
  const auto holdsEscape = [](const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && (i + 1 == line.size() || line[++i] != '\\')) return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    const std::string line = refhost::oneLine(c.in);
    EXPECT_EQ(line, c.out) << c.in;
    // What a message quotes for holding a control character is what it escapes.
    EXPECT_EQ(refhost::holdsControlCharacter(c.in), holdsEscape(line)) << c.in;
    EXPECT_EQ(refhost::shownText(c.in), line) << c.in;
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) { return refhost::isControlCharacter(ch); })) << c.in;
    EXPECT_FALSE(holdsC1OrBidi(line)) << c.in;
    EXPECT_EQ(readBack(line), refhost::validUtf8(c.in)) << line;
  }
  // The line and paragraph separators end a line for some readers: a message escapes them, where text
  // output shows them as they are (a message quotes a value that holds one, for they are blanks).
  // Their neighbours U+2027 and U+202A (a bidirectional control) are no separators.
  const std::string separators = "a\xE2\x80\xA8" "b\xE2\x80\xA9|\xE2\x80\xA7\xE2\x80\xAA";
  EXPECT_EQ(refhost::oneLine(separators), "a\\u2028b\\u2029|\xE2\x80\xA7\\u202a");
  EXPECT_EQ(refhost::shownText(separators), "a\xE2\x80\xA8" "b\xE2\x80\xA9|\xE2\x80\xA7\\u202a");
  EXPECT_EQ(refhost::shownValue("\xE2\x80\xA9"), "'\xE2\x80\xA9'");
}

// Text output shows a text's leading and trailing blanks: such a text stands in single quotes, and so
// does one in single quotes around such a text, so that every shown text reads back one way (in
// quotes around a text that would be quoted, it is that text; otherwise what it shows). Messages
// quote the values they echo in their own way.
TEST(LayoutText, LeadingAndTrailingBlanksShowInQuotes) {
  struct Case {
    std::string in;
    std::string shown;
  };
  const Case cases[] = {
      {"trail", "trail"},
      {"trail  ", "'trail  '"},
      {"  lead", "'  lead'"},
      {" ", "' '"},
      {"in  between", "in  between"},
      {"", ""},
      {"'", "'"},
      {"''", "''"},  // the unit of a second of arc
      {"'quoted'", "'quoted'"},
      {"' x'", "'' x''"},  // would read as the quoted " x"
      {"'' x''", "''' x'''"},
      {"a\tb ", "'a\\tb '"},
      {"C:\\ ", "'C:\\\\ '"},
      {"\xE2\x80\xAE ", "'\\u202e '"},
      {"'x '", "''x ''"},  // would read as the quoted "x "
      // Every blank that shows as room counts (U+00A0, U+3000, and the others below).
      {"trail\xC2\xA0", "'trail\xC2\xA0'"},
      {"\xE3\x80\x80lead", "'\xE3\x80\x80lead'"},
      {"in\xC2\xA0the middle", "in\xC2\xA0the middle"},
      {"'\xC2\xA0x'", "''\xC2\xA0x''"},
      {"\xE2\x80\x8Bzero\xE2\x80\x8B", "\xE2\x80\x8Bzero\xE2\x80\x8B"},  // U+200B is no blank
      {"x\xC3\xA0", "x\xC3\xA0"},                                        // nor is U+00E0 (its last byte 0xA0)
      {"x\xE3\x80", "x" R},                                              // nor is a cut-off U+3000
      // A blank written as its escape shows: a tab, a line feed, U+0085 are not quoted for.
      {"a\t", "a\\t"},
      {"\nx\r", "\\nx\\r"},
      {"x\xC2\x85", "x\\u0085"},
      {"'\t'", "'\\t'"},
  };
  // Read back: a shown text in quotes around a text the layout would quote is that text.
  const auto readShown = [](const std::string& shown) {
    if (shown.size() >= 2 && shown.front() == '\'' && shown.back() == '\'') {
      const std::string inner = readBack(shown.substr(1, shown.size() - 2));
      if (refhost::shownText(inner) == shown) return inner;
    }
    return readBack(shown);
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refhost::shownText(c.in), c.shown) << c.in;
    EXPECT_EQ(readShown(c.shown), refhost::validUtf8(c.in)) << c.shown;
  }
  // Unicode's white space but for the control characters among it, each at the start and at the end.
  for (const std::string blank :
       {"\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
        "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
        "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"}) {
    EXPECT_EQ(refhost::shownText(blank + "x"), "'" + blank + "x'") << blank;
    EXPECT_EQ(refhost::shownText("x" + blank), "'x" + blank + "'") << blank;
  }
  // Wherever a text is laid out: beside its key, in a table's cell, as a line of a list.
  EXPECT_EQ(refhost::fieldText(2, "unit", 4, "bbl (liq) ", 40), "  unit  'bbl (liq) '\n");
  EXPECT_EQ(refhost::tableText({"name", "data"}, {{"  trail  ", "trail  "}, {"trail", "trail"}}, 0, 40),
            "name         data\n"
            "'  trail  '  'trail  '\n"
            "trail        trail\n");
  EXPECT_EQ(refhost::hangingText("action text trail  ", 2, 40), "  'action text trail  '\n");
  EXPECT_EQ(refhost::hangingText("action text trail", 2, 40), "  action text trail\n");
  // A message echoes such a text as it is; the values it quotes it quotes its own way.
  EXPECT_EQ(refhost::oneLine("trail  "), "trail  ");
}

TEST(JsonLine, NeverThrowsForText) {
  const Json value = {{"path", "/tmp/caf\xE9"}, {"n", 3}};
  EXPECT_EQ(refhost::jsonLine(value), R"({"path":"/tmp/caf)" R R"(","n":3})");
}

TEST(Words, TypeCodesClassBitsAndHandling) {
  struct TypeCase {
    int code;
    const char* words;
  };
  for (const TypeCase& c : {TypeCase{0, "float"}, TypeCase{2, "integer"}, TypeCase{3, "unsigned"},
                            TypeCase{4, "enumerated"}, TypeCase{5, "bit-enumerated"}, TypeCase{7, "string"},
                            TypeCase{18, "time stamp"}, TypeCase{1, "type 1"}}) {
    EXPECT_EQ(refhost::typeCodeWords(c.code), c.words) << c.code;
  }
  struct ClassCase {
    int bit;
    const char* kind;
    const char* words;
  };
  for (const ClassCase& c : {ClassCase{2, "variable", "service"}, ClassCase{9, "variable", "dynamic"},
                             ClassCase{12, "variable", "local"}, ClassCase{14, "variable", "contained"},
                             ClassCase{15, "variable", "output"}, ClassCase{10, "variable", "bit 10"},
                             ClassCase{14, "method", "bit 14"}, ClassCase{2, "method", "bit 2"}}) {
    EXPECT_EQ(refhost::classBitWords(c.bit, c.kind), c.words) << c.bit << " " << c.kind;
  }
  struct HandlingCase {
    const char* json;
    const char* words;
  };
  for (const HandlingCase& c : {HandlingCase{R"({"read":true,"write":true})", "read and write"},
                                HandlingCase{R"({"read":true,"write":false})", "read only"},
                                HandlingCase{R"({"write":true,"read":false})", "write only"},
                                HandlingCase{R"({"read":false,"write":false})", "neither read nor write"},
                                HandlingCase{R"({"read":true})", "read"},
                                HandlingCase{R"({"write":false})", "no write"}}) {
    EXPECT_EQ(refhost::handlingWords(Json::parse(c.json)), c.words) << c.json;
  }
}

// Only the type code, the class bits and the handling change; the numbers elsewhere stay.
TEST(Words, DescribedObjectInWords) {
  Json described = Json::parse(
      R"({"id":432,"name":"p","kind":"variable","class":[9,14],"handling":{"read":true,"write":false},)"
      R"("type":{"code":3,"size":2,"ranges":[{"index":0,"max":{"int":40960}}]},"valid":true})");
  const Json expected = Json::parse(
      R"({"id":432,"name":"p","kind":"variable","class":"dynamic, contained","handling":"read only",)"
      R"("type":{"code":"unsigned","size":2,"ranges":[{"index":0,"max":{"int":40960}}]},"valid":true})");
  refhost::inWords(described);
  EXPECT_EQ(described, expected);
  Json method = Json::parse(R"({"id":7,"name":"m","kind":"method","class":[14]})");
  refhost::inWords(method);
  EXPECT_EQ(method["class"], "bit 14");
}

#undef R

}  // namespace

namespace {

// What the writer leaves after the text it was given.
std::string written(const std::function<void(refhost::JsonWriter&)>& write) {
  std::string out = "before ";
  {
    refhost::JsonWriter writer(out);
    write(writer);
  }
  EXPECT_EQ(out.substr(0, 7), "before ");
  return out.substr(7);
}

// JSON written straight out is what the JSON library writes for the same value, texts of any bytes
// included: every special byte or sequence at every position of a text longer than a machine word.
TEST(JsonWriter, WritesWhatTheLibraryWrites) {
  const std::string specials[] = {"\"", "\\", "\n", "\b", "\f", "\r", "\t", "\x01", "\x1f", "\x7f", "/",
                                  "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBF\xBF",
                                  "\xC3", "\x80", "\xFF", "\xED\xA0\x80", "\xC0\xAF", "\xE0\x80\xAF",
                                  "\xF4\x90\x80\x80", "\xF5\x80", "\xE2\x82", "\xF0\x9F\x98", std::string(1, '\0')};
  for (const std::string& special : specials) {
    for (std::size_t at = 0; at <= 17; ++at) {
      const std::string text = std::string(at, 'a') + special + std::string(17 - at, 'b');
      EXPECT_EQ(written([&](refhost::JsonWriter& w) { w.text(text); }), refhost::jsonLine(Json(text))) << at;
    }
    EXPECT_EQ(written([&](refhost::JsonWriter& w) { w.text(special); }), refhost::jsonLine(Json(special)));
  }

  for (const std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
                                   std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_EQ(written([&](refhost::JsonWriter& w) { w.signedNumber(value); }), refhost::jsonLine(Json(value)));
  }
  const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(written([&](refhost::JsonWriter& w) { w.unsignedNumber(most); }), refhost::jsonLine(Json(most)));
  for (const double value : {0.0, -0.0, 19.0, 0.5, 0.1, 1.0 / 3, 1e-7, 1e21, 1e300, 5e-324, -2.5e-3,
                             static_cast<double>(0.1F), static_cast<double>(3.4028234663852886e38F),
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(written([&](refhost::JsonWriter& w) { w.realNumber(value); }), refhost::jsonLine(Json(value))) << value;
  }

  const std::string nested = written([](refhost::JsonWriter& w) {
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.endArray();
    w.key("b");
    w.beginObject();
    w.endObject();
    w.key("c");
    w.beginArray();
    w.beginObject();
    w.key("x");
    w.null();
    w.key("y");
    w.boolean(false);
    w.endObject();
    w.boolean(true);
    w.beginArray();
    w.signedNumber(1);
    w.signedNumber(2);
    w.endArray();
    w.text("t");
    w.endArray();
    w.keyText("d\"");
    w.unsignedNumber(3);
    w.endObject();
  });
  EXPECT_EQ(nested, R"({"a":[],"b":{},"c":[{"x":null,"y":false},true,[1,2],"t"],"d\"":3})");
}

}  // namespace

namespace {

using Lines = std::vector<std::string>;

// Widths count characters: "Gerät" is five columns, six bytes. A name or a number longer than a
// line stands whole on a line of its own; another word is cut where the line is full.
TEST(WrapText, BreaksAtBlanksKeepsNamesWholeKeepsParagraphs) {
  struct Case {
    const char* text;
    std::size_t width;
    Lines lines;
  };
  const Case cases[] = {
      {"", 10, {""}},
      {"one two three", 7, {"one two", "three"}},
      {"Gerät öffnen jetzt", 12, {"Gerät öffnen", "jetzt"}},
      {"ab phys_software_rev_000 cd", 8, {"ab", "phys_software_rev_000", "cd"}},
      {"-2.5e-38, x", 4, {"-2.5e-38,", "x"}},
      {"a|b|cdefgh", 4, {"a|b|", "cdef", "gh"}},
      {"xy äöüäöü", 4, {"xy", "äöüä", "öü"}},  // cut between characters, never inside one
      {"a   b", 10, {"a   b"}},                // blanks inside a line stay
      {"a   b", 3, {"a", "b"}},                // the blanks of a break go
      {"a   b  ", 3, {"'a", "b", "'"}},        // a text that ends in blanks is in quotes
      {"x\n  indented line\n\nz", 40, {"x", "  indented line", "", "z"}},
      {"x\n  a long paragraph", 9, {"x", "  a long", "paragraph"}},  // a paragraph's indentation stays
      {"caf\xE9", 10, {"caf\xEF\xBF\xBD"}},
      // A control character is written as its escape and takes the columns the escape takes.
      {"&Update\tF5 |de|x", 11, {"&Update\\tF5", "|de|x"}},
      {"a\x1b[2Jb \r\x7f", 9, {"a\\x1b[2Jb", "\\r\\x7f"}},
      // So is a C1 character, and a backslash is doubled; a word cut where the line is full is never
      // cut inside an escape.
      {"\xC2\x9B" "2J C:\\new", 8, {"\\u009b2J", "C:\\\\new"}},
      {"ab\xC2\x9B" "cd\\e", 5, {"ab", "\\u009b", "cd\\\\e"}},
      {"abcd\\e", 5, {"abcd", "\\\\e"}},
  };
  for (const Case& c : cases) EXPECT_EQ(refhost::wrapText(c.text, c.width), c.lines) << c.text;
}

TEST(TextLayout, ContinuationLinesStayUnderTheValueAndTablesShareTheWidth) {
  EXPECT_EQ(refhost::fieldText(2, "help", 6, "first second third", 18),
            "  help    first\n"
            "          second\n"
            "          third\n");
  EXPECT_EQ(refhost::fieldText(2, "label", 6, "", 18), "  label\n");
  EXPECT_EQ(refhost::hangingText("one two three four", 2, 14), "  one two\n      three\n      four\n");

  // The widest column gives way and wraps; the narrow ones and the head row keep their width.
  EXPECT_EQ(refhost::tableText({"value", "description", "help"},
                               {{"0", "Ignore the error in every case", "x"}, {"12", "Gerät", ""}}, 2, 30),
            "  value  description      help\n"
            "  0      Ignore the       x\n"
            "         error in every\n"
            "         case\n"
            "  12     Gerät\n");
  // Where the longest words do not fit, a text in several languages (one word) is cut, never a name.
  EXPECT_EQ(refhost::tableText({"name", "label"}, {{"phys_software_rev_000", "Revision|de|Softwarerevision"}}, 0, 40),
            "name                   label\n"
            "phys_software_rev_000  Revision|de|Softw\n"
            "                       arerevision\n");
  // Where not even the names fit, each column is at most as wide as its longest word and the widest
  // give way: a name longer than its column stands out of it, the rest of its row below, and passes
  // the width only where it is longer than the room left.
  EXPECT_EQ(refhost::tableText({"id", "name", "kind"}, {{"1", "phys_software_rev_000", "variable"}, {"22", "ab", "block"}},
                               2, 26),
            "  id  name        kind\n"
            "  1   phys_software_rev_000\n"
            "                  variable\n"
            "  22  ab          block\n");
}

// Lists of objects as tables under their keys, an entry's lists as rows of their own; texts of
// values in quotes.
TEST(TextLayout, DescribedItemAsEntriesAndTables) {
  const auto text = [](const char* json) { return refhost::describeAsText(Json::parse(json), 60); };
  EXPECT_EQ(text(R"({"id":9,"name":"v","kind":"variable","label":"","type":{"code":"string","default":{"text":"a b"},)"
                 R"("ranges":[{"index":0,"min":{"int":0},"max":{"double":1.5}}],"initial":{"empty":null}}})"),
            "v (9, variable)\n"
            "  label\n"
            "  type\n"
            "    code     string\n"
            "    default  text \"a b\"\n"
            "    ranges\n"
            "      index  min    max\n"
            "      0      int 0  double 1.5\n"
            "    initial  empty\n");
  // A tab or another control character, in a text or in a value, is written as its escape: the columns
  // line up as a terminal shows them. So is a line feed, but in a text beside its key (a help text's
  // paragraphs): a name or a table cell stays one line.
  EXPECT_EQ(text(R"({"id":9,"name":"v\nw","kind":"variable","label":"a\tb","help":"one\ntwo",)"
                 R"("type":{"default":{"text":"x\ty\u001b\\"},"enumerators":[{"value":{"int":1},"description":"on\toff"},)"
                 R"({"value":{"int":2},"description":"on\nstandby"},{"value":{"int":22},"description":"-"}]}})"),
            "v\\nw (9, variable)\n"
            "  label  a\\tb\n"
            "  help   one\n"
            "         two\n"
            "  type\n"
            "    default  text \"x\\ty\\x1b\\\\\"\n"
            "    enumerators\n"
            "      value   description\n"
            "      int 1   on\\toff\n"
            "      int 2   on\\nstandby\n"
            "      int 22  -\n");
  // A backslash in a text is doubled, a C1 character escaped as well; a value, which escapes its own
  // backslashes, is escaped once.
  EXPECT_EQ(text(R"({"id":9,"name":"v","kind":"variable","label":"C:\\new\u009b",)"
                 R"("type":{"default":{"text":"C:\\new\u009b"}}})"),
            "v (9, variable)\n"
            "  label  C:\\\\new\\u009b\n"
            "  type\n"
            "    default  text \"C:\\\\new\\u009b\"\n");
  EXPECT_EQ(text(R"({"id":5,"name":"c","kind":"command","transactions":[{"number":0,"request":[],)"
                 R"("reply":[{"variable":"a","mask":0},{"variable":"b","mask":255}]}]})"),
            "c (5, command)\n"
            "  transactions\n"
            "    number  part     variable  mask\n"
            "    0       request\n"
            "    0       reply    a         0\n"
            "    0       reply    b         255\n");
}

// The whole answer of the module as text: no line wider than the width, in characters; none ends
// in a blank; items and command transactions a blank line apart.
TEST(TextLayout, WholeOutputWithinTheWidth) {
  struct Case {
    std::vector<std::string> arguments;
    std::size_t blocks;
  };
  const Case cases[] = {{{"--format", "text", "show", "--all"}, 1262}, {{"--format", "text", "commands"}, 0}};
  for (const Case& c : cases) {
    const ddhostrun::Result result = ddhostrun::run(c.arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream stream(result.out);
    std::string line;
    std::string previous;
    std::size_t heads = 0;
    std::size_t number = 0;
    while (std::getline(stream, line)) {
      ++number;
      EXPECT_LE(refhost::textWidth(line), refhost::kTextWidth) << c.arguments.back() << " line " << number << ": " << line;
      EXPECT_FALSE(line.ends_with(' ')) << c.arguments.back() << " line " << number << ": " << line;
      // No control character: a tab would take more columns on a terminal than the width counts.
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) { return refhost::isControlCharacter(ch); }))
          << c.arguments.back() << " line " << number << ": " << line;
      if (!line.empty() && line.front() != ' ') {
        EXPECT_TRUE(heads == 0 || previous.empty()) << "no blank line before " << line;
        ++heads;
      }
      previous = line;
    }
    if (c.blocks != 0) {
      EXPECT_EQ(heads, c.blocks);
    }
    EXPECT_GT(heads, 100U);
  }
}

// Runs ddhost with its standard output and error on a pseudo-terminal of the given columns, which
// passes bytes as they are written; what the terminal got.
std::string onTerminal(const std::vector<std::string>& arguments, unsigned short columns) {
  std::vector<char*> argv = {const_cast<char*>(DDHOST_PATH)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = 50;
  size.ws_col = columns;
  termios raw{};
  cfmakeraw(&raw);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, &raw, &size);
  if (child == 0) {
    execv(DDHOST_PATH, argv.data());
    _exit(127);
  }
  EXPECT_GT(child, 0) << "forkpty: " << std::strerror(errno);
  if (child < 0) return "";
  std::string out;
  char buffer[4096];
  while (true) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has closed the terminal
    }
  }
  close(terminal);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << columns << " columns\n" << out;
  return out;
}

// Whether the line keeps within the width, or passes it only by its last word: a name or a number that
// starts within the width and is longer than the room left on its line.
bool withinWidth(const std::string& line, std::size_t width) {
  if (refhost::textWidth(line) <= width) return true;
  const std::size_t start = line.rfind(' ') + 1;
  static const std::regex nameOrNumber("[A-Za-z0-9_.,+-]+");
  return refhost::textWidth(line.substr(0, start)) < width && std::regex_match(line.substr(start), nameOrNumber);
}

// On a terminal the text fills the terminal's width, wide or narrow, and no less than 40 columns; a
// terminal that tells no width gets the width of a file. A long help text shows where the lines wrap.
TEST(TextLayout, OnATerminalLinesWrapAtItsWidth) {
  struct Case {
    unsigned short columns;  // as the terminal tells them
    std::size_t width;       // the width the text must fill
  };
  for (const Case c : {Case{150, 150}, Case{60, 60}, Case{20, 40}, Case{0, refhost::kTextWidth}}) {
    const std::string out = onTerminal({"--format", "text", "show", "func1_AI_alarm_hys"}, c.columns);
    std::istringstream stream(out);
    std::size_t widest = 0;
    std::size_t lines = 0;
    for (std::string line; std::getline(stream, line); ++lines) {
      EXPECT_FALSE(line.ends_with('\r')) << "the terminal passed the bytes as they are";
      EXPECT_TRUE(withinWidth(line, c.width)) << c.columns << " columns: " << line;
      widest = std::max(widest, std::min(refhost::textWidth(line), c.width));
    }
    // Words of the help text are short: a line broken before the width comes close to it.
    EXPECT_GE(widest + 12, c.width) << c.columns << " columns\n" << out;
    EXPECT_GT(lines, 10U) << c.columns << " columns\n" << out;
  }
}

// On a terminal of 80, 60 or 40 columns, too narrow for the longest names beside the other columns,
// no name is cut: each name of the catalogue stands whole as often as in the text for a file (where
// `items` shows each once); a line passes the width only by a name or a number longer than the room
// left on it, a word of letters, digits and "_.,+-" only: at 40 columns a class word such as
// "contained" is one, for the columns of `items` other than the name take more than 40 columns with
// their longest words.
TEST(TextLayout, OnANarrowTerminalNamesStayWhole) {
  std::set<std::string> names;
  for (const Json& item : ddhostrun::jsonLines({"items"})) names.insert(item["name"].get<std::string>());
  ASSERT_GT(names.size(), 1000U);
  // How often each name stands as a word of its own in the text.
  const auto wholeNames = [&names](const std::string& text) {
    std::map<std::string, std::size_t> counted;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
      if (names.contains(word)) ++counted[word];
    }
    return counted;
  };
  for (const std::string verb : {"items", "commands", "show"}) {
    std::vector<std::string> arguments = {"--format", "text", verb};
    if (verb == "show") arguments.emplace_back("--all");
    const ddhostrun::Result file = ddhostrun::run(arguments);
    ASSERT_EQ(file.status, 0) << verb << "\n" << file.err;
    const std::map<std::string, std::size_t> expected = wholeNames(file.out);
    if (verb == "items") {
      EXPECT_EQ(expected.size(), names.size());
    }
    for (const unsigned short columns : {80, 60, 40}) {
      const std::string out = onTerminal(arguments, columns);
      const std::map<std::string, std::size_t> found = wholeNames(out);
      std::size_t cut = 0;
      std::string some;
      for (const auto& [name, count] : expected) {
        const auto here = found.find(name);
        if (here != found.end() && here->second == count) continue;
        if (++cut <= 5) some += " " + name;
      }
      EXPECT_EQ(cut, 0U) << verb << " at " << columns << " columns: names cut, such as" << some;
      std::istringstream stream(out);
      std::size_t number = 0;
      for (std::string line; std::getline(stream, line);) {
        ++number;
        EXPECT_TRUE(withinWidth(line, columns)) << verb << " at " << columns << " columns, line " << number << ": " << line;
      }
    }
  }
}

}  // namespace
