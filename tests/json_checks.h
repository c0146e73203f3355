// Checks on the reference host's JSON output.
#pragma once

#include <nlohmann/json.hpp>

namespace jsoncheck {

// True when no value anywhere in the document is null: an attribute never put is absent, not null.
inline bool hasNoNull(const nlohmann::ordered_json& value) {
  if (value.is_null()) return false;
  if (value.is_structured()) {
    for (const auto& element : value) {
      if (!hasNoNull(element)) return false;
    }
  }
  return true;
}

}  // namespace jsoncheck
