// The reference host: implementations of the host interfaces that the module calls, with an
// in-memory store of what the module registered, of current values per context, and a simulated
// device; `ddhost` and the tests use it alike.
//
// What the module relies on holds here: no operation returns null, the host copies what it is
// given, and what it returns is a new object that the caller owns (apart from error objects, which
// stay the host's). Objects the host returns are the items' objects as the module computes them for
// the context, once the host has the module's attribute calculation. Every operation appends one
// line to the thread's call recorder, when one is installed, in the runtime's format. All
// operations are safe to call from several threads at once.
//
// Method runs go through one scripted method context (refhost/method_context.h): it reads and writes
// the same current values, runs commands against the simulated device, writes a transcript, and
// takes user input and aborts from the host's script below.
//
// The module answers a call that an exception from the host ends as it answers where it has
// nothing to serve (attributes not available, a method run -1), which is no answer at all when the
// host itself failed. So where one of the operations the module calls (HostContext, HostRegistry,
// HostError::report, every method-context operation) ends by an exception of the host's own making
// (memory that ran out, a start value the host has not got: HostFailure), the host keeps the first
// such exception of the calling thread and lets it pass on to the module as before; whoever called
// the module takes it after the call (takeOwnFailure) and fails with it. So it does with the
// module's report that memory ran out in the call (kOutOfMemoryReport, host/module.h), kept as
// ModuleRanOutOfMemory. Not the host's own are what a test's hook throws (beforeCall,
// beforeMethodCall, onCommand), what the module throws from a request the host makes to it (an
// object or a start value it computes), and what ends a method run at a method-context operation
// (HostFailure, RefusedAnswer), which has its own way out (keepRunException).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory_resource>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/method_context.h"
#include "refhost/simulated_device.h"
#include "runtime/runtime.h"

class CAttrCalcBase;

namespace refhost {

class RefHost;

// An error the module reports; the host keeps it for its own life.
class RefError final : public HostError {
 public:
  RefError(RefHost& host, std::string text) : host_(host), text_(std::move(text)) {}
  // Appends the text to the host's reports.
  int report() override;
  const std::string& text() const noexcept { return text_; }

 private:
  RefHost& host_;
  std::string text_;
};

// The host has no answer for a call because a request of its own to the module failed: the module
// answered the attributes of a variable whose start value the host needed, or of an item array whose
// element it had to resolve, as not available; or the item array has no such element. It passes out
// of the host's operation. A method run that it ends answers as the module answers a run that an
// exception ends, and the host keeps it for whoever ran the method to say what failed.
class HostFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the host keeps when the module reports that memory ran out in a call into it: the module's
// answer to that call is not whole.
class ModuleRanOutOfMemory : public std::runtime_error {
 public:
  ModuleRanOutOfMemory() : std::runtime_error("the module ran out of memory") {}
};

// One transaction of a command as the module registered it: its request and reply variables.
struct CommandMapEntry {
  CDDDefinition command;
  int transaction = 0;
  std::optional<std::vector<CDDDefinition>> request;
  std::optional<std::vector<CDDDefinition>> reply;
};

// What a method context received as locals before one dialog: names and values, in order.
using HandedLocals = std::vector<std::pair<std::string, CDDCommonVariant>>;

class RefHost : public HostContext, public HostRegistry {
 public:
  RefHost();
  ~RefHost() override;
  RefHost(const RefHost&) = delete;
  RefHost& operator=(const RefHost&) = delete;

  // HostContext
  MethodContext* createMethodContext(int context) override;
  HostRegistry* getRegistry() override;
  HostError* createError(const CStrPP& text) override;

  // HostRegistry
  int addObject(const CDDObject& object) override;
  void setRequestItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) override;
  void setReplyItems(const CDDTransactionRef& transaction, const CDDDefinitionSet& items) override;
  void putDefinitionSet(const CDDDefinition& variable, const CDDDefinitionSet& items) override;
  // The block's object as the module computes it; a block item that is not a block gives a bare
  // block of that definition.
  CDDBlock* getBlock(int context, const CDDDefinition* block) override;
  // The item's object as the module computes it (objectFor).
  CDDObject* getObject(int context, const CDDDefinition* item) override;
  // The object of the item that the collection's member of that key names, as the module computes
  // it. A member the collection does not have (also any key of a collection object without a member
  // set) comes back as a variable object named after the key, with the identifier -1, which names no
  // item.
  CDDObject* getCollectionMember(int context, CDDObject* collection, CStrPP member) override;
  // The variable's current value (currentValue); throws HostFailure as currentValue does.
  CDDCommonVariant* getCurrentValue(int context, const CDDDefinition* variable) override;

  // ---- Current values --------------------------------------------------------------------------

