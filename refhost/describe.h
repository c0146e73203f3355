// Items as JSON, keys named after the runtime's attributes. An attribute that the module never put
// is absent; a value is shown with its variant kind, as {"double": 19.0} or {"text": "abc"}.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "refhost/ref_host.h"
#include "runtime/runtime.h"

class CAttrCalcBase;

namespace refhost {

using Json = nlohmann::ordered_json;

// {"<kind>": value}; an empty variant is {"empty": null}.
Json describeValue(const CDDCommonVariant& value);

// id, name, kind and every attribute the object holds.
Json describeObject(const CDDObject& object);

// Builds a fresh object of the item's kind, has the module calculate its attributes under the
// context (CalculateAttributes05), then asks the validity operation of its kind (variables,
// methods, menus) and adds its answer as "valid".
Json describeItem(CAttrCalcBase& calc, const CDDDefinition& item, int context);

// One transaction of the command map: command, id, transaction, request and reply variable names.
Json describeCommandMapEntry(const CommandMapEntry& entry);

// A readable rendering of one described object: a head line with name, id and kind, then one
// "key  value" line per attribute, nested keys joined by dots.
std::string describeAsText(const Json& described);

}  // namespace refhost
