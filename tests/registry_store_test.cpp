#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/hive_file.h"
#include "platform/regedit_text.h"
#include "platform/registry.h"
#include "platform/registry_files.h"
#include "tests/colliding_names.h"
#include "tests/failing_allocation.h"
#include "temporary_registry.h"

namespace {

using testregistry::TemporaryRegistry;

std::int32_t setText(HKEY key, const char* name, const std::string& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                        static_cast<std::uint32_t>(text.size() + 1));
}

std::int32_t setNumber(HKEY key, const char* name, std::uint32_t number) {
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
  return RegSetValueExA(key, name, 0, REG_DWORD, bytes, 4);
}

// Creates the key below the machine hive; null when that fails.
HKEY create(const std::string& path, std::uint32_t* disposition = nullptr) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                      disposition) != ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

TEST(RegeditText, WritesTheEditorsFormat) {
  regedit::Hive hive;
  const std::size_t software = hive.insert(regedit::kNoKey, "SOFTWARE").first;
  const std::size_t quoted = hive.insert(software, "A \"quoted\" ").first;
  hive.values(hive.insert(quoted, " key").first) = {{"Path", regedit::kTextType, "C:\\dir\\\"x\".dll", 0},
                                                   {"Count", regedit::kNumberType, "", 10},
                                                   {"", regedit::kTextType, "default", 0},
                                                   {"back\\slash \"name\"", regedit::kNumberType, "", 0xFFFFFFFF}};
  const std::string text = regedit::format(hive, "HKEY_LOCAL_MACHINE").value();
  EXPECT_EQ(text,
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A \"quoted\" ]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A \"quoted\" \\ key]\n"
            "\"Path\"=\"C:\\\\dir\\\\\\\"x\\\".dll\"\n"
            "\"Count\"=dword:0000000a\n"
            "@=\"default\"\n"
            "\"back\\\\slash \\\"name\\\"\"=dword:ffffffff\n"
            "\n");
  const std::optional<regedit::Hive> back = regedit::parse(text, "HKEY_LOCAL_MACHINE");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 3u);
  EXPECT_EQ(back->path(2), "SOFTWARE\\A \"quoted\" \\ key");
  ASSERT_EQ((*back)[2].values.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*back)[2].values[i].name, hive[2].values[i].name);
    EXPECT_EQ((*back)[2].values[i].type, hive[2].values[i].type);
    EXPECT_EQ((*back)[2].values[i].text, hive[2].values[i].text);
    EXPECT_EQ((*back)[2].values[i].number, hive[2].values[i].number);
  }
  // Line ends of the other platform and its byte-order mark read the same.
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const std::optional<regedit::Hive> fromCrlf = regedit::parse(crlf, "HKEY_LOCAL_MACHINE");
  ASSERT_TRUE(fromCrlf.has_value());
  EXPECT_EQ(regedit::format(*fromCrlf, "HKEY_LOCAL_MACHINE"), text);

  // Within a limit: a text of exactly the limit is written, and none one byte longer, also when the
  // keys before the last come to the limit by themselves.
  EXPECT_EQ(regedit::format(hive, "HKEY_LOCAL_MACHINE", text.size()), text);
  EXPECT_EQ(regedit::format(hive, "HKEY_LOCAL_MACHINE", text.size() - 1), std::nullopt);
  const std::size_t firstKeyAlone = text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\A");
  EXPECT_EQ(regedit::format(hive, "HKEY_LOCAL_MACHINE", firstKeyAlone), std::nullopt);
}

// Each text is refused at the line named (from 1; the line after the last when the header never
// comes).
TEST(RegeditText, RejectsWhatIsNotAHive) {
  const struct {
    const char* text;
    std::size_t line;
  } cases[] = {
      {"", 1},
      {"\n; a comment, and no header\n", 3},
      {"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n", 1},
      {"Windows Registry Editor Version 5.00\n\"orphan\"=\"value\"\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINEX]\n", 2},
      // Another hive whose name begins with this one's.
      {"Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n[HKEY_LOCAL_MACHINEXY\\A]\n", 4},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE_SOFTWARE]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE_SOFTWARE\\A]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"unterminated=\"x\"\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"=\"bad \\n escape\"\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"=\"text\" trailing\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"=dword:1\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"=dword:0000000g\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"\n", 3},
      // A section names the hive, or a path of keys below it with no empty name in it.
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\\\A]\n", 2},
      {"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\r\n[HKEY_LOCAL_MACHINE\\A\\]\r\n", 5},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"=\"v\"\n\n[HKEY_LOCAL_MACHINE\\A\\\\Child]\n", 6},
  };
  for (const auto& c : cases) {
    std::size_t line = 0;
    EXPECT_FALSE(regedit::parse(c.text, "HKEY_LOCAL_MACHINE", &line).has_value()) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_FALSE(regedit::parse(c.text, "HKEY_LOCAL_MACHINE").has_value()) << c.text;
  }
}

// A path of keys below the hive: levels names of nameLength times the letter.
std::string pathOfLevels(std::size_t levels, std::size_t nameLength, char letter = 'k') {
  std::string path;
  for (std::size_t level = 0; level < levels; ++level) {
    if (level > 0) path += '\\';
    path.append(nameLength, letter);
  }
  return path;
}

