// The engineering unit code table as a whole: its rows and their order, the descriptions, and the
// language sections of every help text.
#include "items/units/unit_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Expands inclusive [first, last] pairs into a set, so {1013, 1017} gives five codes; overlaps
// count once, and a pair with first above last adds nothing.
std::set<int> codes(std::initializer_list<std::pair<int, int>> ranges) {
  std::set<int> out;
  for (const auto& [first, last] : ranges) {
    for (int code = first; code <= last; ++code) out.insert(code);
  }
  return out;
}

// Linear search for the first row with this code; gives nullptr when none has it.
const UnitRow* row(int code) {
  for (const UnitRow& r : unitTable()) {
    if (r.code == code) return &r;
  }
  return nullptr;
}

// The language markers of a text in order, each with the number of blanks right before it.
struct Marker {
  // The two characters between the bars, such as "fr".
  std::string language;
  // Blanks counted back from the opening bar until another character or the start of the text.
  std::size_t blanks;
};
// A marker is a bar, two characters and a bar; after one is found, the search resumes past its
// closing bar. "SI  |fr|Mètre" gives {"fr", 2}.
std::vector<Marker> markers(const std::string& text) {
  std::vector<Marker> out;
  for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 4)) {
    // A bar that has no closing bar three places on, or that lies in the last three characters,
    // opens no marker.
    if (at + 3 >= text.size() || text[at + 3] != '|') continue;
    std::size_t blanks = 0;
    while (blanks < at && text[at - 1 - blanks] == ' ') ++blanks;
    out.push_back({text.substr(at + 1, 2), blanks});
  }
  return out;
}

std::vector<std::string> languages(const std::string& text) {
  std::vector<std::string> out;
  for (const Marker& m : markers(text)) out.push_back(m.language);
  return out;
}

// The last five rows are in the order 1996, 1998, 1999, 1997, 1995, not sorted.
TEST(UnitTable, RowsAndTheirOrder) {
  std::vector<int> expected;
  for (int code = 1000; code <= 1520; ++code) expected.push_back(code);
  for (int code = 1551; code <= 1566; ++code) expected.push_back(code);
  for (int code : {1996, 1998, 1999, 1997, 1995}) expected.push_back(code);
  std::vector<int> actual;
  for (const UnitRow& r : unitTable()) actual.push_back(r.code);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(actual.size(), 542U);
  // Codes just outside each block, and between the blocks, have no row.
  for (int none : {999, 1521, 1550, 1567, 1994, 2000}) EXPECT_EQ(row(none), nullptr) << none;
}

