#include "refhost/describe.h"

#include <algorithm>
#include <map>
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

// A variable's constant unit text; a unit relation's unit variable.
std::optional<Json> unit(const CDDObject& object) {
  if (const auto* variable = dynamic_cast<const CDDVariable*>(&object)) return text(variable->getConstantUnit());
  if (const auto* relation = dynamic_cast<const CDDUnit*>(&object)) {
    if (relation->getUnit()) return Json(relation->getUnit()->name().str());
  }
  return std::nullopt;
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

template <typename T>
std::optional<Json> plain(const std::optional<T>& value) {
  if (!value) return std::nullopt;
  return Json(*value);
}

std::optional<Json> shown(const std::optional<CDDCommonVariant>& value) {
  if (!value) return std::nullopt;
  return describeValue(*value);
}

Json names(const std::vector<CDDDefinition>& definitions) {
  Json out = Json::array();
  for (const CDDDefinition& definition : definitions) out.push_back(definition.name().str());
  return out;
}

std::optional<Json> namesOf(const CDDDefinitionCollection* set) {
  if (set == nullptr) return std::nullopt;
  return names(set->items());
}

// Description and help of an enumerator, bit enumerator or dedicated value, as far as put.
void addDescribed(const CDDDescribed& part, Json& out) {
  if (auto description = text(part.getDescription())) out["description"] = std::move(*description);
  if (auto help = text(part.getHelp())) out["help"] = std::move(*help);
}

std::optional<Json> typeCode(const CDDType& type) { return Json(static_cast<int>(type.getType())); }
std::optional<Json> typeSize(const CDDType& type) { return plain(type.getSize()); }
std::optional<Json> typeScaling(const CDDType& type) { return plain(type.getScalingFactor()); }
std::optional<Json> typeDisplay(const CDDType& type) { return text(type.getDisplayFormat()); }
std::optional<Json> typeEdit(const CDDType& type) { return text(type.getEditFormat()); }
std::optional<Json> typeMaxRange(const CDDType& type) { return plain(type.getMaxRangeNo()); }
std::optional<Json> typeDefault(const CDDType& type) { return shown(type.getDefaultValue()); }
std::optional<Json> typeInitial(const CDDType& type) { return shown(type.getInitialValue()); }
std::optional<Json> typeMaxEnumIndex(const CDDType& type) { return plain(type.getMaxEnumIndex()); }
std::optional<Json> typeMaxBitEnumIndex(const CDDType& type) { return plain(type.getMaxBitEnumIndex()); }

// Minimum and maximum by range index, in ascending index order; a bound never put is absent.
std::optional<Json> typeRanges(const CDDType& type) {
  std::map<int, Json> byIndex;
  for (const auto& [index, value] : type.getMinValues()) byIndex[index]["min"] = describeValue(value);
  for (const auto& [index, value] : type.getMaxValues()) byIndex[index]["max"] = describeValue(value);
  if (byIndex.empty()) return std::nullopt;
  Json out = Json::array();
  for (auto& [index, bounds] : byIndex) {
    Json range = Json::object();
    range["index"] = index;
    if (bounds.contains("min")) range["min"] = bounds["min"];
    if (bounds.contains("max")) range["max"] = bounds["max"];
    out.push_back(std::move(range));
  }
  return out;
}

std::optional<Json> typeEnumerators(const CDDType& type) {
  const auto& items = type.getcEnumeratorSet().items();
  if (items.empty()) return std::nullopt;
  Json out = Json::array();
  for (const CDDEnumerator& enumerator : items) {
    Json entry = Json::object();
    if (enumerator.getValue()) entry["value"] = *enumerator.getValue();
    addDescribed(enumerator, entry);
    out.push_back(std::move(entry));
  }
  return out;
}

std::optional<Json> typeBitEnumerators(const CDDType& type) {
  const auto& items = type.getcBitEnumeratorSet().items();
  if (items.empty()) return std::nullopt;
  Json out = Json::array();
  for (const CDDBitEnumerator& enumerator : items) {
    Json entry = Json::object();
    entry["bit"] = enumerator.getBit();
    addDescribed(enumerator, entry);
    if (enumerator.getMethod()) entry["method"] = enumerator.getMethod()->name().str();
    out.push_back(std::move(entry));
  }
  return out;
}

std::optional<Json> typeDedicated(const CDDType& type) {
  const auto& items = type.getcDedicatedValues().items();
  if (items.empty()) return std::nullopt;
  Json out = Json::array();
  for (const CDDDedicatedValue& dedicated : items) {
    Json entry = Json::object();
    entry["value"] = describeValue(dedicated.getValue());
    addDescribed(dedicated, entry);
    out.push_back(std::move(entry));
  }
  return out;
}

// The parts of a variable's type description, in output order.
const TypeAttribute kTypeAttributes[] = {
    {"code", &typeCode},
    {"size", &typeSize},
    {"scaling", &typeScaling},
    {"display", &typeDisplay},
    {"edit", &typeEdit},
    {"maxRange", &typeMaxRange},
    {"ranges", &typeRanges},
    {"default", &typeDefault},
    {"initial", &typeInitial},
    {"maxEnumIndex", &typeMaxEnumIndex},
    {"enumerators", &typeEnumerators},
    {"maxBitEnumIndex", &typeMaxBitEnumIndex},
    {"bitEnumerators", &typeBitEnumerators},
    {"dedicated", &typeDedicated},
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

// The method lists of a variable's or a menu's actions, each only where set.
std::optional<Json> actions(const CDDObject& object) {
  Json out = Json::object();
  if (const auto* variable = dynamic_cast<const CDDVariable*>(&object)) {
    if (auto list = namesOf(variable->getPreEditActions())) out["preEdit"] = std::move(*list);
    if (auto list = namesOf(variable->getPostEditActions())) out["postEdit"] = std::move(*list);
    if (auto list = namesOf(variable->getPostReadActions())) out["postRead"] = std::move(*list);
    if (auto list = namesOf(variable->getPostWriteActions())) out["postWrite"] = std::move(*list);
  } else if (const auto* menu = dynamic_cast<const CDDMenu*>(&object)) {
    if (auto list = namesOf(menu->getPreReadActions())) out["preRead"] = std::move(*list);
    if (auto list = namesOf(menu->getPostReadActions())) out["postRead"] = std::move(*list);
    if (auto list = namesOf(menu->getPreWriteActions())) out["preWrite"] = std::move(*list);
    if (auto list = namesOf(menu->getPostWriteActions())) out["postWrite"] = std::move(*list);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// The access of a method or a menu.
std::optional<Json> access(const CDDObject& object) {
  std::optional<enumDDAccessType> put;
  if (const auto* method = dynamic_cast<const CDDMethod*>(&object)) put = method->getAccess();
  if (const auto* menu = dynamic_cast<const CDDMenu*>(&object)) put = menu->getAccess();
  if (!put) return std::nullopt;
  switch (*put) {
    case DDAccessOnline: return Json("online");
    case DDAccessOffline: return Json("offline");
  }
  return Json(static_cast<int>(*put));
}

// The qualifications of a menu entry that hold: a name, or the names of several.
std::optional<Json> qualification(const CDDMenuItem& item) {
  Json held = Json::array();
  for (const auto& [code, value] : item.getQualifications()) {
    if (!value) continue;
    switch (code) {
      case DDQualReadOnly: held.push_back("read-only"); break;
      case DDQual3: held.push_back("qual3"); break;
      default: held.push_back(code); break;
    }
  }
  if (held.empty()) return std::nullopt;
  if (held.size() == 1) return held[0];
  return held;
}

// A menu's entries in display order: the item shown, its qualification and its own texts, where put.
std::optional<Json> menuItems(const CDDObject& object) {
  const auto* menu = dynamic_cast<const CDDMenu*>(&object);
  if (menu == nullptr || menu->getMenuItems() == nullptr) return std::nullopt;
  Json out = Json::array();
  for (const CDDMenuItem& item : menu->getMenuItems()->items()) {
    Json entry = Json::object();
    if (item.getDefinition()) entry["item"] = item.getDefinition()->name().str();
    if (auto held = qualification(item)) entry["qualification"] = std::move(*held);
    addDescribed(item, entry);
    out.push_back(std::move(entry));
  }
  return out;
}

// A collection's members in order: key, the item named, description and help.
std::optional<Json> members(const CDDObject& object) {
  const auto* collection = dynamic_cast<const CDDCollection*>(&object);
  if (collection == nullptr || collection->getMemberSet() == nullptr) return std::nullopt;
  Json out = Json::array();
  for (const CDDMember& member : collection->getMemberSet()->items()) {
    Json entry = Json::object();
    entry["key"] = member.getKey().str();
    if (member.getDefinition()) entry["item"] = member.getDefinition()->name().str();
    entry["description"] = member.getDescription().str();
    entry["help"] = member.getHelp().str();
    out.push_back(std::move(entry));
  }
  return out;
}

// An item array's elements in order: the index they are kept under, the item, description and help.
std::optional<Json> elements(const CDDObject& object) {
  const auto* array = dynamic_cast<const CDDItemArray*>(&object);
  if (array == nullptr || array->getElementSet() == nullptr) return std::nullopt;
  Json out = Json::array();
  for (const auto& [index, element] : array->getElementSet()->items()) {
    Json entry = Json::object();
    entry["index"] = index;
    if (element.getDefinition()) entry["item"] = element.getDefinition()->name().str();
    entry["description"] = element.getDescription().str();
    entry["help"] = element.getHelp().str();
    out.push_back(std::move(entry));
  }
  return out;
}

const CDDCommand* commandOf(const CDDObject& object) { return dynamic_cast<const CDDCommand*>(&object); }

std::optional<Json> commandBlock(const CDDObject& object) {
  const CDDCommand* command = commandOf(object);
  if (command == nullptr || command->getBlock() == nullptr) return std::nullopt;
  return Json(command->getBlock()->getcDefinition()->name().str());
}

std::optional<Json> commandSlot(const CDDObject& object) {
  const CDDCommand* command = commandOf(object);
  if (command == nullptr || command->getSlot() == nullptr) return std::nullopt;
  return Json(command->getSlot()->getSlot());
}

std::optional<Json> commandIndex(const CDDObject& object) {
  const CDDCommand* command = commandOf(object);
  if (command == nullptr || command->getIndex() == nullptr) return std::nullopt;
  return Json(command->getIndex()->getIndex());
}

std::optional<Json> commandOperation(const CDDObject& object) {
  const CDDCommand* command = commandOf(object);
  if (command == nullptr || !command->getOperation()) return std::nullopt;
  switch (*command->getOperation()) {
    case DDOperationRead: return Json("read");
    case DDOperationWrite: return Json("write");
  }
  return Json(static_cast<int>(*command->getOperation()));
}

// A data item: the variable it references and its mask, or its constant; what was put.
Json dataItem(const CDDDataItem& item) {
  Json out = Json::object();
  if (item.getcReference().getDefinition()) out["variable"] = item.getcReference().getDefinition()->name().str();
  if (item.getMask()) out["mask"] = *item.getMask();
  if (item.getConstantValue()) out["constant"] = describeValue(*item.getConstantValue());
  return out;
}

std::optional<Json> dataItems(const CDDDataItemList* list) {
  if (list == nullptr) return std::nullopt;
  Json out = Json::array();
  for (const CDDDataItem& item : list->items()) out.push_back(dataItem(item));
  return out;
}

std::optional<Json> transactions(const CDDObject& object) {
  const CDDCommand* command = commandOf(object);
  if (command == nullptr || command->getTransactionSet() == nullptr) return std::nullopt;
  Json out = Json::array();
  for (const auto& transaction : command->getTransactionSet()->items()) {
    Json entry = Json::object();
    entry["number"] = transaction->getNumber();
    if (auto request = dataItems(transaction->getRequest())) entry["request"] = std::move(*request);
    if (auto reply = dataItems(transaction->getReply())) entry["reply"] = std::move(*reply);
    out.push_back(std::move(entry));
  }
  return out;
}

// The variables of a refresh relation whose change makes others stale.
std::optional<Json> changed(const CDDObject& object) {
  const auto* refresh = dynamic_cast<const CDDRefresh*>(&object);
  return refresh != nullptr ? namesOf(refresh->getChanged()) : std::nullopt;
}

// The variables a unit or refresh relation reads again.
std::optional<Json> reread(const CDDObject& object) {
  if (const auto* refresh = dynamic_cast<const CDDRefresh*>(&object)) return namesOf(refresh->getReread());
  if (const auto* relation = dynamic_cast<const CDDUnit*>(&object)) return namesOf(relation->getReread());
  return std::nullopt;
}

std::optional<Json> blockType(const CDDObject& object) {
  const auto* block = dynamic_cast<const CDDBlock*>(&object);
  if (block == nullptr || !block->getType()) return std::nullopt;
  switch (*block->getType()) {
    case DDBlockPhysical: return Json("physical");
    case DDBlockTransducer: return Json("transducer");
    case DDBlockFunction: return Json("function");
  }
  return Json(static_cast<int>(*block->getType()));
}

std::optional<Json> blockNumber(const CDDObject& object) {
  const auto* block = dynamic_cast<const CDDBlock*>(&object);
  return block != nullptr ? plain(block->getNumber()) : std::nullopt;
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
    {"actions", &actions},
    {"access", &access},
    {"items", &menuItems},
    {"members", &members},
    {"elements", &elements},
    {"block", &commandBlock},
    {"slot", &commandSlot},
    {"index", &commandIndex},
    {"operation", &commandOperation},
    {"transactions", &transactions},
    {"changed", &changed},
    {"reread", &reread},
    {"blockType", &blockType},
    {"blockNumber", &blockNumber},
    {"blockKind", &blockKind},
    {"validity", &validity},
    {"available", &available},
};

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