// The line, count times.
std::string repeated(const std::string& line, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

// A file in UTF-16 with the least significant byte first and its byte-order mark, as the registry
// editor exports a hive.
std::string utf16File(std::u16string_view text) {
  std::string bytes(2 + 2 * text.size(), '\0');
  bytes[0] = '\xFF';
  bytes[1] = '\xFE';
  for (std::size_t at = 0; at < text.size(); ++at) {
    bytes[2 + 2 * at] = static_cast<char>(text[at] & 0xFF);
    bytes[3 + 2 * at] = static_cast<char>(text[at] >> 8);
  }
  return bytes;
}

// The same for a text of ASCII characters only.
std::string utf16File(const std::string& ascii) { return utf16File(std::u16string(ascii.begin(), ascii.end())); }

// The registry's limits hold in a hive file: a key name of 255 characters, a key 512 levels below the
// hive and a value name of 16383 characters are read; one character or one level more makes the file
// no hive, at its line and with the reason. Characters count as the registry counts them, in UTF-16
// units, not bytes: in UTF-8 a character takes up to four bytes, and one of four (beyond the basic
// plane) counts two; a byte that is no part of a character counts one.
TEST(RegeditText, ReadsKeysAndValuesWithinTheRegistrysLimitsOnly) {
  const std::string twoBytes = "\xC3\xA4";          // a with diaeresis
  const std::string fourBytes = "\xF0\x9F\x92\xA7";  // a droplet, beyond the basic plane
  const std::string stray = "\xFF";                  // never part of a character
  const auto times = [](const std::string& character, std::size_t count) { return repeated(character, count); };
  const auto valueNamed = [](const std::string& name) { return "[HKEY_LOCAL_MACHINE\\A]\n\"" + name + "\"=\"x\""; };
  const std::string longName = "a key name longer than 255 characters";
  const std::string tooDeep = "a key more than 512 levels deep";
  const std::string longValueName = "a value name longer than 16383 characters";
  const struct {
    const char* what;
    std::string lines;   // from line 3 on, the last of them the one that counts
    std::string reason;  // empty: read
  } cases[] = {
      {"a key name of 255 characters", "[HKEY_LOCAL_MACHINE\\A\\" + std::string(255, 'k') + "]", ""},
      {"a key name of 256 characters", "[HKEY_LOCAL_MACHINE\\A\\" + std::string(256, 'k') + "]", longName},
      {"255 characters of two bytes", "[HKEY_LOCAL_MACHINE\\" + times(twoBytes, 255) + "\\A]", ""},
      {"256 characters of two bytes", "[HKEY_LOCAL_MACHINE\\" + times(twoBytes, 256) + "\\A]", longName},
      {"127 characters of four bytes and one of one", "[HKEY_LOCAL_MACHINE\\" + times(fourBytes, 127) + "k]", ""},
      {"128 characters of four bytes", "[HKEY_LOCAL_MACHINE\\" + times(fourBytes, 128) + "]", longName},
      {"255 characters of four bytes", "[HKEY_LOCAL_MACHINE\\" + times(fourBytes, 255) + "]", longName},
      {"255 stray bytes", "[HKEY_LOCAL_MACHINE\\" + times(stray, 255) + "]", ""},
      {"256 stray bytes", "[HKEY_LOCAL_MACHINE\\" + times(stray, 256) + "]", longName},
      {"a key 512 levels deep", "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 1) + "]", ""},
      {"a key 513 levels deep", "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(513, 1) + "]", tooDeep},
      {"a key 513 levels deep below one of 512", "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 1) + "]\n[HKEY_LOCAL_MACHINE\\" +
                                                     pathOfLevels(513, 1) + "]", tooDeep},
      {"a value name of 16383 characters", valueNamed(std::string(16383, 'v')), ""},
      {"a value name of 16384 characters", valueNamed(std::string(16384, 'v')), longValueName},
      {"16383 characters of two bytes", valueNamed(times(twoBytes, 16383)), ""},
      {"16384 characters of two bytes", valueNamed(times(twoBytes, 16384)), longValueName},
      {"8191 characters of four bytes and one of one", valueNamed(times(fourBytes, 8191) + "v"), ""},
      {"8192 characters of four bytes", valueNamed(times(fourBytes, 8192)), longValueName},
  };
  for (const auto& c : cases) {
    const std::string text = "Windows Registry Editor Version 5.00\n\n" + c.lines + "\n\n";
    std::size_t line = 0;
    std::string reason = "unset";
    const std::optional<regedit::Hive> hive = regedit::parse(text, regedit::kMachineHive, &line, &reason);
    EXPECT_EQ(hive.has_value(), c.reason.empty()) << c.what;
    if (hive) {
      // The same hive when it is written and read again.
      const std::optional<regedit::Hive> again = regedit::parse(regedit::format(*hive, regedit::kMachineHive).value(),
                                                                regedit::kMachineHive);
      ASSERT_TRUE(again.has_value()) << c.what;
      EXPECT_EQ(again->size(), hive->size()) << c.what;
    } else {
      EXPECT_EQ(line, static_cast<std::size_t>(2 + std::count(c.lines.begin(), c.lines.end(), '\n') + 1)) << c.what;
      EXPECT_EQ(reason, c.reason) << c.what;
    }
  }
}

// A hive in UTF-16, as the registry editor exports it, reads as the same hive in UTF-8. Half of a
// surrogate pair alone, or an odd byte at the end, makes the file no hive at the line where it is,
// unless a line before it already is not in the format.
TEST(RegeditText, ReadsAHiveInUtf16AsTheEditorExportsIt) {
  const std::u16string exported =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Z\u00e4hler \U0001F4A7]\r\n"
      u"\"Gr\u00fc\u00dfe\"=\"\u00bc \\\"x\\\" \u6c34\u4f4d\"\r\n"
      u"\"n\"=dword:0000002a\r\n\r\n";
  const std::string utf8 =
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Z\xC3\xA4hler \xF0\x9F\x92\xA7]\n"
      "\"Gr\xC3\xBC\xC3\x9F" "e\"=\"\xC2\xBC \\\"x\\\" \xE6\xB0\xB4\xE4\xBD\x8D\"\n"
      "\"n\"=dword:0000002a\n\n";
  const std::optional<regedit::Hive> hive = regedit::parse(utf16File(exported), regedit::kMachineHive);
  ASSERT_TRUE(hive.has_value());
  ASSERT_EQ(hive->size(), 2u);
  EXPECT_EQ(hive->path(1), "SOFTWARE\\Z\xC3\xA4hler \xF0\x9F\x92\xA7");
  ASSERT_EQ((*hive)[1].values.size(), 2u);
  EXPECT_EQ((*hive)[1].values[0].name, "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ((*hive)[1].values[0].text, "\xC2\xBC \"x\" \xE6\xB0\xB4\xE4\xBD\x8D");
  const std::optional<regedit::Hive> fromUtf8 = regedit::parse(utf8, regedit::kMachineHive);
  ASSERT_TRUE(fromUtf8.has_value());
  EXPECT_EQ(regedit::format(*hive, regedit::kMachineHive), regedit::format(*fromUtf8, regedit::kMachineHive));

  const std::string lone = "half of a UTF-16 surrogate pair, alone";
  const std::u16string header = u"Windows Registry Editor Version 5.00\r\n\r\n";
  const struct {
    const char* what;
    std::string file;
    std::size_t line;
    std::string reason;
  } cases[] = {
      {"an odd byte at the end", utf16File(exported) + 'x', 7, "UTF-16 text that ends in half a character"},
      {"an odd byte on the header's line", utf16File(u"Windows Registry") + 'x', 1, "UTF-16 text that ends in half a character"},
      {"a first half alone", utf16File(header + u"[HKEY_LOCAL_MACHINE\\A\xD83D]\r\n"), 3, lone},
      {"a first half at the end", utf16File(header + u"[HKEY_LOCAL_MACHINE\\A]\r\n\xD83D"), 4, lone},
      {"a second half alone", utf16File(header + u"[HKEY_LOCAL_MACHINE\\A]\r\n\"\xDCA7\"=\"x\"\r\n"), 4, lone},
      {"two first halves", utf16File(header + u"[HKEY_LOCAL_MACHINE\\A\xD83D\xD83D\xDCA7]\r\n"), 3, lone},
      {"two second halves", utf16File(header + u"[HKEY_LOCAL_MACHINE\\A\xDC00\xDC00]\r\n"), 3, lone},
      {"a second half before a first", utf16File(header + u"[HKEY_LOCAL_MACHINE\\A\xDCA7\xD83D]\r\n"), 3, lone},
      {"a line not in the format before", utf16File(header + u"[HKEY_LOCAL_MACHINE\\A\r\n\xDCA7\r\n"), 3, ""},
      {"no header before", utf16File(u"REGEDIT4\r\n\r\n\xDCA7\r\n"), 1, ""},
  };
  for (const auto& c : cases) {
    std::size_t line = 0;
    std::string reason = "unset";
    EXPECT_FALSE(regedit::parse(c.file, regedit::kMachineHive, &line, &reason).has_value()) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

// The editor's lines that a hive of the store cannot hold make the text no hive at their line, with
// the reason and told from what is not in the format: a value of a type written in bytes (hex, or
// hex(n) as the file spells it, also when its bytes go on on the next line), a section that deletes a
// key and a line that deletes a value. A line that only looks like one of them is not in the format,
// and has no reason.
TEST(RegeditText, LinesTheStoreDoesNotHoldAreRefusedWithTheirReason) {
  const auto ofType = [](const std::string& type) {
    return "a value of type " + type + ", which the store does not hold (it holds text and dword values)";
  };
  const std::string deletesKey = "a section that deletes a key, which a hive file does not do";
  const std::string deletesValue = "a line that deletes a value, which a hive file does not do";
  const struct {
    std::string lines;   // from line 3 on, after a section of a key A; the last the one that counts
    std::string reason;  // empty: not in the format
  } cases[] = {
      {"\"x\"=hex:01,02", ofType("hex")},
      {"\"x\"=hex(2):25,00,53,00,00,00", ofType("hex(2)")},
      {"\"x\"=hex(7):61,00,00,00,00,00", ofType("hex(7)")},
      {"\"x\"=hex(b):01,00,00,00,00,00,00,00", ofType("hex(b)")},
      {"\"x\"=hex(B):01,00,00,00,00,00,00,00", ofType("hex(B)")},
      {"@=hex(0):", ofType("hex(0)")},
      {"\"x\"=\"text\"\n\"y\"=hex:01,02,\\\n  03,04", ofType("hex")},  // refused at its first line
      {"\"x\"=hex:\\\n  01,02", ofType("hex")},
      {"\"x\"=-", deletesValue},
      {"@=-", deletesValue},
      {"[-HKEY_LOCAL_MACHINE\\A]", deletesKey},
      {"[-hkey_local_machine]", deletesKey},
      {"[-HKEY_LOCAL_MACHINE\\A\\B]", deletesKey},
      {"\"x\"=hex:1", ""},
      {"\"x\"=hex:01,,02", ""},
      {"\"x\"=hex:01,02,", ""},
      {"\"x\"=hex:01 02", ""},
      {"\"x\"=hex(2)41,00", ""},
      {"\"x\"=hex():41", ""},
      {"\"x\"=hex(g):41", ""},
      {"\"x\"=hex(2", ""},
      {"\"x\"=hex", ""},
      {"\"x\"=-1", ""},
      {"\"x\"= -", ""},
      {"[-HKEY_CURRENT_USER\\A]", ""},
      {"[-HKEY_LOCAL_MACHINEX\\A]", ""},
  };
  for (const auto& c : cases) {
    const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n" + c.lines + "\n\n";
    const std::size_t lineOfIt = 4 + static_cast<std::size_t>(std::count(c.lines.begin(), c.lines.end(), '\n')) -
                                 (c.lines.find("\\\n") != std::string::npos ? 1 : 0);
    for (const std::string& file : {text, utf16File(text)}) {
      std::size_t line = 0;
      std::string reason = "unset";
      regedit::Refusal refusal = regedit::Refusal::pastBoundAsWritten;
      EXPECT_FALSE(regedit::parse(file, regedit::kMachineHive, &line, &reason, &refusal).has_value()) << c.lines;
      EXPECT_EQ(line, lineOfIt) << c.lines;
      EXPECT_EQ(reason, c.reason) << c.lines;
      EXPECT_EQ(refusal, c.reason.empty() ? regedit::Refusal::notInFormat : regedit::Refusal::notHeld) << c.lines;
    }
  }
}

// Reading a hive takes memory in proportion to its text, whatever its shape: a deep key of short or
// long names (every level a key), many values of a deep key, the same deep key named again and
// again, in UTF-8 or UTF-16; and so does refusing a text far beyond the registry's limits, or one
// whose keys, written each with its whole path, would pass the size bound. The memory asked for, all
// allocations added up, bounds what reading holds and counts its work.
TEST(RegeditText, ReadingCostsInProportionToTheText) {
  const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
  // The deepest key of names so long that its keys, each written with its whole path, still fit the
  // size bound (some 15.9 MB of a file of 62 kB).
  const std::string deepest = "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 120) + "]\r\n";
  // Chains of keys 512 levels deep, each below a key of its own: 67 kB that would be written as 17.4 MB.
  std::string chains;
  for (char top = 'a'; top <= 'z'; ++top) chains += "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 4, top) + "]\r\n";
  std::string namedValues;
  for (int v = 0; v < 2000; ++v) namedValues += "\"value " + std::to_string(v) + "\"=dword:00000001\r\n";
  const struct {
    const char* what;
    std::string text;
    bool hive;
  } cases[] = {
      {"a deep key of short names", header + "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 1) + "]\r\n", true},
      {"a deep key of long names", header + deepest, true},
      {"default values of a deep key", header + deepest + repeated("@=\"\"\r\n", 2000), true},
      {"named values of a deep key", header + deepest + namedValues, true},
      {"a deep key named again and again",
       header + repeated("[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 20) + "]\r\n\"v\"=\"x\"\r\n", 100), true},
      {"in UTF-16", utf16File(header + deepest + repeated("@=\"\"\r\n", 2000)), true},
      {"a key far too deep", header + "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(2000, 1) + "]\r\n", false},
      {"a key name far too long, with values",
       header + "[HKEY_LOCAL_MACHINE\\" + std::string(20000, 'k') + "]\r\n" + repeated("@=\"\"\r\n", 1000), false},
      {"a deep key of the longest names, past the bound when written",
       header + "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 255) + "]\r\n", false},
      {"deep chains, past the bound when written", header + chains, false},
  };
  for (const auto& c : cases) {
    std::optional<regedit::Hive> hive;
    const std::size_t bytes = failingallocation::bytesAllocated([&] { hive = regedit::parse(c.text, regedit::kMachineHive); });
    EXPECT_EQ(hive.has_value(), c.hive) << c.what;
    EXPECT_LE(bytes, 64 * c.text.size() + 65536) << c.what << ": a text of " << c.text.size() << " bytes";
  }
}

// A text whose keys, each written with its whole path, pass the size bound is refused as soon as they
// do: refusing it costs memory near the bound, not in proportion to the hive of the whole text. Chains
// of keys 512 levels deep of one-letter names, each below a key of its own, some 275 kB written each:
// the keys of 62 of them pass the bound, and 400 chains cost no more than 100. (Reading all of 400
// would hold some 200000 keys, 40 MB.) A file near the bound could hold sections that pass the bound
// of themselves, without the keys they imply: the rest of it is counted, each chain one key, which
// costs a few times the file, not the 1.6 GB of the 8 million keys its sections imply.
TEST(RegeditText, HivePastTheBoundIsRefusedAtTheBound) {
  const std::string below = "\\" + pathOfLevels(regedit::kMaxKeyDepth - 1, 1) + "]\r\n";
  const auto chains = [&](int count) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (int chain = 0; chain < count; ++chain) text += "[HKEY_LOCAL_MACHINE\\c" + std::to_string(chain) + below;
    return text;
  };
  const int counts[] = {100, 400};
  std::size_t asked[2] = {};  // all allocations added up
  std::size_t held[2] = {};   // at the most at once
  for (std::size_t at = 0; at < 2; ++at) {
    const std::string text = chains(counts[at]);
    std::size_t line = 99;
    regedit::Refusal refusal = regedit::Refusal::notInFormat;
    asked[at] = failingallocation::bytesAllocated([&] {
      held[at] = failingallocation::peakLiveBytes([&] {
        EXPECT_FALSE(regedit::parse(text, regedit::kMachineHive, &line, nullptr, &refusal).has_value()) << counts[at];
      });
    });
    EXPECT_EQ(line, 0u) << counts[at];
    EXPECT_EQ(refusal, regedit::Refusal::pastBoundByImpliedKeys) << counts[at];
  }
  EXPECT_LE(asked[1], asked[0] + 4096);
  EXPECT_LE(held[1], held[0] + 4096);
  EXPECT_LT(held[1], regedit::kMaxHiveFileSize);

  const std::string nearTheBound = chains(15950);
  ASSERT_LE(nearTheBound.size(), regedit::kMaxHiveFileSize);
  regedit::Refusal refusal = regedit::Refusal::notInFormat;
  const std::size_t nearTheBoundHeld = failingallocation::peakLiveBytes([&] {
    EXPECT_FALSE(regedit::parse(nearTheBound, regedit::kMachineHive, nullptr, nullptr, &refusal).has_value());
  });
  EXPECT_EQ(refusal, regedit::Refusal::pastBoundByImpliedKeys);
  EXPECT_LT(nearTheBoundHeld, 3 * nearTheBound.size());
}

