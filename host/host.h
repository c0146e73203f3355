// Interfaces that the host hands to the module. The host implements and owns them; the module
// never deletes a HostContext, HostRegistry or HostError. Operations are declared in the order of
// the host's tables of virtual operations.
//
// A host answers every request for a method context, a block, an object, a collection member or a
// current value with a new object, never null. Should one answer null all the same, the module takes
// it as no answer and goes on without crashing: a current value reads as the empty value, a
// block-addressed command stays unaddressed, a menu entry goes without its member, and a method run
// answers -1.
#pragma once

#include "runtime/runtime.h"

class MethodContext;
class HostRegistry;

class HostError {
 public:
  virtual ~HostError() = default;
  // Delivers the text the error was created with. The result is not read.
  virtual int report() = 0;
};

class HostContext {
 public:
  virtual ~HostContext() = default;
  // A new method context for one run; never null; the module deletes it after the run.
  virtual MethodContext* createMethodContext(int context) = 0;
  // The host's registry; never null.
  virtual HostRegistry* getRegistry() = 0;
  // An error object carrying the text; never null, stays the host's.
  virtual HostError* createError(const CStrPP& text) = 0;
};

class HostRegistry {
 public:
  virtual ~HostRegistry() = default;
  // Registers an item; the host copies what it keeps. The result is not read.
  virtual int addObject(const CDDObject& object) = 0;
  // Request and reply variables of a command's transaction; reply always right after request.
  virtual void setRequestItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) = 0;
  virtual void setReplyItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) = 0;
  // The definition set of one variable.
  virtual void putDefinitionSet(const CDDDefinition& variable, const CDDDefinitionSet& items) = 0;
  // A block's object under a context; never null, owned by the caller.
  virtual CDDBlock* getBlock(int context, const CDDDefinition* block) = 0;
  // An item's object under a context; never null, owned by the caller.
  virtual CDDObject* getObject(int context, const CDDDefinition* item) = 0;
  // A collection member's object; never null, owned by the caller.
  virtual CDDObject* getCollectionMember(int context, CDDObject* collection, CStrPP member) = 0;
  // A new variant holding the variable's current value under the context; never null, owned by
  // the caller.
  virtual CDDCommonVariant* getCurrentValue(int context, const CDDDefinition* variable) = 0;
};
