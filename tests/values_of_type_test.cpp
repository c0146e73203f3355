// Values typed for a variable (ddhost --set): read by the variable's type, never guessed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "refhost/values.h"

namespace {

TEST(ValueOfType, AcceptsWhatTheTypeHolds) {
  struct Case {
    enumDDVariableType type;
    const char* text;
    const char* value;  // CDDCommonVariant::toString()
  };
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
  };
  for (const Case& c : cases) {
    const std::optional<CDDCommonVariant> value = refhost::parseValueOfType(c.type, c.text);
    ASSERT_TRUE(value.has_value()) << c.type << " " << c.text;
    EXPECT_EQ(value->toString(), c.value) << c.type << " " << c.text;
  }
  for (const char* text : {"inf", "-INF", "+Infinity"}) {
    const auto value = refhost::parseValueOfType(DDTypeFloat, text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_EQ(value->getKind(), DDVariantKind::Float);
    EXPECT_TRUE(std::isinf(value->getDouble())) << text;
    EXPECT_EQ(value->getDouble() < 0, text[0] == '-') << text;
  }
  for (const char* text : {"nan", "NaN", "-nan"}) {
    const auto value = refhost::parseValueOfType(DDTypeFloat, text);
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_TRUE(std::isnan(value->getDouble())) << text;
  }
}

TEST(ValueOfType, RefusesEverythingElse) {
  struct Case {
    enumDDVariableType type;
    const char* text;
  };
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
    EXPECT_FALSE(refhost::parseValueOfType(c.type, c.text).has_value()) << c.type << " '" << c.text << "'";
  }
}

TEST(ValueOfType, SaysWhatItAccepts) {
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeEnumerated), "a whole decimal integer from 0 to 4294967295");
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeTimeStamp), "a whole decimal integer from -2147483648 to 2147483647");
  EXPECT_EQ(refhost::acceptedValuesOfType(DDTypeString), "any text");
  EXPECT_EQ(refhost::notAValueOf("parEmptyCalibration", DDTypeFloat, "1e40"),
            "'1e40' is not a value of parEmptyCalibration, which takes a decimal number with an optional fraction and "
            "exponent within the float range, or inf, infinity or nan");
}

}  // namespace
