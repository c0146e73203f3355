#include "frame/self_registration.h"

#include "frame/identity.h"
#include "frame/text.h"
#include "platform/registry.h"

namespace {

std::int32_t setText(HKEY key, const char* name, const CStrPP& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.GetString()),
                        static_cast<std::uint32_t>(text.GetLength() + 1));
}

std::int32_t setNumber(HKEY key, const char* name, std::uint32_t number) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                 static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
  return RegSetValueExA(key, name, 0, REG_DWORD, bytes, sizeof bytes);
}

// Creates the module's key with its five values within the transaction.
std::int32_t writeKey(HKEY machine, HTRANSACTION transaction) {
  HKEY key = nullptr;
  std::int32_t status;
  {
    CStrPP keyPath;
    TextConcatStrPP(keyPath, kRegistryKeyPrefix, g_deviceName);
    status = RegCreateKeyTransactedA(machine, keyPath.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                     nullptr, &key, nullptr, transaction, nullptr);
  }
  if (status != ERROR_SUCCESS) return status;
  status = setText(key, "DLLPATH", g_modulePath);
  if (status == ERROR_SUCCESS) status = setText(key, "Description", g_deviceCategory);
  if (status == ERROR_SUCCESS) status = setText(key, "TechnicalDescription", g_technicalDescription);
  if (status == ERROR_SUCCESS) status = setNumber(key, "BottomBarStyle", 1);
  if (status == ERROR_SUCCESS) status = setNumber(key, "WriteNotAvailableVariablesToDevice", 1);
  RegCloseKey(key);
  return status;
}

}  // namespace

std::int32_t registerServer() {
  HKEY machine = nullptr;
  std::int32_t status = RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &machine);
  if (status != ERROR_SUCCESS) return registrationFailure(status);
  const HTRANSACTION transaction = CreateTransaction();
  if (transaction == nullptr) {
    status = ERROR_NOT_ENOUGH_MEMORY;
  } else {
    status = writeKey(machine, transaction);
    if (status == ERROR_SUCCESS) status = CommitTransaction(transaction);
    CloseTransaction(transaction);
  }
  RegCloseKey(machine);
  return registrationFailure(status);
}

std::int32_t unregisterServer() {
  HKEY machine = nullptr;
  std::int32_t status = RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &machine);
  if (status != ERROR_SUCCESS) return registrationFailure(status);

  HKEY parent = nullptr;
  status = RegOpenKeyExA(machine, kRegistryParentKey, 0, KEY_WRITE, &parent);
  if (status == ERROR_SUCCESS) {
    status = RegDeleteKeyA(parent, g_deviceName.GetString());
    RegCloseKey(parent);
  }
  RegCloseKey(machine);
  return registrationFailure(status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status);  // no key: nothing to remove
}
