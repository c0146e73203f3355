// JSON written straight into a string, value by value, with no tree built first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace refhost {

// Writes exactly what jsonLine (text_output.h) writes for the same value: no blanks, members in the
// order written, texts as UTF-8 with only the characters JSON requires escaped, a text that is not
// UTF-8 with U+FFFD in place of its ill-formed parts, a float as the shortest text that reads back
// as the same number (NaN and infinities as null). The caller writes a well-formed value: a key
// before each member of an object, every container closed; containers nest at most 60 deep.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) noexcept : out_(out) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  void key(std::string_view name);

  void text(std::string_view value);
  void signedNumber(std::int64_t value);
  void unsignedNumber(std::uint64_t value);
  void realNumber(double value);
  void boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
  }
  void null() {
    separate();
    out_ += "null";
  }

 private:
  // The comma before a member or an element but the first of its container.
  void separate() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (depth_ > 0) {
      const std::uint64_t bit = std::uint64_t{1} << depth_;
      if ((started_ & bit) != 0) out_ += ',';
      started_ |= bit;
    }
  }
  void open(char bracket);
  void close(char bracket) {
    out_ += bracket;
    --depth_;
  }

  std::string& out_;
  std::uint64_t started_ = 0;  // bit d: the container open at depth d has a member already
  int depth_ = 0;
  bool afterKey_ = false;
};

// Appends the text as a JSON string, quotes included, as JsonWriter::text writes it.
void appendJsonText(std::string& out, std::string_view text);

}  // namespace refhost
