// The whole call log of one attribute request, written out step by step for comparison with the
// recorded one. Multi-language texts are compared by their English text and the order of their
// section markers; the wording of the other languages is not pinned.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tests/items/item_fixture.h"

namespace itemtest {

// "english|de|Text|fr|Texte" -> "english|de|fr": keeps the English text and the markers in order.
inline std::string markersOnly(const std::string& call) {
  const std::size_t open = call.find('"');
  const std::size_t close = call.rfind('"');
  if (open == std::string::npos || close == open) return call;
  const std::string text = call.substr(open + 1, close - open - 1);
  if (text.find('|') == std::string::npos) return call;
  std::vector<std::string> tokens;
  std::size_t from = 0;
  for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', from)) {
    tokens.push_back(text.substr(from, bar - from));
    from = bar + 1;
  }
  tokens.push_back(text.substr(from));
  std::string kept = tokens[0];
  // tokens: English, then marker and section text in turns; an empty section shows as "<empty>".
  for (std::size_t i = 1; i < tokens.size(); i += 2) {
    kept += "|" + tokens[i];
    if (i + 1 >= tokens.size() || tokens[i + 1].empty()) kept += "<empty>";
  }
  return call.substr(0, open + 1) + kept + call.substr(close);
}

inline std::vector<std::string> markersOnly(const std::vector<std::string>& calls) {
  std::vector<std::string> out;
  out.reserve(calls.size());
  for (const std::string& call : calls) out.push_back(markersOnly(call));
  return out;
}

// How many of the codes a short-circuit || compares with the current one, and whether one matches.
inline int comparisons(int current, std::initializer_list<int> codes) {
  int count = 0;
  for (int code : codes) {
    ++count;
    if (code == current) break;
  }
  return count;
}
inline bool matches(int current, std::initializer_list<int> codes) {
  for (int code : codes) {
    if (code == current) return true;
  }
  return false;
}

// The calls a request is expected to make, in order.
class ExpectedCalls {
 public:
  // Texts put as the pair (empty text, text); `text` as markersOnly gives it.
  ExpectedCalls& label(const std::string& text) { return pair("CDDVariable::putLabel", text); }
  ExpectedCalls& help(const std::string& text) { return pair("CDDVariable::putHelp", text); }
  ExpectedCalls& unit(const std::string& text) { return pair("CDDVariable::putConstantUnit", text); }

  // The class reset, then one bit set.
  ExpectedCalls& classBit(int bit) {
    for (int cleared : {2, 15, 14, 9, 10, 11, 16, 13, 18, 12}) add("CDDVariableClass::putClassInfo(" + std::to_string(cleared) + ", false)");
    return add("CDDVariableClass::putClassInfo(" + std::to_string(bit) + ", true)");
  }

  ExpectedCalls& fetch(const std::string& variable, int count = 1) {
    for (int i = 0; i < count; ++i) {
      add("HostContext::getRegistry()");
      add("HostRegistry::getCurrentValue(0, \"" + variable + "\")");
    }
    return *this;
  }

  // Handling: the reset, then the flags put true (1 read, 0 write).
  ExpectedCalls& handlingReset() { return add("CDDVariable::putHandling(0, false)").add("CDDVariable::putHandling(1, false)"); }
  ExpectedCalls& read() { return add("CDDVariable::putHandling(1, true)"); }
  ExpectedCalls& readThenWrite() { return read().add("CDDVariable::putHandling(0, true)"); }
  ExpectedCalls& writeThenRead() { return add("CDDVariable::putHandling(0, true)").read(); }
  // The conditional rule on `parOperationCode` alone: the reset, one fetch per code compared (in
  // the order given, up to the first match), then write and read on a match, read otherwise.
  ExpectedCalls& unlockHandling(int current, std::initializer_list<int> codes) {
    handlingReset().fetch("parOperationCode", comparisons(current, codes));
    return matches(current, codes) ? writeThenRead() : read();
  }