  // Sets a variable's current value under a context, kept exactly as given; from then on
  // getCurrentValue returns it for that name and context.
  void setValue(int context, const std::string& name, const CDDCommonVariant& value);
  // The current value under a context: the value set, else the variable's start value, which it
  // keeps from then on. A name that no variable has reads as int 0. Throws HostFailure when the
  // module answers the attributes that hold the start value as not available: the host then has no
  // value of the variable and keeps none.
  CDDCommonVariant currentValue(int context, const std::string& name);
  // The same, but nothing for a name that has no value set and names no variable.
  std::optional<CDDCommonVariant> knownValue(int context, const std::string& name);
  // The value kept under the name and context (set, written by a method or a command, or a start
  // value once read), if any.
  std::optional<CDDCommonVariant> storedValue(int context, const std::string& name) const;

  // The attribute calculation whose answers the host gives (not owned; null to forget it): the
  // objects getObject, getBlock and getCollectionMember return, and the start values of variables.
  // Without one, objects are the registered ones and every variable starts at the zero of its
  // registered type.
  void useAttributeCalculation(CAttrCalcBase* calc) noexcept { calc_.store(calc); }
  // A new object of the item (its registered object, else an empty one of its kind) with its
  // attributes as the module calculates them under the context. The module's calls back into the
  // host made meanwhile are neither recorded nor seen by the hooks.
  std::unique_ptr<CDDObject> objectFor(int context, const CDDDefinition& item);
  // The most characters a text of the variable holds (textCharacters): the size of its string type as
  // the module computes the variable's attributes under the context (objectFor), for a variable
  // registered with a string type. Nothing for another name, or where the module answers the
  // attributes as not available or gives no size. The start values the module reads meanwhile are
  // answered but not kept. What the module throws passes on.
  std::optional<int> textSize(int context, const std::string& name);

  // ---- Registrations ---------------------------------------------------------------------------

  // Copies of the registered objects, in registration order. The pointers stay valid until the
  // registrations are forgotten.
  std::vector<const CDDObject*> registered() const;
  // The registered object of that name or identifier (the last one registered), or null.
  const CDDObject* findRegistered(const std::string& name) const;
  const CDDObject* findRegistered(std::int32_t id) const;
  std::vector<CommandMapEntry> commandMap() const;
  // The transactions of the named command in the command map, in registration order; none for a
  // command the map does not have.
  std::vector<CommandMapEntry> commandTransactions(const std::string& command) const;
  // Definition sets by variable name, as last put.
  std::map<std::string, std::vector<CDDDefinition>> definitionSets() const;
  // The registered objects themselves; read only while no call runs.
  const std::vector<std::unique_ptr<CDDObject>>& registeredObjects() const noexcept { return objects_; }
  // Forgets every registered object, the command map and the definition sets.
  void forgetRegistrations();

  // Number of HostContext::getRegistry calls so far.
  long registryFetches() const noexcept { return registryFetches_.load(); }

  // ---- The host's own failure in an operation the module called ----------------------------------

  // The first exception of the host's own making that ended one of its operations on the calling
  // thread since the last take (or ModuleRanOutOfMemory, where the module reported that first), or
  // null; forgets it. Whoever calls into the module takes it after
  // the call (and before, to forget what an earlier call left): where there is one, the module's
  // answer is no answer. A thread keeps one host's failure at a time: another host's that was never
  // taken is forgotten when this one fails.
  std::exception_ptr takeOwnFailure() noexcept;
  // Throws the exception takeOwnFailure takes, if there is one.
  void raiseOwnFailure();
  // Keeps the failure for takeOwnFailure, when it is the first since the last take. Takes no memory.
  void keepFailure(std::exception_ptr failure) noexcept;
  // Runs the work of one of the operations the module calls: an exception of the host's own making
  // that ends it is kept for takeOwnFailure, and passes on either way.
  template <typename Work>
  decltype(auto) serve(Work&& work) {
    try {
      return work();
    } catch (...) {
      keepOwnFailure();
      throw;
    }
  }

  // ---- Test hooks ------------------------------------------------------------------------------

  // Called with the operation's name ("HostRegistry::getObject") at the start of every host
  // operation; a test makes it throw to simulate a failing host. Set before the module runs.
  std::function<void(const std::string& operation)> beforeCall;
  // The same for every method-context operation but the destructor.
  std::function<void(const std::string& operation)> beforeMethodCall;

  // ---- Script of method runs, read by every method context (set before a run) -------------------

  // The checkAbort calls, counted from 1 in each context, that report an abort.
  std::set<int> abortAtChecks;
  // The most checkAbort calls one method context has made since this was last set to 0: a run
  // tells by it which of the checks in abortAtChecks it never reached.
  std::atomic<int> abortChecksMade{0};
  // The result a new context starts with.
  int contextResult = 0;
  // Texts typed by the user: each input and each running action's text takes the next one.
  std::deque<std::string> answers;
  // Once the answers are used up: the value each input stores (none: the user confirms the value
  // as it is), and the text of a running action (none: the current text of the text variable whose
  // action runs, as ScriptedMethodContext::getActionString finds it).
  std::optional<CDDCommonVariant> editAnswer;
  std::optional<std::string> actionString;
  // Identifiers getVariableId answers before the registered ones (0 for a name no item has).
  std::map<std::string, std::int32_t> variableIds;
  // What a command does, called with the context and the command's name; empty: the simulated
  // device runs it.
  std::function<void(int context, const std::string& command)> onCommand;

