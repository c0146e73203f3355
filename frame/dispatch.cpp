// Validity and method requests, dispatched by identifier to the item of the requested kind.
#include <memory>

#include "frame/attr_calc.h"
#include "frame/kinds.h"
#include "frame/text.h"

namespace {

using Validity = bool (CAttrCalc::*)(int, CDDObject*);
using Execute = int (CAttrCalc::*)(int, CDDObject*, int, bool);

#define DD_VALIDITY_V(name) &CAttrCalc::valid_##name
#define DD_VALIDITY_M(name) &CAttrCalc::valid_##name
#define DD_VALIDITY_X(name) &CAttrCalc::valid_##name
#define DD_VALIDITY_C(name) nullptr
#define DD_VALIDITY_R(name) nullptr
#define DD_VALIDITY_U(name) nullptr
#define DD_VALIDITY_L(name) nullptr
#define DD_VALIDITY_A(name) nullptr
#define DD_VALIDITY_B(name) nullptr

// The validity predicate of every variable, menu and method; null for the other kinds.
const Validity kValidity[kItemTableSize] = {
    nullptr,
#define DD_ITEM(id, name, kind, type, classWord, owner) DD_VALIDITY_##kind(name),
#include "frame/catalogue.def"
#undef DD_ITEM
};

#define DD_EXECUTE_X(name) &CAttrCalc::execute_##name
#define DD_EXECUTE_V(name) nullptr
#define DD_EXECUTE_M(name) nullptr
#define DD_EXECUTE_C(name) nullptr
#define DD_EXECUTE_R(name) nullptr
#define DD_EXECUTE_U(name) nullptr
#define DD_EXECUTE_L(name) nullptr
#define DD_EXECUTE_A(name) nullptr
#define DD_EXECUTE_B(name) nullptr

// The execute entry of every method; null for the other kinds.
const Execute kExecute[kItemTableSize] = {
    nullptr,
#define DD_ITEM(id, name, kind, type, classWord, owner) DD_EXECUTE_##kind(name),
#include "frame/catalogue.def"
#undef DD_ITEM
};

const CStrPP kReportPrefix(":   0,  0 : ");

bool servedBy(std::int32_t id, enumDDObjectKind kind) {
  return isCatalogueId(id) && g_catalogue[id].kind == kind;
}

void report(HostContext* host, const CStrPP& text) { host->createError(text)->report(); }

}  // namespace

// A null object, and a request while no host context is held, are not valid and go unreported, as
// an object with a negative identifier.
bool CAttrCalc::calculateValidity(int context, CDDObject* object, enumDDObjectKind kind, const char* message) {
  if (object == nullptr || hostContext == nullptr) return false;
  const CDDDefinition* definition = object->getcDefinition();
  const std::int32_t id = definition->getID();
  if (id < 0) return false;
  if (servedBy(id, kind)) return (this->*kValidity[id])(context, object);
  const CStrPP name = definition->getName();
  CStrPP head;
  StrPPConcat(head, kReportPrefix, CStrPP(message));
  CStrPP text;
  StrPPConcat(text, head, name);
  report(hostContext, text);
  return false;
}

bool CAttrCalc::CalculateVariableValidity(int context, CDDObject* object) {
  return calculateValidity(context, object, DDKindVariable, "illegal object ID (calculate Variable validity) for object ");
}

bool CAttrCalc::CalculateMethodValidity(int context, CDDObject* object) {
  return calculateValidity(context, object, DDKindMethod, "illegal object ID (calculate Method validity) for object ");
}

bool CAttrCalc::CalculateMenuValidity(int context, CDDObject* object) {
  return calculateValidity(context, object, DDKindMenu, "illegal object ID (calculate Menu validity) for object ");
}

// A null method, and a request while no host context is held, return -1 unreported.
int CAttrCalc::ExecuteMethod(int context, CDDObject* method, int argument, bool suppressAbort) {
  if (method == nullptr || hostContext == nullptr) return -1;
  const std::int32_t id = method->getcDefinition()->getID();
  if (id < 0) return -1;
  if (servedBy(id, DDKindMethod)) return (this->*kExecute[id])(context, method, argument, suppressAbort);
  report(hostContext, CStrPP(":   0,  0 : illegal method ID (execute)"));
  return -1;
}
