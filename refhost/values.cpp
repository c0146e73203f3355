/*
 * Turns typed text into runtime values and gives variables their start values. parseValueText
 * picks a variant kind from the text alone (int, unsigned, double or text). parseValueOfType
 * checks the text against a registered variable type and yields the kind of that type's zero,
 * using the digit checkers and floatValue. acceptedValuesOfType and notAValueOf put into words the
 * ranges parseValueOfType enforces, so a change to one must be mirrored in the other. startValue
 * falls back from initialOrDefaultValue to zeroOfType, and inKindOf recasts a numeric value into
 * the kind of a model value.
 */
#include "refhost/values.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "refhost/text_output.h"

namespace refhost {

CDDCommonVariant zeroOfType(enumDDVariableType type) {
  switch (type) {
    case DDTypeFloat: return CDDCommonVariant(0.0F);
    case DDTypeInteger: return CDDCommonVariant(0);
    case DDTypeUnsigned:
    case DDTypeEnumerated:
    case DDTypeBitEnumerated: return CDDCommonVariant(0U);
    case DDTypeString: return CDDCommonVariant("");
    case DDTypeTimeStamp: return CDDCommonVariant::fromLong(0);
  }
  return CDDCommonVariant(0);
}

// The one place that reads a variable's initial and default values from its attributes.
std::optional<CDDCommonVariant> initialOrDefaultValue(const CDDVariable& attributes) {
  const CDDType* type = attributes.getTypeInfo();
  if (type == nullptr) return std::nullopt;
  if (type->getInitialValue()) return *type->getInitialValue();
  if (type->getDefaultValue()) return *type->getDefaultValue();
  return std::nullopt;
}

CDDCommonVariant startValue(const CDDVariable& variable) {
  if (auto value = initialOrDefaultValue(variable)) return *value;
  const CDDType* type = variable.getTypeInfo();
  // With no type info there is no type code to hand to zeroOfType, so the int 0 of its own
  // fallback is used.
  return type != nullptr ? zeroOfType(type->getType()) : CDDCommonVariant(0);
}

namespace {

bool isDecimalInteger(const std::string& text) {
  std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  // An empty text or a lone sign leaves i at the end here ("+" gives i = 1 = size), so a text
  // without digits is never an integer; spaces fail the digit test below.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// A number in decimal notation with digits; "inf", "nan" and hexadecimal forms stay text.
bool looksLikeReal(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') {
      return false;
    }
  }
  return digit;
}

}  // namespace

CDDCommonVariant parseValueText(const std::string& text) {
  if (isDecimalInteger(text)) {
    // strtoll reports overflow only through errno, so it is cleared first; a 20-digit text sets
    // ERANGE and falls through to the double below.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == 0 && value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
      return CDDCommonVariant(static_cast<int>(value));
    }
    // Only positives beyond int32 reach this test: "3000000000" becomes unsigned 3000000000, while
    // "-3000000000" fails both tests and becomes a double.
    if (errno == 0 && value > 0 && value <= std::numeric_limits<std::uint32_t>::max()) {
      return CDDCommonVariant(static_cast<unsigned>(value));
    }
    return CDDCommonVariant(std::strtod(text.c_str(), nullptr));
  }
  if (looksLikeReal(text)) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses a partly read text such as "1.2.3" (strtod stops at the second point),
    // and isfinite refuses an overflow such as "1e999"; both stay text.
    if (end != text.c_str() && *end == '\0' && std::isfinite(value)) return CDDCommonVariant(value);
  }
  return CDDCommonVariant(text.c_str());
}

namespace {

// A whole decimal integer with an optional sign, when it lies within [low, high].
std::optional<long long> wholeInteger(const std::string& text, long long low, long long high) {
  if (!isDecimalInteger(text)) return std::nullopt;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno != 0 || value < low || value > high) return std::nullopt;
  return value;
}

bool sameLetters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           // Only the first text is folded to lowercase, so the second must already be lowercase:
           // "InF" matches "inf", but "INF" never matches "INF".
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

// Digits with an optional decimal point and an optional exponent, after an optional sign.
bool isDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Skips digits and says how many there were.
  const auto digitsAt = [&]() {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  std::size_t digits = digitsAt();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += digitsAt();
  }
  // Digits on either side of the point count: "5." and ".5" pass, while a lone "." or "-" has
  // none.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // An exponent mark needs a digit after its optional sign: "1e" and "1e+" fail.
    if (digitsAt() == 0) return false;
  }
  return i == text.size();
}

