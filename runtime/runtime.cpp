/*
 * Implements the call log and live-object count declared in the recorder header, along with the
 * logging operations of the runtime's object model. Each put, set and Add first passes its
 * operation name and arguments to ddrt::record, which formats a line only when the calling thread
 * has a recorder, and then stores the value. The set methods take ownership of the raw pointer
 * they are given and delete the part it replaces. The copy constructors here deep-copy their owned
 * parts, so clone returns an object the caller owns alone, and createObjectOfKind builds a fresh
 * object from a definition; RuntimeObject counts each of them while it lives.
 */
#include <atomic>
#include <cstdio>

#include "runtime/definition.h"
#include "runtime/objects.h"
#include "runtime/recorder.h"

namespace ddrt {

namespace {
// Each thread has its own recorder, so tests on different threads keep separate logs; null means
// this thread logs nothing.
thread_local CallRecorder* t_recorder = nullptr;
// Shared by all threads, hence atomic; the updates are relaxed because only the running total
// matters, not its ordering against other memory.
std::atomic<long> g_live{0};

// Checks the length first so substr never runs past the end; an empty prefix matches every text.
bool startsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}
}  // namespace

// Walks every recorded line; with an empty prefix the result equals calls.size().
std::size_t CallRecorder::count(std::string_view prefix) const {
  std::size_t n = 0;
  for (const auto& call : calls) n += startsWith(call, prefix) ? 1 : 0;
  return n;
}

// Returns copies of the matching lines, so the result stays valid after clear() or a later add().
std::vector<std::string> CallRecorder::matching(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& call : calls) {
    if (startsWith(call, prefix)) out.push_back(call);
  }
  return out;
}

namespace detail {
// Counts threads, not recorders: installRecorder changes it only when a thread goes from having no
// recorder to having one, or back.
std::atomic<int> g_threadsRecording{0};
}  // namespace detail

CallRecorder* currentRecorder() noexcept { return t_recorder; }

// The old state is read before the store, so only transitions move the count. For example, null to
// A adds 1, A to B leaves it alone, and B to null subtracts 1, so the count equals the number of
// threads holding a recorder as long as every change goes through here.
void installRecorder(CallRecorder* recorder) noexcept {
  const bool was = t_recorder != nullptr;
  t_recorder = recorder;
  if (!was && recorder != nullptr) detail::g_threadsRecording.fetch_add(1, std::memory_order_relaxed);
  if (was && recorder == nullptr) detail::g_threadsRecording.fetch_sub(1, std::memory_order_relaxed);
}

// Saves the thread's current recorder before installing, and the destructor reinstalls it, so
// nested scopes restore the outer recorder, or none, in reverse order. Because t_recorder is per
// thread, a scope has to end on the thread that made it.
ScopedRecorder::ScopedRecorder(CallRecorder& recorder) : previous_(t_recorder) { installRecorder(&recorder); }
ScopedRecorder::~ScopedRecorder() { installRecorder(previous_); }

// A default sequentially consistent load; the total includes copies because the copy constructor
// counts them too.
long liveObjects() noexcept { return g_live.load(); }
RuntimeObject::RuntimeObject() noexcept { g_live.fetch_add(1, std::memory_order_relaxed); }
// A copy is a new live object, so it counts like a fresh one; assignment leaves the count
// unchanged.
RuntimeObject::RuntimeObject(const RuntimeObject&) noexcept { g_live.fetch_add(1, std::memory_order_relaxed); }
RuntimeObject::~RuntimeObject() { g_live.fetch_sub(1, std::memory_order_relaxed); }

// Wraps the text in quotes and puts a backslash before each quote or backslash, so a"b is logged
// as "a\"b". Every other character, newlines included, passes unchanged.
std::string recordArg(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
// A null pointer is logged the same way as a string with no characters, as two quotes.
std::string recordArg(const char* text) { return recordArg(std::string(text != nullptr ? text : "")); }
std::string recordArg(std::int64_t value) { return std::to_string(value); }
// Prints 17 significant digits, enough to tell any two doubles apart, then appends .0 when the
// text has no point, exponent or n. So 3.0 logs as 3.0 rather than 3, while 1e+20, inf and nan
// stay as printed; the longest %.17g output fits well within 40 bytes.
std::string recordArg(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  std::string out(buffer);
  if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
  return out;
}
std::string recordArg(bool value) { return value ? "true" : "false"; }

}  // namespace ddrt

