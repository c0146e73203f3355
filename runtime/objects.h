// Item objects of the device-description runtime and their parts. Every put, set, Add and Insert is
// kept so that a host can read the attributes back; an attribute that was never put reads as absent.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "runtime/codes.h"
#include "runtime/collection_parts.h"
#include "runtime/command_parts.h"
#include "runtime/definition.h"
#include "runtime/export.h"
#include "runtime/menu_parts.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"
#include "runtime/variable_parts.h"
#include "runtime/variant.h"

// Class bits 0 to 31 of a variable or a method; each bit remembers whether it was put.
class DDRT_API CDDClassBits : public ddrt::RuntimeObject {
 public:
  virtual ~CDDClassBits();
  bool getClassInfo(int bit) const noexcept;
  bool wasPut(int bit) const noexcept;
  // Bits put true, as a word (bit b of the word is class bit b).
  std::uint32_t word() const noexcept { return word_; }
  bool anyPut() const noexcept { return put_ != 0; }

 protected:
  void store(const char* operation, int bit, bool value);

 private:
  std::uint32_t word_ = 0;
  std::uint32_t put_ = 0;
};

class DDRT_API CDDVariableClass : public CDDClassBits {
 public:
  ~CDDVariableClass() override;
  void putClassInfo(enumDDVariableClassType bit, bool value) { store("CDDVariableClass::putClassInfo", bit, value); }
};

class DDRT_API CDDMethodClass : public CDDClassBits {
 public:
  ~CDDMethodClass() override;
  void putClassInfo(enumDDVariableClassType bit, bool value) { store("CDDMethodClass::putClassInfo", bit, value); }
  void putClassInfo(enumDDMethodClass bit, bool value) { store("CDDMethodClass::putClassInfo", bit, value); }
};

// A variable's type description: size, scaling, formats, ranges, default and initial value, and
// the enumerators, bit enumerators and dedicated values. Everything put is kept as last put.
class DDRT_API CDDType : public ddrt::RuntimeObject {
 public:
  explicit CDDType(enumDDVariableType type) : type_(type) {}
  CDDType(const CDDType&) = default;
  virtual ~CDDType();
  enumDDVariableType getType() const noexcept { return type_; }

  void putSize(int size);
  void putScalingFactor(double factor);
  void putDisplayFormat(const CStrPP& format);
  void putEditFormat(const CStrPP& format);
  void putMaxRangeNo(int maxRangeNo);
  void putMinValues(int range, const CDDCommonVariant& value);
  void putMaxValues(int range, const CDDCommonVariant& value);
  void putDefaultValue(const CDDCommonVariant& value);
  void putInitialValue(const CDDCommonVariant& value);
  void putMaxEnumIndex(std::int32_t index);
  void putMaxBitEnumIndex(std::int32_t index);
  CDDEnumeratorSet* getEnumeratorSet() noexcept { return &enumerators_; }
  CDDBitEnumeratorSet* getBitEnumeratorSet() noexcept { return &bitEnumerators_; }
  CDDDedicatedValueSet* getDedicatedValues() noexcept { return &dedicatedValues_; }

  // Read-back for hosts; an attribute never put reads as absent.
  const std::optional<int>& getSize() const noexcept { return size_; }
  const std::optional<double>& getScalingFactor() const noexcept { return scalingFactor_; }
  const std::optional<CStrPP>& getDisplayFormat() const noexcept { return displayFormat_; }
  const std::optional<CStrPP>& getEditFormat() const noexcept { return editFormat_; }
  const std::optional<int>& getMaxRangeNo() const noexcept { return maxRangeNo_; }
  // Minimum and maximum values by range index.
  const std::map<int, CDDCommonVariant>& getMinValues() const noexcept { return minValues_; }
  const std::map<int, CDDCommonVariant>& getMaxValues() const noexcept { return maxValues_; }
  const std::optional<CDDCommonVariant>& getDefaultValue() const noexcept { return defaultValue_; }
  const std::optional<CDDCommonVariant>& getInitialValue() const noexcept { return initialValue_; }
  const std::optional<std::int32_t>& getMaxEnumIndex() const noexcept { return maxEnumIndex_; }
  const std::optional<std::int32_t>& getMaxBitEnumIndex() const noexcept { return maxBitEnumIndex_; }
  const CDDEnumeratorSet& getcEnumeratorSet() const noexcept { return enumerators_; }
  const CDDBitEnumeratorSet& getcBitEnumeratorSet() const noexcept { return bitEnumerators_; }
  const CDDDedicatedValueSet& getcDedicatedValues() const noexcept { return dedicatedValues_; }

