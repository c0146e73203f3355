// Start values of variables and values typed in by a user.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "runtime/runtime.h"

namespace refhost {

// The zero of a registered type: float 0 for float, int 0 for integer, unsigned 0 for unsigned,
// enumerated and bit-enumerated, empty text for string, long 0 for time stamp. Any other code
// gives int 0.
CDDCommonVariant zeroOfType(enumDDVariableType type);

// The initial value of a variable as its computed attributes give it, else its default value;
// nothing when it has neither.
std::optional<CDDCommonVariant> initialOrDefaultValue(const CDDVariable& attributes);

// The value a variable starts at: its initial value, else its default value, else the zero of
// its type (int 0 when it has no type).
CDDCommonVariant startValue(const CDDVariable& variable);

// A value as typed: an int when the text is a decimal integer that fits 32 bits (an unsigned when
// only the unsigned range holds it), a double when it is a number with a decimal point or an
// exponent (or an integer too large for 32 bits), else the text itself.
CDDCommonVariant parseValueText(const std::string& text);

// A value typed for a variable of the type (a --set value), in the variant kind of the type's zero.
// Integers, enumerations, bit enumerations and time stamps take a whole decimal integer, with an
// optional sign, in the range of their kind (unsigned: 0 to 4294967295; else -2147483648 to
// 2147483647); floats take a decimal number (digits with an optional fraction and exponent, at
// most the largest float in size, and zero or no smaller in size than what rounds to the smallest
// subnormal float) or inf, infinity or nan, in any case and with an optional sign; strings take any
// text as it stands, of at most `size` characters where a size from 0 is given (textCharacters).
// Nothing when the text is not such a value.
std::optional<CDDCommonVariant> parseValueOfType(enumDDVariableType type, const std::string& text,
                                                 std::optional<int> size = std::nullopt);

// The characters of a text as a string type's size counts them: UTF-8 characters, not bytes; each
// part that is not UTF-8 counts as the one character that ddhost shows in its place (validUtf8).
std::size_t textCharacters(const std::string& text);

// What parseValueOfType takes for the type (and a string's size), in words: "a whole decimal
// integer from 0 to 4294967295", "a text of at most 32 characters", ...
std::string acceptedValuesOfType(enumDDVariableType type, std::optional<int> size = std::nullopt);

// Why the text is no value for the variable: "'abc' is not a value of NAME, which takes ...".
std::string notAValueOf(const std::string& name, enumDDVariableType type, const std::string& text,
                        std::optional<int> size = std::nullopt);

// The given value in the variant kind of `model` when both are numbers; else the given value.
CDDCommonVariant inKindOf(const CDDCommonVariant& model, const CDDCommonVariant& given);

}  // namespace refhost