// The descriptions are compared exactly, trailing blanks included, as in "bbl (liq) ".
TEST(UnitTable, Descriptions) {
  const std::map<int, std::string> cases = {
      {1000, "K"},
      {1001, "°C"},
      {1005, "°"},
      {1007, "''"},
      {1014, "µm"},
      {1017, "Å"},
      {1019, "inch"},
      {1022, "Nautical mile  |de|Seemeile  |fr|Mile nautique  |it|Miglio nautico  |es|Milla náutica"},
      {1034, "m³"},
      {1038, "l  |fr|Litre  |it|Litro  |es|L"},
      {1052, "bbl (liq) "},
      {1084, "Rev/s  |de|Umdrehungen pro Sekunde  |fr|Rotations par seconde  |it|Rotazioni al secondo   |es|Vueltas/segundo"},
      {1119, "kg m/s"},
      {1156, "inHg (0°C) "},
      {1274, "pH"},
      {1297, "µOhm m"},
      {1342, "%"},
      {1343, "% sol/wt"},
      {1422, "pH"},
      {1465, "KImpGal/s  |fr|kImpGal/s  |it|kImpGal/s  |es|KImpGal/s"},
      {1499, "µm³/min "},
      {1520, "kl/d"},
      {1551, "S/cm"},
      {1555, "MOHM*cm"},
      {1558, "mg/l"},
      {1560, "%Sät  |de|%Sät  |fr|%Saturation  |it|% Saturazione"},
      {1564, "mg/dm3"},
      {1565, "mg/l"},
      {1566, "mg/m³"},
      {1996, "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"},
      {1997, " "},
      {1998, "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido"},
      {1999, "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial"},
  };
  for (const auto& [code, description] : cases) {
    // Both ASSERTs come before the comparison, which dereferences the description.
    ASSERT_NE(row(code), nullptr) << code;
    ASSERT_NE(row(code)->description, nullptr) << code;
    EXPECT_EQ(row(code)->description, description) << code;
  }
  EXPECT_EQ(row(1995)->description, nullptr);

  // Eight descriptions carry language sections; the others are single symbols in the table's
  // characters: ASCII and °, µ, ², ³, Å.
  const std::set<int> withSections = {1022, 1038, 1084, 1465, 1560, 1996, 1998, 1999};
  const std::set<std::string> symbolCharacters = {"°", "µ", "²", "³", "Å"};
  for (const UnitRow& r : unitTable()) {
    if (r.description == nullptr) continue;
    const std::string text = r.description;
    // A description has markers exactly when its code is one of the eight listed.
    EXPECT_EQ(!markers(text).empty(), withSections.count(r.code) != 0) << r.code;
    if (withSections.count(r.code) != 0) continue;
    EXPECT_FALSE(text.empty()) << r.code;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // ASCII bytes pass; any other byte must start one of the five listed symbols, each two bytes
      // in UTF-8, and i then skips the second byte.
      if (static_cast<unsigned char>(text[i]) < 0x80) continue;
      EXPECT_EQ(symbolCharacters.count(text.substr(i, 2)), 1U) << r.code << " " << text;
      ++i;
    }
  }
}

// Every help text has exactly the language sections its form gives, in the order de, fr, it, es,
// each marker after two blanks (three before one marker in three rows); no help opens with a marker.
TEST(UnitTable, LanguageSectionsOfTheHelpTexts) {
  // The set sizes are asserted below so that a wrong range is caught before the rows are checked.
  const std::set<int> withoutGerman =
      codes({{1000, 1000}, {1008, 1008}, {1010, 1010}, {1013, 1017}, {1049, 1049}, {1052, 1052}, {1110, 1114},
             {1117, 1117}, {1127, 1127}, {1161, 1164}, {1167, 1167}, {1183, 1183}, {1209, 1209}, {1211, 1214},
             {1216, 1217}, {1262, 1267}, {1270, 1270}, {1272, 1274}, {1287, 1287}, {1290, 1290}, {1305, 1305},
             {1309, 1309}, {1314, 1314}, {1316, 1316}, {1402, 1403}, {1408, 1408}, {1410, 1413}, {1416, 1416},
             {1423, 1425}, {1464, 1470}, {1473, 1475}, {1478, 1478}});
  const std::set<int> withoutSpanish = codes({{1555, 1560}, {1562, 1566}});
  const std::set<int> englishOnly = codes({{1077, 1081}, {1120, 1124}, {1130, 1135}, {1137, 1138}, {1168, 1174},
                                           {1186, 1189}, {1191, 1194}, {1215, 1215}, {1218, 1220}, {1243, 1249}});
  const std::set<int> empty = codes({{1046, 1047}, {1050, 1050}, {1139, 1139}, {1184, 1184}, {1417, 1418},
                                     {1561, 1561}, {1995, 1999}});
  ASSERT_EQ(withoutGerman.size(), 68U);
  ASSERT_EQ(withoutSpanish.size(), 11U);
  ASSERT_EQ(englishOnly.size(), 44U);
  ASSERT_EQ(empty.size(), 13U);
  // The rows whose widest gap before a marker is three blanks, such as 1031 before "|es|".
  const std::set<int> threeBlanks = {1031, 1356, 1360};

  for (const UnitRow& r : unitTable()) {
    const std::string help = r.help;
    std::vector<std::string> expected;
    // withoutGerman is checked first; rows in englishOnly or empty keep an empty expectation, so
    // their help must contain no marker.
    if (withoutGerman.count(r.code) != 0) {
      expected = {"fr", "it", "es"};
    } else if (withoutSpanish.count(r.code) != 0) {
      expected = {"de", "fr", "it"};
    } else if (englishOnly.count(r.code) == 0 && empty.count(r.code) == 0) {
      expected = {"de", "fr", "it", "es"};
    }
    // A help is empty exactly when its code is in the empty set, which includes all five end
    // codes.
    EXPECT_EQ(help.empty(), empty.count(r.code) != 0) << r.code;
    EXPECT_EQ(languages(help), expected) << r.code << ": " << help;
    if (help.empty()) continue;
    EXPECT_NE(help[0], '|') << r.code;
    std::size_t widest = 0;
    for (const Marker& m : markers(help)) {
      EXPECT_GE(m.blanks, 2U) << r.code;
      // A marker ending the text would leave an empty section; only its first occurrence is
      // checked.
      EXPECT_NE(help.find("|" + m.language + "|") + 4, help.size()) << r.code << ": empty section";
      widest = std::max(widest, m.blanks);
    }
    if (!expected.empty()) {
      // Rows with markers must have a widest gap of exactly three blanks in the listed rows and
      // two in all others.
      EXPECT_EQ(widest, threeBlanks.count(r.code) != 0 ? 3U : 2U) << r.code;
    }
  }
}

