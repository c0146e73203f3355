// The host's interface for one run of a compiled method. HostContext::createMethodContext gives a
// new one per run; the module deletes it at the end of the run, before ExecuteMethod returns.
//
// A run: createMethodContext, begin, the method's statements (the operations below, in the order
// the method makes them), then, when the run ends aborted, setResult(-2); then getResult, whose
// answer ExecuteMethod returns, and the context is deleted. An exception that an operation throws
// ends the run as well: the context is deleted and ExecuteMethod answers -1.
//
// The abort check: after each showMessage, editVariable, getVariableId, sendReadCommand and
// sendWriteCommand, and after no other operation, the module calls checkAbort. When it answers true
// and the run was started with suppressAbort false, the module calls abort(0), makes no further
// call of the method's and ends the run aborted (setResult(-2)); with suppressAbort true the run
// goes on, and the next check asks again. stopMethod ends the run aborted whatever suppressAbort
// says, with no check and no abort. The module undoes nothing when a run ends early: what was put,
// committed and sent before stays as the host holds it.
//
// After a run that ends aborted (ExecuteMethod answers -2), the host runs the abort methods that the
// run registered with addAbortMethod: each once, in the order registered, under the run's context,
// each as a run of its own through ExecuteMethod (a new object from createObjectOfKind of the
// method's registered definition, argument 0, suppressAbort false); the reference host answers their
// abort checks with false (refhost/method_run.cpp). What a run that ends otherwise registered is
// dropped. The module never runs them itself, so a host that does not leaves what they set undone:
// ReadTableFromDevice_StdLin, aborted, leaves StatusCallback_StdLin at ENTRY_READ_TABLE (7), which
// its abort method abort_ReadTableFromDevice_StdLin sets to INVALID (21), and ProgressCallback_StdLin
// to 0.
//
// Names are those of the variables, commands, methods and item arrays the module registered. A host
// may call the module again from inside any of these operations (host/host.h): the reference host
// asks it for a variable's attributes when it needs the variable's start value, and for an item
// array's elements in putArrayValue.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

class HostContext;
class CVBCollection;

class MethodContext {
 public:
  virtual ~MethodContext() = default;
  // First call of a run: the request's context, the host context the module was initialised with,
  // the definition of the method that runs (as registered) and ExecuteMethod's argument. The host
  // learns here which method runs: a method without statements (std_Update, say) makes no further
  // call but getResult, and what it stands for is the host's own work.
  virtual void begin(int context, HostContext* host, const CDDDefinition* method, int argument) = 0;
  // Takes ownership of the locals (names and values) of the method, handed right before each
  // showMessage and editVariable for that dialog.
  virtual void setLocals(CVBCollection* locals) = 0;
  // The run's result, asked once, at its end: ExecuteMethod answers it. -2 once setResult(-2) was
  // called; the module sets no result for a run that finishes, so it is then what the host holds
  // (the reference host starts every context at 0).
  virtual int getResult() = 0;
  // Called only with -2, when the run ends aborted, right before getResult.
  virtual void setResult(int result) = 0;
  // True when the user has cancelled the run: asked in the abort check (above) after each dialog,
  // identifier look-up and command. True ends the run unless it runs with suppressAbort.
  virtual bool checkAbort() = 0;
  // Called with 0 when checkAbort's true ends the run: no further call of the method's follows but
  // setResult(-2) and getResult. Nothing the host does here changes the run.
  virtual void abort(int code) = 0;
  // Shows the text, flags 0, and returns once the user has seen it. The text holds its languages
  // one after another, each but the first after a mark such as |de|. The module does not read the
  // result (the reference host answers 0). The abort check follows.
  virtual int showMessage(const CStrPP& text, int flags) = 0;
  // Names a method to run after this run if it ends aborted (above). The module does not read the
  // result (the reference host answers true).
  virtual bool addAbortMethod(const CStrPP& method) = 0;
  // A diagnostic text, flags 0; the run goes on.
  virtual void traceMessage(const CStrPP& text, int flags) = 0;