// Lines of sections of keys right below the hive, without values, whose keys the store writes in
// `written` bytes (none for 0, else at least 40), each section in at most `longest` bytes (40 to
// 278): each name a serial number, then the letter (one byte in UTF-8, or three) as often as fits, and
// 'x' for the bytes left over. In UTF-8 (char) or UTF-16 (char16_t).
template <typename Char>
std::basic_string<Char> sectionLines(std::size_t written, std::size_t longest, Char letter, const Char* lineEnd) {
  const std::size_t width = letter < 0x80 ? 1 : 3;  // bytes in UTF-8
  constexpr std::size_t kSection = 23;              // [HKEY_LOCAL_MACHINE\], its line end and the empty line after it
  const std::string_view opening = "[HKEY_LOCAL_MACHINE\\";
  std::basic_string<Char> lines;
  lines.reserve(written);
  for (std::size_t serial = 0; written > 0; ++serial) {
    const std::string digits = std::to_string(serial);
    const std::size_t most = std::min(longest, kSection + digits.size() + width * (regedit::kMaxKeyNameLength - digits.size()));
    // The last two sections share what is left, so that neither is too short for its name.
    const std::size_t size = written >= most + 40 ? most : written > most ? written - 40 : written;
    const std::size_t letters = (size - kSection - digits.size()) / width;
    lines.append(opening.begin(), opening.end());
    lines.append(digits.begin(), digits.end());
    lines.append(letters, letter);
    lines.append(size - kSection - digits.size() - width * letters, Char('x'));
    lines += Char(']');
    lines += lineEnd;
    written -= size;
  }
  return lines;
}

// A text is a hive only when the file that the store writes of it (every key a section with its whole
// path, the keys that its sections only imply included, in UTF-8, an empty line after every section)
// fits the size bound: a written form of exactly the bound is read, also when its keys and value names
// alone make it (what reading counts as it goes), and one byte more makes the text no hive, at no
// one line (0) and with the reason, which names what takes it past as it holds for the whole file:
// the sections of the implied keys (without them the file would fit), else a text in UTF-16 written
// in UTF-8 (three bytes for two), else the empty lines the file leaves out. Each cause alone, in a
// file that is read to its end and in one whose reading stops where the keys read pass the bound;
// and both, where the file is past by the implied key's section (without it the file fits) and by
// one byte more (without it the file passes all the same), however far reading went; the whole file
// ends at a line that makes it no hive. The store's calls then fail as for a damaged hive, and the
// file stays as it is (for each cause once).
TEST(RegeditText, HiveIsReadOnlyWhenItsWrittenFormFitsTheBound) {
  using regedit::Refusal;
  // A file of 76 kB of the 15.9 MB that its implied keys take when written, filled up with double
  // quotes and backslashes (each written as two bytes), or with the names of values.
  const std::string deep = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 120) + "]\r\n";
  const std::string implied = deep + "\"n\"=dword:0000002a\r\n@=dword:00000000\r\n";
  const auto escapes = [](std::size_t written) {
    return repeated("\"\\", written / 4) + std::string(written % 4 / 2, '"') + std::string(written % 2, 'x');
  };
  // Values of empty texts whose names take that many bytes when written ("name"="" and its line end
  // take 6 bytes more than the name), each name 16000 characters but the last: only keys and names.
  const auto namedValues = [](std::size_t written) {
    std::string lines;
    for (std::size_t value = 0; written > 0; ++value) {
      const std::size_t size = written >= 16006 + 7 ? 16006 : written;
      std::string name = std::to_string(value);
      name.resize(size - 6, 'n');
      lines += "\"" + name + "\"=\"\"\r\n";
      written -= size;
    }
    return lines;
  };
  // No empty line after the header nor after a section.
  const std::string bare = "Windows Registry Editor Version 5.00\n";
  // A key that only the next section implies, its section 223 bytes when written.
  const std::string impliedKey = "[HKEY_LOCAL_MACHINE\\" + std::string(200, 'P') + "\\Q]\n";
  std::string sections400;
  for (int section = 0; section < 400; ++section) sections400 += "[HKEY_LOCAL_MACHINE\\s" + std::to_string(1000 + section) + "]\n";
  const std::string lone("\0\xD8", 2);  // half of a surrogate pair, in UTF-16
  const std::map<Refusal, std::string> reasons = {
      {Refusal::pastBoundByImpliedKeys,
       "written as the store writes it, with a section for every key the file's sections imply, the hive would be "
       "larger than the bound"},
      {Refusal::pastBoundInUtf8, "written as the store writes it, in UTF-8, the hive would be larger than the bound"},
      {Refusal::pastBoundAsWritten,
       "written as the store writes it, with an empty line after every section, the hive would be larger than the bound"},
  };
  struct Past {
    std::size_t beyond;  // bytes of fill past the bound
    Refusal refusal;
    std::string ending = std::string();  // after the file
    const char* then = "";               // what the ending is
  };
  const struct {
    const char* what;
    std::function<std::string(std::size_t)> file;  // its hive written with this many bytes of fill
    std::vector<Past> past;
  } cases[] = {
      {"implied keys",
       [&](std::size_t written) { return implied + "\"q\\\"\\\\\"=" + regedit::quote(escapes(written)) + "\r\n"; },
       {{1, Refusal::pastBoundByImpliedKeys}}},
      // Passed while the file is read, at its last line.
      {"implied keys and value names alone", [&](std::size_t written) { return deep + namedValues(written); },
       {{1, Refusal::pastBoundByImpliedKeys}}},
      // Some 11.2 MB of UTF-16.
      {"a text in UTF-16",
       [](std::size_t written) {
         return utf16File(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=\"" +
                          std::u16string(written / 3, u'\u4e2d') + std::u16string(written % 3, u'x') + u"\"\r\n");
       },
       {{1, Refusal::pastBoundInUtf8}}},
      // Some 12 MB of UTF-16, with an empty line after every section; read up to a half of a surrogate
      // pair at the end, the lines before it are past the bound all the same.
      {"keys of a text in UTF-16",
       [](std::size_t written) {
         return utf16File(u"Windows Registry Editor Version 5.00\r\n\r\n" + sectionLines(written, 278, u'\u4e2d', u"\r\n\r\n"));
       },
       {{1, Refusal::pastBoundInUtf8}, {1, Refusal::pastBoundInUtf8, lone, "a lone half of a pair"}}},
      // No empty line after the header nor after a section, and no line end after the last.
      {"no empty lines",
       [&](std::size_t written) {
         return bare + "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"" + std::string(written, 'x') +
                "\"\n[HKEY_LOCAL_MACHINE\\B]\n[HKEY_LOCAL_MACHINE\\C]";
       },
       {{1, Refusal::pastBoundAsWritten}}},
      {"sections alone, without empty lines", [&](std::size_t written) { return bare + sectionLines(written, 278, 'k', "\n"); },
       {{1, Refusal::pastBoundAsWritten}}},
      // A key implied first and named later is no implied key.
      {"an implied key named later, without empty lines",
       [&](std::size_t written) {
         return bare + "[HKEY_LOCAL_MACHINE\\A\\D]\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"" + std::string(written, 'x') +
                "\"\n[HKEY_LOCAL_MACHINE\\B]\n";
       },
       {{1, Refusal::pastBoundAsWritten}}},
      // Both causes, the file read to its end: the implied key comes first in the hive.
      {"an implied key and sections without empty lines, read to the end",
       [&](std::size_t written) {
         return bare + impliedKey + "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"" + std::string(written, 'x') + "\"\n" + sections400;
       },
       {{223, Refusal::pastBoundByImpliedKeys}, {224, Refusal::pastBoundAsWritten}}},
      // Both causes, reading stopped a section or two before the end (each section shorter than the
      // implied key's), with the implied key among what passed the bound. The file's hive ends at a
      // line not in the format: a section after it counts for nothing.
      {"an implied key and sections without empty lines, read part-way",
       [&](std::size_t written) { return bare + impliedKey + sectionLines(written, 200, 'k', "\n"); },
       {{224, Refusal::pastBoundAsWritten},
        {223, Refusal::pastBoundByImpliedKeys, "not a line of the format\n[HKEY_LOCAL_MACHINE\\B]\n",
         "a line not in the format and a section"}}},
      // The same in UTF-16, some 14.4 MB, its sections of CJK letters: past the bound without the
      // implied key, the text's own sections take it past in UTF-8.
      {"an implied key and keys of a text in UTF-16, read part-way",
       [](std::size_t written) {
         return utf16File(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + std::u16string(200, u'P') +
                          u"\\Q]\r\n\r\n" + sectionLines(written, 200, u'\u4e2d', u"\r\n\r\n"));
       },
       {{224, Refusal::pastBoundInUtf8}}},
  };
  std::set<Refusal> inTheStore;
  for (const auto& c : cases) {
    const std::size_t room =
        regedit::kMaxHiveFileSize -
        regedit::format(regedit::parse(c.file(0), regedit::kMachineHive).value(), regedit::kMachineHive).value().size();
    std::size_t line = 99;
    std::string reason = "unset";
    {
      const std::optional<regedit::Hive> hive = regedit::parse(c.file(room), regedit::kMachineHive, &line, &reason);
      ASSERT_TRUE(hive.has_value()) << c.what << ", " << line << ": " << reason;
      EXPECT_EQ(regedit::format(*hive, regedit::kMachineHive).value().size(), regedit::kMaxHiveFileSize) << c.what;
    }
    for (const Past& past : c.past) {
      const std::string file = c.file(room + past.beyond) + past.ending;
      const std::string label = std::string(c.what) + ", " + std::to_string(past.beyond) + " past" +
                                (past.ending.empty() ? "" : std::string(", then ") + past.then);
      EXPECT_LE(file.size(), regedit::kMaxHiveFileSize) << label;  // a file that the store reads
      regedit::Refusal refusal = Refusal::notInFormat;
      EXPECT_FALSE(regedit::parse(file, regedit::kMachineHive, &line, &reason, &refusal).has_value()) << label;
      EXPECT_EQ(line, 0u) << label;
      EXPECT_EQ(reason, reasons.at(past.refusal)) << label;
      EXPECT_EQ(refusal, past.refusal) << label;
      if (!inTheStore.insert(past.refusal).second) continue;  // once for each cause

      TemporaryRegistry registry;
      std::ofstream(registry.hiveFile(), std::ios::binary) << file;
      EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "A"), ERROR_BADDB) << label;
      EXPECT_TRUE(registry.text() == file) << label;  // not compared as text: a difference would print megabytes
    }
  }
}

