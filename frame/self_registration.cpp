#include "frame/self_registration.h"

#include "frame/identity.h"
#include "frame/text.h"
#include "platform/registry.h"

namespace {

void setText(HKEY key, const char* name, const CStrPP& text) {
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.GetString()),
                 static_cast<std::uint32_t>(text.GetLength() + 1));
}

void setNumber(HKEY key, const char* name, std::uint32_t number) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                 static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
  RegSetValueExA(key, name, 0, REG_DWORD, bytes, sizeof bytes);
}

}  // namespace

std::int32_t registerServer() {
  HKEY machine = nullptr;
  if (RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &machine) != ERROR_SUCCESS) return 0;

  HKEY key = nullptr;
  std::int32_t opened;
  {
    CStrPP keyPath;
    TextConcatStrPP(keyPath, kRegistryKeyPrefix, g_deviceName);
    opened = RegCreateKeyExA(machine, keyPath.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                             &key, nullptr);
  }
  if (opened == ERROR_SUCCESS) {
    // The results of the five writes are not examined.
    setText(key, "DLLPATH", g_modulePath);
    setText(key, "Description", g_deviceCategory);
    setText(key, "TechnicalDescription", g_technicalDescription);
    setNumber(key, "BottomBarStyle", 1);
    setNumber(key, "WriteNotAvailableVariablesToDevice", 1);
    RegCloseKey(key);
  }
  RegCloseKey(machine);
  return 0;
}

std::int32_t unregisterServer() {
  HKEY machine = nullptr;
  if (RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &machine) != ERROR_SUCCESS) return 0;

  HKEY parent = nullptr;
  if (RegOpenKeyExA(machine, kRegistryParentKey, 0, KEY_WRITE, &parent) == ERROR_SUCCESS) {
    RegDeleteKeyA(parent, g_deviceName.GetString());  // the result is not examined
    RegCloseKey(parent);
  }
  RegCloseKey(machine);
  return 0;
}