  // The put operations: the named variable takes the value under the run's context at once. The
  // run's later reads, assignments and commands see it, committed or not (a method writes a value
  // it has put before it commits it), and so do requests under that context. The host keeps the
  // value in the kind of the variable's type, whatever the kind of the put (putLongValue(7) on an
  // unsigned variable keeps unsigned 7, putIntValue on a float variable a float), as a value the
  // device reports would be: getCurrentValue then answers it in that kind. (The reference host
  // converts a number as the runtime's readers of that kind do, and keeps a text put to a number's
  // variable, or a number put to a text variable, as put.) The module does not read the result (the
  // reference host answers true).
  //
  // The get operations: the named variable's current value under the run's context, as
  // HostRegistry::getCurrentValue answers it, as a float or a 32-bit integer: for a variable the
  // host holds no value of, its start value. The module asks only for variables it registered; a
  // name that no variable has is never asked (the reference host answers 0 for one).
  virtual bool putFloatValue(const CStrPP& name, float value) = 0;
  virtual float getFloatValue(const CStrPP& name) = 0;
  // Asks the user for the named variable's value, showing the prompt, flags 0; returns once the
  // user has entered it, the variable then holding it as after a put; a text no longer than the
  // variable's size, in characters (the reference host refuses a scripted answer that is no value of
  // the variable's type or is longer, and the run ends there). The module does not read the result
  // (the reference host answers 0). The abort check follows: a cancelled input ends the run there.
  virtual int editVariable(const CStrPP& prompt, int flags, const CStrPP& name) = 0;
  // Copies up to `length` bytes (the module passes 5) of the current text of the text variable
  // whose action runs into the buffer, which holds length + 1 bytes, all 0 when given; buffer[length]
  // stays 0. PostReadId_phys_software_rev, a post-read action of id_phys_software_rev, reads its
  // first five characters so. The module does not read the result (the reference host answers 0).
  // The reference host gives the next scripted answer first, else that variable's current text under
  // the run's context; for an action of several text variables, the first of them registered.
  virtual int getActionString(char* buffer, int length) = 0;
  virtual bool putIntValue(const CStrPP& name, int value) = 0;
  virtual std::int32_t getIntValue(const CStrPP& name) = 0;
  // The number as text (the reference host: in decimal); a method puts it in a trace.
  virtual CStrPP intToText(int value) = 0;
  virtual bool putLongValue(const CStrPP& name, std::int32_t value) = 0;
  virtual std::int32_t getLongValue(const CStrPP& name) = 0;
  // The method stops itself (a table transfer without the right to write, say): the run ends aborted
  // at once, even when aborts are suppressed, with no abort check and no abort call; the abort
  // methods registered before run after it as after any aborted run.
  virtual void stopMethod() = 0;
  // Commits the values put and assigned in this run so far: from now on they are the values the
  // host keeps for the context (in the data set it stores, say). The module calls it after each
  // group of changes. What the run sees does not wait for it: the run sees each put at once (above).
  // The reference host keeps every put at once, so it has nothing left to do here.
  virtual void saveValues() = 0;
  // The host's identifier of the named variable, which a method shows in a message's locals (the
  // reference host: the registered item's identifier). The abort check follows.
  virtual std::int32_t getVariableId(const CStrPP& name) = 0;
  // The destination variable takes the source variable's current value, as after a put. The module
  // does not read the result.
  virtual bool assignValue(const CStrPP& destination, const CStrPP& source) = 0;
  // Runs the named read command on the device under the run's context, as the command map has it
  // (setRequestItems, setReplyItems): on return the reply variables hold the values read, which the
  // run reads next. The abort check follows.
  virtual void sendReadCommand(const CStrPP& command) = 0;
  // Runs the named write command: the request variables' current values under the run's context,
  // those put in this run included, go to the device. The abort check follows.
  virtual void sendWriteCommand(const CStrPP& command) = 0;
  // The item that element `element` of the named item array stands for takes the value, as after a
  // put. The host finds the item in the array's element set as the module computes the array under
  // the run's context. The value stays the module's. The module does not read the result.
  virtual bool putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) = 0;
};
