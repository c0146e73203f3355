// What the host reads from a variable once its attributes are computed, as one record that a test
// writes out from the item's description and compares as a whole. Values show as "kind:value".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace itemtest {

// Optional fields stay empty when the host put nothing, and text() then leaves them out. So an
// expected Profile only fills the attributes the item really has. type starts at -1, and classWord
// starts at 0.
struct Profile {
  std::string label{};
  std::optional<std::string> unit{};
  std::uint32_t classWord = 0;
  std::string handling{};  // "read" or "read write"
  int type = -1;
  std::optional<int> size{};
  std::optional<double> scaling{};
  std::optional<std::string> display{};
  std::optional<std::string> edit{};
  std::optional<int> maxRange{};
  std::optional<std::string> min{};
  std::optional<std::string> max{};
  std::optional<std::string> defaultValue{};
  std::optional<std::string> initial{};
  std::optional<int> maxEnumIndex{};
  std::vector<std::string> enumerators{};  // "value description", each with the empty help text
  std::vector<std::string> postRead{};
};

// Builds one "; "-separated line in a fixed field order, so two profiles compare as plain strings
// and a failure shows the whole difference. Label, class, handling and type always appear; the
// rest appear only when set. For example, label "x", classWord 4, handling "read" and type 3 give:
// label "x"; class 4; read; type 3.
inline std::string text(const Profile& p) {
  std::string out = "label \"" + p.label + "\"";
  const auto field = [&out](const char* name, const std::optional<std::string>& value) {
    if (value) out += std::string("; ") + name + " " + *value;
  };
  // The unit is quoted, so an empty unit still shows as "" rather than vanishing.
  field("unit", p.unit ? std::optional<std::string>("\"" + *p.unit + "\"") : std::nullopt);
  out += "; class " + std::to_string(p.classWord) + "; " + p.handling + "; type " + std::to_string(p.type);
  field("size", p.size ? std::optional<std::string>(std::to_string(*p.size)) : std::nullopt);
  // The scaling goes through CDDCommonVariant, so it shows in the same "kind:value" form as the
  // limits.
  field("scaling", p.scaling ? std::optional<std::string>(CDDCommonVariant(*p.scaling).toString()) : std::nullopt);
  field("display", p.display);
  field("edit", p.edit);
  field("maxRange", p.maxRange ? std::optional<std::string>(std::to_string(*p.maxRange)) : std::nullopt);
  field("min", p.min);
  field("max", p.max);
  field("default", p.defaultValue);
  field("initial", p.initial);
  field("maxEnumIndex", p.maxEnumIndex ? std::optional<std::string>(std::to_string(*p.maxEnumIndex)) : std::nullopt);
  for (const std::string& e : p.enumerators) out += "; enumerator " + e;
  for (const std::string& m : p.postRead) out += "; postRead " + m;
  return out;
}

inline std::optional<std::string> shown(const std::optional<CDDCommonVariant>& value) {
  return value ? std::optional<std::string>(value->toString()) : std::nullopt;
}
// Only range 0 is shown, and an empty map counts as no value. A non-empty map without key 0 makes
// at() throw std::out_of_range.
inline std::optional<std::string> shown(const std::map<int, CDDCommonVariant>& byRange) {
  return byRange.empty() ? std::nullopt : shown(std::optional<CDDCommonVariant>(byRange.at(0)));
}
inline std::optional<std::string> shown(const std::optional<CStrPP>& value) {
  return value ? std::optional<std::string>(value->str()) : std::nullopt;
}

inline Profile profileOf(const Request& r) {
  const CDDVariable& v = r.variable();
  Profile p;
  p.label = v.getLabel() ? v.getLabel()->str() : "<none>";
  p.unit = shown(v.getConstantUnit());
  p.classWord = v.getcClass().word();
  // A missing handling counts as false. With write but no read, handling becomes " write" with a
  // leading blank.
  p.handling = v.getHandling(DDHandlingRead).value_or(false) ? "read" : "";
  if (v.getHandling(DDHandlingWrite).value_or(false)) p.handling += " write";
  const CDDType& t = r.type();
  p.type = t.getType();
  p.size = t.getSize();
  p.scaling = t.getScalingFactor();
  p.display = shown(t.getDisplayFormat());
  p.edit = shown(t.getEditFormat());
  p.maxRange = t.getMaxRangeNo();
  p.min = shown(t.getMinValues());
  p.max = shown(t.getMaxValues());
  p.defaultValue = shown(t.getDefaultValue());
  p.initial = shown(t.getInitialValue());
  p.maxEnumIndex = t.getMaxEnumIndex();
  for (const CDDEnumerator& e : t.getcEnumeratorSet().items()) {
    std::string entry = std::to_string(e.getValue().value_or(-1)) + " " + (e.getDescription() ? e.getDescription()->str() : "<none>");
    // The marker is added when the help is missing or non-empty. So only an enumerator with an
    // empty help text matches the plain "value description" form.
    if (!e.getHelp() || !e.getHelp()->str().empty()) entry += " <help not empty>";
    p.enumerators.push_back(entry);
  }
  // A null post-read list leaves postRead empty. Otherwise the method names are kept in list
  // order.
  if (const CDDDefinitionList* list = v.getPostReadActions()) {
    for (const CDDDefinition& method : list->items()) p.postRead.push_back(method.getName().str());
  }
  return p;
}

// A double or float as the call log and the profile show it.
inline std::string dbl(double value) { return CDDCommonVariant(value).toString(); }
// flt goes through the float constructor, so its text carries the float kind, for example
// "float:20.0" rather than a double.
inline std::string flt(float value) { return CDDCommonVariant(value).toString(); }

// Class words by their bits.
constexpr std::uint32_t kLocal = 1U << 12;
// kLocal is 4096, this one 16384, kDynamic 512 and kService 4. A class word is the OR of its bits,
// so kLocal | kService is 4100.
constexpr std::uint32_t kContained = 1U << 14;
constexpr std::uint32_t kDynamic = 1U << 9;
constexpr std::uint32_t kService = 1U << 2;

// Base formats of the arithmetic types.
inline const std::optional<std::string> kFloatBase = "%G";
// Both are optionals, so they can be assigned straight to Profile::display or Profile::edit.
inline const std::optional<std::string> kUnsignedBase = "%u";

// The item's whole profile under the fixture's current values, one case per item.
inline void expectProfiles(ItemFixture& fixture, const std::vector<std::pair<item::Id, Profile>>& cases) {
  // Each item is requested anew under the fixture's current values, and the catalogue name labels
  // a failing case.
  for (const auto& [id, expected] : cases) {
    const Request r = fixture.request(id);
    EXPECT_EQ(text(profileOf(r)), text(expected)) << g_catalogue[id].name;
  }
}

}  // namespace itemtest
