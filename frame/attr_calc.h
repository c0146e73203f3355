// The attribute-calculation object that the host obtains from GetAttributeCalculation: the host's
// entry into every item's attributes, validity and methods.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "frame/catalogue.h"
#include "frame/kinds.h"
#include "host/module.h"
#include "runtime/runtime.h"

class CAttrCalc final : public CAttrCalcBase {
 public:
  // An entry of the calculator table: calls the item's calc_<item> on an object of its kind.
  using Calculator = CDDObject* (*)(CAttrCalc& calc, int context, CDDObject* object);

  CAttrCalc();
  ~CAttrCalc() override;
  CAttrCalc(const CAttrCalc&) = delete;
  CAttrCalc& operator=(const CAttrCalc&) = delete;

  void Initialize(HostContext* hostContext) override;
  bool IsReady() override;
  void Terminate() override;
  void RegisterDictionary() override;
  CDDObject* CalculateAttributes05(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes06(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes07(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes08(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes09(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes10(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes11(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes12(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes13(int context, CDDObject* object) override;
  bool CalculateMenuValidity(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes15(int context, CDDObject* object) override;
  bool CalculateMethodValidity(int context, CDDObject* object) override;
  int ExecuteMethod(int context, CDDObject* method, int argument, bool suppressAbort) override;
  CDDObject* CalculateAttributes18(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes19(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes20(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes21(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes22(int context, CDDObject* object) override;
  bool CalculateVariableValidity(int context, CDDObject* object) override;
  // A method's validity as its attributes put it: as CalculateMethodValidity answers, except that a
  // failure (an exception) is not answered but ends the attribute request that asked.
  bool methodValidity(int context, CDDMethod* method);
  CDDObject* CalculateAttributes24(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes25(int context, CDDObject* object) override;
  CDDObject* CalculateAttributes26(int context, CDDObject* object) override;

  void FillCalculatorTable();
  void OnInitialized();

  // Registration: the list operations, in the order RegisterDictionary runs them.
  void RegisterVariableLists();
  void RegisterBlocks();
  void RegisterConnections();
  void RegisterItemArrays();
  void RegisterArrays();
  void RegisterRecords();
  void RegisterVariables();
  void RegisterCommands();
  void RegisterMenus();
  void RegisterMethods();
  void RegisterCollections();
  void RegisterRelations();
  void RegisterResponseCodes();
  void RegisterCommandMap();
  void RegisterVariableDefinitionSets();
  void RegisterEditDisplays();  // holds no items; not part of the sequence

  // One adder per kind.
  void AddVariable(CStrPP name, std::int32_t id, enumDDVariableType type, std::uint32_t classWord);
  void AddCommand(CStrPP name, std::int32_t id);
  void AddMenu(CStrPP name, std::int32_t id);
  void AddEditDisplay(CStrPP name, std::int32_t id);
  void AddMethod(CStrPP name, std::int32_t id);
  void AddRefresh(CStrPP name, std::int32_t id);
  void AddUnit(CStrPP name, std::int32_t id);
  void AddWriteAsOne(CStrPP name, std::int32_t id);
  void AddArray(CStrPP name, std::int32_t id);
  void AddCollection(CStrPP name, std::int32_t id);
  void AddItemArray(CStrPP name, std::int32_t id);
  void AddConnection(CStrPP name, std::int32_t id);
  void AddBlock(CStrPP name, std::int32_t id);
  void AddRecord(CStrPP name, std::int32_t id);
  void AddVariableList(CStrPP name, std::int32_t id);
  void AddResponseCodes(CStrPP name, std::int32_t id);

  // Flag resets, each run before the callback sets its own flags: every variable callback resets its
  // class, and every method callback its method class; a variable callback resets the handling only
  // when it has a handling rule (read, read and write, or conditional), and one without a rule puts
  // no handling flag at all.
  static void ResetVariableClass(CDDVariableClass* variableClass);
  static void ResetVariableHandling(CDDVariable* variable);
  static void ResetMethodClass(CDDMethodClass* methodClass);

  // The host's context: not owned; null before Initialize and after Terminate.
  HostContext* hostContext = nullptr;
  // One entry per identifier; entry 0 stays null.
  Calculator calculators[kItemTableSize];
  // One owned definition per registered identifier (kept in definitionStore_); entry 0 stays null.
  CDDDefinition* definitions[kItemTableSize];

  // Per-item operations, declared from the catalogue: calc_<item> for every item, execute_<item> and
  // run_<item> for the kinds that have them (frame/kinds.h). Validity is answered by
  // itemValidity below.
#define DD_ITEM_NAME(id, name, kind)                                             \
  CDDObject* calc_##name(int context, DD_KIND_CLASS_##kind* object);                              \
  DD_IF_EXECUTE(kind)(int execute_##name(int context, CDDObject* method, int argument, bool suppressAbort); \
                      int run_##name(int context, CDDObject* method, int argument, bool suppressAbort, HostContext* host);)
#include "catalogue_names.def"
#undef DD_ITEM_NAME

 private:
  // The host context is held and every item is defined: a request can be served.
  bool serving() const noexcept { return hostContext != nullptr && definedCount_ == kItemCount; }
  CDDObject* calculateAttributes(int context, CDDObject* object);
  bool calculateValidity(int context, CDDObject* object, enumDDObjectKind kind, const char* message);
  bool validityOf(int context, CDDObject& object, enumDDObjectKind kind, const char* message);
  CDDDefinition* define(const CStrPP& name, std::int32_t id, enumDDObjectKind kind);
  void addObjectOfKind(const CStrPP& name, std::int32_t id, enumDDObjectKind kind);
  void registerKind(enumDDObjectKind kind);

  // Room for every identifier's definition, made at the first registration: the definitions are
  // built in place rather than each on its own.
  std::unique_ptr<std::optional<CDDDefinition>[]> definitionStore_;
  // Identifiers with a definition in the table: requests are served only once every item has one,
  // since an item's attributes refer to other items' definitions.
  int definedCount_ = 0;
};

// Data category of every identifier: 0 ordinary, 3 bus configuration, 4 the online flag.
extern const std::uint16_t (&g_dataCategories)[kItemTableSize];

// Whether the item with the identifier, a variable, menu or method of the catalogue, is valid under
// the context. The frame only asks: the validity layer defines it, from its rule table.
bool itemValidity(CAttrCalc& calc, int context, std::int32_t id);
