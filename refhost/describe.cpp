#include "refhost/describe.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "host/module.h"
#include "refhost/json_writer.h"
#include "refhost/text_output.h"

namespace refhost {

namespace {

// Builds the described object as a tree, member by member, in the calls with which JsonWriter
// writes it as text; one describer serves both.
class TreeWriter {
 public:
  void beginObject() { open(Json::object()); }
  void endObject() { open_.pop_back(); }
  void beginArray() { open(Json::array()); }
  void endArray() { open_.pop_back(); }
  void key(JsonKey name) { key_.assign(name.name()); }
  void keyText(std::string_view name) { key_.assign(name); }
  void text(std::string_view value) { slot() = std::string(value); }
  void signedNumber(std::int64_t value) { slot() = value; }
  void unsignedNumber(std::uint64_t value) { slot() = value; }
  void realNumber(double value) { slot() = value; }
  void boolean(bool value) { slot() = value; }
  void null() { slot() = nullptr; }
  Json take() { return std::move(root_); }
  // A tree left half-built, where memory ran out, goes without asking for more.
  ~TreeWriter() { release(root_); }
  TreeWriter() = default;
  TreeWriter(const TreeWriter&) = delete;
  TreeWriter& operator=(const TreeWriter&) = delete;

 private:
  // Where the next value goes: the root, a new element of the open array, or the member of the
  // open object named by the last key. An open container is the last value of its own parent, which
  // does not change while it is open, so the pointers to open containers stay valid.
  Json& slot() {
    if (open_.empty()) return root_;
    Json& top = *open_.back();
    if (top.is_array()) {
      top.push_back(nullptr);
      return top.back();
    }
    roomForMember(top.get_ref<Json::object_t&>());
    return top[key_];
  }
  // Room for one more member of an object, made without copying a value. The library grows an
  // object by copying its members whole (a member's key is const, so the member cannot be moved),
  // and where memory runs out part-way it destroys the copies made so far, which asks for memory
  // again and so ends the program. Here the new storage is taken first, the keys are copied with
  // null values (what a failure leaves goes without asking for memory), and then the values are
  // moved over, which cannot fail.
  static void roomForMember(Json::object_t& members) {
    if (members.size() < members.capacity()) return;
    Json::object_t grown;
    grown.reserve(std::max<std::size_t>(2 * members.capacity(), 4));
    for (const auto& member : members) grown.emplace_back(member.first, nullptr);
    auto to = grown.begin();
    for (auto& member : members) (to++)->second = std::move(member.second);
    members.swap(grown);
  }
  void open(Json empty) {
    Json& container = slot();
    container = std::move(empty);
    open_.push_back(&container);
  }

