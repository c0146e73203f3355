// The module's application object: built once when the module is loaded, after the identity
// strings, and started at once; its start-up computes the module's long path.
#pragma once

#include "platform/module_file.h"

class CAttrCalcApp {
 public:
  CAttrCalcApp() = default;
  CAttrCalcApp(const CAttrCalcApp&) = delete;
  CAttrCalcApp& operator=(const CAttrCalcApp&) = delete;

  // Fills g_modulePath and g_moduleBasePath from the module's file name. Returns 1 in every case.
  int InitInstance();

  // The module this object belongs to: an address inside it.
  ModuleHandle instanceHandle = nullptr;
};

// The one application object of the module.
extern CAttrCalcApp theApp;
