// Values typed for a variable (ddhost --set): read by the variable's type, never guessed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "refhost/values.h"

namespace {

// Each text is read by the given type; the expected value is the variant's toString, whose prefix
// names the kind the type produces.
TEST(ValueOfType, AcceptsWhatTheTypeHolds) {
  struct Case {
    enumDDVariableType type;
    std::string text;
    std::string value;  // CDDCommonVariant::toString()
    // Optional limit in characters; left empty or given as -1, the text has no limit.
    std::optional<int> size = std::nullopt;
  };
  const std::string twoBytes = "\xC3\xA4";     // U+00E4
  const std::string fourBytes = "\xF0\x9F\x98\x80";  // U+1F600
  // Signs and leading zeros are accepted, and "-0" is an unsigned 0. Float values print the double
  // nearest the float: "3.4028235e38" becomes 3.4028234663852886e+38. The smallest subnormal float
  // is about 1.401e-45, half of it about 7.006e-46; "-8e-46" is beyond that half and rounds to it,
  // while "-7e-46", refused below, rounds to zero.
  const Case cases[] = {
      {DDTypeInteger, "0", "int:0"},
      {DDTypeInteger, "-2147483648", "int:-2147483648"},
      {DDTypeInteger, "+2147483647", "int:2147483647"},
      {DDTypeInteger, "007", "int:7"},
      {DDTypeUnsigned, "4294967295", "unsigned:4294967295"},
      {DDTypeUnsigned, "-0", "unsigned:0"},
      {DDTypeEnumerated, "20", "unsigned:20"},
      {DDTypeBitEnumerated, "128", "unsigned:128"},
      {DDTypeTimeStamp, "-5", "long:-5"},
      {DDTypeFloat, "19", "float:19.0"},
      {DDTypeFloat, "-2.5E-1", "float:-0.25"},
      {DDTypeFloat, ".5", "float:0.5"},
      {DDTypeFloat, "5.", "float:5.0"},
      {DDTypeFloat, "3.4028235e38", "float:3.4028234663852886e+38"},  // the largest float
      // Zero however written; a number that rounds to a subnormal float, the smallest included.
      {DDTypeFloat, "0e-50", "float:0.0"},
      {DDTypeFloat, "-0.000", "float:-0.0"},
      {DDTypeFloat, "1e-45", "float:1.4012984643248171e-45"},
      {DDTypeFloat, "-8e-46", "float:-1.4012984643248171e-45"},
      {DDTypeFloat, "1e-40", "float:9.9999461011147596e-41"},
      {DDTypeString, "", "text:\"\""},
      {DDTypeString, " 12 ", "text:\" 12 \""},
      // A text of the variable's size, in characters, not bytes; a part that is not UTF-8 is one.
      {DDTypeString, "abcd", "text:\"abcd\"", 4},
      {DDTypeString, "", "text:\"\"", 0},
      {DDTypeString, twoBytes + twoBytes + "ab", "text:\"" + twoBytes + twoBytes + "ab\"", 4},
      {DDTypeString, fourBytes + "abc", "text:\"" + fourBytes + "abc\"", 4},
      {DDTypeString, "ab\xFF\xE2\x82", "text:\"ab\xFF\xE2\x82\"", 4},
      {DDTypeString, "abc", "text:\"abc\"", -1},  // no size
  };
  // ASSERT_TRUE ends the test before the value is dereferenced when parsing fails.
  for (const Case& c : cases) {
    const std::optional<CDDCommonVariant> value = refhost::parseValueOfType(c.type, c.text, c.size);
    ASSERT_TRUE(value.has_value()) << c.type << " " << c.text;
    EXPECT_EQ(value->toString(), c.value) << c.type << " " << c.text;
  }
  // Infinity is accepted in any letter case and with either sign, and keeps that sign.
  for (const char* text : {"inf", "-INF", "+Infinity"}) {
    const auto value = refhost::parseValueOfType(DDTypeFloat, text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(value->getKind(), DDVariantKind::Float);
    EXPECT_TRUE(std::isinf(value->getDouble())) << text;
    EXPECT_EQ(value->getDouble() < 0, text[0] == '-') << text;
  }
  // NaN is accepted in any case; its sign is not checked.
  for (const char* text : {"nan", "NaN", "-nan"}) {
    const auto value = refhost::parseValueOfType(DDTypeFloat, text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_TRUE(std::isnan(value->getDouble())) << text;
  }
}

// Every text must be a whole number of the type's form with nothing around it: no blanks,
// hexadecimal, thousands commas or trailing letters, and within the type's range.
TEST(ValueOfType, RefusesEverythingElse) {
  struct Case {
    enumDDVariableType type;
    const char* text;
  };
  // For example "2147483648" is one past the largest int and "3.5e38" is past the largest float;
  // "-1" is refused as unsigned although "-0" is accepted.
  const Case cases[] = {
      {DDTypeInteger, ""},          {DDTypeInteger, "abc"},        {DDTypeInteger, "2457x"},
      {DDTypeInteger, "0x999"},     {DDTypeInteger, "2147483648"}, {DDTypeInteger, "-2147483649"},
      {DDTypeInteger, "1.0"},       {DDTypeInteger, "1e3"},        {DDTypeInteger, " 5"},
      {DDTypeInteger, "5 "},        {DDTypeInteger, "+"},          {DDTypeInteger, "inf"},
      {DDTypeInteger, "nan"},       {DDTypeUnsigned, "-1"},        {DDTypeUnsigned, "4294967296"},
      {DDTypeUnsigned, "99999999999999999999999"},                 {DDTypeEnumerated, "three"},
      {DDTypeBitEnumerated, "-128"}, {DDTypeTimeStamp, "1.5"},     {DDTypeTimeStamp, "2147483648"},
      {DDTypeFloat, ""},            {DDTypeFloat, "."},            {DDTypeFloat, "-"},
      {DDTypeFloat, "e5"},          {DDTypeFloat, "1e"},           {DDTypeFloat, "1e+"},
      {DDTypeFloat, "1.2.3"},       {DDTypeFloat, "1,5"},          {DDTypeFloat, "0x10"},
      {DDTypeFloat, "3.5e38"},      {DDTypeFloat, "-1e39"},        {DDTypeFloat, "infinite"},
      // Nonzero, but a float would hold it as 0.
      {DDTypeFloat, "1e-50"},       {DDTypeFloat, "-7e-46"},       {DDTypeFloat, "0.0000000000000000000000000000000000000000000001"},
      {DDTypeFloat, "nanx"},        {DDTypeFloat, " 1"},           {DDTypeFloat, "1 "},
  };
  for (const Case& c : cases) {
    // No size is passed, so only the type's form and range decide.
    EXPECT_FALSE(refhost::parseValueOfType(c.type, c.text).has_value()) << c.type << " '" << c.text << "'";
  }
  // A text one character longer than the size, however many bytes its characters take; a stray
  // continuation byte is a character, as it shows.
  const std::string twoBytes = "\xC3\xA4";
  // Each text has exactly one character more than its size, so the refusal is for that one
  // character and not for its byte count.
  for (const auto& [text, size] : std::initializer_list<std::pair<std::string, int>>{
           {"abcde", 4}, {"a", 0}, {twoBytes + twoBytes + twoBytes, 2}, {"\xF0\x9F\x98\x80" "abcd", 4},
           {"ab\xFF\xFF\xFF", 4}, {std::string(33, '\x80'), 32}, {std::string(100000, 'x'), 99999}}) {
    EXPECT_FALSE(refhost::parseValueOfType(DDTypeString, text, size).has_value()) << text.substr(0, 10) << " " << size;
    // Confirms the character count: 33 stray continuation bytes count as 33, and three two-byte
    // characters count as 3.
    EXPECT_EQ(refhost::textCharacters(text), static_cast<std::size_t>(size) + 1) << text.substr(0, 10);
  }
}

TEST(ValueOfType, SaysWhatItAccepts) {
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeEnumerated), "a whole decimal integer from 0 to 4294967295");
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeTimeStamp), "a whole decimal integer from -2147483648 to 2147483647");
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeString), "any text");
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeString, 32), "a text of at most 32 characters");
  // The word "character" is singular for a size of 1.
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeString, 1), "a text of at most 1 character");
  // The message quotes the text and names the variable, then gives the same description of what it
  // takes.
  EXPECT_EQ(refhost::notAValueOf("phys_tag_desc", DDTypeString, "abc", 2),
            "'abc' is not a value of phys_tag_desc, which takes a text of at most 2 characters");
  EXPECT_EQ(refhost::notAValueOf("parEmptyCalibration", DDTypeFloat, "1e40"),
            "'1e40' is not a value of parEmptyCalibration, which takes a decimal number with an optional fraction and "
            "exponent within the float range, or inf, infinity or nan");
}

}  // namespace
