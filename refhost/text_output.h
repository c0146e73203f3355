// Text as ddhost writes it: always valid UTF-8, and the runtime's codes named in words for readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// A described object (describeObject, describeItem) with its type code, class bits (one text, the
// bits' words joined by ", ") and handling named in words; the rest as it stands. For the readable format; JSON output keeps the numbers.
nlohmann::ordered_json inWords(nlohmann::ordered_json described);

}  // namespace refhost
