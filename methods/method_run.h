// The frame every compiled method body runs in, and the small vocabulary its statements use.
//
// A body is a plain function over a MethodRun. The frame creates the return variant, gets a new
// method context from the host, begins the run, executes the body, turns the abort signal into the
// result -2, takes the result from the context, deletes the context and releases what the run held.
// Every value the context returns passes through the return variant; after a dialog, an identifier
// look-up and a command the abort check runs, and after no other operation.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "frame/attr_calc.h"
#include "frame/item_ids.h"
#include "frame/owner_list.h"
#include "host/method_context.h"

namespace methods {

// One local of a method as a dialog receives it: its name and its value at the moment of the dialog.
struct Local {
  const char* name;
  CDDCommonVariant value;
};
using Locals = std::initializer_list<Local>;

// A text built by a method: a buffer of 512 characters that always holds its terminator, so at most
// 511 characters. An append copies what still fits and drops the rest.
class TextBuffer {
 public:
  static constexpr int kCharacters = 511;

  TextBuffer() = default;
  // Empties the buffer, then appends the text.
  void assign(const char* text);
  void append(const char* text);
  const std::string& str() const noexcept { return text_; }
  const char* c_str() const noexcept { return text_.c_str(); }
  // Number of characters held (not bytes: a multi-byte character counts once).
  int characters() const noexcept { return characters_; }

 private:
  std::string text_;
  int characters_ = 0;
};

class MethodRun {
 public:
  MethodRun(const CAttrCalc& calc, MethodContext& context, OwnerList& owners, CDDCommonVariant& result,
            bool suppressAbort)
      : calc_(calc), context_(context), owners_(owners), returned_(result), suppressAbort_(suppressAbort) {}
  MethodRun(const MethodRun&) = delete;
  MethodRun& operator=(const MethodRun&) = delete;

  // The name of an item, fresh for each use.
  CStrPP name(item::Id id) const;

  // Current values, read back from the return variant.
  int getInt(item::Id variable);
  std::int32_t getLong(item::Id variable);
  double getFloat(item::Id variable);

  // Writes; the host's answer is read back and dropped.
  void putInt(item::Id variable, int value);
  void putLong(item::Id variable, std::int32_t value);
  void putFloat(item::Id variable, float value);
  // Puts an integer into one element of an item array; the run holds the value until it ends.
  void putArray(item::Id itemArray, int element, int value);
  // The destination takes the source's value.
  void assign(item::Id destination, item::Id source);
  // Commits the values assigned so far.
  void commit();

  // Commands, each followed by the abort check.
  void read(item::Id command);
  void write(item::Id command);

  // The method runs if this run aborts.
  void registerAbortMethod(item::Id method);
  void trace(const CStrPP& text);
  CStrPP intToText(int value);
  // The host's identifier of a variable; the abort check runs before the value is read back.
  std::int32_t variableId(item::Id variable);
  // Copies up to `length` characters of the text whose action runs into `buffer`.
  void actionString(char* buffer, int length);

  // Dialogs: the locals go to the host first, then the dialog, then the abort check.
  void message(const CStrPP& text, Locals locals);
  void edit(const CStrPP& prompt, item::Id variable, Locals locals);

  // Stops the run at once, whatever suppressAbort says.
  [[noreturn]] void stop();

 private:
  void checkAbort();
  void handLocals(Locals locals);

  const CAttrCalc& calc_;
  MethodContext& context_;
  OwnerList& owners_;
  CDDCommonVariant& returned_;
  const bool suppressAbort_;
};

// A compiled method body; null for a body without statements.
using Body = void (*)(MethodRun& run);

// Runs a body in the frame and returns the result the method context reports (-2 after an abort).
int runMethod(const CAttrCalc& calc, int context, CDDObject* method, int argument, bool suppressAbort,
              HostContext* host, Body body);

}  // namespace methods

// Defines CAttrCalc::run_<method> as the given body in the frame.
#define DD_METHOD_BODY(method, body)                                                                        \
  int CAttrCalc::run_##method(int context, CDDObject* object, int argument, bool suppressAbort, HostContext* host) { \
    return methods::runMethod(*this, context, object, argument, suppressAbort, host, body);                \
  }
