#include "refhost/describe.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "frame/attr_calc.h"

namespace refhost {

namespace {

using Reader = std::optional<Json> (*)(const CDDObject& object);
using TypeReader = std::optional<Json> (*)(const CDDType& type);

struct Attribute {
  const char* key;
  Reader read;
};

struct TypeAttribute {
  const char* key;
  TypeReader read;
};

const CDDTexts* textsOf(const CDDObject& object) { return dynamic_cast<const CDDTexts*>(&object); }

const CDDClassBits* classOf(const CDDObject& object) {
  if (const auto* variable = dynamic_cast<const CDDVariable*>(&object)) return &variable->getcClass();
  if (const auto* method = dynamic_cast<const CDDMethod*>(&object)) return &method->getcClass();
  return nullptr;
}

std::optional<Json> text(const std::optional<CStrPP>& value) {
  if (!value) return std::nullopt;
  return Json(value->str());
}

std::optional<Json> label(const CDDObject& object) {
  const CDDTexts* texts = textsOf(object);
  return texts != nullptr ? text(texts->getLabel()) : std::nullopt;
}

std::optional<Json> help(const CDDObject& object) {
  const CDDTexts* texts = textsOf(object);
  return texts != nullptr ? text(texts->getHelp()) : std::nullopt;
}

std::optional<Json> unit(const CDDObject& object) {
  const auto* variable = dynamic_cast<const CDDVariable*>(&object);
  return variable != nullptr ? text(variable->getConstantUnit()) : std::nullopt;
}

// The class bits put true, in ascending order; absent when no bit was put.
std::optional<Json> classBits(const CDDObject& object) {
  const CDDClassBits* bits = classOf(object);
  if (bits == nullptr || !bits->anyPut()) return std::nullopt;
  Json set = Json::array();
  for (int bit = 0; bit < 32; ++bit) {
    if (bits->getClassInfo(bit)) set.push_back(bit);
  }
  return set;
}

std::optional<Json> handling(const CDDObject& object) {
  const auto* variable = dynamic_cast<const CDDVariable*>(&object);
  if (variable == nullptr) return std::nullopt;
  Json out = Json::object();
  if (const auto read = variable->getHandling(DDHandlingRead)) out["read"] = *read;
  if (const auto write = variable->getHandling(DDHandlingWrite)) out["write"] = *write;
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<Json> typeCode(const CDDType& type) { return Json(static_cast<int>(type.getType())); }

// The parts of a variable's type description, in output order.
const TypeAttribute kTypeAttributes[] = {
    {"code", &typeCode},
};

std::optional<Json> type(const CDDObject& object) {
  const auto* variable = dynamic_cast<const CDDVariable*>(&object);
  const CDDType* info = variable != nullptr ? variable->getTypeInfo() : nullptr;
  if (info == nullptr) return std::nullopt;
  Json out = Json::object();
  for (const TypeAttribute& attribute : kTypeAttributes) {
    if (auto value = attribute.read(*info)) out[attribute.key] = std::move(*value);
  }
  return out;
}

std::optional<Json> blockKind(const CDDObject& object) {
  const auto* block = dynamic_cast<const CDDBlock*>(&object);
  if (block == nullptr) return std::nullopt;
  return Json(static_cast<int>(block->getBlockKind()));
}

// A method's validity as the module put it (putValidity).
std::optional<Json> validity(const CDDObject& object) {
  const auto* method = dynamic_cast<const CDDMethod*>(&object);
  if (method == nullptr || !method->getValidity()) return std::nullopt;
  return Json(*method->getValidity());
}

std::optional<Json> available(const CDDObject& object) {
  if (!object.wasAttributesAvailablePut()) return std::nullopt;
  return Json(object.getAttributesAvailable());
}

// Every attribute the runtime keeps, in output order; each row reads one attribute of any kind of
// object and gives nothing where the object has none or it was never put.
const Attribute kAttributes[] = {
    {"label", &label},
    {"help", &help},
    {"unit", &unit},
    {"class", &classBits},
    {"handling", &handling},
    {"type", &type},
    {"blockKind", &blockKind},
    {"validity", &validity},
    {"available", &available},
};

Json names(const std::vector<CDDDefinition>& definitions) {
  Json out = Json::array();
  for (const CDDDefinition& definition : definitions) out.push_back(definition.name().str());
  return out;
}

// A value shown as {"kind": value} renders as "kind value".
bool isShownValue(const Json& value) {
  if (!value.is_object() || value.size() != 1) return false;
  const std::string& key = value.begin().key();
  for (DDVariantKind kind : {DDVariantKind::Empty, DDVariantKind::Int, DDVariantKind::Long, DDVariantKind::Unsigned,
                             DDVariantKind::Float, DDVariantKind::Double, DDVariantKind::Bool, DDVariantKind::Text}) {
    if (key == variantKindName(kind)) return true;
  }
  return false;
}

std::string scalarText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

void flatten(const std::string& path, const Json& value, std::vector<std::pair<std::string, std::string>>& lines) {
  if (isShownValue(value)) {
    lines.emplace_back(path, value.begin().key() + " " + scalarText(value.begin().value()));
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.items()) flatten(path.empty() ? key : path + "." + key, member, lines);
  } else if (value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_primitive(); })) {
    std::string joined;
    for (const Json& element : value) joined += (joined.empty() ? "" : " ") + scalarText(element);
    lines.emplace_back(path, joined);
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) flatten(path + "." + std::to_string(i), value[i], lines);
  } else {
    lines.emplace_back(path, scalarText(value));
  }
}

}  // namespace