 private:
  enumDDVariableType type_;
  std::optional<int> size_;
  std::optional<double> scalingFactor_;
  std::optional<CStrPP> displayFormat_;
  std::optional<CStrPP> editFormat_;
  std::optional<int> maxRangeNo_;
  std::map<int, CDDCommonVariant> minValues_;
  std::map<int, CDDCommonVariant> maxValues_;
  std::optional<CDDCommonVariant> defaultValue_;
  std::optional<CDDCommonVariant> initialValue_;
  std::optional<std::int32_t> maxEnumIndex_;
  std::optional<std::int32_t> maxBitEnumIndex_;
  CDDEnumeratorSet enumerators_;
  CDDBitEnumeratorSet bitEnumerators_;
  CDDDedicatedValueSet dedicatedValues_;
};

// Base of every item object; built from the item's definition, of which it keeps a copy.
class DDRT_API CDDObject : public ddrt::RuntimeObject {
 public:
  explicit CDDObject(const CDDDefinition& definition) : definition_(definition) {}
  CDDObject(const CDDObject&) = default;
  virtual ~CDDObject();

  const CDDDefinition* getcDefinition() const noexcept { return &definition_; }
  CDDDefinition* getDefinition() noexcept { return &definition_; }
  enumDDObjectKind getKind() const noexcept { return definition_.getKind(); }

  void putAttributesAvailable(bool available);
  bool getAttributesAvailable() const noexcept { return available_; }
  // True once putAttributesAvailable was called on this object (or on the one it was copied from).
  bool wasAttributesAvailablePut() const noexcept { return availablePut_; }

  // A deep copy of the object, of its own class.
  virtual CDDObject* clone() const = 0;

 private:
  CDDDefinition definition_;
  bool available_ = false;
  bool availablePut_ = false;
};

// Label and help texts, kept as last put.
class DDRT_API CDDTexts {
 public:
  virtual ~CDDTexts();
  const std::optional<CStrPP>& getLabel() const noexcept { return label_; }
  const std::optional<CStrPP>& getHelp() const noexcept { return help_; }

 protected:
  void storeLabel(const char* operation, const CStrPP& text);
  void storeHelp(const char* operation, const CStrPP& text);

 private:
  std::optional<CStrPP> label_;
  std::optional<CStrPP> help_;
};

