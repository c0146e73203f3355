/*
 * Starts the application object by computing the module's file paths from its instance handle.
 */
#include "frame/app.h"

#include "frame/identity.h"
#include "frame/module_path.h"

int CAttrCalcApp::InitInstance() {
  ModulePaths paths = computeModulePaths(systemModulePlatform(), instanceHandle);
  g_modulePath = paths.modulePath;
  g_moduleBasePath = paths.moduleBasePath;
  return 1;
}