// Keys are found by name below their parent without regard to case, also after a key is removed and
// after the keys are put in tree order; a key's path is made from the names of the keys above it.
TEST(RegeditText, HiveFindsKeysByTheirPaths) {
  regedit::Hive hive;
  const std::size_t b = hive.insert(regedit::kNoKey, "B").first;
  const std::size_t doomed = hive.insert(b, "Doomed").first;
  const std::size_t a = hive.insert(regedit::kNoKey, "a").first;
  hive.insert(hive.insert(b, "Child").first, "Grandchild");
  hive.insert(a, "x");
  hive.values(hive.insert(regedit::kNoKey, "").first).push_back({"top", regedit::kTextType, "t", 0});
  EXPECT_EQ(hive.insert(regedit::kNoKey, "b"), std::make_pair(b, false));
  EXPECT_TRUE(hive.hasSubKeys(b));
  EXPECT_FALSE(hive.hasSubKeys(doomed));
  hive.erase(doomed);
  const auto paths = [&hive] {
    std::vector<std::string> found;
    for (const regedit::Key& key : hive) found.push_back(hive.path(key));
    return found;
  };
  EXPECT_EQ(paths(), (std::vector<std::string>{"B", "a", "B\\Child", "B\\Child\\Grandchild", "a\\x", ""}));
  for (int sorted = 0; sorted < 2; ++sorted) {
    EXPECT_EQ(hive.find("b\\DOOMED"), regedit::kNoKey);
    EXPECT_EQ(hive.path(hive.find("b\\CHILD\\grandchild")), "B\\Child\\Grandchild");
    EXPECT_EQ(hive.path(hive.find("A\\X")), "a\\x");
    EXPECT_EQ(hive[hive.find("")].values.at(0).name, "top");
    EXPECT_EQ(hive.find("Child"), regedit::kNoKey);
    EXPECT_EQ(hive.insert(hive.find("B\\Child"), "GRANDCHILD").second, false);
    hive.sortInTreeOrder();
  }
  EXPECT_EQ(paths(), (std::vector<std::string>{"", "a", "a\\x", "B", "B\\Child", "B\\Child\\Grandchild"}));
}

// Names are read as the registry compares them, without regard to case: sections whose paths differ
// only in case, the hive's own name included, are one key, kept where and as the first is spelt; their
// values are set in file order, a later one replacing an earlier one of the same name in its place.
// Every key's parents are keys, made where the first key below them is named when the file has no
// section for them (yet), and a key below one already read takes its spelling.
TEST(RegeditText, SectionsThatDifferOnlyInCaseAreOneKey) {
  const std::optional<regedit::Hive> hive = regedit::parse(
      "Windows Registry Editor Version 5.00\n\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Maker]\n\"Path\"=\"/old.so\"\n\"Count\"=dword:00000001\n\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"x\"=\"y\"\n\n"
      "[hkey_local_machine\\SOFTWARE\\maker]\n\"PATH\"=\"/new.so\"\n\"Extra\"=\"e\"\n\"path\"=\"/newest.so\"\n\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\MAKER\\Sub]\n\n"
      "[HKEY_LOCAL_MACHINE\\software]\n\"top\"=\"t\"\n\n",
      "HKEY_LOCAL_MACHINE");
  ASSERT_TRUE(hive.has_value());
  std::vector<std::string> paths;
  for (const regedit::Key& key : *hive) paths.push_back(hive->path(key));
  EXPECT_EQ(paths, (std::vector<std::string>{"Software", "Software\\Maker", "Software\\Other", "Software\\Maker\\Sub"}));
  const std::vector<regedit::Value>& values = (*hive)[1].values;
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].name, "Path");
  EXPECT_EQ(values[0].text, "/newest.so");
  EXPECT_EQ(values[1].name, "Count");
  EXPECT_EQ(values[1].number, 1u);
  EXPECT_EQ(values[2].name, "Extra");
  ASSERT_EQ((*hive)[0].values.size(), 1u);
  EXPECT_EQ((*hive)[0].values[0].text, "t");
}

// Names fold as the store compares them: the ASCII letters A-Z with a-z, and nothing else. Names that
// differ in a letter beyond ASCII, or in a character next to the letters in the code table, are two
// names, as sections (two keys) and as value names (two values) of a file, and to the store's calls.
TEST(RegistryStore, NamesFoldOnlyTheirAsciiLetters) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"A", "a", true},
      {"Maker Z", "mAKER z", true},
      {"\xC3\x84", "\xC3\xA4", false},              // Ä, ä
      {"\xCE\xA3", "\xCF\x83", false},              // Σ, σ
      {"\xD0\x94", "\xD0\xB4", false},              // Д, д
      {"\xEF\xBC\xA1", "\xEF\xBD\x81", false},      // Ａ, ａ (full width)
      {"Gr\xC3\x9C\xC3\x9F" "e", "gr\xC3\xBC\xC3\x9F" "e", false},  // GrÜße, grüße
      {"@", "`", false},                            // before A and before a
      {"[", "{", false},                            // after Z and after z
  };
  TemporaryRegistry registry;
  for (const auto& c : cases) {
    const std::string pair = std::string(c.a) + " / " + c.b;
    EXPECT_EQ(regedit::sameName(c.a, c.b), c.same) << pair;
    const std::optional<regedit::Hive> hive = regedit::parse(std::string("Windows Registry Editor Version 5.00\n\n") +
                                                                 "[HKEY_LOCAL_MACHINE\\" + c.a + "]\n\"" + c.a + "\"=\"1\"\n\"" +
                                                                 c.b + "\"=\"2\"\n\n[HKEY_LOCAL_MACHINE\\" + c.b + "]\n\n",
                                                             regedit::kMachineHive);
    ASSERT_TRUE(hive.has_value()) << pair;
    EXPECT_EQ(hive->size(), c.same ? 1u : 2u) << pair;
    EXPECT_EQ((*hive)[0].values.size(), c.same ? 1u : 2u) << pair;

    std::filesystem::remove(registry.hiveFile());
    std::uint32_t disposition = 0;
    HKEY first = create(c.a);
    HKEY second = create(c.b, &disposition);
    ASSERT_NE(first, nullptr) << pair;
    ASSERT_NE(second, nullptr) << pair;
    EXPECT_EQ(disposition, c.same ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY) << pair;
    EXPECT_EQ(setText(first, c.a, "1"), ERROR_SUCCESS) << pair;
    EXPECT_EQ(setText(first, c.b, "2"), ERROR_SUCCESS) << pair;
    RegCloseKey(first);
    RegCloseKey(second);
    const regedit::Hive written = registry.hive();
    EXPECT_EQ(written.size(), c.same ? 1u : 2u) << pair;
    const regedit::Key* key = TemporaryRegistry::find(written, c.a);
    ASSERT_NE(key, nullptr) << pair;
    EXPECT_EQ(key->values.size(), c.same ? 1u : 2u) << pair;
  }
}

// Names that share one value of the standard library's string hash, made once for the tests that
// count what names cost.
const std::vector<std::string>& namesOfOneHash() {
  static const std::vector<std::string> names = collidingnames::make(1024);
  return names;
}

// The comparisons of places (a parent and a name) that the call makes.
std::uint64_t comparisonsOf(const std::function<void()>& call) {
  const std::uint64_t before = regedit::detail::placeComparisons;
  call();
  return regedit::detail::placeComparisons - before;
}

// Hive files whose names an outsider chose to cost the most, and what each holds: sibling keys and
// values of one key whose names all share one hash of the standard library (so that a hashed index
// would put them all in one bucket), and many keys of one name, each below a parent of its own.
struct CostlyHive {
  const char* what;
  std::string text;
  std::size_t keys;    // in the hive
  std::size_t values;  // of its first key
  std::size_t names;   // named in the text: keys at every level of every section, and values
};

std::vector<CostlyHive> costlyHives() {
  const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
  const std::vector<std::string>& names = namesOfOneHash();
  std::string siblings = header;
  for (const std::string& name : names) siblings += "[HKEY_LOCAL_MACHINE\\Dir\\" + name + "]\r\n";
  std::string values = header + "[HKEY_LOCAL_MACHINE\\Dir]\r\n";
  for (const std::string& name : names) values += "\"" + name + "\"=dword:00000001\r\n";
  constexpr std::size_t kParents = 20000;
  std::string parents = header;
  for (std::size_t parent = 0; parent < kParents; ++parent) {
    parents += "[HKEY_LOCAL_MACHINE\\Maker " + std::to_string(parent) + "\\Device]\r\n";
  }
  return {
      {"sibling keys of one hash", siblings, 1 + names.size(), 0, 2 * names.size()},
      {"values of one hash", values, 1, names.size(), 1 + names.size()},
      {"one name below many parents", parents, 2 * kParents, 0, 2 * kParents},
  };
}

// At most this many comparisons of places for the names of a text: some for each, a few times the
// logarithm of their number (an ordered index's look-up). Names that a hashed index would put in one
// bucket cost as many as others; a look-up that went through all the names before it would cost some
// hundreds of times this.
std::uint64_t logarithmicBound(std::size_t names) { return 4 * names * std::bit_width(names); }

// Reading a hive costs a number of comparisons of names in proportion to the names and the logarithm
// of their number, whatever the names are. Counted, not timed.
TEST(RegeditText, ReadingCostsTheLogarithmOfTheNamesWhateverTheyAre) {
  const std::vector<std::string>& names = namesOfOneHash();
  for (const std::string& name : names) {
    ASSERT_EQ(std::hash<std::string>{}(name), std::hash<std::string>{}(names[0])) << name;
  }
  for (const CostlyHive& c : costlyHives()) {
    std::optional<regedit::Hive> hive;
    const std::uint64_t comparisons = comparisonsOf([&] { hive = regedit::parse(c.text, regedit::kMachineHive); });
    ASSERT_TRUE(hive.has_value()) << c.what;
    EXPECT_EQ(hive->size(), c.keys) << c.what;
    EXPECT_EQ((*hive)[0].values.size(), c.values) << c.what;
    EXPECT_LE(comparisons, logarithmicBound(c.names)) << c.what << ": " << c.names << " names";
  }
}

// A change to such a hive (read, changed, put in tree order and written) costs as few comparisons.
TEST(RegistryStore, WritingCostsTheLogarithmOfTheNamesWhateverTheyAre) {
  TemporaryRegistry registry;
  for (const CostlyHive& c : costlyHives()) {
    std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << c.text;
    HKEY key = nullptr;
    const std::uint64_t comparisons = comparisonsOf([&] { key = create("Dir\\New"); });
    ASSERT_NE(key, nullptr) << c.what;
    RegCloseKey(key);
    EXPECT_LE(comparisons, 2 * logarithmicBound(c.names)) << c.what << ": " << c.names << " names";
    const regedit::Hive written = registry.hive();
    EXPECT_NE(TemporaryRegistry::find(written, "Dir\\New"), nullptr) << c.what;
    const bool hadDir = c.text.find("\\Dir]") != std::string::npos || c.text.find("\\Dir\\") != std::string::npos;
    EXPECT_EQ(written.size(), c.keys + (hadDir ? 1 : 2)) << c.what;
  }
}

// A hive file written by hand (or by the registry editor) is read as the editor imports it, and the
// next change writes it back in tree order: a key before its subkeys, and those before the siblings
// whose names go on past the key's own (a backslash sorts first); every parent a key; numbers in
// either case of hexadecimal digits.
TEST(RegistryStore, HandWrittenHiveIsWrittenBackInTreeOrder) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const struct {
    const char* what;
    std::string file;
    std::string written;  // after a key New is created
  } cases[] = {
      {"parents without sections",
       header + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\J58\\Device]\n\"DLLPATH\"=\"/x.so\"\n",
       header + "[HKEY_LOCAL_MACHINE\\New]\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker]\n\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\J58]\n\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\J58\\Device]\n\"DLLPATH\"=\"/x.so\"\n\n"},
      {"a backslash sorts first",
       header + "[HKEY_LOCAL_MACHINE\\J58 old]\n\n[HKEY_LOCAL_MACHINE\\J58\\Sub]\n\n[HKEY_LOCAL_MACHINE\\J58-x]\n\n",
       header + "[HKEY_LOCAL_MACHINE\\J58]\n\n[HKEY_LOCAL_MACHINE\\J58\\Sub]\n\n[HKEY_LOCAL_MACHINE\\J58 old]\n\n"
                "[HKEY_LOCAL_MACHINE\\J58-x]\n\n[HKEY_LOCAL_MACHINE\\New]\n\n"},
      {"upper-case hexadecimal digits",
       header + "[HKEY_LOCAL_MACHINE\\A]\r\n\"n\"=dword:0000000A\r\n\"m\"=dword:FfFfFfFf\r\n",
       header + "[HKEY_LOCAL_MACHINE\\A]\n\"n\"=dword:0000000a\n\"m\"=dword:ffffffff\n\n[HKEY_LOCAL_MACHINE\\New]\n\n"},
  };
  TemporaryRegistry registry;
  for (const auto& c : cases) {
    std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << c.file;
    HKEY key = create("New");
    EXPECT_NE(key, nullptr) << c.what;
    RegCloseKey(key);
    EXPECT_EQ(registry.text(), c.written) << c.what;
  }
}

