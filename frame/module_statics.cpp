// The module's statics, in the order they are built when the module is loaded: the identity
// strings, the two path strings, then the application object, whose start-up runs last, once all
// of them exist. They are destroyed at unload in the reverse order.
#include "frame/answer.h"
#include "frame/app.h"
#include "frame/identity.h"
#include "host/module.h"

const CStrPP g_manufacturerName("Korvanel");
const CStrPP g_deviceName(kDeviceText);
const CStrPP g_deviceCategory("Level (Radar)");
const CStrPP g_helpFileName("VNTKVPB152C0102.html");
const CStrPP g_versionLabel("Version:");
const CStrPP g_moduleVersion(DD_VERSION_TEXT("."));
const CStrPP g_secondVersion("1.0.2");
const CStrPP g_technicalDescription("1:17;5420,1,2");
const CStrPP g_buildDate("Wed May 11 23:18:52 2016");
const CStrPP g_outOfMemoryReport(kOutOfMemoryReport);
CStrPP g_moduleBasePath;
CStrPP g_modulePath;

const char* const g_infoNames[] = {""};
const char* const g_infoValues[] = {""};

CAttrCalcApp theApp;

namespace {

// The module's attach: hands the application object its module and runs its start-up.
struct ModuleAttach {
  ModuleAttach() {
    theApp.instanceHandle = &theApp;
    theApp.InitInstance();
  }
};

const ModuleAttach attach;

}  // namespace