  // ---- What the host received (appended under its lock; read while no call runs) ---------------

  // Texts delivered through HostError::report, in order.
  std::vector<std::string> reports;
  // The locals each method context was handed, in order.
  std::vector<HandedLocals> handedLocals;
  // Method contexts made and not yet deleted.
  std::atomic<int> liveMethodContexts{0};

  // A copy of the reports, taken under the host's lock.
  std::vector<std::string> reportedErrors() const;
  // Messages, traces and method events of every method run, in order.
  std::vector<std::string> transcript() const;
  // The abort methods registered since the last call, in order; forgets them.
  std::vector<std::string> takeAbortMethods();
  // Variants the host keeps (current values, device parameters, handed locals), for counts of
  // live runtime objects.
  long heldVariants() const;

  // ---- Used by the host's method contexts and errors ---------------------------------------------

  // The answer an input or a running action takes next, if any is left.
  std::optional<std::string> nextAnswer();
  // An exception that ends a method run at the host's side (an answer the input refuses, a
  // HostFailure): the module answers the run as failed and keeps the exception to itself, so the
  // host keeps it here until whoever ran the method takes it, to raise it again or report it.
  void keepRunException(std::exception_ptr exception);
  std::exception_ptr takeRunException();
  void appendTranscript(std::string line);
  void appendReport(std::string text);
  void appendHandedLocals(HandedLocals locals);
  void appendAbortMethod(std::string method);
  // Calls beforeMethodCall, unless the host is doing its own work on this thread.
  void enterMethodOperation(const char* operation);
  // Calls onCommand. What these hooks throw is not the host's own failure.
  void runCommandHook(int context, const std::string& command);
  // The name of the item that element `key` of the item array stands for, as the module computes
  // the array under the context. Throws HostFailure when it cannot be resolved: no item array has the
  // name, the module answers the array's attributes as not available, or the array has no such
  // element (or none that names an item).
  std::string elementItem(int context, const std::string& itemArray, std::int32_t key);
  SimulatedDevice& device() noexcept { return device_; }

 protected:
  // Calls beforeCall, unless the host is doing its own work on this thread.
  void enter(const char* operation);

 private:
  // The definition registered under the given one's identifier, else the given one.
  CDDDefinition registeredDefinition(const CDDDefinition& definition) const;
  // The start value from the variable's attributes as the module calculates them under the context;
  // throws HostFailure when the module answers them as not available.
  std::optional<CDDCommonVariant> calculatedStartValue(CAttrCalcBase& calc, int context,
                                                       const CDDDefinition& variable,
                                                       const CDDCommonVariant& fallback);

  // Notes the last entry of the command map as one of its command's.
  void addCommandEntry();
  // Keeps the exception being handled, when it is the host's own and the first since the last take.
  void keepOwnFailure() noexcept;

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<CDDObject>> objects_;
  // Indexes into objects_. Names are views of the registered objects' own names, which stay put
  // until the registrations are forgotten.
  // Their entries live in indexMemory_, given back all at once when the registrations are forgotten.
  std::pmr::monotonic_buffer_resource indexMemory_;
  std::pmr::unordered_map<std::string_view, std::size_t> byName_{&indexMemory_};
  std::pmr::unordered_map<std::int32_t, std::size_t> byId_{&indexMemory_};
  // A deque, so that an entry stays where it is while others are added.
  std::deque<CommandMapEntry> commandMap_;
  // The entries of each command in commandMap_, in order: the first and the last, keyed by the
  // command name of the first entry, and from each entry the next one of its command.
  struct CommandEntries {
    std::size_t first;
    std::size_t last;
  };
  std::pmr::unordered_map<std::string_view, CommandEntries> commandEntries_{&indexMemory_};
  std::vector<std::size_t> nextEntry_;
  // Definition sets put for a registered variable, by its registration (the latest of its name);
  // those put for a name no registered object has, by name.
  std::vector<std::optional<std::vector<CDDDefinition>>> setOf_;
  std::unordered_map<std::string, std::vector<CDDDefinition>> otherSets_;
  std::unordered_map<int, std::unordered_map<std::string, CDDCommonVariant>> values_;
  std::deque<RefError> errors_;  // a deque keeps the addresses handed out
  std::vector<std::string> transcript_;
  std::vector<std::string> abortMethods_;
  std::exception_ptr runException_;
  std::atomic<long> registryFetches_{0};
  std::atomic<CAttrCalcBase*> calc_{nullptr};
  SimulatedDevice device_;
  // Tells this host's kept failures from another's on a thread (takeOwnFailure).
  const std::uint64_t serial_;
};

}  // namespace refhost
