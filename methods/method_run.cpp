/*
 * Executes compiled method bodies against a method context created by the host. runMethod creates
 * and begins the context, builds a MethodRun over it and calls the body. Each MethodRun operation
 * turns item identifiers into names, forwards the call to the context and stores the answer in the
 * one return variant the frame owns. An abort unwinds to runMethod as an AbortSignal and becomes
 * result -2; it comes from checkAbort when the host reports one and suppressAbort is false, or
 * from stop in any case. Variants made for array writes and dialog locals stay in the OwnerList,
 * which is released only after the context is deleted.
 */
#include "methods/method_run.h"

#include <memory>

namespace methods {

namespace {

// The abort signal: raised by the abort check and by stop, caught only by the frame of the run that
// raised it. A type of its own, so that nothing a host throws is taken for it.
struct AbortSignal {
  int code = 0;
};

// True for an ASCII byte or a UTF-8 lead byte, false for a continuation byte (10xxxxxx). For é,
// encoded as 0xC3 0xA9, only 0xC3 starts a character.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }

}  // namespace

void TextBuffer::assign(const char* text) {
  text_.clear();
  characters_ = 0;
  append(text);
}

// The limit is checked only when a new character begins. At 511 characters the next lead byte ends
// the append, while continuation bytes of the last counted character are still copied. A null text
// appends nothing.
void TextBuffer::append(const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    if (startsCharacter(*p)) {
      if (characters_ == kCharacters) return;
      ++characters_;
    }
    text_ += *p;
  }
}

// Asks the definition found under this identifier for its name on every call, so no name is cached
// between operations.
CStrPP MethodRun::name(item::Id id) const { return calc_.definitions[id]->getName(); }

void MethodRun::checkAbort() {
  // A host abort request is ignored while suppressAbort is set. Otherwise the context is told to
  // abort with 0 before the signal unwinds the body.
  if (context_.checkAbort() && !suppressAbort_) {
    context_.abort(0);
    throw AbortSignal{};
  }
}

int MethodRun::getInt(item::Id variable) {
  // The long from the host passes through the return variant and is then read back as an int.
  returned_ = CDDCommonVariant::fromLong(context_.getIntValue(name(variable)));
  return returned_.getInt();
}

std::int32_t MethodRun::getLong(item::Id variable) {
  returned_ = CDDCommonVariant::fromLong(context_.getLongValue(name(variable)));
  return returned_.getLong();
}

double MethodRun::getFloat(item::Id variable) {
  returned_ = CDDCommonVariant(context_.getFloatValue(name(variable)));
  return returned_.getDouble();
}

void MethodRun::putInt(item::Id variable, int value) {
  returned_ = CDDCommonVariant(context_.putIntValue(name(variable), value));
  (void)returned_.getBool();
}

void MethodRun::putLong(item::Id variable, std::int32_t value) {
  returned_ = CDDCommonVariant(context_.putLongValue(name(variable), value));
  (void)returned_.getBool();
}

void MethodRun::putFloat(item::Id variable, float value) {
  returned_ = CDDCommonVariant(context_.putFloatValue(name(variable), value));
  (void)returned_.getBool();
}

void MethodRun::putArray(item::Id itemArray, int element, int value) {
  // The owner list keeps the variant alive after this call; it is released only after runMethod
  // has deleted the context.
  const CDDCommonVariant* held = owners_.hold(new CDDCommonVariant(value));
  returned_ = CDDCommonVariant(context_.putArrayValue(name(itemArray), element, *held));
  (void)returned_.getBool();
}

void MethodRun::assign(item::Id destination, item::Id source) {
  returned_ = CDDCommonVariant(context_.assignValue(name(destination), name(source)));
  (void)returned_.getInt();
}

void MethodRun::commit() { context_.saveValues(); }

void MethodRun::read(item::Id command) {
  context_.sendReadCommand(name(command));
  checkAbort();
}

void MethodRun::write(item::Id command) {
  context_.sendWriteCommand(name(command));
  checkAbort();
}

void MethodRun::registerAbortMethod(item::Id method) {
  returned_ = CDDCommonVariant(context_.addAbortMethod(name(method)));
  (void)returned_.getBool();
}

void MethodRun::trace(const CStrPP& text) { context_.traceMessage(text, 0); }

CStrPP MethodRun::intToText(int value) {
  returned_ = CDDCommonVariant(context_.intToText(value));
  return returned_.getCharString();
}

std::int32_t MethodRun::variableId(item::Id variable) {
  returned_ = CDDCommonVariant::fromLong(context_.getVariableId(name(variable)));
  checkAbort();
  return returned_.getInt();
}

void MethodRun::actionString(char* buffer, int length) {
  returned_ = CDDCommonVariant(context_.getActionString(buffer, length));
  (void)returned_.getInt();
}

// Each value is put in the owner list before its reference goes into the collection. The
// collection is released to the context, and this code does not delete it afterwards.
void MethodRun::handLocals(Locals locals) {
  auto collection = std::make_unique<CVBCollection>();
  for (const Local& local : locals) {
    const CDDCommonVariant* held = owners_.hold(new CDDCommonVariant(local.value));
    collection->Add(CStrPP(local.name), *held);
  }
  context_.setLocals(collection.release());
}

void MethodRun::message(const CStrPP& text, Locals locals) {
  handLocals(locals);
  returned_ = CDDCommonVariant(context_.showMessage(text, 0));
  checkAbort();
  (void)returned_.getInt();
}

void MethodRun::edit(const CStrPP& prompt, item::Id variable, Locals locals) {
  handLocals(locals);
  returned_ = CDDCommonVariant(context_.editVariable(prompt, 0, name(variable)));
  checkAbort();
  (void)returned_.getInt();
}

void MethodRun::stop() {
  context_.stopMethod();
  throw AbortSignal{};
}

int runMethod(const CAttrCalc& calc, int context, CDDObject* method, int argument, bool suppressAbort,
              HostContext* host, Body body) {
  // Without a host there is nothing to run on; the run fails as an unknown method does.
  if (host == nullptr) return -1;
  CDDCommonVariant returned;
  // Declared before the context, so that an exception passing through deletes the context first,
  // as the finished and aborted paths do.
  OwnerList owners;
  // The context is owned here. The reset below deletes it, or the unique_ptr does if any exception
  // other than AbortSignal leaves the frame.
  std::unique_ptr<MethodContext> run(host->createMethodContext(context));
  // A host that creates no context fails the run with -1, the same as a missing host.
  if (!run) return -1;
  run->begin(context, host, method->getcDefinition(), argument);
  try {
    if (body != nullptr) {
      // The MethodRun exists only inside the try, so it never outlives the context or the return
      // variant it refers to.
      MethodRun statements(calc, *run, owners, returned, suppressAbort);
      body(statements);
    }
  } catch (const AbortSignal&) {
    run->setResult(-2);
  }
  // The result is read before the context is deleted; after an abort it is the -2 set above.
  const int result = run->getResult();
  run.reset();
  owners.release();
  return result;
}

}  // namespace methods