class DDRT_API CDDVariable : public CDDObject, public CDDTexts {
 public:
  explicit CDDVariable(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDVariable(const CDDVariable& other);
  ~CDDVariable() override;
  CDDObject* clone() const override;

  void putLabel(const CStrPP& text) { storeLabel("CDDVariable::putLabel", text); }
  void putHelp(const CStrPP& text) { storeHelp("CDDVariable::putHelp", text); }
  void putConstantUnit(const CStrPP& text);
  const std::optional<CStrPP>& getConstantUnit() const noexcept { return unit_; }

  CDDVariableClass* getClass() noexcept { return &class_; }
  const CDDVariableClass& getcClass() const noexcept { return class_; }

  void putHandling(enumDDHandling handling, bool value);
  // The handling flag as last put, or absent.
  std::optional<bool> getHandling(enumDDHandling handling) const noexcept;

  // Takes ownership of the type.
  void setTypeInfo(CDDType* type);
  CDDType* getTypeInfo() const noexcept { return type_.get(); }

  // Action lists of method definitions; each takes ownership of the list.
  void setPreEditActions(CDDDefinitionList* actions);
  void setPostEditActions(CDDDefinitionList* actions);
  void setPostReadActions(CDDDefinitionList* actions);
  void setPostWriteActions(CDDDefinitionList* actions);
  // The list as last set, or null.
  CDDDefinitionList* getPreEditActions() const noexcept { return preEdit_.get(); }
  CDDDefinitionList* getPostEditActions() const noexcept { return postEdit_.get(); }
  CDDDefinitionList* getPostReadActions() const noexcept { return postRead_.get(); }
  CDDDefinitionList* getPostWriteActions() const noexcept { return postWrite_.get(); }

 private:
  std::optional<CStrPP> unit_;
  CDDVariableClass class_;
  std::optional<bool> handlingWrite_;
  std::optional<bool> handlingRead_;
  std::unique_ptr<CDDType> type_;
  std::unique_ptr<CDDDefinitionList> preEdit_;
  std::unique_ptr<CDDDefinitionList> postEdit_;
  std::unique_ptr<CDDDefinitionList> postRead_;
  std::unique_ptr<CDDDefinitionList> postWrite_;
};

class DDRT_API CDDMethod : public CDDObject, public CDDTexts {
 public:
  explicit CDDMethod(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDObject* clone() const override;

  void putLabel(const CStrPP& text) { storeLabel("CDDMethod::putLabel", text); }
  void putHelp(const CStrPP& text) { storeHelp("CDDMethod::putHelp", text); }
  CDDMethodClass* getClass() noexcept { return &class_; }
  const CDDMethodClass& getcClass() const noexcept { return class_; }
  void putValidity(bool valid);
  const std::optional<bool>& getValidity() const noexcept { return validity_; }
  void putAccess(enumDDAccessType access) {
    ddrt::record("CDDMethod::putAccess", static_cast<int>(access));
    access_ = access;
  }
  // The access as last put, or absent.
  const std::optional<enumDDAccessType>& getAccess() const noexcept { return access_; }

 private:
  CDDMethodClass class_;
  std::optional<bool> validity_;
  std::optional<enumDDAccessType> access_;
};

// A menu: its access, texts, entry list and, for transfer lists, the method lists run before and
// after the transfer.
class DDRT_API CDDMenu : public CDDObject, public CDDTexts {
 public:
  explicit CDDMenu(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDMenu(const CDDMenu& other);
  ~CDDMenu() override;
  CDDObject* clone() const override;

  void putLabel(const CStrPP& text) { storeLabel("CDDMenu::putLabel", text); }
  void putHelp(const CStrPP& text) { storeHelp("CDDMenu::putHelp", text); }
  void putAccess(enumDDAccessType access);
  // The access as last put, or absent.
  const std::optional<enumDDAccessType>& getAccess() const noexcept { return access_; }

  // Takes ownership of the list.
  void setMenuItems(CDDMenuItemList* items);
  // The list as last set, or null.
  CDDMenuItemList* getMenuItems() const noexcept { return items_.get(); }

  // Action lists of method definitions; each takes ownership of the list.
  void setPreReadActions(CDDDefinitionList* actions);
  void setPostReadActions(CDDDefinitionList* actions);
  void setPreWriteActions(CDDDefinitionList* actions);
  void setPostWriteActions(CDDDefinitionList* actions);
  // The list as last set, or null.
  CDDDefinitionList* getPreReadActions() const noexcept { return preRead_.get(); }
  CDDDefinitionList* getPostReadActions() const noexcept { return postRead_.get(); }
  CDDDefinitionList* getPreWriteActions() const noexcept { return preWrite_.get(); }
  CDDDefinitionList* getPostWriteActions() const noexcept { return postWrite_.get(); }

 private:
  std::optional<enumDDAccessType> access_;
  std::unique_ptr<CDDMenuItemList> items_;
  std::unique_ptr<CDDDefinitionList> preRead_;
  std::unique_ptr<CDDDefinitionList> postRead_;
  std::unique_ptr<CDDDefinitionList> preWrite_;
  std::unique_ptr<CDDDefinitionList> postWrite_;
};

// A collection: a label and a member set.
class DDRT_API CDDCollection : public CDDObject, public CDDTexts {
 public:
  explicit CDDCollection(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDCollection(const CDDCollection& other);
  ~CDDCollection() override;
  CDDObject* clone() const override;
  void putLabel(const CStrPP& text) { storeLabel("CDDCollection::putLabel", text); }

  // Takes ownership of the set.
  void setMemberSet(CDDMemberSet* members);
  // The set as last set, or null.
  CDDMemberSet* getMemberSet() const noexcept { return members_.get(); }

 private:
  std::unique_ptr<CDDMemberSet> members_;
};

// An item array: a label and an element set.
class DDRT_API CDDItemArray : public CDDObject, public CDDTexts {
 public:
  explicit CDDItemArray(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDItemArray(const CDDItemArray& other);
  ~CDDItemArray() override;
  CDDObject* clone() const override;
  void putLabel(const CStrPP& text) { storeLabel("CDDItemArray::putLabel", text); }

  // Takes ownership of the set.
  void setElementSet(CDDElementSet* elements);
  // The set as last set, or null.
  CDDElementSet* getElementSet() const noexcept { return elements_.get(); }

 private:
  std::unique_ptr<CDDElementSet> elements_;
};

// A block of the device: its type and number, and its block kind (given when the block is built,
// and as last put).
class DDRT_API CDDBlock : public CDDObject {
 public:
  CDDBlock(const CDDDefinition& definition, enumDDBlockKind blockKind) : CDDObject(definition), blockKind_(blockKind) {}
  CDDObject* clone() const override;

