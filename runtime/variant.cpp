/*
 * Implements a tagged value that keeps every integral kind, bool included, in one 64-bit field and
 * float and double in one double field, with kind_ choosing which is read. The private rank
 * function orders the numeric kinds and drives isNumeric, isIntegral and the kind operator*
 * returns; empty and text rank -1. Getters convert on read, keeping the low 32 bits of integral
 * kinds and saturating float and double through saturate.
 */
#include "runtime/variant.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Converts a double to an integer type without undefined behaviour: NaN gives 0, values outside
// the range saturate.
template <typename T>
T saturate(double value) noexcept {
  if (std::isnan(value)) return 0;
  // For std::int64_t the maximum converts to 2^63 as a double, one past the range, so the >= test
  // keeps 2^63 itself from an overflowing cast; for unsigned the minimum is 0, so every negative
  // value gives 0.
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

// Bool shares rank 0 with Int, so a bool operand acts as an int in products; Empty and Text give
// -1.
int rank(DDVariantKind kind) {
  switch (kind) {
    case DDVariantKind::Bool:
    case DDVariantKind::Int: return 0;
    case DDVariantKind::Long: return 1;
    case DDVariantKind::Unsigned: return 2;
    case DDVariantKind::Float: return 3;
    case DDVariantKind::Double: return 4;
    default: return -1;
  }
}

}  // namespace

const char* variantKindName(DDVariantKind kind) noexcept {
  switch (kind) {
    case DDVariantKind::Empty: return "empty";
    case DDVariantKind::Int: return "int";
    case DDVariantKind::Long: return "long";
    case DDVariantKind::Unsigned: return "unsigned";
    case DDVariantKind::Float: return "float";
    case DDVariantKind::Double: return "double";
    case DDVariantKind::Bool: return "bool";
    case DDVariantKind::Text: return "text";
  }
  // Reached only for a value outside the enumerators, since each enumerator returns above.
  return "?";
}

CDDCommonVariant::CDDCommonVariant(int value) : kind_(DDVariantKind::Int), integer_(value) {}
CDDCommonVariant::CDDCommonVariant(unsigned value) : kind_(DDVariantKind::Unsigned), integer_(value) {}
CDDCommonVariant::CDDCommonVariant(float value) : kind_(DDVariantKind::Float), real_(value) {}
CDDCommonVariant::CDDCommonVariant(double value) : kind_(DDVariantKind::Double), real_(value) {}
// Stored as 1 or 0 so that a bool reads through the integral paths like an int.
CDDCommonVariant::CDDCommonVariant(bool value) : kind_(DDVariantKind::Bool), integer_(value ? 1 : 0) {}
CDDCommonVariant::CDDCommonVariant(const char* text)
    : kind_(DDVariantKind::Text), text_(text != nullptr ? text : "") {}
CDDCommonVariant::CDDCommonVariant(const CStrPP& text) : kind_(DDVariantKind::Text), text_(text.str()) {}

// A named factory rather than a constructor, since an std::int32_t overload would clash with the
// int one where std::int32_t is int.
CDDCommonVariant CDDCommonVariant::fromLong(std::int32_t value) {
  CDDCommonVariant v;
  v.kind_ = DDVariantKind::Long;
  v.integer_ = value;
  return v;
}

CDDCommonVariant::~CDDCommonVariant() = default;

bool CDDCommonVariant::isNumeric() const noexcept { return rank(kind_) >= 0; }
bool CDDCommonVariant::isIntegral() const noexcept {
  const int r = rank(kind_);
  return r >= 0 && r <= 2;
}

std::int64_t CDDCommonVariant::integralValue() const noexcept {
  if (isIntegral()) return integer_;
  // Truncates toward zero and saturates: Double 3.9 gives 3, Double 1e30 gives the int64 maximum,
  // NaN gives 0.
  if (kind_ == DDVariantKind::Float || kind_ == DDVariantKind::Double) return saturate<std::int64_t>(real_);
  return 0;
}

double CDDCommonVariant::numericValue() const noexcept {
  if (isIntegral()) return static_cast<double>(integer_);
  if (kind_ == DDVariantKind::Float || kind_ == DDVariantKind::Double) return real_;
  return 0.0;
}

