// Text as ddhost writes it: always valid UTF-8, and the runtime's codes named in words for readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace refhost {

// What a UTF-8 lead byte from 0x80 opens: the length of its sequence (0 for a byte that opens none)
// and the range its second byte must lie in, which excludes overlong forms, surrogates and code
// points above U+10FFFF; every further byte is a continuation byte.
struct Utf8Lead {
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};
Utf8Lead utf8Lead(unsigned char lead);

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD (one replacement
// character per maximal ill-formed part, as Unicode recommends); valid text comes back unchanged.
std::string validUtf8(std::string_view text);

// How text output and messages write a text, so that it is one line that reads back one way: valid
// UTF-8 (validUtf8), every control character and every bidirectional control written as its escape
// and every backslash as \\. The control characters are C0 (below U+0020), DEL (U+007F) and C1
// (U+0080 to U+009F, which terminals act on, U+009B opening a control sequence as ESC [ does); the
// bidirectional controls U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069 make a
// terminal show a line in another order than it is. C0 and DEL are written as \n, \t, \r or \xHH
// (two lower-case hex digits: \x1b for escape), C1 and the bidirectional controls as \uHHHH with the
// character's code point in four lower-case hex digits (\u009b, \u061c, \u202e), which no byte is
// written as. So a line feed reads \n, the two characters backslash and n read \\n, and
// SOFTWARE\Vendor reads SOFTWARE\\Vendor. Text output also shows a text's leading and trailing
// blanks (shownText).

// A control character of one byte: below 0x20, or 0x7F. (A C1 character takes two bytes in UTF-8.)
bool isControlCharacter(char c);
// Whether the text holds a control character (C0, DEL, or C1 in UTF-8) or a bidirectional control.
bool holdsControlCharacter(std::string_view text);
// Whether the text holds a blank that shows only as room: a space, or another of Unicode's (shownText).
bool holdsBlank(std::string_view text);
// The escape a control character of one byte is written as: \n, \t, \r, any other as \xHH.
std::string controlEscape(char c);

// A value (an option's, a path) as a message shows it: in single quotes when it is empty or holds a
// blank (a space or another of Unicode's, holdsBlank), a quote or a control character (C1 and the
// bidirectional controls included), so that one sees where it starts and ends; a single quote in it
// as '"'"', which closes the quotes, quotes it in double quotes and opens them again, as a shell
// reads it back. The message's escapes (oneLine) are for the line it stands in.
std::string shownValue(std::string_view value);
// The value in single quotes always, a single quote in it as above: a name a message quotes ("no item
// named 'x'"), whatever it holds.
std::string quotedValue(std::string_view value);
// A word as a shell reads it back as one word: as it is where it holds only letters, digits, the
// characters _-+=,./:@% and characters beyond ASCII that are no blank or control; else in double
// quotes where it holds none of the characters that mean more there ("\$`!) and no control
// character; else in single quotes as above. A command that a message suggests is made of such
// words.
std::string shellWord(std::string_view word);

// A text as one line for a message, by the rule above: every control character and bidirectional
// control, the line feed included, written as its escape, and every backslash as \\; so are the
// line and paragraph separators U+2028 and U+2029 (\u2028, \u2029), which text output shows as
// they are.
std::string oneLine(std::string_view text);
// Whether a message shows the text as it is: valid UTF-8 without a backslash, a control character,
// a bidirectional control or a line or paragraph separator, which oneLine writes otherwise. A command
// that a message suggests is suggested only where it shows so, for it pastes back as shown.
bool showsAsItIs(std::string_view text);

// A JSON value as one line of valid UTF-8: texts that are not UTF-8 carry U+FFFD in place of their
// ill-formed parts; never throws for a text.
std::string jsonLine(const nlohmann::ordered_json& value);
std::string jsonLine(const nlohmann::json& value);

// The words for a variable type code ("float", "integer", "unsigned", "enumerated",
// "bit-enumerated", "string", "time stamp"), "type N" for another code.
std::string typeCodeWords(int code);
// The words for a class bit of an item of the kind ("variable", "method"): the named bits of a
// variable ("service", "dynamic", "local", "contained", "output"), "bit N" for the others.
std::string classBitWords(int bit, std::string_view kind);
// A variable's handling as put: "read and write", "read only", "write only", "neither read nor
// write"; where one flag alone was put, that flag ("read", "no read", "write", "no write").
std::string handlingWords(const nlohmann::ordered_json& handling);

// Gives a tree back without asking for memory: its deepest members first, so that each container
// is empty when it goes. (The library's own destructor moves a tree's members into a list that it
// allocates, and where memory has run out that throws out of a destructor, which ends the program.)
// Leaves the value null.
void release(nlohmann::ordered_json& value) noexcept;

// Puts a described object (describeObject, describeItem) in words: its type code, class bits (one
// text, the bits' words joined by ", ") and handling; the rest as it stands. For the readable
// format; JSON output keeps the numbers. Where memory runs out, the object is left part in words.
void inWords(nlohmann::ordered_json& described);

// ---- Layout for people ---------------------------------------------------------------------------

// The columns the text format fills when standard output is not a terminal.
constexpr std::size_t kTextWidth = 100;
// The columns the text format fills: the terminal's width when standard output is a terminal that
// tells it (never under 40), else kTextWidth.
std::size_t outputWidth();

// The columns UTF-8 text takes: its characters, not its bytes.
std::size_t textWidth(std::string_view text);

// A text as the layout writes it on one line, by the same rule as oneLine: every control character
// and bidirectional control, the line feed included, written as its escape (a tab as \t, a line feed
// as \n, U+009B as \u009b, U+202E as \u202e), and every backslash as \\, so that a terminal shows
// every character the width counts and no more. A text that starts or ends with a blank stands in
// single quotes ('trail  '), so that its blanks show; a blank is any of Unicode's white space that
// shows as room, U+0020, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and
// U+3000, and not a tab, a line feed or U+0085, which show as their escapes (a\t is not quoted). So
// does a text in single quotes around such a text (' x' shows as '' x'', 'x ' as ''x ''), so that the
// text reads back one way: a shown text in single quotes around a text that would be quoted is that
// text, any other is what it shows ('' is '', '\t' is '\t'). Every function below that lays out a
// text shows it so (wrapText, fieldText, hangingText, tableText, and the texts of described items).
std::string shownText(std::string_view text);

// The text as lines of at most `width` characters: broken at its line feeds (its paragraphs), and at
// a run of blanks where the next word would pass the width. A name or a number (a word of ASCII
// letters, digits and "_.,+-" only) longer than a line is never cut: it stands whole on a line of its
// own, which passes the width; any other word longer than a line is cut where the line is full, but
// never inside an escape. Every other control character and every backslash is written as its
// escape, and a text that starts or ends with a blank is in quotes, as shownText writes it. The
// blanks of a break go; blanks inside a line and a paragraph's leading blanks stay. An empty text or
// paragraph is one empty line; no line ends in a blank.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

// One "key  value" entry at `indent`: the key padded to `keyWidth` (made shownText), then the value
// wrapped to the width (wrapText: the one place where a line feed of a text breaks the line, for the
// paragraphs of an item's help, say), its continuation lines starting under its first character.
// Ends with a line feed.
std::string fieldText(std::size_t indent, std::string_view key, std::size_t keyWidth, std::string_view value,
                      std::size_t width);

// The text (made shownText) wrapped at `indent` as one entry of a list: its further lines four
// columns deeper.
std::string hangingText(std::string_view text, std::size_t indent, std::size_t width);

// A table at `indent`: the head row, then the rows, columns two blanks apart and each as wide as its
// widest cell. Where that would pass the width, the widest columns give way first, down to their
// longest word, and every cell wraps within its column (wrapText). Where the longest words do not
// fit, the columns give way down to their longest name or number, and longer words of other text
// are cut. Where not even those fit, each column is at most as wide as its longest word, the widest
// giving way first: a name longer than its column stands out of it, and the cells right of it start
// on the line below, so that a line passes the width only by a name or a number (a word of ASCII
// letters, digits and "_.,+-" only, which takes in class words such as "contained" and long words of
// letters) longer than the room left on it. Cells are made shownText; a row may have fewer cells than
// there are heads.
std::string tableText(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& rows,
                      std::size_t indent, std::size_t width);

// A real number as a value shows it: as JSON writes it (1.5, 0.0), nan, inf or -inf.
std::string realText(double number);
// A text in quotes, a quote and a backslash backslashed and the control characters of one byte
// written as their escapes, so that it is one line and reads back. (Text output writes its C1
// characters and bidirectional controls as escapes as well; the trace and transcript lines of JSON
// output hold them as they are.)
std::string quotedText(std::string_view text);

// A value as described ({"int": 0}): its kind and value, a text in quotes ("int 0", "double 1.5",
// "text \"abc\"", "empty"); within the quotes a quote and a backslash are backslashed and control
// characters written as their escapes ("text \"a\\tb\""), so that the value is one line and reads back.
// Any other JSON as one line.
std::string valueText(const nlohmann::ordered_json& shown);

// A described item (describeItem, inWords) for people: a head line "name (id, kind)", then its
// attributes as "key  value" entries; a nested object (type, actions) under its key, its entries
// indented; a list of objects (ranges, enumerators, menu entries, members, elements, transactions)
// as a table under its key, where the lists an entry holds (a transaction's request and reply) give
// rows of their own, named in a "part" column. Texts are written as shownText writes them (a text
// beside its key keeps its line feeds as breaks), values as valueText writes them with their C1
// characters escaped, once: a value's own backslashes are not doubled again. Ends with a line feed.
std::string describeAsText(const nlohmann::ordered_json& described, std::size_t width);

// A command map entry (describeCommandMapEntry) for people: "command (id), transaction N", then
// its request and reply on entries of their own.
std::string commandMapEntryAsText(const nlohmann::ordered_json& entry, std::size_t width);

}  // namespace refhost