// Full help texts are compared as stored, with their spelling and blanks unchanged.
TEST(UnitTable, QuotedHelpTexts) {
  const std::map<int, std::string> cases = {
      {1000, "Kelvin; SI  |fr|Kelvin ; SI  |it|Kelvin; SI  |es|Kelvin ; SI"},
      {1001, "degree Celsius; delta-T 1°C = delta-T 1K  |de|Grad Celsiuus ; delta-T 1°C = delta-T 1K  |fr|Degré Celsius ; "
             "delta-T 1°C = delta-T 1K  |it|Gradi Celsius; delta T 1° C= delta T 1 K  |es|Grado Celsius; delta T 1°C = delta T 1K"},
      {1002, "degree Fahrenheit  |de|Grad Fahrenheit  |fr|Degré Fahrenheit  |it|Gradi Fahrenheit  |es|Grados Fahrenheit"},
      {1010, "Meter; SI  |fr|Mètre ; SI  |it|Metri; SI  |es|Metros; SI"},
      {1013, "Millimeter  |fr|Millimètre  |it|Millimetri  |es|Milímentros"},
      {1018, "feet  |de|Fuss  |fr|Pied  |it|Piedi (ft.)  |es|Pie"},
      {1019, "inch  |de|Zoll  |fr|Pouce  |it|Pollice (in.)  |es|Pulgadas"},
      {1031, "Square feet  |de|Quadratfuss  |fr|Pied carré  |it|Piedi quadrati   |es|Pies cuadrados"},
      {1038, "Liters; 1 L = 10-³ m³  |de|Liter; 1 l = 10-³ m³  |fr|Litre ; 1 l = 10-³ m³  |it|Litri; 1 l = 10-³ m³  "
             "|es|Litros; 1 L = 10-³ m³"},
      {1077, "Hertz; 1 Hz = 1 s-1"},
      {1342, "Percent  |de|Prozent  |fr|Pourcent  |it|Percento  |es|Por ciento"},
      {1555, "Mega Ohm times centimeter  |de|Mega Ohm mal Zentimeter  |fr|Mégaohms par centimètre  |it|Megaohm per centimetri"},
      {1560, "Percent saturation  |de|Prozent Sättigung  |fr|Pourcentage de saturation  |it|Saturazione in percentuale"},
  };
  for (const auto& [code, help] : cases) EXPECT_EQ(row(code)->help, help) << code;
}

}  // namespace