int CDDCommonVariant::getInt() const noexcept {
  // Integral kinds keep their low 32 bits, so Unsigned 3000000000 reads as -1294967296, while
  // Double 3e9 saturates to the int maximum.
  if (isIntegral()) return static_cast<int>(static_cast<std::uint32_t>(integer_));
  return saturate<int>(numericValue());
}
std::int32_t CDDCommonVariant::getLong() const noexcept { return getInt(); }
unsigned CDDCommonVariant::getUnsigned() const noexcept {
  // Int -1 reads as 4294967295 here, whereas Double -1.0 saturates to 0.
  if (isIntegral()) return static_cast<std::uint32_t>(integer_);
  return saturate<unsigned>(numericValue());
}
float CDDCommonVariant::getFloat() const noexcept { return static_cast<float>(numericValue()); }
double CDDCommonVariant::getDouble() const noexcept { return numericValue(); }
bool CDDCommonVariant::getBool() const noexcept {
  // A text is judged by emptiness alone; for numbers a NaN compares unequal to 0 and reads true.
  if (kind_ == DDVariantKind::Text) return !text_.empty();
  return numericValue() != 0.0;
}

CStrPP CDDCommonVariant::getCharString() const {
  if (kind_ == DDVariantKind::Text) return CStrPP(text_);
  if (kind_ == DDVariantKind::Empty) return CStrPP();
  if (isIntegral()) return CStrPP(std::to_string(integer_));
  char buffer[64];
  // A Float is held widened in real_, and the six significant digits of %g hide that: Float 0.1
  // prints as 0.1.
  std::snprintf(buffer, sizeof buffer, "%g", real_);
  return CStrPP(buffer);
}

std::string CDDCommonVariant::toString() const {
  std::string out = variantKindName(kind_);
  switch (kind_) {
    case DDVariantKind::Empty: return out;
    case DDVariantKind::Text: return out + ":" + ddrt::recordArg(text_);
    case DDVariantKind::Bool: return out + (integer_ != 0 ? ":true" : ":false");
    case DDVariantKind::Float:
    case DDVariantKind::Double: return out + ":" + ddrt::recordArg(real_);
    default: return out + ":" + std::to_string(integer_);
  }
}

bool operator==(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  if (a.isNumeric() && b.isNumeric()) {
    // Two integral kinds compare as int64, so Bool true equals Int 1; a mix with float or double
    // compares as double, so Int 1 equals Float 1.0.
    if (a.isIntegral() && b.isIntegral()) return a.integralValue() == b.integralValue();
    return a.numericValue() == b.numericValue();
  }
  if (a.getKind() == DDVariantKind::Text && b.getKind() == DDVariantKind::Text) {
    return a.getCharString() == b.getCharString();
  }
  // Empty equals only empty, so Int 0 does not equal the empty variant.
  return a.isEmpty() && b.isEmpty();
}

bool operator!=(const CDDCommonVariant& a, const CDDCommonVariant& b) { return !(a == b); }

bool operator<(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  if (a.isNumeric() && b.isNumeric()) {
    if (a.isIntegral() && b.isIntegral()) return a.integralValue() < b.integralValue();
    return a.numericValue() < b.numericValue();
  }
  if (a.getKind() == DDVariantKind::Text && b.getKind() == DDVariantKind::Text) {
    return a.getCharString().str() < b.getCharString().str();
  }
  // Mixed kinds and two empties are unordered: a < b and b < a are both false, as they are for a
  // NaN.
  return false;
}

bool operator>(const CDDCommonVariant& a, const CDDCommonVariant& b) { return b < a; }
bool operator<=(const CDDCommonVariant& a, const CDDCommonVariant& b) { return a < b || a == b; }
bool operator>=(const CDDCommonVariant& a, const CDDCommonVariant& b) { return b < a || a == b; }

CDDCommonVariant operator*(const CDDCommonVariant& a, const CDDCommonVariant& b) {
  if (!a.isNumeric() || !b.isNumeric()) return CDDCommonVariant();
  const int r = std::max(rank(a.getKind()), rank(b.getKind()));
  if (r == 4) return CDDCommonVariant(a.numericValue() * b.numericValue());
  // Each side is narrowed to float first, so the product has float precision.
  if (r == 3) return CDDCommonVariant(static_cast<float>(a.getFloat() * b.getFloat()));
  // 32-bit integer product, wrapping as the device's integers do.
  const std::uint32_t product =
      static_cast<std::uint32_t>(a.integralValue()) * static_cast<std::uint32_t>(b.integralValue());
  // Unsigned 3 times Int -1 gives Unsigned 4294967293; Int 65536 times Int 65536 wraps to Int 0;
  // Bool times Bool gives an Int.
  if (r == 2) return CDDCommonVariant(static_cast<unsigned>(product));
  if (r == 1) return CDDCommonVariant::fromLong(static_cast<std::int32_t>(product));
  return CDDCommonVariant(static_cast<int>(product));
}
