// The module as a host sees it: the attribute-calculation and information objects it hands out, the
// five functions it exports with C linkage, and the registry key under which it registers itself. A
// host needs nothing else of the module. What the module asks of the host meanwhile, and what a
// right answer holds, is written in host/host.h and host/method_context.h.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "runtime/runtime.h"

// Calls side by side. The module takes no locks. Once RegisterDictionary has returned, requests
// (the CalculateAttributes operations, the three validity operations and ExecuteMethod) may run
// side by side, on one object or on several; each calls back into the host on the caller's thread,
// so the host's contexts and registry then take calls side by side too. Initialize,
// RegisterDictionary and Terminate change what requests read: on one object, none of them may
// overlap a request or another of them. Objects share nothing that changes, so what is done with
// one object never constrains another; the CInformationBase operations and
// GetAttributeCalcDataCategory read only constants and may be called at any time.

// The host's entry into every item's attributes, validity and methods, in the order of its table of
// virtual operations.
// The eighteen CalculateAttributesNN operations behave alike: any of them serves any item.
class CAttrCalcBase {
 public:
  virtual ~CAttrCalcBase() = default;
  virtual void Initialize(HostContext* hostContext) = 0;
  // True in every state, before Initialize and after Terminate too: it tells nothing of whether the
  // module serves requests. A host makes requests once RegisterDictionary has returned, and not
  // because IsReady says so.
  virtual bool IsReady() = 0;
  virtual void Terminate() = 0;
  virtual void RegisterDictionary() = 0;
  virtual CDDObject* CalculateAttributes05(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes06(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes07(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes08(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes09(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes10(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes11(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes12(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes13(int context, CDDObject* object) = 0;
  virtual bool CalculateMenuValidity(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes15(int context, CDDObject* object) = 0;
  virtual bool CalculateMethodValidity(int context, CDDObject* object) = 0;
  // `method` is the method's object as the host makes it for any request: a new object from
  // createObjectOfKind of the definition the module registered for the method. Its attributes need
  // not be computed first: the module reads only its definition. The host deletes it after the call.
  virtual int ExecuteMethod(int context, CDDObject* method, int argument, bool suppressAbort) = 0;
  virtual CDDObject* CalculateAttributes18(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes19(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes20(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes21(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes22(int context, CDDObject* object) = 0;
  virtual bool CalculateVariableValidity(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes24(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes25(int context, CDDObject* object) = 0;
  virtual CDDObject* CalculateAttributes26(int context, CDDObject* object) = 0;
};

// Through this object the host learns the module's identity, pictures, help file, standard menu and
// item names, paths and versions, in the order of its table of virtual operations. Text results are
// new strings, copies of the module's statics; the caller may change them freely.
class CInformationBase {
 public:
  virtual ~CInformationBase() = default;
  virtual int GetInfoCode() = 0;
  virtual int GetManufacturerId() = 0;
  virtual int GetResourceId101() = 0;
  virtual int GetLogoBitmapId() = 0;
  virtual CStrPP GetManufacturerName() = 0;
  virtual int GetIdentNumber() = 0;
  virtual int GetIconId() = 0;
  virtual int GetDeviceBitmapId() = 0;
  virtual CStrPP GetDeviceName() = 0;
  virtual CStrPP GetDeviceCategory() = 0;
  virtual int GetInfoCode11() = 0;
  virtual CStrPP GetHelpFileName() = 0;
  virtual CStrPP GetStandardMenuName(int key) = 0;
  virtual CStrPP GetNameList() = 0;
  virtual CStrPP GetNameValue(const CStrPP& name) = 0;
  virtual CStrPP GetStandardItemName(int key) = 0;
  virtual CStrPP GetModuleBasePath() = 0;
  virtual CStrPP GetModulePath() = 0;
  virtual CStrPP GetVersionLabel() = 0;
  virtual CStrPP GetModuleVersion() = 0;
  virtual CStrPP GetSecondVersion() = 0;
  virtual CStrPP GetTechnicalDescription() = 0;
  virtual CStrPP GetBuildDate() = 0;
};

// The exports, as a host finds them by name. GetAttributeCalculation and GetInformation hand out a
// new object, owned by the caller, or null when no memory can be had. GetAttributeCalcDataCategory
// gives the address of the per-identifier data-category table and its number of entries.
// DllRegisterServer writes the module's key to the registry, all of it or nothing: 0 when written,
// else a failure (negative) that carries the registry's error code in its low 16 bits.
// DllUnregisterServer deletes the key: 0 when it is gone (or was never there), else a failure as
// above. No exception leaves these functions or the operations of the objects they hand out: a call
// that memory or the host fails answers its failure (a registration: the registry's error; a request:
// as for an item the module does not serve).
//
// When memory runs out. Where memory runs out in RegisterDictionary or a request (an allocation of
// the module's, or one of the host's whose std::bad_alloc reached the module), the module reports
// kOutOfMemoryReport through the host's error object (HostContext::createError, then
// HostError::report) before it answers: the catalogue the host then holds is short, and the
// request's answer is no answer (attributes not available, validity false, a method run -1), though
// each looks like one. So a host that has not had that report, and whose own operations the module
// called all did their work (an exception a host operation throws into the module is a failure the
// host knows of), has the module's whole answer; otherwise the call failed, and the reference host
// fails it. A report that the host fails to take (its createError or report runs out of memory too)
// is a failure of the host's own operation. The information object has no host to tell: a text it
// cannot copy for want of memory comes back empty.
using GetAttributeCalculationFunction = CAttrCalcBase* (*)();
using GetAttributeCalcDataCategoryFunction = void (*)(const std::uint16_t** table, int* count);
using GetInformationFunction = CInformationBase* (*)();
using RegistrationFunction = std::int32_t (*)();

// The text of the module's report that memory ran out in a registration or a request (above).
inline constexpr char kOutOfMemoryReport[] = ":   0,  0 : out of memory";

// The key under which the module's own key sits, named after its device name; the same key without
// its closing backslash, as removal opens it.
#define DD_REGISTRY_PARENT_KEY "SOFTWARE\\Varnotek\\PB\\DTMs\\J58"
inline constexpr char kRegistryKeyPrefix[] = DD_REGISTRY_PARENT_KEY "\\";
inline constexpr char kRegistryParentKey[] = DD_REGISTRY_PARENT_KEY;
#undef DD_REGISTRY_PARENT_KEY