  Json root_;
  std::vector<Json*> open_;
  std::string key_;
};

// ---- Attribute writers: each writes its member only where the object holds the attribute ----

template <typename Out>
void writeText(Out& out, JsonKey key, const std::optional<CStrPP>& value) {
  if (!value) return;
  out.key(key);
  out.text(value->str());
}

template <typename Out>
void writeInt(Out& out, JsonKey key, const std::optional<std::int32_t>& value) {
  if (!value) return;
  out.key(key);
  out.signedNumber(*value);
}

template <typename Out>
void writeValue(Out& out, const CDDCommonVariant& value) {
  out.beginObject();
  out.keyText(variantKindName(value.getKind()));
  switch (value.getKind()) {
    case DDVariantKind::Empty: out.null(); break;
    case DDVariantKind::Int:
    case DDVariantKind::Long: out.signedNumber(value.getLong()); break;
    case DDVariantKind::Unsigned: out.unsignedNumber(value.getUnsigned()); break;
    case DDVariantKind::Float:
    case DDVariantKind::Double: out.realNumber(value.getDouble()); break;
    case DDVariantKind::Bool: out.boolean(value.getBool()); break;
    case DDVariantKind::Text: out.text(value.getCharString().str()); break;
  }
  out.endObject();
}

template <typename Out>
void writeValue(Out& out, JsonKey key, const std::optional<CDDCommonVariant>& value) {
  if (!value) return;
  out.key(key);
  writeValue(out, *value);
}

template <typename Out>
void writeNameList(Out& out, const std::vector<CDDDefinition>& definitions) {
  out.beginArray();
  for (const CDDDefinition& definition : definitions) out.text(definition.name().str());
  out.endArray();
}

template <typename Out>
void writeNames(Out& out, JsonKey key, const CDDDefinitionCollection* set) {
  if (set == nullptr) return;
  out.key(key);
  writeNameList(out, set->items());
}

template <typename Out>
void writeItemName(Out& out, JsonKey key, const std::optional<CDDDefinition>& definition) {
  if (!definition) return;
  out.key(key);
  out.text(definition->name().str());
}

template <typename Out>
void writeTexts(Out& out, const CDDTexts& texts) {
  writeText(out, "label", texts.getLabel());
  writeText(out, "help", texts.getHelp());
}

// The class bits put true, in ascending order; absent when no bit was put.
template <typename Out>
void writeClass(Out& out, const CDDClassBits& bits) {
  if (!bits.anyPut()) return;
  out.key("class");
  out.beginArray();
  for (int bit = 0; bit < 32; ++bit) {
    if (bits.getClassInfo(bit)) out.signedNumber(bit);
  }
  out.endArray();
}

// Description and help of an enumerator, bit enumerator, dedicated value or menu entry, as far as put.
template <typename Out>
void writeDescribed(Out& out, const CDDDescribed& part) {
  writeText(out, "description", part.getDescription());
  writeText(out, "help", part.getHelp());
}

template <typename Out>
void writeAccess(Out& out, const std::optional<enumDDAccessType>& access) {
  if (!access) return;
  out.key("access");
  switch (*access) {
    case DDAccessOnline: out.text("online"); return;
    case DDAccessOffline: out.text("offline"); return;
  }
  out.signedNumber(static_cast<int>(*access));
}

// Minimum and maximum by range index, in ascending index order; a bound never put is absent.
template <typename Out>
void writeRanges(Out& out, const CDDType& type) {
  const auto& minima = type.getMinValues();
  const auto& maxima = type.getMaxValues();
  if (minima.empty() && maxima.empty()) return;
  out.key("ranges");
  out.beginArray();
  auto min = minima.begin();
  auto max = maxima.begin();
  while (min != minima.end() || max != maxima.end()) {
    const bool takeMin = min != minima.end() && (max == maxima.end() || min->first <= max->first);
    const bool takeMax = max != maxima.end() && (min == minima.end() || max->first <= min->first);
    out.beginObject();
    out.key("index");
    out.signedNumber(takeMin ? min->first : max->first);
    if (takeMin) {
      out.key("min");
      writeValue(out, min->second);
      ++min;
    }
    if (takeMax) {
      out.key("max");
      writeValue(out, max->second);
      ++max;
    }
    out.endObject();
  }
  out.endArray();
}

// The parts of a variable's type description, in output order.
template <typename Out>
void writeType(Out& out, const CDDType& type) {
  out.key("type");
  out.beginObject();
  out.key("code");
  out.signedNumber(static_cast<int>(type.getType()));
  writeInt(out, "size", type.getSize());
  if (type.getScalingFactor()) {
    out.key("scaling");
    out.realNumber(*type.getScalingFactor());
  }
  writeText(out, "display", type.getDisplayFormat());
  writeText(out, "edit", type.getEditFormat());
  writeInt(out, "maxRange", type.getMaxRangeNo());
  writeRanges(out, type);
  writeValue(out, "default", type.getDefaultValue());
  writeValue(out, "initial", type.getInitialValue());
  writeInt(out, "maxEnumIndex", type.getMaxEnumIndex());
  if (const auto& enumerators = type.getcEnumeratorSet().items(); !enumerators.empty()) {
    out.key("enumerators");
    out.beginArray();
    for (const CDDEnumerator& enumerator : enumerators) {
      out.beginObject();
      writeInt(out, "value", enumerator.getValue());
      writeDescribed(out, enumerator);
      out.endObject();
    }
    out.endArray();
  }
  writeInt(out, "maxBitEnumIndex", type.getMaxBitEnumIndex());
  if (const auto& enumerators = type.getcBitEnumeratorSet().items(); !enumerators.empty()) {
    out.key("bitEnumerators");
    out.beginArray();
    for (const CDDBitEnumerator& enumerator : enumerators) {
      out.beginObject();
      out.key("bit");
      out.signedNumber(enumerator.getBit());
      writeDescribed(out, enumerator);
      writeItemName(out, "method", enumerator.getMethod());
      out.endObject();
    }
    out.endArray();
  }
  if (const auto& dedicated = type.getcDedicatedValues().items(); !dedicated.empty()) {
    out.key("dedicated");
    out.beginArray();
    for (const CDDDedicatedValue& value : dedicated) {
      out.beginObject();
      out.key("value");
      writeValue(out, value.getValue());
      writeDescribed(out, value);
      out.endObject();
    }
    out.endArray();
  }
  out.endObject();
}

struct NamedList {
  JsonKey key;
  const CDDDefinitionList* list;
};

// The method lists of a variable's or a menu's actions, each only where set; absent when none is.
template <typename Out>
void writeActions(Out& out, const NamedList (&lists)[4]) {
  if (std::none_of(std::begin(lists), std::end(lists), [](const NamedList& named) { return named.list != nullptr; })) {
    return;
  }
  out.key("actions");
  out.beginObject();
  for (const NamedList& named : lists) writeNames(out, named.key, named.list);
  out.endObject();
}

// writeOfClass: the attributes an object of each described class holds, one overload per class.
template <typename Out>
void writeOfClass(Out& out, const CDDVariable& variable) {
  writeTexts(out, variable);
  writeText(out, "unit", variable.getConstantUnit());
  writeClass(out, variable.getcClass());
  const std::optional<bool> read = variable.getHandling(DDHandlingRead);
  const std::optional<bool> write = variable.getHandling(DDHandlingWrite);
  if (read || write) {
    out.key("handling");
    out.beginObject();
    if (read) {
      out.key("read");
      out.boolean(*read);
    }
    if (write) {
      out.key("write");
      out.boolean(*write);
    }
    out.endObject();
  }
  if (const CDDType* type = variable.getTypeInfo()) writeType(out, *type);
  writeActions(out, {{"preEdit", variable.getPreEditActions()},
                     {"postEdit", variable.getPostEditActions()},
                     {"postRead", variable.getPostReadActions()},
                     {"postWrite", variable.getPostWriteActions()}});
}

template <typename Out>
void writeOfClass(Out& out, const CDDMethod& method) {
  writeTexts(out, method);
  writeClass(out, method.getcClass());
  writeAccess(out, method.getAccess());
  if (method.getValidity()) {
    out.key("validity");
    out.boolean(*method.getValidity());
  }
}

// The qualifications of a menu entry that hold: a name, or the names of several.
template <typename Out>
void writeQualification(Out& out, const CDDMenuItem& item) {
  const auto& qualifications = item.getQualifications();
  const auto held = std::count_if(qualifications.begin(), qualifications.end(), [](const auto& q) { return q.second; });
  if (held == 0) return;
  out.key("qualification");
  if (held > 1) out.beginArray();
  for (const auto& [code, value] : qualifications) {
    if (!value) continue;
    switch (code) {
      case DDQualReadOnly: out.text("read-only"); break;
      case DDQual3: out.text("qual3"); break;
      default: out.signedNumber(code); break;
    }
  }
  if (held > 1) out.endArray();
}

// A menu's entries in display order: the item shown, its qualification and its own texts, where put.
template <typename Out>
void writeOfClass(Out& out, const CDDMenu& menu) {
  writeTexts(out, menu);
  writeActions(out, {{"preRead", menu.getPreReadActions()},
                     {"postRead", menu.getPostReadActions()},
                     {"preWrite", menu.getPreWriteActions()},
                     {"postWrite", menu.getPostWriteActions()}});
  writeAccess(out, menu.getAccess());
  if (const CDDMenuItemList* items = menu.getMenuItems()) {
    out.key("items");
    out.beginArray();
    for (const CDDMenuItem& item : items->items()) {
      out.beginObject();
      writeItemName(out, "item", item.getDefinition());
      writeQualification(out, item);
      writeDescribed(out, item);
      out.endObject();
    }
    out.endArray();
  }
}

// A collection's members in order: key, the item named, description and help.
template <typename Out>
void writeOfClass(Out& out, const CDDCollection& collection) {
  writeTexts(out, collection);
  const CDDMemberSet* members = collection.getMemberSet();
  if (members == nullptr) return;
  out.key("members");
  out.beginArray();
  for (const CDDMember& member : members->items()) {
    out.beginObject();
    out.key("key");
    out.text(member.getKey().str());
    writeItemName(out, "item", member.getDefinition());
    out.key("description");
    out.text(member.getDescription().str());
    out.key("help");
    out.text(member.getHelp().str());
    out.endObject();
  }
  out.endArray();
}

// An item array's elements in order: the index they are kept under, the item, description and help.
template <typename Out>
void writeOfClass(Out& out, const CDDItemArray& array) {
  writeTexts(out, array);
  const CDDElementSet* elements = array.getElementSet();
  if (elements == nullptr) return;
  out.key("elements");
  out.beginArray();
  for (const auto& [index, element] : elements->items()) {
    out.beginObject();
    out.key("index");
    out.signedNumber(index);
    writeItemName(out, "item", element.getDefinition());
    out.key("description");
    out.text(element.getDescription().str());
    out.key("help");
    out.text(element.getHelp().str());
    out.endObject();
  }
  out.endArray();
}

// A data item: the variable it references and its mask, or its constant; what was put.
template <typename Out>
void writeDataItems(Out& out, JsonKey key, const CDDDataItemList* list) {
  if (list == nullptr) return;
  out.key(key);
  out.beginArray();
  for (const CDDDataItem& item : list->items()) {
    out.beginObject();
    writeItemName(out, "variable", item.getcReference().getDefinition());
    writeInt(out, "mask", item.getMask());
    writeValue(out, "constant", item.getConstantValue());
    out.endObject();
  }
  out.endArray();
}

// A block's type and number, where put, and its block kind: of a block item's object, and of the
// block a block-addressed command holds.
template <typename Out>
void writeOfClass(Out& out, const CDDBlock& block) {
  if (const auto& type = block.getType()) {
    out.key("blockType");
    switch (*type) {
      case DDBlockPhysical: out.text("physical"); break;
      case DDBlockTransducer: out.text("transducer"); break;
      case DDBlockFunction: out.text("function"); break;
      default: out.signedNumber(static_cast<int>(*type)); break;
    }
  }
  writeInt(out, "blockNumber", block.getNumber());
  out.key("blockKind");
  out.signedNumber(static_cast<int>(block.getBlockKind()));
}

// A block-addressed command names its block, then the block's settings as the command holds them.
template <typename Out>
void writeOfClass(Out& out, const CDDCommand& command) {
  if (const CDDBlock* block = command.getBlock()) {
    out.key("block");
    out.text(block->getcDefinition()->name().str());
    writeOfClass(out, *block);
  }
  if (const CDDSlot* slot = command.getSlot()) {
    out.key("slot");
    out.signedNumber(slot->getSlot());
  }
  if (const CDDIndex* index = command.getIndex()) {
    out.key("index");
    out.signedNumber(index->getIndex());
  }
  if (const auto& operation = command.getOperation()) {
    out.key("operation");
    switch (*operation) {
      case DDOperationRead: out.text("read"); break;
      case DDOperationWrite: out.text("write"); break;
      default: out.signedNumber(static_cast<int>(*operation)); break;
    }
  }
  if (const CDDTransactionSet* transactions = command.getTransactionSet()) {
    out.key("transactions");
    out.beginArray();
    for (const auto& transaction : transactions->items()) {
      out.beginObject();
      out.key("number");
      out.signedNumber(transaction->getNumber());
      writeDataItems(out, "request", transaction->getRequest());
      writeDataItems(out, "reply", transaction->getReply());
      out.endObject();
    }
    out.endArray();
  }
}

// A refresh relation: the variables whose change makes others stale, and those read again.
template <typename Out>
void writeOfClass(Out& out, const CDDRefresh& refresh) {
  writeNames(out, "changed", refresh.getChanged());
  writeNames(out, "reread", refresh.getReread());
}

// A unit relation: its unit variable and the variables read again.
template <typename Out>
void writeOfClass(Out& out, const CDDUnit& relation) {
  writeItemName(out, "unit", relation.getUnit());
  writeNames(out, "reread", relation.getReread());
}

// The object as an object of exactly class T, or null: one comparison of type identities.
template <typename T>
const T* exactly(const CDDObject& object) {
  return typeid(object) == typeid(T) ? static_cast<const T*>(&object) : nullptr;
}

// The kinds whose objects carry attributes of their own class, in the order an object of another
// class is tried.
template <enumDDObjectKind... Kinds>
struct KindList {};
using DescribedKinds = KindList<DDKindVariable, DDKindMethod, DDKindMenu, DDKindCollection, DDKindItemArray,
                                DDKindCommand, DDKindRefresh, DDKindUnit, DDKindBlock>;

template <typename Out, typename Class>
bool writeIfPresent(Out& out, const Class* object) {
  if (object != nullptr) writeOfClass(out, *object);
  return object != nullptr;
}

// Every object the module and this host build is of its kind's class (the runtime's DDObjectClass),
// which one comparison of type identities confirms; any other object is asked class by class.
template <typename Out, enumDDObjectKind... Kinds>
void writeAttributesOfKinds(Out& out, const CDDObject& object, KindList<Kinds...>) {
  const enumDDObjectKind kind = object.getKind();
  if ((... || (kind == Kinds && writeIfPresent(out, exactly<DDObjectClass<Kinds>>(object))))) return;
  (void)(... || writeIfPresent(out, dynamic_cast<const DDObjectClass<Kinds>*>(&object)));
}

template <typename Out>
void writeAttributes(Out& out, const CDDObject& object) {
  writeAttributesOfKinds(out, object, DescribedKinds{});
}

// id, name, kind, the attributes of the object's class, then whether attributes are available.
template <typename Out>
void writeMembers(Out& out, const CDDObject& object) {
  const CDDDefinition& definition = *object.getcDefinition();
  out.key("id");
  out.signedNumber(definition.getID());
  out.key("name");
  out.text(definition.name().str());
  out.key("kind");
  out.text(objectKindName(object.getKind()));
  writeAttributes(out, object);
  if (object.wasAttributesAvailablePut()) {
    out.key("available");
    out.boolean(object.getAttributesAvailable());
  }
}

template <typename Out>
void writeItem(Out& out, const CalculatedItem& item) {
  writeMembers(out, item.object());
  if (item.valid()) {
    out.key("valid");
    out.boolean(*item.valid());
  }
}

}  // namespace

Json describeValue(const CDDCommonVariant& value) {
  TreeWriter out;
  writeValue(out, value);
  return out.take();
}

// Written from the variant itself, as valueText writes its description, without building one: the
// JSON library's destructor of an object allocates, so an allocation failing while a transcript
// line is written would otherwise throw out of a destructor and end the process.
std::string valueText(const CDDCommonVariant& value) {
  const std::string kind = variantKindName(value.getKind());
  switch (value.getKind()) {
    case DDVariantKind::Empty: return kind;
    case DDVariantKind::Int:
    case DDVariantKind::Long: return kind + " " + std::to_string(value.getLong());
    case DDVariantKind::Unsigned: return kind + " " + std::to_string(value.getUnsigned());
    case DDVariantKind::Float:
    case DDVariantKind::Double: return kind + " " + realText(value.getDouble());
    case DDVariantKind::Bool: return kind + (value.getBool() ? " true" : " false");
    case DDVariantKind::Text: return kind + " " + quotedText(value.getCharString().str());
  }
  return kind;
}

Json describeObject(const CDDObject& object) {
  TreeWriter out;
  out.beginObject();
  writeMembers(out, object);
  out.endObject();
  return out.take();
}

void appendObjectLine(std::string& line, const CDDObject& object) {
  {
    JsonWriter out(line);
    out.beginObject();
    writeMembers(out, object);
    out.endObject();
  }
  line += '\n';
}

CalculatedItem::CalculatedItem(CAttrCalcBase& calc, const CDDDefinition& item, int context)
    : own_(createObjectOfKind(item)) {
  if (!own_) {
    own_ = std::make_unique<CDDCollection>(item);
    shown_ = own_.get();
    return;
  }
  CDDObject* filled = calc.CalculateAttributes05(context, own_.get());
  if (filled == nullptr) filled = own_.get();
  switch (item.getKind()) {
    case DDKindVariable: valid_ = calc.CalculateVariableValidity(context, filled); break;
    case DDKindMethod: valid_ = calc.CalculateMethodValidity(context, filled); break;
    case DDKindMenu: valid_ = calc.CalculateMenuValidity(context, filled); break;
    default: break;
  }
  shown_ = filled;
}

Json describeItem(const CalculatedItem& item) {
  TreeWriter out;
  out.beginObject();
  writeItem(out, item);
  out.endObject();
  return out.take();
}

Json describeItem(CAttrCalcBase& calc, const CDDDefinition& item, int context) {
  return describeItem(CalculatedItem(calc, item, context));
}

void appendItemLine(std::string& line, const CalculatedItem& item, const std::vector<std::string>* trace) {
  {
    JsonWriter out(line);
    out.beginObject();
    writeItem(out, item);
    if (trace != nullptr) {
      out.key("trace");
      out.beginArray();
      for (const std::string& call : *trace) out.text(call);
      out.endArray();
    }
    out.endObject();
  }
  line += '\n';
}

Json describeCommandMapEntry(const CommandMapEntry& entry) {
  TreeWriter out;
  out.beginObject();
  out.key("command");
  out.text(entry.command.name().str());
  out.key("id");
  out.signedNumber(entry.command.getID());
  out.key("transaction");
  out.signedNumber(entry.transaction);
  if (entry.request) {
    out.key("request");
    writeNameList(out, *entry.request);
  }
  if (entry.reply) {
    out.key("reply");
    writeNameList(out, *entry.reply);
  }
  out.endObject();
  return out.take();
}

}  // namespace refhost