// Maps each kind to a readable word; a value outside the listed enumerators falls out of the
// switch and gives unknown.
const char* objectKindName(enumDDObjectKind kind) noexcept {
  switch (kind) {
    case DDKindVariable: return "variable";
    case DDKindCommand: return "command";
    case DDKindMenu: return "menu";
    case DDKindEditDisplay: return "edit display";
    case DDKindMethod: return "method";
    case DDKindRefresh: return "refresh relation";
    case DDKindUnit: return "unit relation";
    case DDKindWriteAsOne: return "write-as-one relation";
    case DDKindArray: return "array";
    case DDKindCollection: return "collection";
    case DDKindItemArray: return "item array";
    case DDKindConnection: return "connection";
    case DDKindBlock: return "block";
    case DDKindRecord: return "record";
    case DDKindVariableList: return "variable list";
    case DDKindResponseCodes: return "response codes";
  }
  return "unknown";
}

CStrPP& CStrPP::AddStr(const CStrPP& b) {
  text_ += b.text_;
  return *this;
}

CDDDefinition::CDDDefinition(std::int32_t id, const CStrPP& name, enumDDObjectKind kind)
    : id_(id), name_(name), kind_(kind) {}
CDDDefinition::~CDDDefinition() = default;

CDDDefinitionCollection::~CDDDefinitionCollection() = default;
CDDDefinitionSet::~CDDDefinitionSet() = default;
CDDVariableDefinitionSet::~CDDVariableDefinitionSet() = default;
CDDDefinitionList::~CDDDefinitionList() = default;
// A null operation skips the log, so a caller that has already logged its own line, as
// CDDDefinitionList::Add does, does not produce a second one; the definition is stored as a copy.
void CDDDefinitionCollection::append(const char* operation, const CDDDefinition& definition) {
  if (operation != nullptr) ddrt::record(operation, definition);
  items_.push_back(definition);
}

CDDTransactionRef::~CDDTransactionRef() = default;

CDDClassBits::~CDDClassBits() = default;
// Bits outside 0..31 read as false instead of shifting by an undefined amount.
bool CDDClassBits::getClassInfo(int bit) const noexcept {
  return bit >= 0 && bit < 32 && (word_ >> bit & 1U) != 0;
}
bool CDDClassBits::wasPut(int bit) const noexcept { return bit >= 0 && bit < 32 && (put_ >> bit & 1U) != 0; }
// Logs first, so even an out-of-range bit appears in the log although nothing is stored. put_
// remembers that a bit was put and word_ holds its value: store(op, 3, true) sets mask 8 in both,
// and a later store(op, 3, false) clears it in word_ only, so wasPut(3) stays true while
// getClassInfo(3) becomes false.
void CDDClassBits::store(const char* operation, int bit, bool value) {
  ddrt::record(operation, bit, value);
  if (bit < 0 || bit >= 32) return;
  const std::uint32_t mask = 1U << bit;
  put_ |= mask;
  word_ = value ? (word_ | mask) : (word_ & ~mask);
}

// first and second appear only in the log line; the list keeps just the definition.
void CDDDefinitionList::Add(const CDDDefinition& definition, std::int32_t first, std::int32_t second) {
  ddrt::record("CDDDefinitionList::Add", definition, static_cast<std::int64_t>(first), static_cast<std::int64_t>(second));
  CDDDefinitionCollection::append(nullptr, definition);
}

CDDType::~CDDType() = default;

