// Definitions (identifier, name, kind) and the sets and lists of definitions.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/codes.h"
#include "runtime/export.h"
#include "runtime/recorder.h"
#include "runtime/strpp.h"

// A value type naming one item: copies are independent, and a default-constructed definition has
// id -1 and kind DDKindVariable.
class DDRT_API CDDDefinition : public ddrt::RuntimeObject {
 public:
  CDDDefinition() = default;
  CDDDefinition(std::int32_t id, const CStrPP& name, enumDDObjectKind kind);
  CDDDefinition(const CDDDefinition&) = default;
  CDDDefinition& operator=(const CDDDefinition&) = default;
  virtual ~CDDDefinition();

  std::int32_t getID() const noexcept { return id_; }
  // getName returns a copy, while name() returns a reference that lives only as long as the
  // definition; recordArg uses name() to avoid the copy.
  CStrPP getName() const { return name_; }
  const CStrPP& name() const noexcept { return name_; }
  enumDDObjectKind getKind() const noexcept { return kind_; }

 private:
  std::int32_t id_ = -1;
  CStrPP name_;
  enumDDObjectKind kind_ = DDKindVariable;
};

// Lets ddrt::record log a definition by its name alone, so its id and kind do not appear in the
// record.
inline std::string recordArg(const CDDDefinition& definition) { return ddrt::recordArg(definition.name().str()); }

// An ordered collection of definitions; keeps duplicates, copies what it is given.
class DDRT_API CDDDefinitionCollection : public ddrt::RuntimeObject {
 public:
  virtual ~CDDDefinitionCollection();
  std::size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  // Bounds-checked: an index at or past size() throws std::out_of_range.
  const CDDDefinition& at(std::size_t index) const { return items_.at(index); }
  const std::vector<CDDDefinition>& items() const noexcept { return items_; }

 protected:
  // Shared by every Insert and one-argument Add of the derived classes. Each passes its own
  // operation name, so the record tells the collections apart.
  void append(const char* operation, const CDDDefinition& definition);

 private:
  // Definitions are held by value in insertion order; the derived classes add no storage of their
  // own.
  std::vector<CDDDefinition> items_;
};

class DDRT_API CDDDefinitionSet : public CDDDefinitionCollection {
 public:
  ~CDDDefinitionSet() override;
  void Insert(const CDDDefinition& definition) { append("CDDDefinitionSet::Insert", definition); }
};

// Same storage as CDDDefinitionSet; only the recorded operation name differs.
class DDRT_API CDDVariableDefinitionSet : public CDDDefinitionCollection {
 public:
  ~CDDVariableDefinitionSet() override;
  void Insert(const CDDDefinition& definition) { append("CDDVariableDefinitionSet::Insert", definition); }
};

class DDRT_API CDDDefinitionList : public CDDDefinitionCollection {
 public:
  ~CDDDefinitionList() override;
  void Add(const CDDDefinition& definition) { append("CDDDefinitionList::Add", definition); }
  // Adds a copy of the definition; action lists pass -1 for both further arguments.
  void Add(const CDDDefinition& definition, std::int32_t first, std::int32_t second);
};

// Names transaction n of a command.
class DDRT_API CDDTransactionRef : public ddrt::RuntimeObject {
 public:
  // Keeps its own copy of the command definition, so it outlives the caller's definition. The
  // transaction number is stored as given and is not checked against any transaction set.
  CDDTransactionRef(int transaction, const CDDDefinition& command) : command_(command), transaction_(transaction) {}
  virtual ~CDDTransactionRef();
  const CDDDefinition& getCommand() const noexcept { return command_; }
  int getTransaction() const noexcept { return transaction_; }

 private:
  CDDDefinition command_;
  int transaction_;
};
