// Interfaces that the host hands to the module. The host implements and owns them; the module
// never deletes a HostContext, HostRegistry or HostError. Operations are declared in the order of
// the host's tables of virtual operations.
//
// When the module calls them: RegisterDictionary registers the catalogue (addObject,
// setRequestItems, setReplyItems, putDefinitionSet); a request (a CalculateAttributesNN operation,
// a validity operation, ExecuteMethod) asks what it needs to compute its answer (getCurrentValue,
// getBlock, getObject, getCollectionMember, createMethodContext, createError). Every call comes on
// the thread of the call into the module that makes it, before that call returns; it passes on the
// request's context number unchanged, and the item definitions the module registered.
//
// A host answers every request for a method context, a block, an object, a collection member or a
// current value with a new object, never null, which the module deletes when it is done with it.
// Should one answer null all the same, the module takes it as no answer and goes on without
// crashing: a current value reads as the empty value, a block-addressed command comes back not
// available (without its block, index, operation or transactions: a command without its address is
// no whole command), a menu entry goes without its member, and a method run answers -1. An exception that an operation
// throws ends the call into the module that made it, which answers its failure (host/module.h): that
// answer is no answer, and the host, which knows that it threw, does not take it for one.
//
// What a right answer holds is written beside each operation. The module cannot tell a wrong answer
// from a right one: it builds its own answer from whatever the host gives, so a host that answers
// with an empty object gets a wrong answer from the module, without an error.
//
// A host may make a request of the module again from inside any operation that a request calls,
// those of MethodContext included: ask it for an item's attributes or validity, or run a method.
// The module takes no locks and keeps nothing of a request between calls, so the inner request is
// answered as any other, and the outer one then goes on. That is how a host comes by the objects
// that getBlock, getObject and getCollectionMember answer, and by a variable's start value. (Not
// from inside the calls of RegisterDictionary, which no request may overlap: host/module.h.)
#pragma once

#include "runtime/runtime.h"

class MethodContext;
class HostRegistry;

class HostError {
 public:
  virtual ~HostError() = default;
  // Delivers the text the error was created with. The module calls it once, right after
  // createError. The result is not read.
  virtual int report() = 0;
};

class HostContext {
 public:
  virtual ~HostContext() = default;
  // A new method context for one run of a method (ExecuteMethod) under the context; never null. The
  // module deletes it at the end of the run, before ExecuteMethod returns, however the run ends.
  // After a run that ends aborted, the host runs the abort methods the run registered:
  // host/method_context.h says when, in which order and how.
  virtual MethodContext* createMethodContext(int context) = 0;
  // The host's registry; never null. The module asks for it anew before every registry call.
  virtual HostRegistry* getRegistry() = 0;
  // An error object carrying the text: a validity request or a method run for an identifier that
  // the module does not serve as an item of that kind, or memory that ran out in a registration or a
  // request (kOutOfMemoryReport, host/module.h: the call's answer is then not whole). Never null. The
  // module calls report() on it at once and never deletes it: the object stays the host's.
  virtual HostError* createError(const CStrPP& text) = 0;
};

class HostRegistry {
 public:
  virtual ~HostRegistry() = default;
  // Registers an item: a variable with its registered type and class flags, any other item as an
  // empty object of its kind. The host copies what it keeps; the module deletes the object after
  // the call. The result is not read.
  virtual int addObject(const CDDObject& object) = 0;
  // Request and reply variables of a command's transaction; reply always right after request.
  virtual void setRequestItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) = 0;
  virtual void setReplyItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) = 0;
  // The definition set of one variable.
  virtual void putDefinitionSet(const CDDDefinition& variable, const CDDDefinitionSet& items) = 0;

  // The objects below are each the item's object as the module computes it under the context. The
  // host comes by one as it does for its own requests: a new object from createObjectOfKind of the
  // item's definition (the module passes the definition it registered), filled by any
  // CalculateAttributesNN operation of the module with the same context, called from inside this
  // operation. An empty object in its place gives no error, only wrong answers.

  // The block's object, asked while the module computes a block-addressed command: `block` is the
  // block item the command addresses. The module copies the answer into the command (its block,
  // with type, number and block kind) and deletes it. A right answer is the block item's object as
  // the module computes it: command read_id_phys_blk then carries block id_physical_block with type
  // 0, number 1, block kind 0. A bare CDDBlock leaves the command a block of no type and no number.
  // `ddhost show read_id_phys_blk` shows the block the command holds (blockType, blockNumber,
  // blockKind), to check a host's answer against. Never null, owned by the caller.
  virtual CDDBlock* getBlock(int context, const CDDDefinition* block) = 0;
  // An item's object. The module asks for collections, while it computes a menu that shows a
  // collection's member: once to find the member (it hands that object to getCollectionMember),
  // and once more to read the member's description and help from its member set. A right answer is
  // the item's object as the module computes it: for a collection its label and its member set,
  // each member with the item it names, its description and its help. An empty collection has no
  // member to find, and the menu entry goes without its description and help. Never null, owned by
  // the caller.
  virtual CDDObject* getObject(int context, const CDDDefinition* item) = 0;
  // A collection member's object: `collection` is the object getObject has just answered for the
  // collection (the module's; the host only reads it), `member` the member's key. The module makes
  // the menu entry's item of the answer's definition, and reads nothing else of it. A right answer is
  // the object of the item that the collection's member of that key names: found in the collection's
  // member set (CDDCollection::getMemberSet, CDDMemberSet::getItem), made and filled as above from
  // the member's definition. Menu Page_alarm_overview_func1 then lists func1_AI_hi_hi_alm_state
  // where a made-up variable named after the key, with the identifier -1, would list
  // hi_hi_alm_state (-1). The module asks only for keys its collections have; for a key the
  // collection lacks (as an empty collection does) the host still answers a new object (the
  // reference host: that variable of identifier -1, which names no item). Never null, owned by the
  // caller.
  virtual CDDObject* getCollectionMember(int context, CDDObject* collection, CStrPP member) = 0;
  // A new variant holding the variable's current value under the context: the value the host keeps
  // for it (read from the device, or set by the user or a method; a module-local variable, of class
  // local, lives in the host alone). The module asks while it computes attributes and validity that
  // depend on current values; it compares the value with its constants and passes some on as given
  // (a range limit from a value the device reports, an enumerator's description from a text). A
  // value the host holds (read from the device, set by the user, put by a method) has the kind of the
  // variable's type (a float for a float variable, a text for a string). For a variable the host
  // holds no value of, answer the value it starts at: its initial value, else its default value, from
  // the variable's attributes as the module computes them under the context, in the kind the module
  // put it (parAbsMaxMessDist starts at double 19.0, and range limits computed from it are double
  // 19.0; converted to its type's float they would show float 19.0), else the zero of its registered
  // type. Some variables' attributes read their own
  // current value (parDistanceUnit, func1_AI_hi_hi_lim): while the host computes such a start value,
  // it answers the inner request without asking the module again (the reference host answers the
  // zero of the type then, and keeps nothing of it), or the calls never end. Never null, owned by
  // the caller.
  virtual CDDCommonVariant* getCurrentValue(int context, const CDDDefinition* variable) = 0;
};