void CDDType::putSize(int size) {
  ddrt::record("CDDType::putSize", size);
  size_ = size;
}
void CDDType::putScalingFactor(double factor) {
  ddrt::record("CDDType::putScalingFactor", factor);
  scalingFactor_ = factor;
}
void CDDType::putDisplayFormat(const CStrPP& format) {
  ddrt::record("CDDType::putDisplayFormat", format);
  displayFormat_ = format;
}
void CDDType::putEditFormat(const CStrPP& format) {
  ddrt::record("CDDType::putEditFormat", format);
  editFormat_ = format;
}
void CDDType::putMaxRangeNo(int maxRangeNo) {
  ddrt::record("CDDType::putMaxRangeNo", maxRangeNo);
  maxRangeNo_ = maxRangeNo;
}
// One minimum is kept per range number: a second put for the same range replaces the first instead
// of adding another.
void CDDType::putMinValues(int range, const CDDCommonVariant& value) {
  ddrt::record("CDDType::putMinValues", range, value);
  minValues_.insert_or_assign(range, value);
}
void CDDType::putMaxValues(int range, const CDDCommonVariant& value) {
  ddrt::record("CDDType::putMaxValues", range, value);
  maxValues_.insert_or_assign(range, value);
}
void CDDType::putDefaultValue(const CDDCommonVariant& value) {
  ddrt::record("CDDType::putDefaultValue", value);
  defaultValue_ = value;
}
void CDDType::putInitialValue(const CDDCommonVariant& value) {
  ddrt::record("CDDType::putInitialValue", value);
  initialValue_ = value;
}
void CDDType::putMaxEnumIndex(std::int32_t index) {
  ddrt::record("CDDType::putMaxEnumIndex", static_cast<std::int64_t>(index));
  maxEnumIndex_ = index;
}
void CDDType::putMaxBitEnumIndex(std::int32_t index) {
  ddrt::record("CDDType::putMaxBitEnumIndex", static_cast<std::int64_t>(index));
  maxBitEnumIndex_ = index;
}
CDDObject::~CDDObject() = default;

// availablePut_ lets a reader tell "never put" apart from "put as false".
void CDDObject::putAttributesAvailable(bool available) {
  ddrt::record("CDDObject::putAttributesAvailable", available);
  available_ = available;
  availablePut_ = true;
}

// The caller passes the operation name, so each wrapper logs under its own class name while
// sharing this storage.
void CDDTexts::storeLabel(const char* operation, const CStrPP& text) {
  ddrt::record(operation, text);
  label_ = text;
}
void CDDTexts::storeHelp(const char* operation, const CStrPP& text) {
  ddrt::record(operation, text);
  help_ = text;
}

namespace {
// Used by the copy constructors: a null list stays null, and otherwise the copy gets its own list,
// so deleting either object leaves the other intact.
CDDDefinitionList* copyOfList(const std::unique_ptr<CDDDefinitionList>& list) {
  return list ? new CDDDefinitionList(*list) : nullptr;
}
}  // namespace

// Copies the owned parts rather than sharing them, so a clone and its source can be changed and
// deleted independently.
CDDVariable::CDDVariable(const CDDVariable& other)
    : CDDObject(other),
      CDDTexts(other),
      unit_(other.unit_),
      class_(other.class_),
      handlingWrite_(other.handlingWrite_),
      handlingRead_(other.handlingRead_),
      type_(other.type_ ? new CDDType(*other.type_) : nullptr),
      preEdit_(copyOfList(other.preEdit_)),
      postEdit_(copyOfList(other.postEdit_)),
      postRead_(copyOfList(other.postRead_)),
      postWrite_(copyOfList(other.postWrite_)) {}
CDDVariable::~CDDVariable() = default;

