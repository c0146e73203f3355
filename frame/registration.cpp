// Announces the catalogue to the host, kind by kind, each kind in ascending identifier order.
#include <memory>

#include "frame/answer.h"
#include "frame/attr_calc.h"

// Without a host context there is no one to register with, and nothing is done. A registration that
// an exception ends leaves the items defined so far; requests are served once a later registration
// has defined every item. Memory that runs out is reported to the host, which can tell by it that the
// catalogue it holds is short.
void CAttrCalc::RegisterDictionary() {
  if (hostContext == nullptr) return;
  runOrReport(hostContext, [this] {
    // Each call announces one kind completely before the next begins, so the host receives the
    // items grouped by kind in this order rather than in plain identifier order.
    RegisterVariableLists();
    RegisterBlocks();
    RegisterConnections();
    RegisterItemArrays();
    RegisterArrays();
    RegisterRecords();
    RegisterVariables();
    RegisterCommands();
    RegisterMenus();
    RegisterMethods();
    RegisterCollections();
    RegisterRelations();
    RegisterResponseCodes();
    RegisterCommandMap();
    RegisterVariableDefinitionSets();
  });
}

// Walks the identifiers that catalogueItemsOfKind answers, looks each up in g_catalogue and passes
// it to the adder of the requested kind. The switch tests the parameter, not item.kind, so every
// listed item goes to that one adder. A kind without a case adds nothing.
void CAttrCalc::registerKind(enumDDObjectKind kind) {
  for (const int id : catalogueItemsOfKind(kind)) {
    const CatalogueItem& item = g_catalogue[id];
    switch (kind) {
      // Only variables carry their registered type and class word; every other adder takes the
      // name and identifier alone and goes through addObjectOfKind.
      case DDKindVariable: AddVariable(CStrPP(item.name), item.id, item.type, item.classWord); break;
      case DDKindCommand: AddCommand(CStrPP(item.name), item.id); break;
      case DDKindMenu: AddMenu(CStrPP(item.name), item.id); break;
      case DDKindEditDisplay: AddEditDisplay(CStrPP(item.name), item.id); break;
      case DDKindMethod: AddMethod(CStrPP(item.name), item.id); break;
      case DDKindRefresh: AddRefresh(CStrPP(item.name), item.id); break;
      case DDKindUnit: AddUnit(CStrPP(item.name), item.id); break;
      case DDKindWriteAsOne: AddWriteAsOne(CStrPP(item.name), item.id); break;
      case DDKindArray: AddArray(CStrPP(item.name), item.id); break;
      case DDKindCollection: AddCollection(CStrPP(item.name), item.id); break;
      case DDKindItemArray: AddItemArray(CStrPP(item.name), item.id); break;
      case DDKindConnection: AddConnection(CStrPP(item.name), item.id); break;
      case DDKindBlock: AddBlock(CStrPP(item.name), item.id); break;
      case DDKindRecord: AddRecord(CStrPP(item.name), item.id); break;
      case DDKindVariableList: AddVariableList(CStrPP(item.name), item.id); break;
      case DDKindResponseCodes: AddResponseCodes(CStrPP(item.name), item.id); break;
    }
  }
}

void CAttrCalc::RegisterVariableLists() { registerKind(DDKindVariableList); }
void CAttrCalc::RegisterBlocks() { registerKind(DDKindBlock); }
void CAttrCalc::RegisterConnections() { registerKind(DDKindConnection); }
void CAttrCalc::RegisterItemArrays() { registerKind(DDKindItemArray); }
void CAttrCalc::RegisterArrays() { registerKind(DDKindArray); }
void CAttrCalc::RegisterRecords() { registerKind(DDKindRecord); }
void CAttrCalc::RegisterVariables() { registerKind(DDKindVariable); }
void CAttrCalc::RegisterCommands() { registerKind(DDKindCommand); }
void CAttrCalc::RegisterMenus() { registerKind(DDKindMenu); }
void CAttrCalc::RegisterMethods() { registerKind(DDKindMethod); }
void CAttrCalc::RegisterCollections() { registerKind(DDKindCollection); }
void CAttrCalc::RegisterResponseCodes() { registerKind(DDKindResponseCodes); }
void CAttrCalc::RegisterEditDisplays() { registerKind(DDKindEditDisplay); }

