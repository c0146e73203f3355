// The information object through which the host learns the module's identity, pictures, help file,
// standard menu and item names, paths and versions.
#pragma once

#include "runtime/strpp.h"

// The interface the host sees, in the order of its table of virtual operations. Text results are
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