std::optional<float> floatValue(const std::string& text) {
  std::string_view magnitude = text;
  const bool negative = !magnitude.empty() && magnitude.front() == '-';
  // Only one sign is stripped, so "--1" leaves magnitude "-1" and the whole text then fails
  // isDecimalNumber.
  if (!magnitude.empty() && (magnitude.front() == '-' || magnitude.front() == '+')) magnitude.remove_prefix(1);
  if (sameLetters(magnitude, "inf") || sameLetters(magnitude, "infinity")) {
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (sameLetters(magnitude, "nan")) {
    return negative ? -std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::quiet_NaN();
  }
  if (!isDecimalNumber(text)) return std::nullopt;
  const float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;  // beyond the largest float
  // A nonzero number below the smallest float (1e-50), which a float would hold as 0, is refused as
  // one beyond the largest is; one that rounds to a subnormal float is taken.
  const std::string_view digits = magnitude.substr(0, magnitude.find_first_of("eE"));
  if (value == 0.0F && digits.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
  return value;
}

}  // namespace

std::size_t textCharacters(const std::string& text) {
  const std::string valid = validUtf8(text);
  // Every byte that is not a continuation byte (10xxxxxx) starts a character: "é" is the bytes C3
  // A9, of which only C3 counts, giving 1.
  return static_cast<std::size_t>(
      std::count_if(valid.begin(), valid.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

std::optional<CDDCommonVariant> parseValueOfType(enumDDVariableType type, const std::string& text,
                                                 std::optional<int> size) {
  constexpr long long kIntMin = std::numeric_limits<std::int32_t>::min();
  constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();
  switch (type) {
    case DDTypeString:
      // An absent or negative size sets no limit. The limit counts characters, not bytes: with
      // size 3, "é€x" (6 bytes, 3 characters) is accepted.
      if (size && *size >= 0 && textCharacters(text) > static_cast<std::size_t>(*size)) return std::nullopt;
      return CDDCommonVariant(text.c_str());
    case DDTypeFloat: {
      const std::optional<float> value = floatValue(text);
      if (!value) return std::nullopt;
      return CDDCommonVariant(*value);
    }
    case DDTypeUnsigned:
    case DDTypeEnumerated:
    case DDTypeBitEnumerated: {
      const auto value = wholeInteger(text, 0, std::numeric_limits<std::uint32_t>::max());
      if (!value) return std::nullopt;
      return CDDCommonVariant(static_cast<unsigned>(*value));
    }
    case DDTypeTimeStamp: {
      const auto value = wholeInteger(text, kIntMin, kIntMax);
      if (!value) return std::nullopt;
      return CDDCommonVariant::fromLong(static_cast<std::int32_t>(*value));
    }
    // Integer, and any type code outside the enumerators, falls through to the int parse after the
    // switch.
    case DDTypeInteger: break;
  }
  const auto value = wholeInteger(text, kIntMin, kIntMax);
  if (!value) return std::nullopt;
  return CDDCommonVariant(static_cast<int>(*value));
}

std::string acceptedValuesOfType(enumDDVariableType type, std::optional<int> size) {
  switch (type) {
    case DDTypeString:
      if (size && *size >= 0) return "a text of at most " + std::to_string(*size) + (*size == 1 ? " character" : " characters");
      return "any text";
    case DDTypeFloat:
      return "a decimal number with an optional fraction and exponent within the float range, or inf, "
             "infinity or nan";
    case DDTypeUnsigned:
    case DDTypeEnumerated:
    case DDTypeBitEnumerated: return "a whole decimal integer from 0 to 4294967295";
    case DDTypeInteger:
    // These share the int range text after the switch with any unlisted code, just as
    // parseValueOfType's tail does.
    case DDTypeTimeStamp: break;
  }
  return "a whole decimal integer from -2147483648 to 2147483647";
}

std::string notAValueOf(const std::string& name, enumDDVariableType type, const std::string& text,
                        std::optional<int> size) {
  return quotedValue(text) + " is not a value of " + name + ", which takes " + acceptedValuesOfType(type, size);
}

CDDCommonVariant inKindOf(const CDDCommonVariant& model, const CDDCommonVariant& given) {
  // A text on either side leaves the value as given: model int 3 with given text "a" returns text
  // "a".
  if (!model.isNumeric() || !given.isNumeric()) return given;
  switch (model.getKind()) {
    case DDVariantKind::Int: return CDDCommonVariant(given.getInt());
    case DDVariantKind::Long: return CDDCommonVariant::fromLong(given.getLong());
    case DDVariantKind::Unsigned: return CDDCommonVariant(given.getUnsigned());
    case DDVariantKind::Float: return CDDCommonVariant(given.getFloat());
    case DDVariantKind::Double: return CDDCommonVariant(given.getDouble());
    case DDVariantKind::Bool: return CDDCommonVariant(given.getBool());
    default: return given;
  }
}

}  // namespace refhost