  // Arithmetic type block: type code, size where given, scaling factor, base formats, range number.
  ExpectedCalls& arithmetic(int code, int size, const std::string& baseFormat, int maxRangeNo) {
    add("CDDVariable::setTypeInfo(" + std::to_string(code) + ")");
    if (size > 0) add("CDDType::putSize(" + std::to_string(size) + ")");
    add("CDDType::putScalingFactor(1.0)");
    add("CDDType::putDisplayFormat(\"" + baseFormat + "\")");
    add("CDDType::putEditFormat(\"" + baseFormat + "\")");
    return add("CDDType::putMaxRangeNo(" + std::to_string(maxRangeNo) + ")");
  }
  ExpectedCalls& enumerated(int size, int maxEnumIndex) {
    add("CDDVariable::setTypeInfo(4)");
    add("CDDType::putSize(" + std::to_string(size) + ")");
    return add("CDDType::putMaxEnumIndex(" + std::to_string(maxEnumIndex) + ")");
  }
  ExpectedCalls& displayFormat(const std::string& format) { return add("CDDType::putDisplayFormat(\"" + format + "\")"); }
  ExpectedCalls& editFormat(const std::string& format) { return add("CDDType::putEditFormat(\"" + format + "\")"); }
  ExpectedCalls& minimum(const CDDCommonVariant& value) { return add("CDDType::putMinValues(0, " + value.toString() + ")"); }
  ExpectedCalls& maximum(const CDDCommonVariant& value) { return add("CDDType::putMaxValues(0, " + value.toString() + ")"); }
  ExpectedCalls& defaultValue(const CDDCommonVariant& value) { return add("CDDType::putDefaultValue(" + value.toString() + ")"); }

  // One enumerator with the empty help text; `text` as markersOnly gives it.
  ExpectedCalls& enumerator(int value, const std::string& text) {
    add("CDDEnumerator::putValue(" + std::to_string(value) + ")");
    add("CDDEnumerator::putDescription(\"" + text + "\")");
    add("CDDEnumerator::putHelp(\"\")");
    return add("CDDEnumeratorSet::Add(" + std::to_string(value) + ")");
  }

  // An action list of methods, handed to its setter ("PostRead", "PostEdit", ...).
  ExpectedCalls& actions(const std::string& which, std::initializer_list<const char*> methods) {
    for (const char* method : methods) add(std::string("CDDDefinitionList::Add(\"") + method + "\", -1, -1)");
    return add("CDDVariable::set" + which + "Actions(" + std::to_string(methods.size()) + ")");
  }

  ExpectedCalls& done() { return add("CDDObject::putAttributesAvailable(true)"); }

  // A command on `transducer_block_1` at a relative index that carries one variable of mask 0.
  ExpectedCalls& blockCommand(int index, bool read, const std::string& variable) {
    add("HostContext::getRegistry()");
    add("HostRegistry::getBlock(0, \"transducer_block_1\")");
    add("CDDCommand::putBlock(\"transducer_block_1\")");
    add("CDDCommand::setIndex(" + std::to_string(index) + ")");
    add(read ? "CDDCommand::putOperation(2)" : "CDDCommand::putOperation(3)");
    add("CDDCommand::setTransactionSet()");
    add("CDDTransaction::setRequest()");
    if (read) add("CDDTransaction::setReply()");
    add("CDDDataItem::putKind(1)");
    add("CDDReference::putDefinition(\"" + variable + "\")");
    add("CDDDataItem::putMask(0)");
    add("CDDDataItemList::Add(\"" + variable + "\", -1, -1)");
    if (!read) add("CDDTransaction::setReply()");
    add("CDDTransactionSet::Insert(0)");
    return done();
  }

  const std::vector<std::string>& calls() const noexcept { return calls_; }

 private:
  ExpectedCalls& add(std::string call) {
    calls_.push_back(std::move(call));
    return *this;
  }
  ExpectedCalls& pair(const std::string& operation, const std::string& text) {
    add(operation + "(\"\")");
    return add(operation + "(\"" + text + "\")");
  }

  std::vector<std::string> calls_;
};

// The sections of the compact layout, in their order.
inline std::string compact(const std::string& english) { return english + "|de|fr|es|it|nl"; }

// A command on `transducer_block_1` that carries one variable: its relative index and operation.
struct BlockCommandCase {
  item::Id command;
  int index;
  bool read;
  const char* variable;
};

// Each command's whole attribute request, against the calls of its block-command shape.
inline void expectBlockCommands(ItemFixture& fixture, std::initializer_list<BlockCommandCase> cases) {
  for (const BlockCommandCase& c : cases) {
    EXPECT_EQ(fixture.request(c.command).calls, ExpectedCalls().blockCommand(c.index, c.read, c.variable).calls())
        << g_catalogue[c.command].name;
  }
}

}  // namespace itemtest
