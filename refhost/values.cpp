#include "refhost/values.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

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
  return type != nullptr ? zeroOfType(type->getType()) : CDDCommonVariant(0);
}

namespace {

bool isDecimalInteger(const std::string& text) {
  std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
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
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == 0 && value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
      return CDDCommonVariant(static_cast<int>(value));
    }
    if (errno == 0 && value > 0 && value <= std::numeric_limits<std::uint32_t>::max()) {
      return CDDCommonVariant(static_cast<unsigned>(value));
    }
    return CDDCommonVariant(std::strtod(text.c_str(), nullptr));
  }
  if (looksLikeReal(text)) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && *end == '\0' && std::isfinite(value)) return CDDCommonVariant(value);
  }
  return CDDCommonVariant(text.c_str());
}

CDDCommonVariant inKindOf(const CDDCommonVariant& model, const CDDCommonVariant& given) {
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
