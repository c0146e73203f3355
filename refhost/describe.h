// Items as JSON, keys named after the runtime's attributes. An attribute that the module never put
// is absent; a value is shown with its variant kind, as {"double": 19.0} or {"text": "abc"}.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "refhost/ref_host.h"
#include "refhost/text_output.h"
#include "runtime/runtime.h"

class CAttrCalcBase;

namespace refhost {

using Json = nlohmann::ordered_json;

// Holds a tree for the text format and releases it (release, text_output.h) when it goes. ddhost holds every tree it makes
// in one, and copies none: a copy that runs out of memory halfway destroys what it has copied.
class Tree {
 public:
  explicit Tree(Json&& value) noexcept : value_(std::move(value)) {}
  ~Tree() { release(value_); }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  Json& operator*() noexcept { return value_; }
  const Json& operator*() const noexcept { return value_; }

 private:
  Json value_;
};

// {"<kind>": value}; an empty variant is {"empty": null}.
Json describeValue(const CDDCommonVariant& value);

// The value as people read it wherever ddhost writes one outside a JSON value: the text format, the
// trace and the transcripts of method runs (`int 2457`, `double 1.5`, `text "abc"`, `empty`), as
// valueText writes the described value.
std::string valueText(const CDDCommonVariant& value);

// id, name, kind and every attribute the object holds.
Json describeObject(const CDDObject& object);
// The same as one line of JSON, appended to `out`: jsonLine(describeObject(object)) and a line feed,
// written without building the tree.
void appendObjectLine(std::string& out, const CDDObject& object);

// An item's object as the module calculates it under a context: a fresh object of the item's kind
// filled by CalculateAttributes05, with the answer of its kind's validity operation (variables,
// methods, menus). Should the module hand back another object than the one it was given, that one
// is shown and left to the module. An item of a kind the runtime does not know shows as a bare
// collection, unasked.
class CalculatedItem {
 public:
  CalculatedItem(CAttrCalcBase& calc, const CDDDefinition& item, int context);
  const CDDObject& object() const noexcept { return *shown_; }
  const std::optional<bool>& valid() const noexcept { return valid_; }

 private:
  std::unique_ptr<CDDObject> own_;
  const CDDObject* shown_ = nullptr;
  std::optional<bool> valid_;
};

// The calculated item as described: describeObject of its object, its validity as "valid".
Json describeItem(const CalculatedItem& item);
Json describeItem(CAttrCalcBase& calc, const CDDDefinition& item, int context);
// The same as one line of JSON appended to `out`, with the trace lines as "trace" after the rest
// when given.
void appendItemLine(std::string& out, const CalculatedItem& item, const std::vector<std::string>* trace = nullptr);

// One transaction of the command map: command, id, transaction, request and reply variable names.
Json describeCommandMapEntry(const CommandMapEntry& entry);

}  // namespace refhost
