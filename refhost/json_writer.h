// JSON written straight into a string, value by value, with no tree built first.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace refhost {

// The name of a member as written in the program, checked when the program is built to need no
// escape in JSON: written as it stands.
class JsonKey {
 public:
  consteval JsonKey(const char* name) : name_(name) {  // NOLINT(google-explicit-constructor)
    for (const char c : name_) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') throw "a member name written in the program needs no escape";
    }
  }
  std::string_view name() const noexcept { return name_; }

 private:
  std::string_view name_;
};

// Writes exactly what jsonLine (text_output.h) writes for the same value: no blanks, members in the
// order written, texts as UTF-8 with only the characters JSON requires escaped, a text that is not
// UTF-8 with U+FFFD in place of its ill-formed parts, a float as the shortest text that reads back
// as the same number (NaN and infinities as null). The caller writes a well-formed value: a key
// before each member of an object, every container closed; containers nest at most 60 deep.
//
// The writer appends to the string it is given. While it works the string may hold room beyond
// what was written; the writer trims it when it ends. Output written as it is made takes what was
// written so far with flush, piece by piece, so that the string holds only the piece in hand.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) noexcept : out_(out), start_(out.size()), size_(out.size()) {}
  ~JsonWriter() { out_.resize(size_); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // A member's name: one written in the program, or any text.
  void key(JsonKey name) {
    separate();
    const std::string_view text = name.name();
    char* out = room(text.size() + 3);
    *out++ = '"';
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '"';
    out[text.size() + 1] = ':';
    size_ += text.size() + 3;
    afterKey_ = true;
  }
  void keyText(std::string_view name) {
    separate();
    writeString(name);
    put(':');
    afterKey_ = true;
  }

  void text(std::string_view value) {
    separate();
    writeString(value);
  }
  void signedNumber(std::int64_t value);
  void unsignedNumber(std::uint64_t value);
  void realNumber(double value);
  void boolean(bool value) {
    separate();
    put(value ? std::string_view("true") : std::string_view("false"));
  }
  void null() {
    separate();
    put("null");
  }

  // Hands what was written since the writer began, or since the last flush, to `take` (one
  // std::string_view), then drops it from the string, which keeps its room for the next piece.
  template <typename Take>
  void flush(Take&& take) {
    take(std::string_view(out_.data() + start_, size_ - start_));
    size_ = start_;
  }

 private:
  // The comma before a member or an element but the first of its container.
  void separate() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (depth_ > 0) {
      const std::uint64_t bit = std::uint64_t{1} << depth_;
      if ((started_ & bit) != 0) put(',');
      started_ |= bit;
    }
  }
  void open(char bracket);
  void close(char bracket) {
    put(bracket);
    --depth_;
  }
  void writeString(std::string_view text);

  // Where the next `bytes` bytes go: room at the end of the string, made when there is too little.
  char* room(std::size_t bytes) {
    if (out_.size() - size_ < bytes) grow(bytes);
    return out_.data() + size_;
  }
  void grow(std::size_t bytes);
  void put(char c) {
    *room(1) = c;
    ++size_;
  }
  void put(std::string_view text);

  std::string& out_;
  std::size_t start_;          // where the writer began in out_
  std::size_t size_;           // bytes of out_ written
  std::uint64_t started_ = 0;  // bit d: the container open at depth d has a member already
  int depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace refhost