  void putType(enumDDBlockType type);
  void putNumber(std::int32_t number);
  void putBlockKind(enumDDBlockKind blockKind);

  enumDDBlockKind getBlockKind() const noexcept { return blockKind_; }
  // Type and number as last put, or absent.
  const std::optional<enumDDBlockType>& getType() const noexcept { return type_; }
  const std::optional<std::int32_t>& getNumber() const noexcept { return number_; }

 private:
  enumDDBlockKind blockKind_;
  std::optional<enumDDBlockType> type_;
  std::optional<std::int32_t> number_;
};

// A unit relation: the unit variable and the variables to read again after it changes.
class DDRT_API CDDUnit : public CDDObject {
 public:
  explicit CDDUnit(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDUnit(const CDDUnit& other);
  CDDObject* clone() const override;

  void putUnit(const CDDDefinition& unit);
  const std::optional<CDDDefinition>& getUnit() const noexcept { return unit_; }
  // Takes ownership of the set.
  void setReread(CDDVariableDefinitionSet* reread);
  CDDVariableDefinitionSet* getReread() const noexcept { return reread_.get(); }

 private:
  std::optional<CDDDefinition> unit_;
  std::unique_ptr<CDDVariableDefinitionSet> reread_;
};

// A refresh relation: the variables whose change makes the re-read variables stale.
class DDRT_API CDDRefresh : public CDDObject {
 public:
  explicit CDDRefresh(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDRefresh(const CDDRefresh& other);
  CDDObject* clone() const override;

  // Each takes ownership of the set.
  void setReread(CDDVariableDefinitionSet* reread);
  void setChanged(CDDVariableDefinitionSet* changed);
  CDDVariableDefinitionSet* getReread() const noexcept { return reread_.get(); }
  CDDVariableDefinitionSet* getChanged() const noexcept { return changed_.get(); }

 private:
  std::unique_ptr<CDDVariableDefinitionSet> reread_;
  std::unique_ptr<CDDVariableDefinitionSet> changed_;
};

// A command: its address (a block and a relative index, or a slot and an absolute index), its
// operation and its transaction set.
class DDRT_API CDDCommand : public CDDObject {
 public:
  explicit CDDCommand(const CDDDefinition& definition) : CDDObject(definition) {}
  CDDCommand(const CDDCommand& other);
  ~CDDCommand() override;
  CDDObject* clone() const override;