// Takes ownership of actions and deletes the previous list; the log records only the number of
// actions, or 0 for null.
void CDDVariable::setPreEditActions(CDDDefinitionList* actions) {
  ddrt::record("CDDVariable::setPreEditActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  preEdit_.reset(actions);
}
void CDDVariable::setPostEditActions(CDDDefinitionList* actions) {
  ddrt::record("CDDVariable::setPostEditActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  postEdit_.reset(actions);
}
void CDDVariable::setPostReadActions(CDDDefinitionList* actions) {
  ddrt::record("CDDVariable::setPostReadActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  postRead_.reset(actions);
}
void CDDVariable::setPostWriteActions(CDDDefinitionList* actions) {
  ddrt::record("CDDVariable::setPostWriteActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  postWrite_.reset(actions);
}

void CDDVariable::putConstantUnit(const CStrPP& text) {
  ddrt::record("CDDVariable::putConstantUnit", text);
  unit_ = text;
}

// Any handling other than DDHandlingRead selects the write flag.
void CDDVariable::putHandling(enumDDHandling handling, bool value) {
  ddrt::record("CDDVariable::putHandling", static_cast<int>(handling), value);
  (handling == DDHandlingRead ? handlingRead_ : handlingWrite_) = value;
}

std::optional<bool> CDDVariable::getHandling(enumDDHandling handling) const noexcept {
  return handling == DDHandlingRead ? handlingRead_ : handlingWrite_;
}

// Logs the type code of the new type, or -1 for none, then takes ownership and deletes the
// previous type.
void CDDVariable::setTypeInfo(CDDType* type) {
  ddrt::record("CDDVariable::setTypeInfo", type != nullptr ? static_cast<int>(type->getType()) : -1);
  type_.reset(type);
}

CDDCommand::CDDCommand(const CDDCommand& other)
    : CDDObject(other),
      block_(other.block_ ? new CDDBlock(*other.block_) : nullptr),
      slot_(other.slot_ ? new CDDSlot(*other.slot_) : nullptr),
      index_(other.index_ ? new CDDIndex(*other.index_) : nullptr),
      operation_(other.operation_),
      transactions_(other.transactions_ ? new CDDTransactionSet(*other.transactions_) : nullptr) {}
CDDCommand::~CDDCommand() = default;

// Unlike the set methods, which take ownership, this logs the block's definition and keeps a copy,
// so the caller still owns block.
void CDDCommand::putBlock(const CDDBlock& block) {
  ddrt::record("CDDCommand::putBlock", *block.getcDefinition());
  block_ = std::make_unique<CDDBlock>(block);
}
// A null slot is logged as -1 and clears the stored slot.
void CDDCommand::setSlot(CDDSlot* slot) {
  ddrt::record("CDDCommand::setSlot", static_cast<std::int64_t>(slot != nullptr ? slot->getSlot() : -1));
  slot_.reset(slot);
}
void CDDCommand::setIndex(CDDIndex* index) {
  ddrt::record("CDDCommand::setIndex", static_cast<std::int64_t>(index != nullptr ? index->getIndex() : -1));
  index_.reset(index);
}
// Logs no argument, so the log shows only that a set was installed or cleared, not what it holds.
void CDDCommand::setTransactionSet(CDDTransactionSet* transactions) {
  ddrt::record("CDDCommand::setTransactionSet");
  transactions_.reset(transactions);
}
void CDDCommand::putOperation(enumDDCommandOperationType operation) {
  ddrt::record("CDDCommand::putOperation", static_cast<int>(operation));
  operation_ = operation;
}

CDDMenu::CDDMenu(const CDDMenu& other)
    : CDDObject(other),
      CDDTexts(other),
      access_(other.access_),
      items_(other.items_ ? new CDDMenuItemList(*other.items_) : nullptr),
      preRead_(copyOfList(other.preRead_)),
      postRead_(copyOfList(other.postRead_)),
      preWrite_(copyOfList(other.preWrite_)),
      postWrite_(copyOfList(other.postWrite_)) {}
CDDMenu::~CDDMenu() = default;

void CDDMenu::putAccess(enumDDAccessType access) {
  ddrt::record("CDDMenu::putAccess", static_cast<int>(access));
  access_ = access;
}
void CDDMenu::setMenuItems(CDDMenuItemList* items) {
  ddrt::record("CDDMenu::setMenuItems", static_cast<int>(items != nullptr ? items->size() : 0));
  items_.reset(items);
}
void CDDMenu::setPreReadActions(CDDDefinitionList* actions) {
  ddrt::record("CDDMenu::setPreReadActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  preRead_.reset(actions);
}
void CDDMenu::setPostReadActions(CDDDefinitionList* actions) {
  ddrt::record("CDDMenu::setPostReadActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  postRead_.reset(actions);
}
void CDDMenu::setPreWriteActions(CDDDefinitionList* actions) {
  ddrt::record("CDDMenu::setPreWriteActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  preWrite_.reset(actions);
}
void CDDMenu::setPostWriteActions(CDDDefinitionList* actions) {
  ddrt::record("CDDMenu::setPostWriteActions", static_cast<int>(actions != nullptr ? actions->size() : 0));
  postWrite_.reset(actions);
}

CDDCollection::CDDCollection(const CDDCollection& other)
    : CDDObject(other), CDDTexts(other), members_(other.members_ ? new CDDMemberSet(*other.members_) : nullptr) {}
CDDCollection::~CDDCollection() = default;

void CDDCollection::setMemberSet(CDDMemberSet* members) {
  ddrt::record("CDDCollection::setMemberSet", static_cast<int>(members != nullptr ? members->size() : 0));
  members_.reset(members);
}

CDDItemArray::CDDItemArray(const CDDItemArray& other)
    : CDDObject(other), CDDTexts(other), elements_(other.elements_ ? new CDDElementSet(*other.elements_) : nullptr) {}
CDDItemArray::~CDDItemArray() = default;

void CDDItemArray::setElementSet(CDDElementSet* elements) {
  ddrt::record("CDDItemArray::setElementSet", static_cast<int>(elements != nullptr ? elements->size() : 0));
  elements_.reset(elements);
}

void CDDBlock::putType(enumDDBlockType type) {
  ddrt::record("CDDBlock::putType", static_cast<int>(type));
  type_ = type;
}
void CDDBlock::putNumber(std::int32_t number) {
  ddrt::record("CDDBlock::putNumber", static_cast<std::int64_t>(number));
  number_ = number;
}
void CDDBlock::putBlockKind(enumDDBlockKind blockKind) {
  ddrt::record("CDDBlock::putBlockKind", static_cast<int>(blockKind));
  blockKind_ = blockKind;
}

void CDDMethod::putValidity(bool valid) {
  ddrt::record("CDDMethod::putValidity", valid);
  validity_ = valid;
}

namespace {
CDDVariableDefinitionSet* copyOf(const std::unique_ptr<CDDVariableDefinitionSet>& set) {
  return set ? new CDDVariableDefinitionSet(*set) : nullptr;
}
}  // namespace

// unit_ is copied by value, while the reread set is deep-copied through copyOf.
CDDUnit::CDDUnit(const CDDUnit& other) : CDDObject(other), unit_(other.unit_), reread_(copyOf(other.reread_)) {}

void CDDUnit::putUnit(const CDDDefinition& unit) {
  ddrt::record("CDDUnit::putUnit", unit);
  unit_ = unit;
}

void CDDUnit::setReread(CDDVariableDefinitionSet* reread) {
  ddrt::record("CDDUnit::setReread");
  reread_.reset(reread);
}

CDDRefresh::CDDRefresh(const CDDRefresh& other)
    : CDDObject(other), reread_(copyOf(other.reread_)), changed_(copyOf(other.changed_)) {}

void CDDRefresh::setReread(CDDVariableDefinitionSet* reread) {
  ddrt::record("CDDRefresh::setReread");
  reread_.reset(reread);
}

void CDDRefresh::setChanged(CDDVariableDefinitionSet* changed) {
  ddrt::record("CDDRefresh::setChanged");
  changed_.reset(changed);
}

// Out-of-line key functions: the classes' tables of virtual operations live in the runtime only.
CDDVariableClass::~CDDVariableClass() = default;
CDDMethodClass::~CDDMethodClass() = default;
CDDTexts::~CDDTexts() = default;

// Each clone copies through the class's own copy constructor and returns a new object the caller
// owns; as a RuntimeObject, that object raises the live count.
#define DDRT_CLONE(Class) \
  CDDObject* Class::clone() const { return new Class(*this); }
DDRT_CLONE(CDDVariable)
DDRT_CLONE(CDDMethod)
DDRT_CLONE(CDDMenu)
DDRT_CLONE(CDDCollection)
DDRT_CLONE(CDDItemArray)
DDRT_CLONE(CDDBlock)
DDRT_CLONE(CDDCommand)
DDRT_CLONE(CDDRefresh)
DDRT_CLONE(CDDUnit)
DDRT_CLONE(CDDEditDisplay)
DDRT_CLONE(CDDWriteAsOne)
DDRT_CLONE(CDDArray)
DDRT_CLONE(CDDConnection)
DDRT_CLONE(CDDRecord)
DDRT_CLONE(CDDVariableList)
DDRT_CLONE(CDDResponseCodes)
#undef DDRT_CLONE

namespace {

template <typename Class>
CDDObject* newObjectOf(const CDDDefinition& definition) {
  return new Class(definition);
}
// A block needs a block kind at construction, so it starts as DDBlockKind0; every other class is
// built from the definition alone.
template <>
CDDObject* newObjectOf<CDDBlock>(const CDDDefinition& definition) {
  return new CDDBlock(definition, DDBlockKind0);
}

}  // namespace

// DDRT_FOR_EACH_KIND applies DDRT_CREATE to each kind and its class, giving one case per kind. A
// kind with no case returns null; otherwise the caller owns the new object.
CDDObject* createObjectOfKind(const CDDDefinition& definition) {
  switch (definition.getKind()) {
#define DDRT_CREATE(kind, Class) \
  case kind: return newObjectOf<Class>(definition);
    DDRT_FOR_EACH_KIND(DDRT_CREATE)
#undef DDRT_CREATE
  }
  return nullptr;
}
