// CDDCommonVariant: a typed value (int, long, unsigned, float, double, bool or text) with
// comparison and multiplication across the numeric kinds. "long" is the device description's
// 32-bit signed integer.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/export.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"

enum class DDVariantKind { Empty, Int, Long, Unsigned, Float, Double, Bool, Text };

DDRT_API const char* variantKindName(DDVariantKind kind) noexcept;

class DDRT_API CDDCommonVariant : public ddrt::RuntimeObject {
 public:
  CDDCommonVariant() = default;
  CDDCommonVariant(int value);            // NOLINT(google-explicit-constructor)
  CDDCommonVariant(unsigned value);       // NOLINT(google-explicit-constructor)
  CDDCommonVariant(float value);          // NOLINT(google-explicit-constructor)
  CDDCommonVariant(double value);         // NOLINT(google-explicit-constructor)
  CDDCommonVariant(bool value);           // NOLINT(google-explicit-constructor)
  CDDCommonVariant(const char* text);     // NOLINT(google-explicit-constructor)
  CDDCommonVariant(const CStrPP& text);   // NOLINT(google-explicit-constructor)
  // A value of the 32-bit "long" kind.
  static CDDCommonVariant fromLong(std::int32_t value);

  CDDCommonVariant(const CDDCommonVariant&) = default;
  CDDCommonVariant& operator=(const CDDCommonVariant&) = default;
  virtual ~CDDCommonVariant();

  DDVariantKind getKind() const noexcept { return kind_; }
  bool isEmpty() const noexcept { return kind_ == DDVariantKind::Empty; }
  bool isNumeric() const noexcept;
  bool isIntegral() const noexcept;

  // Readers convert from any numeric kind. The number readers read a text and the empty variant as
  // zero. getBool reads a number as true unless it is zero, a text as true unless it is empty ("on",
  // "0" and "false" alike read true), and the empty variant as false. getCharString gives a text as it
  // is, an integer in decimal, a float or double as printf's %g writes it (1.5, 1e+20) and the empty
  // variant as the empty text.
  int getInt() const noexcept;
  std::int32_t getLong() const noexcept;
  unsigned getUnsigned() const noexcept;
  float getFloat() const noexcept;
  double getDouble() const noexcept;
  bool getBool() const noexcept;
  CStrPP getCharString() const;

  // Value as a wide integer (integral kinds and bool) or as double (all numeric kinds).
  std::int64_t integralValue() const noexcept;
  double numericValue() const noexcept;

  // "kind:value", as the call log shows it.
  std::string toString() const;

 private:
  DDVariantKind kind_ = DDVariantKind::Empty;
  std::int64_t integer_ = 0;  // Int, Long, Unsigned, Bool
  double real_ = 0.0;         // Float (held exactly), Double
  std::string text_;
};

// Comparisons: numbers compare by value across kinds; texts compare as texts; a number never
// equals a text or an empty variant, and orders neither before nor after it.
DDRT_API bool operator==(const CDDCommonVariant& a, const CDDCommonVariant& b);
DDRT_API bool operator!=(const CDDCommonVariant& a, const CDDCommonVariant& b);
DDRT_API bool operator<(const CDDCommonVariant& a, const CDDCommonVariant& b);
DDRT_API bool operator<=(const CDDCommonVariant& a, const CDDCommonVariant& b);
DDRT_API bool operator>(const CDDCommonVariant& a, const CDDCommonVariant& b);
DDRT_API bool operator>=(const CDDCommonVariant& a, const CDDCommonVariant& b);
// Product with the kind the usual arithmetic conversions give (double over float over unsigned
// over long over int; bool counts as int). Integers wrap at 32 bits. Empty when either side is
// not a number.
DDRT_API CDDCommonVariant operator*(const CDDCommonVariant& a, const CDDCommonVariant& b);

// Call-log formatting (found by argument-dependent look-up from ddrt::record).
inline std::string recordArg(const CDDCommonVariant& value) { return value.toString(); }
inline std::string recordArg(const CStrPP& text) { return ddrt::recordArg(text.str()); }
