// Validity and method requests, dispatched by identifier to the item of the requested kind: validity
// to itemValidity, methods to their execute entries.
#include <memory>

#include "frame/answer.h"
#include "frame/attr_calc.h"
#include "frame/kinds.h"
#include "frame/text.h"

namespace {

using Execute = int (CAttrCalc::*)(int, CDDObject*, int, bool);

// The execute entry of every method; null for the other kinds.
const Execute kExecute[kItemTableSize] = {
    nullptr,
#define DD_ITEM_NAME(id, name, kind) \
  DD_IF_EXECUTE(kind)(&CAttrCalc::execute_##name) DD_UNLESS_EXECUTE(kind)(nullptr),
#include "catalogue_names.def"
#undef DD_ITEM_NAME
};

const CStrPP kReportPrefix(":   0,  0 : ");

bool servedBy(std::int32_t id, enumDDObjectKind kind) {
  return isCatalogueId(id) && g_catalogue[id].kind == kind;
}

void report(HostContext* host, const CStrPP& text) { host->createError(text)->report(); }

}  // namespace

// A null object, and a request while no host context is held or before the catalogue is registered,
// are not valid and go unreported, as an object with a negative identifier; a request that an
// exception ends is not valid either (memory that ran out is reported).
bool CAttrCalc::calculateValidity(int context, CDDObject* object, enumDDObjectKind kind, const char* message) {
  if (object == nullptr || !serving()) return false;
  return answerOrReport(hostContext, false, [&] { return validityOf(context, *object, kind, message); });
}

// The validity of an object of a served module; an exception (memory or the host failing) goes on to
// the caller, so that a request that asks for it inside its own work fails as a whole.
bool CAttrCalc::validityOf(int context, CDDObject& object, enumDDObjectKind kind, const char* message) {
  const CDDDefinition* definition = object.getcDefinition();
  const std::int32_t id = definition->getID();
  if (id < 0) return false;
  if (servedBy(id, kind)) return itemValidity(*this, context, id);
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

namespace {
const char kMethodValidityMessage[] = "illegal object ID (calculate Method validity) for object ";
}  // namespace

bool CAttrCalc::CalculateMethodValidity(int context, CDDObject* object) {
  return calculateValidity(context, object, DDKindMethod, kMethodValidityMessage);
}

bool CAttrCalc::methodValidity(int context, CDDMethod* method) {
  return validityOf(context, *method, DDKindMethod, kMethodValidityMessage);
}

bool CAttrCalc::CalculateMenuValidity(int context, CDDObject* object) {
  return calculateValidity(context, object, DDKindMenu, "illegal object ID (calculate Menu validity) for object ");
}

// A null method, and a request while no host context is held or before the catalogue is registered,
// return -1 unreported; so does a run that an exception ends (the method context it made is gone by
// then), memory that ran out reported.
int CAttrCalc::ExecuteMethod(int context, CDDObject* method, int argument, bool suppressAbort) {
  if (method == nullptr || !serving()) return -1;
  return answerOrReport(hostContext, -1, [&] {
    const std::int32_t id = method->getcDefinition()->getID();
    if (id < 0) return -1;
    if (servedBy(id, DDKindMethod)) return (this->*kExecute[id])(context, method, argument, suppressAbort);
    CStrPP text;
    StrPPConcatText(text, kReportPrefix, "illegal method ID (execute)");
    report(hostContext, text);
    return -1;
  });
}
