// The execute entry of every method: runs the method's body on the host context held at this moment
// and returns the body's result unchanged.
#include "frame/attr_calc.h"

#define DD_EXECUTE_X(name)                                                                      \
  int CAttrCalc::execute_##name(int context, CDDObject* method, int argument, bool suppressAbort) { \
    return run_##name(context, method, argument, suppressAbort, hostContext);                   \
  }
#define DD_EXECUTE_V(name)
#define DD_EXECUTE_M(name)
#define DD_EXECUTE_C(name)
#define DD_EXECUTE_R(name)
#define DD_EXECUTE_U(name)
#define DD_EXECUTE_L(name)
#define DD_EXECUTE_A(name)
#define DD_EXECUTE_B(name)
#define DD_ITEM(id, name, kind, type, classWord, owner) DD_EXECUTE_##kind(name)
#include "frame/catalogue.def"
