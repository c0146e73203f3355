// The execute entry of every method: runs the method's body on the host context held at this moment
// and returns the body's result unchanged.
#include "frame/attr_calc.h"

#define DD_ITEM(id, name, kind, type, classWord, owner)                                              \
  DD_IF_EXECUTE(kind)(int CAttrCalc::execute_##name(int context, CDDObject* method, int argument,  \
                                                    bool suppressAbort) {                          \
    return run_##name(context, method, argument, suppressAbort, hostContext);                      \
  })
#include "frame/catalogue.def"
#undef DD_ITEM