TEST(RegistryStore, KeysValuesAndTheirOrder) {
  TemporaryRegistry registry;
  std::uint32_t disposition = 0;
  HKEY key = create("Software\\Zeta\\Device / with / slashes ..\\..", &disposition);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(setText(key, "Second", "two"), ERROR_SUCCESS);
  EXPECT_EQ(setNumber(key, "First", 10), ERROR_SUCCESS);
  EXPECT_EQ(setText(key, "second", "2"), ERROR_SUCCESS);  // names compare without regard to case
  RegCloseKey(key);

  HKEY alpha = create("SOFTWARE\\alpha", &disposition);  // the existing SOFTWARE is Software
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(alpha);
  HKEY again = create("software\\ZETA", &disposition);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);

  EXPECT_EQ(registry.text(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_LOCAL_MACHINE\\Software]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\alpha]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Zeta]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Zeta\\Device / with / slashes ..]\n\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Zeta\\Device / with / slashes ..\\..]\n"
            "\"Second\"=\"2\"\n"
            "\"First\"=dword:0000000a\n\n");
  // Key names never became paths.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(registry.directory())) {
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"}));
}

TEST(RegistryStore, OpeningAndDeleting) {
  TemporaryRegistry registry;
  HKEY child = create("SOFTWARE\\Parent\\Child\\Grandchild");
  ASSERT_NE(child, nullptr);
  RegCloseKey(child);

  HKEY parent = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Missing", 0, KEY_WRITE, &parent), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(parent, nullptr);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\parent", 0, KEY_WRITE, &parent), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Child"), ERROR_ACCESS_DENIED);  // it has a subkey
  EXPECT_EQ(RegDeleteKeyA(parent, "Nobody"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(parent, ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyA(parent, "CHILD\\grandchild"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
  const regedit::Hive hive = registry.hive();
  ASSERT_EQ(hive.size(), 2u);
  EXPECT_EQ(hive.path(1), "SOFTWARE\\Parent");

  // A handle to a deleted key can no longer be written through.
  HKEY doomed = create("SOFTWARE\\Doomed");
  ASSERT_NE(doomed, nullptr);
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Doomed"), ERROR_SUCCESS);
  EXPECT_EQ(setText(doomed, "x", "y"), ERROR_KEY_DELETED);
  RegCloseKey(doomed);

  // A key opened for reading takes no values.
  HKEY reading = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &reading), ERROR_SUCCESS);
  EXPECT_EQ(setText(reading, "x", "y"), ERROR_ACCESS_DENIED);
  RegCloseKey(reading);
}

// A key with a subkey is not deleted wherever the subkey stands among the keys: after a key other
// than it in a file written by hand, or made after the other keys by the transaction that deletes
// the key. The call (or the commit) answers ERROR_ACCESS_DENIED and the hive stays byte for byte.
TEST(RegistryStore, KeyWhoseSubkeyStandsElsewhereIsNotDeleted) {
  TemporaryRegistry registry;
  const std::string handWritten =
      "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Top\\A]\n\n[HKEY_LOCAL_MACHINE\\Top\\B]\n\n"
      "[HKEY_LOCAL_MACHINE\\Top\\A\\Child]\n\"x\"=\"y\"\n\n";
  std::ofstream(registry.hiveFile(), std::ios::binary) << handWritten;
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Top\\A"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry.text(), handWritten);

  // As the store writes it: Top, Top\A, Top\B; the transaction's new Top\A\Child comes after them.
  const std::string written = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Top]\n\n"
                              "[HKEY_LOCAL_MACHINE\\Top\\A]\n\n[HKEY_LOCAL_MACHINE\\Top\\B]\n\n";
  std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << written;
  const HTRANSACTION transaction = CreateTransaction();
  ASSERT_NE(transaction, nullptr);
  HKEY top = nullptr;
  ASSERT_EQ(RegCreateKeyTransactedA(HKEY_LOCAL_MACHINE, "Top", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                    &top, nullptr, transaction, nullptr),
            ERROR_SUCCESS);
  HKEY child = nullptr;
  ASSERT_EQ(RegCreateKeyTransactedA(top, "A\\Child", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &child,
                                    nullptr, transaction, nullptr),
            ERROR_SUCCESS);
  RegDeleteKeyA(top, "A");  // answered when the transaction commits
  EXPECT_EQ(CommitTransaction(transaction), ERROR_ACCESS_DENIED);
  EXPECT_EQ(registry.text(), written);
  RegCloseKey(child);
  RegCloseKey(top);
  CloseTransaction(transaction);
}