Json describeValue(const CDDCommonVariant& value) {
  Json out = Json::object();
  const char* kind = variantKindName(value.getKind());
  switch (value.getKind()) {
    case DDVariantKind::Empty: out[kind] = nullptr; break;
    case DDVariantKind::Int:
    case DDVariantKind::Long: out[kind] = value.getLong(); break;
    case DDVariantKind::Unsigned: out[kind] = value.getUnsigned(); break;
    case DDVariantKind::Float:
    case DDVariantKind::Double: out[kind] = value.getDouble(); break;
    case DDVariantKind::Bool: out[kind] = value.getBool(); break;
    case DDVariantKind::Text: out[kind] = value.getCharString().str(); break;
  }
  return out;
}

Json describeObject(const CDDObject& object) {
  const CDDDefinition& definition = *object.getcDefinition();
  Json out = Json::object();
  out["id"] = definition.getID();
  out["name"] = definition.name().str();
  out["kind"] = objectKindName(object.getKind());
  for (const Attribute& attribute : kAttributes) {
    if (auto value = attribute.read(object)) out[attribute.key] = std::move(*value);
  }
  return out;
}

Json describeItem(CAttrCalcBase& calc, const CDDDefinition& item, int context) {
  const std::unique_ptr<CDDObject> object(createObjectOfKind(item));
  if (!object) return describeObject(CDDCollection(item));
  CDDObject* filled = calc.CalculateAttributes05(context, object.get());
  // The module hands back the object it was given; should it give another, that one is described
  // and left to the module.
  if (filled == nullptr) filled = object.get();
  std::optional<bool> valid;
  switch (item.getKind()) {
    case DDKindVariable: valid = calc.CalculateVariableValidity(context, filled); break;
    case DDKindMethod: valid = calc.CalculateMethodValidity(context, filled); break;
    case DDKindMenu: valid = calc.CalculateMenuValidity(context, filled); break;
    default: break;
  }
  Json out = describeObject(*filled);
  if (valid) out["valid"] = *valid;
  return out;
}

Json describeCommandMapEntry(const CommandMapEntry& entry) {
  Json out = Json::object();
  out["command"] = entry.command.name().str();
  out["id"] = entry.command.getID();
  out["transaction"] = entry.transaction;
  if (entry.request) out["request"] = names(*entry.request);
  if (entry.reply) out["reply"] = names(*entry.reply);
  return out;
}

std::string describeAsText(const Json& described) {
  std::string out;
  if (described.contains("name")) out += scalarText(described["name"]);
  if (described.contains("id")) out += " (" + scalarText(described["id"]);
  if (described.contains("kind")) out += ", " + scalarText(described["kind"]);
  if (described.contains("id")) out += ")";
  out += "\n";
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& [key, value] : described.items()) {
    if (key == "id" || key == "name" || key == "kind") continue;
    flatten(key, value, lines);
  }
  std::size_t width = 0;
  for (const auto& line : lines) width = std::max(width, line.first.size());
  for (const auto& [key, value] : lines) out += "  " + key + std::string(width - key.size() + 2, ' ') + value + "\n";
  return out;
}

}  // namespace refhost
