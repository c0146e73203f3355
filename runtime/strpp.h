// CStrPP: the runtime's string. Holds UTF-8 text.
#pragma once

#include <string>
#include <string_view>

#include "runtime/export.h"

class DDRT_API CStrPP {
 public:
  CStrPP() = default;
  CStrPP(const char* text) : text_(text != nullptr ? text : "") {}  // NOLINT(google-explicit-constructor)
  explicit CStrPP(std::string text) : text_(std::move(text)) {}

  // Replaces the text.
  void assign(const char* text) { text_ = text != nullptr ? text : ""; }

  // Appends b and returns this string.
  CStrPP& AddStr(const CStrPP& b);

  const char* GetString() const noexcept { return text_.c_str(); }
  const std::string& str() const noexcept { return text_; }
  int GetLength() const noexcept { return static_cast<int>(text_.size()); }
  bool IsEmpty() const noexcept { return text_.empty(); }

  friend bool operator==(const CStrPP& a, const CStrPP& b) { return a.text_ == b.text_; }

 private:
  std::string text_;
};
