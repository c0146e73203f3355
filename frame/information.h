// The information object through which the host learns the module's identity, pictures, help file,
// standard menu and item names, paths and versions.
#pragma once

#include "host/module.h"

// Holds no state: every answer is a constant or a copy of a static.
class CInformation final : public CInformationBase {
 public:
  int GetInfoCode() override;
  int GetManufacturerId() override;
  int GetResourceId101() override;
  int GetLogoBitmapId() override;
  CStrPP GetManufacturerName() override;
  int GetIdentNumber() override;
  int GetIconId() override;
  int GetDeviceBitmapId() override;
  CStrPP GetDeviceName() override;
  CStrPP GetDeviceCategory() override;
  int GetInfoCode11() override;
  CStrPP GetHelpFileName() override;
  CStrPP GetStandardMenuName(int key) override;
  CStrPP GetNameList() override;
  CStrPP GetNameValue(const CStrPP& name) override;
  CStrPP GetStandardItemName(int key) override;
  CStrPP GetModuleBasePath() override;
  CStrPP GetModulePath() override;
  CStrPP GetVersionLabel() override;
  CStrPP GetModuleVersion() override;
  CStrPP GetSecondVersion() override;
  CStrPP GetTechnicalDescription() override;
  CStrPP GetBuildDate() override;
};