TEST(RegistryStore, RefusesWhatTheFormatCannotCarry) {
  TemporaryRegistry registry;
  HKEY key = create("SOFTWARE\\Key");
  ASSERT_NE(key, nullptr);
  const std::string before = registry.text();
  EXPECT_EQ(setText(key, "line", "two\nlines"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(setText(key, "line\r", "x"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, "binary", 0, 3, reinterpret_cast<const std::uint8_t*>("ab"), 2), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, "short", 0, REG_DWORD, reinterpret_cast<const std::uint8_t*>("ab"), 2), ERROR_INVALID_PARAMETER);
  HKEY bad = nullptr;
  for (const char* path : {"SOFTWARE\\new\nline", "\\SOFTWARE", "SOFTWARE\\\\Double", "SOFTWARE\\tab\there"}) {
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &bad, nullptr),
              ERROR_INVALID_PARAMETER)
        << path;
  }
  const std::string tooLong(256, 'k');
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, tooLong.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &bad, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry.text(), before);
  // The longest name there may be, alone and as a level of a path.
  const std::string longest(255, 'k');
  for (const std::string& path : {longest, "SOFTWARE\\" + longest + "\\x"}) {
    HKEY taken = create(path);
    EXPECT_NE(taken, nullptr) << path.size();
    RegCloseKey(taken);
  }
  EXPECT_NE(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\" + longest + "\\x"), nullptr);
  // A text without its zero within the size given ends at the size.
  EXPECT_EQ(RegSetValueExA(key, "cut", 0, REG_SZ, reinterpret_cast<const std::uint8_t*>("abcdef"), 3), ERROR_SUCCESS);
  EXPECT_EQ(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\Key")->values.at(0).text, "abc");
  RegCloseKey(key);
}

// Keys and values go no further than the registry's limits: a key name of more than 255 characters,
// a key more than 512 levels below the hive, made in one call or below a key opened deep down, and a
// value name of more than 16383 characters are refused before anything is written. Characters count
// as the registry counts them, in UTF-16 units, not bytes: one beyond the basic plane counts two.
TEST(RegistryStore, KeysAndValuesStayWithinTheRegistrysLimits) {
  TemporaryRegistry registry;
  const std::string twoBytes = "\xC3\xA4";
  const std::string fourBytes = "\xF0\x9F\x92\xA7";
  const std::string deepest = pathOfLevels(512, 1);
  HKEY deep = create(deepest);
  ASSERT_NE(deep, nullptr);
  HKEY named = create(repeated(twoBytes, 255));
  ASSERT_NE(named, nullptr);
  ASSERT_EQ(setText(named, std::string(16383, 'v').c_str(), "x"), ERROR_SUCCESS);
  ASSERT_EQ(setText(named, repeated(twoBytes, 16383).c_str(), "y"), ERROR_SUCCESS);
  HKEY wide = create(repeated(fourBytes, 127) + "k");
  ASSERT_NE(wide, nullptr);
  ASSERT_EQ(setText(wide, (repeated(fourBytes, 8191) + "v").c_str(), "z"), ERROR_SUCCESS);
  const std::string before = registry.text();
  HKEY refused = nullptr;
  for (const std::string& path : {pathOfLevels(513, 1), repeated(twoBytes, 256), "A\\" + repeated(twoBytes, 256) + "\\B",
                                  repeated(fourBytes, 128), repeated(fourBytes, 255), "A\\" + repeated(fourBytes, 255)}) {
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                              &refused, nullptr),
              ERROR_INVALID_PARAMETER)
        << path.size();
  }
  EXPECT_EQ(RegCreateKeyExA(deep, "below", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &refused, nullptr),
            ERROR_INVALID_PARAMETER);
  const HTRANSACTION transaction = CreateTransaction();
  ASSERT_NE(transaction, nullptr);
  EXPECT_EQ(RegCreateKeyTransactedA(deep, "below", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &refused,
                                    nullptr, transaction, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CommitTransaction(transaction), ERROR_SUCCESS);
  CloseTransaction(transaction);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(setText(named, std::string(16384, 'v').c_str(), "x"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(setText(named, repeated(twoBytes, 16384).c_str(), "x"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(setText(wide, repeated(fourBytes, 8192).c_str(), "x"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(registry.text(), before);
  EXPECT_NE(TemporaryRegistry::find(registry.hive(), deepest), nullptr);
  RegCloseKey(deep);
  RegCloseKey(named);
  RegCloseKey(wide);
}

// A hive in UTF-16, as the registry editor exports it, is read, and the next change writes it back in
// UTF-8; one that cannot be read stays as it is.
TEST(RegistryStore, HiveInUtf16IsWrittenBackInUtf8) {
  TemporaryRegistry registry;
  const std::string exported = utf16File(
      u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Z\u00e4hler]\r\n\"Path\"=\"/x.so\"\r\n\r\n");
  std::ofstream(registry.hiveFile(), std::ios::binary) << exported;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\Z\xC3\xA4HLER", 0, KEY_WRITE, &key), ERROR_SUCCESS);
  EXPECT_EQ(registry.text(), exported);
  EXPECT_EQ(setNumber(key, "Count", 1), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(registry.text(),
            "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Z\xC3\xA4hler]\n\"Path\"=\"/x.so\"\n\"Count\"=dword:00000001\n\n");

  const std::string damaged = exported + 'x';
  std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << damaged;
  EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "New", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_BADDB);
  EXPECT_EQ(registry.text(), damaged);
}

TEST(RegistryStore, ConnectsToTheLocalMachineOnly) {
  TemporaryRegistry registry;
  HKEY machine = nullptr;
  EXPECT_EQ(RegConnectRegistryA("\\\\elsewhere", HKEY_LOCAL_MACHINE, &machine), ERROR_BAD_NETPATH);
  EXPECT_EQ(RegConnectRegistryA(nullptr, nullptr, &machine), ERROR_INVALID_HANDLE);
  ASSERT_EQ(RegConnectRegistryA("", HKEY_LOCAL_MACHINE, &machine), ERROR_SUCCESS);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(machine, "SOFTWARE\\X", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(machine), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  EXPECT_NE(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\X"), nullptr);
}

TEST(RegistryStore, DirectoryFromTheEnvironment) {
  TemporaryRegistry registry;  // restores DD_REGISTRY_DIR afterwards
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"XDG_STATE_HOME", "HOME"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
  }
  setenv("HOME", "/home/someone", 1);
  setenv("XDG_STATE_HOME", "/state", 1);
  EXPECT_EQ(registryStoreDirectory(), std::optional<std::string>(registry.directory().string()));
  unsetenv(regedit::kRegistryDirVariable);
  EXPECT_EQ(registryStoreDirectory(), std::optional<std::string>("/state/ddregistry"));
  setenv(regedit::kRegistryDirVariable, "", 1);
  EXPECT_EQ(registryStoreDirectory(), std::optional<std::string>("/state/ddregistry"));
  setenv("XDG_STATE_HOME", "relative/state", 1);  // only an absolute path counts
  EXPECT_EQ(registryStoreDirectory(), std::optional<std::string>("/home/someone/.local/state/ddregistry"));
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(registryStoreDirectory(), std::optional<std::string>("/home/someone/.local/state/ddregistry"));
  for (const Saved& entry : saved) {
    if (entry.value) {
      setenv(entry.name, entry.value->c_str(), 1);
    } else {
      unsetenv(entry.name);
    }
  }
}

TEST(RegistryStore, NewDirectoriesAreTheOwnersAlone) {
  TemporaryRegistry registry;
  const std::filesystem::path nested = registry.directory() / "state" / "ddregistry";
  TemporaryRegistry::point(nested.string());
  HKEY key = create("SOFTWARE");
  ASSERT_NE(key, nullptr);
  RegCloseKey(key);
  for (const auto& directory : {nested, nested.parent_path()}) {
    EXPECT_EQ(std::filesystem::status(directory).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << directory;
  }
  EXPECT_EQ(std::filesystem::status(nested / "HKEY_LOCAL_MACHINE.reg").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A hive keeps its file's permission bits when a change replaces it; a new hive is its owner's alone
// (above).
TEST(RegistryStore, ReplacedHiveKeepsItsPermissionBits) {
  TemporaryRegistry registry;
  HKEY key = create("SOFTWARE\\Kept");
  ASSERT_NE(key, nullptr);
  for (const mode_t mode : {0644, 0640, 0604, 0600}) {
    ASSERT_EQ(chmod(registry.hiveFile().c_str(), mode), 0);
    EXPECT_EQ(setNumber(key, "mode", mode), ERROR_SUCCESS);
    struct stat status {};
    ASSERT_EQ(stat(registry.hiveFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\Kept")->values.at(0).number, mode);
  }
  RegCloseKey(key);
}

// A hive file the store cannot read is left as it is, and the calls fail: a file cut short, and one
// that holds what a hive of the store does not (a value of another type, a line that deletes).
TEST(RegistryStore, UnreadableHiveIsNotOverwritten) {
  TemporaryRegistry registry;
  const std::string header = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n";
  for (const std::string& damaged : {header + "\"cut", header + "\"x\"=hex(2):41,00,00,00\n",
                                     header + "\"x\"=hex:01,02,\\\n  03\n", header + "\"x\"=-\n",
                                     header + "[-HKEY_LOCAL_MACHINE\\A]\n", utf16File(header + "\"x\"=hex(7):00,00\r\n")}) {
    std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << damaged;
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "B", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_BADDB)
        << damaged;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "A", 0, KEY_WRITE, &key), ERROR_BADDB) << damaged;
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "A"), ERROR_BADDB) << damaged;
    EXPECT_EQ(registry.text(), damaged);
  }
}

// A hive file larger than the bound is refused before a byte of it is read: every call fails as for a
// damaged hive and the file stays as it is. A hive of exactly the bound is read.
TEST(RegistryStore, HiveAboveTheSizeBoundIsRefusedUnread) {
  // Counts the reads of the hive.
  class CountedReads : public testregistry::InstalledFiles {
   public:
    ssize_t read(int fd, void* data, std::size_t size) override {
      ++reads;
      return Operations::read(fd, data, size);
    }
    int reads = 0;
  };
  TemporaryRegistry registry;
  const std::string head = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Big]\n\n;";
  // A comment fills the file up to the size wanted.
  const auto hiveOfSize = [&](std::size_t size) {
    std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << head << std::string(size - head.size() - 1, 'x') << '\n';
  };
  hiveOfSize(regedit::kMaxHiveFileSize + 1);
  {
    const CountedReads counted;
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Big", 0, KEY_READ, &key), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "New", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Big"), ERROR_BADDB);
    EXPECT_EQ(setText(HKEY_LOCAL_MACHINE, "name", "text"), ERROR_BADDB);
    EXPECT_EQ(counted.reads, 0);
  }
  EXPECT_EQ(std::filesystem::file_size(registry.hiveFile()), regedit::kMaxHiveFileSize + 1);
  EXPECT_EQ(registry.text().substr(0, head.size()), head);

  hiveOfSize(regedit::kMaxHiveFileSize);
  HKEY big = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Big", 0, KEY_WRITE, &big), ERROR_SUCCESS);
  EXPECT_EQ(setText(big, "name", "text"), ERROR_SUCCESS);
  RegCloseKey(big);
  EXPECT_EQ(registry.text(), "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Big]\n\"name\"=\"text\"\n\n");
}

// A change is written when the hive's text comes to exactly the bound, and refused when it would come
// to one byte more: the hive stays as it was. So it is with a text value alone, with dword values
// beside it, and with double quotes and backslashes in names and texts, each written with a
// backslash before it.
TEST(RegistryStore, HiveOfExactlyTheSizeBoundIsWritten) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::uint32_t>> numbers;  // set before the text
    std::string name;                                            // of the text value
    std::string escaped;  // what the text begins with, each character written as two bytes
  } cases[] = {
      {"a text", {}, "fill", ""},
      {"dword values beside", {{"one", 1}, {"two", 0xFFFFFFFF}, {"", 7}}, "fill", ""},
      {"double quotes and backslashes", {}, "\"fill\" \\", "\"\\\"\\"},
  };
  for (const auto& c : cases) {
    TemporaryRegistry registry;
    HKEY key = create("Big");
    ASSERT_NE(key, nullptr);
    for (const auto& [name, number] : c.numbers) ASSERT_EQ(setNumber(key, name.c_str(), number), ERROR_SUCCESS) << c.what;
    ASSERT_EQ(setText(key, c.name.c_str(), ""), ERROR_SUCCESS) << c.what;
    const std::size_t room = regedit::kMaxHiveFileSize - std::filesystem::file_size(registry.hiveFile());
    const std::string fill = c.escaped + std::string(room - 2 * c.escaped.size(), 'x');
    EXPECT_EQ(setText(key, c.name.c_str(), fill), ERROR_SUCCESS) << c.what;
    const std::string full = registry.text();
    EXPECT_EQ(full.size(), regedit::kMaxHiveFileSize) << c.what;
    const std::optional<regedit::Hive> read = regedit::parse(full, regedit::kMachineHive);
    ASSERT_TRUE(read.has_value()) << c.what;
    ASSERT_EQ((*read)[0].values.size(), c.numbers.size() + 1) << c.what;
    EXPECT_TRUE((*read)[0].values.back().text == fill) << c.what;  // not compared as text: a difference would print 16 MiB
    EXPECT_EQ(setText(key, c.name.c_str(), fill + 'x'), ERROR_REGISTRY_QUOTA_LIMIT) << c.what;
    EXPECT_TRUE(registry.text() == full) << c.what;
    EXPECT_EQ(registry.files(), (std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"})) << c.what;
    RegCloseKey(key);
  }
}

// A hive is read only when its written form fits the bound: a small file whose every implied parent
// would be written with its whole path is refused as it is read, and a change to a hive that fits
// but would pass the bound is refused before its text is made. Either costs no more than in
// proportion to the file, and the file stays as it is.
TEST(RegistryStore, ChangeRefusedForTheBoundCostsInProportionToTheHive) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  // 512 levels of names of 120 characters, and 118 of them below another key: some 16.75 MB when
  // written, from 76 kB. A text value fills the written form up to a few bytes below the bound.
  const std::string implied = header + "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 120) + "]\n\n[HKEY_LOCAL_MACHINE\\B\\" +
                              pathOfLevels(118, 120) + "]\n";
  const std::size_t written = regedit::format(regedit::parse(implied + "\"v\"=\"\"\n", regedit::kMachineHive).value(),
                                              regedit::kMachineHive)
                                  .value()
                                  .size();
  ASSERT_LE(written + 5, regedit::kMaxHiveFileSize);
  const std::string nearlyFull = implied + "\"v\"=\"" + std::string(regedit::kMaxHiveFileSize - written - 5, 'x') + "\"\n";
  const struct {
    const char* what;
    std::string file;
    std::int32_t result;
  } cases[] = {
      {"implied keys past the bound", header + "[HKEY_LOCAL_MACHINE\\" + pathOfLevels(512, 255) + "]\n\"v\"=\"x\"\n\n",
       ERROR_BADDB},
      {"a change past the bound", nearlyFull, ERROR_REGISTRY_QUOTA_LIMIT},
  };
  for (const auto& c : cases) {
    TemporaryRegistry registry;
    std::ofstream(registry.hiveFile(), std::ios::binary) << c.file;
    std::int32_t result = ERROR_SUCCESS;
    const std::size_t bytes = failingallocation::bytesAllocated([&] { result = setNumber(HKEY_LOCAL_MACHINE, "n", 1); });
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_LE(bytes, 32 * c.file.size()) << c.what;
    EXPECT_EQ(registry.text(), c.file) << c.what;
  }
}

// Every call with any one of its allocations failing answers ERROR_NOT_ENOUGH_MEMORY, or succeeds: the
// hive is then the old one or the changed one, no temporary file is left, no descriptor stays open and
// no handle is made for a failed call.
TEST(RegistryStore, CallsAnswerMemoryThatRunsOut) {
  TemporaryRegistry registry;
  HKEY key = create("SOFTWARE\\Maker\\Device");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "Path", "old"), ERROR_SUCCESS);
  RegCloseKey(create("SOFTWARE\\Maker\\Doomed"));
  const std::string before = registry.text();
  const auto transacted = [](HKEY* made) {
    const HTRANSACTION transaction = CreateTransaction();
    if (transaction == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
    std::int32_t status = RegCreateKeyTransactedA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Batch", 0, nullptr,
                                                  REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, made, nullptr, transaction,
                                                  nullptr);
    if (status == ERROR_SUCCESS) status = setNumber(*made, "Count", 2);
    if (status == ERROR_SUCCESS) status = CommitTransaction(transaction);
    RegCloseKey(*made);
    *made = nullptr;
    CloseTransaction(transaction);
    return status;
  };
  const std::map<std::string, std::function<std::int32_t(HKEY*)>> calls = {
      {"create", [](HKEY* made) {
         return RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\New", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                nullptr, made, nullptr);
       }},
      {"open", [](HKEY* made) { return RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\maker", 0, KEY_READ, made); }},
      {"set", [key](HKEY*) { return setText(key, "Path", "new"); }},
      {"delete", [](HKEY*) { return RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Doomed"); }},
      {"transaction", transacted},
  };
  for (const auto& [what, call] : calls) {
    HKEY made = nullptr;
    const long allocations = failingallocation::run(0, [&] { ASSERT_EQ(call(&made), ERROR_SUCCESS) << what; });
    RegCloseKey(made);
    const std::string changed = registry.text();
    int failed = 0;
    for (const long k : failingallocation::numbers(allocations)) {
      const std::string label = what + ", allocation " + std::to_string(k);
      std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << before;
      const std::vector<std::string> descriptors = failingallocation::openDescriptors();
      std::int32_t result = ERROR_SUCCESS;
      made = nullptr;
      failingallocation::run(k, [&] { result = call(&made); });
      if (result != ERROR_SUCCESS) {
        ++failed;
        EXPECT_EQ(result, ERROR_NOT_ENOUGH_MEMORY) << label;
        EXPECT_EQ(made, nullptr) << label;
      }
      RegCloseKey(made);
      EXPECT_EQ(registry.text(), result == ERROR_SUCCESS ? changed : before) << label;
      EXPECT_EQ(registry.files(), (std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"})) << label;
      EXPECT_EQ(failingallocation::openDescriptors(), descriptors) << label;
    }
    EXPECT_GT(failed, 0) << what;
    std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << before;
  }
  RegCloseKey(key);
}

// The store's file operations while the object lives, noted as steps on "temp" (the temporary
// file), "hive" and "dir" (the store's directory); consecutive writes are one step. The step named
// in `failing` fails with EIO instead of running (a failing close still releases its descriptor).
class RecordedFiles : public testregistry::InstalledFiles {
 public:
  explicit RecordedFiles(const TemporaryRegistry& registry) : registry_(registry) {}

  int mkostemp(char* pattern, int flags) override {
    if (fails("mkostemp temp")) return -1;
    const int fd = Operations::mkostemp(pattern, flags);
    if (fd >= 0) roles_[fd] = "temp";
    temporary_ = pattern;
    return fd;
  }
  int openDirectory(const char* path) override {
    if (fails("open " + role(path))) return -1;
    const int fd = Operations::openDirectory(path);
    if (fd >= 0) roles_[fd] = role(path);
    return fd;
  }
  int fchmod(int fd, mode_t mode) override { return fails("fchmod " + roles_[fd]) ? -1 : Operations::fchmod(fd, mode); }
  ssize_t write(int fd, const void* data, std::size_t size) override {
    const std::string step = "write " + roles_[fd];
    if (!steps.empty() && steps.back() == step) return Operations::write(fd, data, size);
    return fails(step) ? -1 : Operations::write(fd, data, size);
  }
  int fsync(int fd) override { return fails("fsync " + roles_[fd]) ? -1 : Operations::fsync(fd); }
  int close(int fd) override {
    if (roles_.count(fd) == 0) return Operations::close(fd);  // a hive read or the lock, not noted
    const bool failed = fails("close " + roles_[fd]);
    roles_.erase(fd);
    const int result = Operations::close(fd);
    if (failed) errno = EIO;
    return failed ? -1 : result;
  }
  int rename(const char* from, const char* to) override {
    return fails("rename " + role(from) + " " + role(to)) ? -1 : Operations::rename(from, to);
  }
  int unlink(const char* path) override { return fails("unlink " + role(path)) ? -1 : Operations::unlink(path); }

  std::vector<std::string> steps;
  std::string failing;

 private:
  // Notes the step; true when it is the one to fail.
  bool fails(const std::string& step) {
    steps.push_back(step);
    if (step != failing) return false;
    errno = EIO;
    return true;
  }
  std::string role(const std::string& path) const {
    if (!temporary_.empty() && path == temporary_) return "temp";
    if (path == registry_.hiveFile().string()) return "hive";
    if (path == registry_.directory().string()) return "dir";
    return path;
  }

  const TemporaryRegistry& registry_;
  std::map<int, std::string> roles_;
  std::string temporary_;
};

// Every change reaches the disk in the one safe order: the temporary file is written and flushed
// before it is renamed onto the hive, and the directory is flushed after the rename. A call that
// changes nothing writes nothing.
TEST(RegistryStore, EveryWriteFlushesTheFileBeforeTheRenameAndTheDirectoryAfter) {
  TemporaryRegistry registry;
  const std::vector<std::string> replace = {"write temp", "fsync temp", "close temp", "rename temp hive",
                                            "open dir",   "fsync dir",  "close dir"};
  auto starting = [&replace](std::vector<std::string> first) {
    first.insert(first.end(), replace.begin(), replace.end());
    return first;
  };
  const std::vector<std::string> firstHive = starting({"mkostemp temp"});
  const std::vector<std::string> laterHive = starting({"mkostemp temp", "fchmod temp"});

  HKEY key = nullptr;
  {
    RecordedFiles files(registry);
    key = create("SOFTWARE\\Maker\\Device");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(files.steps, firstHive) << "create, no hive yet";
  }
  struct Case {
    const char* what;
    std::function<std::int32_t()> call;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"set a text", [&] { return setText(key, "Path", std::string(70000, 'p')); }, laterHive},
      {"set a number", [&] { return setNumber(key, "Count", 7); }, laterHive},
      {"create a new key", [&] { return RegCloseKey(create("SOFTWARE\\Maker\\Other")); }, laterHive},
      {"create an existing key", [&] { return RegCloseKey(create("software\\maker")); }, {}},
      {"delete a key", [&] { return RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Other"); }, laterHive},
  };
  for (const Case& c : cases) {
    RecordedFiles files(registry);
    EXPECT_EQ(c.call(), ERROR_SUCCESS) << c.what;
    EXPECT_EQ(files.steps, c.steps) << c.what;
  }
  RegCloseKey(key);
  const regedit::Hive hive = registry.hive();
  const regedit::Key* device = TemporaryRegistry::find(hive, "SOFTWARE\\Maker\\Device");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->values.size(), 2U);
  EXPECT_EQ(TemporaryRegistry::find(hive, "SOFTWARE\\Maker\\Other"), nullptr);
}

// A step of the replacement that fails fails the call: the hive stays as it was and the temporary
// file is gone.
TEST(RegistryStore, FailedReplacementLeavesTheHiveAsItWas) {
  TemporaryRegistry registry;
  HKEY key = create("SOFTWARE\\Kept");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(setText(key, "name", "old"), ERROR_SUCCESS);
  const std::string before = registry.text();
  for (const char* failing : {"mkostemp temp", "fchmod temp", "write temp", "fsync temp", "close temp", "rename temp hive"}) {
    {
      RecordedFiles files(registry);
      files.failing = failing;
      EXPECT_EQ(setText(key, "name", "new"), ERROR_WRITE_FAULT) << failing;
      EXPECT_NE(std::find(files.steps.begin(), files.steps.end(), failing), files.steps.end()) << failing;
      EXPECT_EQ(std::count(files.steps.begin(), files.steps.end(), "rename temp hive"),
                std::string(failing) == "rename temp hive" ? 1 : 0)
          << failing;
    }
    EXPECT_EQ(registry.text(), before) << failing;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(registry.directory())) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"})) << failing;
  }
  EXPECT_EQ(setText(key, "name", "new"), ERROR_SUCCESS);
  RegCloseKey(key);
  const regedit::Hive hive = registry.hive();
  const regedit::Key* kept = TemporaryRegistry::find(hive, "SOFTWARE\\Kept");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->values.at(0).text, "new");
}

void waitForAll(const std::vector<pid_t>& children) {
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

// Several processes write at once, into keys of their own and into one shared key, while this one
// reads the hive again and again: no value is lost, and no read ever finds a file half written.
TEST(RegistryStore, ConcurrentWritersLoseNothingAndReadersSeeWholeFiles) {
  TemporaryRegistry registry;
  constexpr int kProcesses = 6;
  constexpr int kValues = 15;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(start[1]);
      char go;
      if (read(start[0], &go, 1) < 0) _exit(2);
      HKEY own = create("SOFTWARE\\Writers\\" + std::to_string(i));
      HKEY shared = create("SOFTWARE\\Shared");
      if (own == nullptr || shared == nullptr) _exit(3);
      int failures = 0;
      for (int v = 0; v < kValues; ++v) {
        const std::string name = "v" + std::to_string(v);
        failures += setNumber(own, name.c_str(), static_cast<std::uint32_t>(i * 1000 + v)) != ERROR_SUCCESS;
        const std::string sharedName = "p" + std::to_string(i) + "v" + std::to_string(v);
        failures += setText(shared, sharedName.c_str(), "from \"" + std::to_string(i) + "\\" + std::to_string(v) + "\"") !=
                    ERROR_SUCCESS;
      }
      RegCloseKey(own);
      RegCloseKey(shared);
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);

  int reads = 0;
  int running = kProcesses;
  std::vector<pid_t> finished;
  while (running > 0) {
    if (std::filesystem::exists(registry.hiveFile())) {
      const std::string text = registry.text();
      ASSERT_TRUE(regedit::parse(text, regedit::kMachineHive).has_value()) << "read " << reads << ":\n" << text;
      ++reads;
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      --running;
    }
  }

  const regedit::Hive hive = registry.hive();
  for (int i = 0; i < kProcesses; ++i) {
    const regedit::Key* own = TemporaryRegistry::find(hive, "SOFTWARE\\Writers\\" + std::to_string(i));
    ASSERT_NE(own, nullptr) << i;
    ASSERT_EQ(own->values.size(), static_cast<std::size_t>(kValues));
    for (int v = 0; v < kValues; ++v) EXPECT_EQ(own->values[v].number, static_cast<std::uint32_t>(i * 1000 + v));
  }
  const regedit::Key* shared = TemporaryRegistry::find(hive, "SOFTWARE\\Shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->values.size(), static_cast<std::size_t>(kProcesses * kValues));
  for (const regedit::Value& value : shared->values) {
    const std::size_t v = value.name.find('v');
    EXPECT_EQ(value.text, "from \"" + value.name.substr(1, v - 1) + "\\" + value.name.substr(v + 1) + "\"");
  }
}

// A writer killed at any moment leaves a hive that reads whole, and the next writer clears away the
// temporary file it may have left.
TEST(RegistryStore, KilledWriterLeavesTheOldFileWhole) {
  TemporaryRegistry registry;
  for (int attempt = 0; attempt < 5; ++attempt) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      HKEY key = create("SOFTWARE\\Busy");
      if (key == nullptr) _exit(3);
      setText(key, "first", "written");
      if (write(ready[1], "r", 1) != 1) _exit(2);
      for (std::uint32_t n = 0; n < 100000; ++n) setNumber(key, (std::string("n") + std::to_string(n % 50)).c_str(), n);
      _exit(0);
    }
    close(ready[1]);
    char signal;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * attempt));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const regedit::Hive hive = registry.hive();
    const regedit::Key* busy = TemporaryRegistry::find(hive, "SOFTWARE\\Busy");
    ASSERT_NE(busy, nullptr);
    ASSERT_FALSE(busy->values.empty());
    EXPECT_EQ(busy->values[0].text, "written");
  }
  // A later writer still gets the lock that the killed one held.
  HKEY key = create("SOFTWARE\\After");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(setText(key, "x", "y"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(registry.files(), (std::vector<std::string>{"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"}));
}

// Temporary files of the hive that writers gone before their rename left are removed by the next
// writer once it holds the hive's lock, never while another holds it; other files stay.
TEST(RegistryStore, StaleTemporaryFilesAreRemovedUnderTheLock) {
  TemporaryRegistry registry;
  HKEY key = create("SOFTWARE\\Kept");
  ASSERT_NE(key, nullptr);
  RegCloseKey(key);
  const std::vector<std::string> stale = {"HKEY_LOCAL_MACHINE.reg.tmp.a1B2c3", "HKEY_LOCAL_MACHINE.reg.tmp.ZZZZZZ"};
  const std::vector<std::string> others = {"HKEY_LOCAL_MACHINE.reg.backup", "HKEY_LOCAL_MACHINE.reg.a1B2c3",
                                           "HKEY_LOCAL_MACHINE.reg.tmp.a1B2c3d", "HKEY_LOCAL_MACHINE.reg.tmp.a1-2c3",
                                           "OTHER.reg.tmp.a1B2c3", "notes.txt"};
  for (const std::string& name : stale) std::ofstream(registry.directory() / name) << "Windows Registry Editor";
  for (const std::string& name : others) std::ofstream(registry.directory() / name) << "kept";
  std::filesystem::create_directory(registry.directory() / "HKEY_LOCAL_MACHINE.reg.tmp.dir123");

  const int lock = open((registry.hiveFile().string() + ".lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HKEY kept = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kept", 0, KEY_WRITE, &kept) != ERROR_SUCCESS) _exit(3);
    _exit(setText(kept, "late", "value") == ERROR_SUCCESS ? 0 : 1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const std::string& name : stale) EXPECT_TRUE(std::filesystem::exists(registry.directory() / name)) << name;
  flock(lock, LOCK_UN);
  close(lock);
  waitForAll({child});

  std::vector<std::string> expected = others;
  expected.insert(expected.end(),
                  {"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock", "HKEY_LOCAL_MACHINE.reg.tmp.dir123"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(registry.files(), expected);
  EXPECT_EQ(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\Kept")->values.at(0).text, "value");
}

// A writer waits while another holds the hive's lock.
TEST(RegistryStore, WritersWaitForTheLock) {
  TemporaryRegistry registry;
  HKEY key = create("SOFTWARE\\Locked");
  ASSERT_NE(key, nullptr);
  RegCloseKey(key);
  const std::string before = registry.text();
  const int lock = open((registry.hiveFile().string() + ".lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HKEY locked = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Locked", 0, KEY_WRITE, &locked) != ERROR_SUCCESS) _exit(3);
    _exit(setText(locked, "late", "value") == ERROR_SUCCESS ? 0 : 1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(registry.text(), before);
  EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0);  // still waiting
  flock(lock, LOCK_UN);
  close(lock);
  waitForAll({child});
  EXPECT_EQ(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\Locked")->values.at(0).text, "value");
}

// Only a regular file is read as a hive; anything else in its place fails every call at once and is
// left as it is. Each case runs in a child process that an alarm ends, so that a call that waits on a
// pipe or reads a device without end fails the test instead of hanging it.
TEST(RegistryStore, OnlyRegularFilesAreHives) {
  TemporaryRegistry registry;
  const std::string hive = registry.hiveFile().string();
  const std::filesystem::path target = registry.directory() / "elsewhere.reg";
  const std::map<std::string, std::function<void()>> places = {
      {"pipe", [&] { ASSERT_EQ(mkfifo(hive.c_str(), 0600), 0); }},
      {"link to a device", [&] { std::filesystem::create_symlink("/dev/zero", hive); }},
      {"directory", [&] { std::filesystem::create_directory(hive); }},
      {"link to a link to a pipe", [&] {
         ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
         std::filesystem::create_symlink(target, registry.directory() / "link");
         std::filesystem::create_symlink(registry.directory() / "link", hive);
       }},
  };
  for (const auto& [what, make] : places) {
    std::filesystem::remove_all(registry.directory());
    std::filesystem::create_directories(registry.directory());
    make();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(5);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory needs more address space than the limit
      const rlimit memory{1 << 30, 1 << 30};  // a device read without end runs out of memory, not the machine
      setrlimit(RLIMIT_AS, &memory);
#endif
      HKEY key = nullptr;
      int wrong = 0;
      wrong += RegCreateKeyExA(HKEY_LOCAL_MACHINE, "A", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                               nullptr) != ERROR_BADDB;
      wrong += RegOpenKeyExA(HKEY_LOCAL_MACHINE, "A", 0, KEY_READ, &key) != ERROR_BADDB;
      wrong += RegDeleteKeyA(HKEY_LOCAL_MACHINE, "A") != ERROR_BADDB;
      wrong += setText(HKEY_LOCAL_MACHINE, "name", "text") != ERROR_BADDB;
      _exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": status " << status;
    EXPECT_FALSE(std::filesystem::is_regular_file(hive)) << what;
  }

  // A link to a regular file is read through; a change replaces the link with the new hive.
  std::filesystem::remove_all(registry.directory());
  std::filesystem::create_directories(registry.directory());
  std::ofstream(target) << "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Linked]\n\n";
  std::filesystem::create_symlink(target, hive);
  HKEY linked = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Linked", 0, KEY_WRITE, &linked), ERROR_SUCCESS);
  EXPECT_EQ(setText(linked, "name", "text"), ERROR_SUCCESS);
  RegCloseKey(linked);
  EXPECT_EQ(TemporaryRegistry::find(registry.hive(), "Linked")->values.at(0).text, "text");
}

// The hive's lock is taken only in a regular file: a symbolic link in its place is not followed
// (nothing is made or changed where it points), and it, like a pipe, fails every change at once and
// leaves no descriptor open.
TEST(RegistryStore, LockIsTakenOnlyInARegularFile) {
  TemporaryRegistry registry;
  const std::filesystem::path lock = registry.directory() / "HKEY_LOCAL_MACHINE.reg.lock";
  const std::filesystem::path target = registry.directory() / "target";
  const std::map<std::string, std::function<void()>> places = {
      {"link to nothing", [&] { std::filesystem::create_symlink(target, lock); }},
      {"link to a file", [&] {
         std::ofstream(target) << "kept";
         std::filesystem::create_symlink(target, lock);
       }},
      {"pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
  };
  for (const auto& [what, make] : places) {
    std::filesystem::remove_all(registry.directory());
    std::filesystem::create_directories(registry.directory());
    make();
    const std::vector<std::string> descriptors = failingallocation::openDescriptors();
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "A", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_WRITE_FAULT)
        << what;
    EXPECT_EQ(key, nullptr) << what;
    EXPECT_EQ(setText(HKEY_LOCAL_MACHINE, "name", "text"), ERROR_WRITE_FAULT) << what;
    EXPECT_EQ(failingallocation::openDescriptors(), descriptors) << what;  // the refused lock file's is closed
    EXPECT_FALSE(std::filesystem::exists(registry.hiveFile())) << what;
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lock))) << what;
    if (std::filesystem::exists(std::filesystem::symlink_status(target))) {
      std::ifstream in(target);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << what;
    } else {
      EXPECT_NE(what, "link to a file");
    }
  }
}

// A transaction's changes reach the store together when it commits, or not at all: a change that
// fails at the commit (here a key another writer deleted meanwhile) leaves the hive as it was.
TEST(RegistryStore, TransactionCommitsAllOrNothing) {
  TemporaryRegistry registry;
  const auto openIn = [](HTRANSACTION transaction, const char* path, std::uint32_t* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyTransactedA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                      &key, disposition, transaction, nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
  };
  RegCloseKey(create("SOFTWARE\\Old"));
  const std::string before = registry.text();

  HTRANSACTION transaction = CreateTransaction();
  ASSERT_NE(transaction, nullptr);
  std::uint32_t disposition = 0;
  HKEY device = openIn(transaction, "SOFTWARE\\Maker\\Device", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(setText(device, "Path", "p"), ERROR_SUCCESS);
  EXPECT_EQ(setNumber(device, "Count", 3), ERROR_SUCCESS);
  HKEY again = openIn(transaction, "software\\maker\\DEVICE", &disposition);  // seen as made by the transaction
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(registry.text(), before);  // nothing written before the commit
  EXPECT_EQ(CommitTransaction(transaction), ERROR_SUCCESS);
  const regedit::Hive afterCommit = registry.hive();
  const regedit::Key* written = TemporaryRegistry::find(afterCommit, "SOFTWARE\\Maker\\Device");
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->values.size(), 2U);
  RegCloseKey(device);
  RegCloseKey(again);

  const std::string committed = registry.text();
  HKEY software = openIn(transaction, "SOFTWARE");
  HKEY old = nullptr;  // opened, not created, in the transaction
  ASSERT_EQ(RegOpenKeyExA(software, "Old", 0, KEY_WRITE, &old), ERROR_SUCCESS);
  RegCloseKey(software);
  HKEY created = openIn(transaction, "SOFTWARE\\New");
  EXPECT_EQ(setText(created, "x", "y"), ERROR_SUCCESS);
  EXPECT_EQ(setText(old, "x", "y"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Old"), ERROR_SUCCESS);
  const std::string deleted = registry.text();
  EXPECT_EQ(CommitTransaction(transaction), ERROR_KEY_DELETED);
  EXPECT_EQ(registry.text(), deleted);
  EXPECT_EQ(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\New"), nullptr);
  RegCloseKey(old);
  RegCloseKey(created);

  // Changes never committed are dropped with the transaction.
  HKEY dropped = openIn(transaction, "SOFTWARE\\Dropped");
  RegCloseKey(dropped);
  EXPECT_EQ(CloseTransaction(transaction), ERROR_SUCCESS);
  EXPECT_EQ(TemporaryRegistry::find(registry.hive(), "SOFTWARE\\Dropped"), nullptr);
  EXPECT_NE(committed, deleted);
}

// A key opened with RegOpenKeyExA through a key of a transaction belongs to the transaction: it sees
// the keys the transaction made and not yet committed, and its changes wait for the commit. Keys
// opened outside the transaction see the store alone.
TEST(RegistryStore, KeysOpenedInATransactionSeeItsOwnKeys) {
  TemporaryRegistry registry;
  RegCloseKey(create("SOFTWARE"));
  const std::string before = registry.text();
  HTRANSACTION transaction = CreateTransaction();
  ASSERT_NE(transaction, nullptr);
  HKEY software = nullptr;
  ASSERT_EQ(RegCreateKeyTransactedA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                    nullptr, &software, nullptr, transaction, nullptr),
            ERROR_SUCCESS);
  HKEY made = nullptr;
  ASSERT_EQ(RegCreateKeyTransactedA(software, "Maker\\Device", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                                    &made, nullptr, transaction, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(made);

  HKEY opened = nullptr;
  ASSERT_EQ(RegOpenKeyExA(software, "maker\\DEVICE", 0, KEY_WRITE, &opened), ERROR_SUCCESS);
  EXPECT_EQ(setText(opened, "Path", "p"), ERROR_SUCCESS);
  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyExA(software, "Maker\\Other", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
  HKEY outside = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Maker\\Device", 0, KEY_READ, &outside), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry.text(), before);

  EXPECT_EQ(CommitTransaction(transaction), ERROR_SUCCESS);
  const regedit::Hive hive = registry.hive();
  const regedit::Key* device = TemporaryRegistry::find(hive, "SOFTWARE\\Maker\\Device");
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->values.size(), 1u);
  EXPECT_EQ(device->values[0].text, "p");
  for (HKEY key : {opened, software}) RegCloseKey(key);
  EXPECT_EQ(CloseTransaction(transaction), ERROR_SUCCESS);
}

}  // namespace
