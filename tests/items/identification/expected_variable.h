// What a constant variable of the identification items answers, written as one row per variable and
// checked against one attribute request: texts and how often each is put, class, type block,
// enumerator values, and where the handling stands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace itemtest {

// Characters, not bytes, of a UTF-8 text.
inline std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

enum class Handling {
  None,       // neither the reset nor any flag
  Read,       // the reset, then read, after the type block
  ReadWrite,  // the reset, then read, then write, after the type block
};

struct ExpectedVariable {
  item::Id id;
  std::optional<std::string> label;  // none: the empty text put once; else put after the empty text
  std::optional<std::string> help;   // none: no help put; else put after the empty text
  int classBit;
  enumDDVariableType type;
  int size;
  std::optional<std::string> format;        // arithmetic types: display and edit format, scaling 1.0, no range
  std::optional<CDDCommonVariant> defaultValue;
  std::optional<std::int32_t> maxEnumIndex;
  std::vector<std::int32_t> enumerators;    // values, in the order added
  Handling handling;
  bool handlingBeforeType = false;  // the handling comes before the type is set
};

inline std::ptrdiff_t position(const std::vector<std::string>& calls, const std::string& prefix) {
  const auto found = std::find_if(calls.begin(), calls.end(), [&prefix](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  return found == calls.end() ? -1 : found - calls.begin();
}

inline void expectVariable(ItemFixture& fixture, const ExpectedVariable& e) {
  const std::string name = g_catalogue[e.id].name;
  SCOPED_TRACE(name);
  const Request r = fixture.request(e.id);
  const CDDVariable& v = r.variable();

  const auto labels = r.matching("CDDVariable::putLabel");
  ASSERT_EQ(labels.size(), e.label ? 2U : 1U);
  EXPECT_EQ(labels[0], R"(CDDVariable::putLabel(""))");
  EXPECT_EQ(v.getLabel()->str(), e.label.value_or(""));
  const auto helps = r.matching("CDDVariable::putHelp");
  ASSERT_EQ(helps.size(), e.help ? 2U : 0U);
  if (e.help) {
    EXPECT_EQ(helps[0], R"(CDDVariable::putHelp(""))");
    EXPECT_EQ(v.getHelp()->str(), *e.help);
  }
  EXPECT_TRUE(r.matching("CDDVariable::putConstantUnit").empty());

  EXPECT_EQ(v.getcClass().word(), 1U << e.classBit);
  EXPECT_EQ(v.getcClass().word(), g_catalogue[e.id].classWord);

  const CDDType& type = r.type();
  EXPECT_EQ(type.getType(), e.type);
  EXPECT_EQ(type.getType(), g_catalogue[e.id].type);
  EXPECT_EQ(type.getSize(), e.size);
  if (e.format) {
    EXPECT_EQ(type.getScalingFactor(), 1.0);
    EXPECT_EQ(type.getDisplayFormat(), CStrPP(e.format->c_str()));
    EXPECT_EQ(type.getEditFormat(), CStrPP(e.format->c_str()));
    EXPECT_EQ(type.getMaxRangeNo(), -1);
  } else {
    EXPECT_FALSE(type.getScalingFactor());
    EXPECT_FALSE(type.getDisplayFormat());
    EXPECT_FALSE(type.getMaxRangeNo());
  }
  EXPECT_TRUE(type.getMinValues().empty() && type.getMaxValues().empty());
  EXPECT_FALSE(type.getInitialValue());
  ASSERT_EQ(type.getDefaultValue().has_value(), e.defaultValue.has_value());
  if (e.defaultValue) {
    EXPECT_EQ(type.getDefaultValue()->toString(), e.defaultValue->toString());
  }
  EXPECT_EQ(type.getMaxEnumIndex(), e.maxEnumIndex);
  std::vector<std::int32_t> values;
  for (const CDDEnumerator& enumerator : type.getcEnumeratorSet().items()) {
    values.push_back(*enumerator.getValue());
    EXPECT_EQ(enumerator.getHelp()->str(), "") << *enumerator.getValue();
  }
  EXPECT_EQ(values, e.enumerators);
  // A default of an enumeration is set before its enumerators.
  if (e.defaultValue && !e.enumerators.empty()) {
    EXPECT_LT(position(r.calls, "CDDType::putDefaultValue"), position(r.calls, "CDDEnumerator::putValue"));
  }

  const auto handling = r.matching("CDDVariable::putHandling");
  switch (e.handling) {
    case Handling::None: EXPECT_TRUE(handling.empty()); break;
    case Handling::Read:
      EXPECT_EQ(handling, (std::vector<std::string>{"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                                    "CDDVariable::putHandling(1, true)"}));
      break;
    case Handling::ReadWrite:
      EXPECT_EQ(handling, (std::vector<std::string>{"CDDVariable::putHandling(0, false)", "CDDVariable::putHandling(1, false)",
                                                    "CDDVariable::putHandling(1, true)", "CDDVariable::putHandling(0, true)"}));
      break;
  }
  if (e.handling != Handling::None) {
    const auto handlingAt = position(r.calls, "CDDVariable::putHandling");
    const auto typeAt = position(r.calls, "CDDVariable::setTypeInfo");
    EXPECT_EQ(handlingAt < typeAt, e.handlingBeforeType);
  }
  EXPECT_TRUE(r.fetches().empty());
  EXPECT_EQ(r.calls.back(), "CDDObject::putAttributesAvailable(true)");
}

}  // namespace itemtest