// Refresh and unit relations share one ascending order, each through its own kind's adder.
void CAttrCalc::RegisterRelations() {
  // Identifiers run from 1 to kItemCount inclusive and index g_catalogue directly, so entry 0 is
  // never read here.
  for (int id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& item = g_catalogue[id];
    // An item has one kind, so at most one of the two tests matches. With a unit at identifier 3
    // and a refresh at 5, the unit is added first, where registering kind by kind would put every
    // refresh first.
    if (item.kind == DDKindRefresh) AddRefresh(CStrPP(item.name), item.id);
    if (item.kind == DDKindUnit) AddUnit(CStrPP(item.name), item.id);
  }
}

// Stores the item's definition in the table, which keeps it from now on. A second registration of
// the same identifier replaces the earlier definition; if that fails, the earlier one stays.
CDDDefinition* CAttrCalc::define(const CStrPP& name, std::int32_t id, enumDDObjectKind kind) {
  // An identifier the catalogue does not hold gets no definition and null, which every adder takes
  // as nothing to register.
  if (!isCatalogueId(id)) return nullptr;
  // The store is created on first use, with kItemTableSize empty slots indexed by identifier. The
  // pointers in definitions point into it, so it must stay alive as long as they are used.
  if (!definitionStore_) definitionStore_ = std::make_unique<std::optional<CDDDefinition>[]>(kItemTableSize);
  std::optional<CDDDefinition>& kept = definitionStore_[id];
  // Assigning into the existing slot keeps its address, so pointers handed out earlier still reach
  // the new definition. definedCount_ rises only on an identifier's first definition, so it counts
  // distinct identifiers.
  if (kept) {
    *kept = CDDDefinition(id, name, kind);
  } else {
    kept.emplace(id, name, kind);
    ++definedCount_;
  }
  definitions[id] = &*kept;
  return definitions[id];
}

// Builds a new object of the kind from the stored definition, hands it to the host's registry and
// deletes it afterwards; the host copies what it keeps.
void CAttrCalc::addObjectOfKind(const CStrPP& name, std::int32_t id, enumDDObjectKind kind) {
  const CDDDefinition* definition = define(name, id, kind);
  if (definition == nullptr) return;
  // The unique_ptr deletes the object even when addObject throws.
  const std::unique_ptr<CDDObject> object(createObjectOfKind(*definition));
  hostContext->getRegistry()->addObject(*object);
}

// A variable is built here instead of through createObjectOfKind so that it can carry its type and
// class flags.
void CAttrCalc::AddVariable(CStrPP name, std::int32_t id, enumDDVariableType type, std::uint32_t classWord) {
  const CDDDefinition* definition = define(name, id, DDKindVariable);
  if (definition == nullptr) return;
  CDDVariable variable(*definition);
  variable.setTypeInfo(new CDDType(type));
  // Bits 0 to 18 each set the class flag of the same number, true or false, and higher bits are
  // ignored. For example, classWord 0x5 sets flags 0 and 2 and clears flags 1 and 3 to 18.
  for (int bit = 0; bit <= 18; ++bit) {
    variable.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(bit), ((classWord >> bit) & 1U) != 0);
  }
  // The variable lives on the stack, so it is destroyed as soon as this call returns.
  hostContext->getRegistry()->addObject(variable);
}

void CAttrCalc::AddCommand(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindCommand); }
void CAttrCalc::AddMenu(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindMenu); }
void CAttrCalc::AddEditDisplay(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindEditDisplay); }
void CAttrCalc::AddMethod(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindMethod); }
void CAttrCalc::AddRefresh(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindRefresh); }
void CAttrCalc::AddUnit(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindUnit); }
void CAttrCalc::AddWriteAsOne(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindWriteAsOne); }
void CAttrCalc::AddArray(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindArray); }
void CAttrCalc::AddCollection(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindCollection); }
void CAttrCalc::AddItemArray(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindItemArray); }
void CAttrCalc::AddConnection(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindConnection); }
void CAttrCalc::AddBlock(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindBlock); }
void CAttrCalc::AddRecord(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindRecord); }
void CAttrCalc::AddVariableList(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindVariableList); }
void CAttrCalc::AddResponseCodes(CStrPP name, std::int32_t id) { addObjectOfKind(name, id, DDKindResponseCodes); }
