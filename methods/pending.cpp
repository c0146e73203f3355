// Placeholders of the device methods, until they are built: the attribute callbacks answer as for an
// unknown identifier, and every body runs the method frame with no statements.
#include <memory>

#include "frame/pending.h"
#include "host/method_context.h"

namespace {

// Opens a run on a new method context, runs nothing, and returns the result the context reports;
// the context is deleted on every path.
int runEmptyBody(int context, CDDObject* method, int argument, HostContext* host) {
  const std::unique_ptr<MethodContext> run(host->createMethodContext(context));
  run->begin(context, host, method->getcDefinition(), argument);
  return run->getResult();
}

}  // namespace

#undef DD_OWNS_methods
#define DD_OWNS_methods(...) __VA_ARGS__
#include "frame/catalogue.def"
#undef DD_ITEM

#define DD_PENDING_RUN_X(name)                                                                     \
  int CAttrCalc::run_##name(int context, CDDObject* method, int argument, bool, HostContext* host) { \
    return runEmptyBody(context, method, argument, host);                                          \
  }
#define DD_PENDING_RUN_V(name)
#define DD_PENDING_RUN_M(name)
#define DD_PENDING_RUN_C(name)
#define DD_PENDING_RUN_R(name)
#define DD_PENDING_RUN_U(name)
#define DD_PENDING_RUN_L(name)
#define DD_PENDING_RUN_A(name)
#define DD_PENDING_RUN_B(name)
#define DD_ITEM(id, name, kind, type, classWord, owner) DD_PENDING_RUN_##kind(name)
#include "frame/catalogue.def"
