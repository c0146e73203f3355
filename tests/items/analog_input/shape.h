// What the host reads from an analog-input variable once its attributes are computed, written as one
// line that a test compares with the line written out from the item's description; and the parts
// of a multi-language text that the tests pin: the English section and the order of the markers.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace itemtest {

// "class 14; read write; type 0; scaling 1; display %G; edit %G; ranges -1; default double:100" and
// so on: class bits set, handling flags granted in the order granted, then the type block, the
// constant unit and the post-edit list, each only where it was put.
inline std::string shape(const Request& r) {
  const CDDVariable& v = r.variable();
  std::ostringstream out;
  out << "class";
  for (int bit = 0; bit < 32; ++bit) {
    if (v.getcClass().getClassInfo(bit)) out << ' ' << bit;
  }
  std::string handling;
  for (const std::string& call : r.matching("CDDVariable::putHandling")) {
    if (call == "CDDVariable::putHandling(1, true)") handling += handling.empty() ? "read" : " read";
    if (call == "CDDVariable::putHandling(0, true)") handling += handling.empty() ? "write" : " write";
  }
  if (!handling.empty()) out << "; " << handling;
  const CDDType& t = r.type();
  out << "; type " << t.getType();
  if (t.getSize()) out << "; size " << *t.getSize();
  if (t.getScalingFactor()) out << "; scaling " << *t.getScalingFactor();
  if (t.getDisplayFormat()) out << "; display " << t.getDisplayFormat()->str();
  if (t.getEditFormat()) out << "; edit " << t.getEditFormat()->str();
  if (t.getMaxRangeNo()) out << "; ranges " << *t.getMaxRangeNo();
  for (const auto& [range, value] : t.getMinValues()) out << "; min" << range << ' ' << value.toString();
  for (const auto& [range, value] : t.getMaxValues()) out << "; max" << range << ' ' << value.toString();
  if (t.getDefaultValue()) out << "; default " << t.getDefaultValue()->toString();
  if (t.getInitialValue()) out << "; initial " << t.getInitialValue()->toString();
  if (t.getMaxEnumIndex()) out << "; maxEnum " << *t.getMaxEnumIndex();
  if (!t.getcEnumeratorSet().items().empty()) {
    out << "; enum";
    for (const CDDEnumerator& e : t.getcEnumeratorSet().items()) out << ' ' << *e.getValue();
  }
  if (t.getMaxBitEnumIndex()) out << "; maxBitEnum " << *t.getMaxBitEnumIndex();
  if (!t.getcBitEnumeratorSet().items().empty()) {
    out << "; bits";
    for (const CDDBitEnumerator& e : t.getcBitEnumeratorSet().items()) out << ' ' << e.getBit();
  }
  if (!t.getcDedicatedValues().items().empty()) {
    out << "; dedicated";
    for (const CDDDedicatedValue& d : t.getcDedicatedValues().items()) {
      out << ' ' << d.getValue().toString() << " \"" << d.getDescription()->str() << "\"";
    }
  }
  if (v.getConstantUnit()) out << "; unit \"" << v.getConstantUnit()->str() << "\"";
  if (const CDDDefinitionList* actions = v.getPostEditActions()) {
    out << "; postEdit";
    for (const CDDDefinition& d : actions->items()) out << ' ' << d.getName().str();
  }
  return out.str();
}

// The English section and the markers in order: "Quality|de|fr|it|es". Profile texts put two blanks
// before each marker; they belong to the section before and are left out here.
inline std::string englishAndMarkers(const std::string& text) {
  std::string out;
  std::size_t bar = text.find('|');
  out = text.substr(0, bar);
  while (out.size() >= 2 && out.compare(out.size() - 2, 2, "  ") == 0) out.resize(out.size() - 2);
  while (bar != std::string::npos) {
    const std::size_t close = text.find('|', bar + 1);
    out += text.substr(bar, close - bar);
    bar = text.find('|', close + 1);
  }
  return out;
}

}  // namespace itemtest