  // Copies the block.
  void putBlock(const CDDBlock& block);
  // Each takes ownership of its argument.
  void setSlot(CDDSlot* slot);
  void setIndex(CDDIndex* index);
  void setTransactionSet(CDDTransactionSet* transactions);
  void putOperation(enumDDCommandOperationType operation);
  CDDTransactionSet* getTransactionSet() const noexcept { return transactions_.get(); }

  // Read-back for hosts; null or absent where never put or set.
  const CDDBlock* getBlock() const noexcept { return block_.get(); }
  const CDDSlot* getSlot() const noexcept { return slot_.get(); }
  const CDDIndex* getIndex() const noexcept { return index_.get(); }
  const std::optional<enumDDCommandOperationType>& getOperation() const noexcept { return operation_; }

 private:
  std::unique_ptr<CDDBlock> block_;
  std::unique_ptr<CDDSlot> slot_;
  std::unique_ptr<CDDIndex> index_;
  std::optional<enumDDCommandOperationType> operation_;
  std::unique_ptr<CDDTransactionSet> transactions_;
};

// Kinds that no item of the module has: the runtime keeps none of their attributes.
#define DDRT_PLAIN_KIND(Class)                                                    \
  class DDRT_API Class : public CDDObject {                                       \
   public:                                                                        \
    explicit Class(const CDDDefinition& definition) : CDDObject(definition) {}   \
    CDDObject* clone() const override;                \
  };

DDRT_PLAIN_KIND(CDDEditDisplay)
DDRT_PLAIN_KIND(CDDWriteAsOne)
DDRT_PLAIN_KIND(CDDArray)
DDRT_PLAIN_KIND(CDDConnection)
DDRT_PLAIN_KIND(CDDRecord)
DDRT_PLAIN_KIND(CDDVariableList)
DDRT_PLAIN_KIND(CDDResponseCodes)

#undef DDRT_PLAIN_KIND

// Every kind with the class of its objects, in kind-code order: X(kind, class) each.
#define DDRT_FOR_EACH_KIND(X)                                                                             \
  X(DDKindVariable, CDDVariable) X(DDKindCommand, CDDCommand) X(DDKindMenu, CDDMenu)                      \
  X(DDKindEditDisplay, CDDEditDisplay) X(DDKindMethod, CDDMethod) X(DDKindRefresh, CDDRefresh)            \
  X(DDKindUnit, CDDUnit) X(DDKindWriteAsOne, CDDWriteAsOne) X(DDKindArray, CDDArray)                      \
  X(DDKindCollection, CDDCollection) X(DDKindItemArray, CDDItemArray) X(DDKindConnection, CDDConnection)  \
  X(DDKindBlock, CDDBlock) X(DDKindRecord, CDDRecord) X(DDKindVariableList, CDDVariableList)              \
  X(DDKindResponseCodes, CDDResponseCodes)

// The class of the objects of a kind: DDObjectClass<DDKindMenu> is CDDMenu.
template <enumDDObjectKind Kind>
struct DDObjectClassOf;
#define DDRT_KIND_CLASS(kind, Class) \
  template <>                        \
  struct DDObjectClassOf<kind> {     \
    using type = Class;              \
  };
DDRT_FOR_EACH_KIND(DDRT_KIND_CLASS)
#undef DDRT_KIND_CLASS
template <enumDDObjectKind Kind>
using DDObjectClass = typename DDObjectClassOf<Kind>::type;

// Builds an empty object of the class of the definition's kind (a block with block kind 0); a host
// uses it to make the objects it asks the module to fill.
DDRT_API CDDObject* createObjectOfKind(const CDDDefinition& definition);
