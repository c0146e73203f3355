// The host's interface for one run of a compiled method. HostContext::createMethodContext gives a
// new one per run; the module deletes it at the end of the run.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

class HostContext;
class CVBCollection;

class MethodContext {
 public:
  virtual ~MethodContext() = default;
  // First call of a run.
  virtual void begin(int context, HostContext* host, const CDDDefinition* method, int argument) = 0;
  // Takes ownership of the locals handed to the next dialog.
  virtual void setLocals(CVBCollection* locals) = 0;
  // The run's result; -2 once the run was aborted.
  virtual int getResult() = 0;
  virtual void setResult(int result) = 0;
  // True when the run must stop.
  virtual bool checkAbort() = 0;
  virtual void abort(int code) = 0;
  virtual int showMessage(const CStrPP& text, int flags) = 0;
  virtual bool addAbortMethod(const CStrPP& method) = 0;
  virtual void traceMessage(const CStrPP& text, int flags) = 0;
  virtual bool putFloatValue(const CStrPP& name, float value) = 0;
  virtual float getFloatValue(const CStrPP& name) = 0;
  virtual int editVariable(const CStrPP& prompt, int flags, const CStrPP& name) = 0;
  // Copies up to `length` characters of the text variable whose action runs; NUL at index length.
  virtual int getActionString(char* buffer, int length) = 0;
  virtual bool putIntValue(const CStrPP& name, int value) = 0;
  virtual std::int32_t getIntValue(const CStrPP& name) = 0;
  virtual CStrPP intToText(int value) = 0;
  virtual bool putLongValue(const CStrPP& name, std::int32_t value) = 0;
  virtual std::int32_t getLongValue(const CStrPP& name) = 0;
  // Stops the run, even when aborts are suppressed.
  virtual void stopMethod() = 0;
  // Commits the values assigned so far.
  virtual void saveValues() = 0;
  virtual std::int32_t getVariableId(const CStrPP& name) = 0;
  virtual bool assignValue(const CStrPP& destination, const CStrPP& source) = 0;
  virtual void sendReadCommand(const CStrPP& command) = 0;
  virtual void sendWriteCommand(const CStrPP& command) = 0;
  virtual bool putArrayValue(const CStrPP& itemArray, int element, const CDDCommonVariant& value) = 0;
};
