/*
 * Writes and removes the module's key in the machine part of the registry. registerServer connects
 * to HKEY_LOCAL_MACHINE, opens a registry transaction and lets writeKey create the key from
 * kRegistryKeyPrefix and g_deviceName with its five values, then commits only if every write
 * succeeded. unregisterServer deletes the g_deviceName key under kRegistryParentKey. Both run
 * inside answerOr, so an exception comes back as kOutOfMemory, and both turn registry codes into
 * registrationFailure values. Keys and the transaction are held by unique_ptr deleters, so they
 * close on every return.
 */
#include "frame/self_registration.h"

#include <memory>

#include "frame/answer.h"
#include "frame/identity.h"
#include "frame/text.h"
#include "platform/registry.h"

namespace {

// The stored length counts the terminating zero, so the value read back ends in one; an empty text
// stores a single zero byte.
std::int32_t setText(HKEY key, const char* name, const CStrPP& text) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.GetString()),
                        static_cast<std::uint32_t>(text.GetLength() + 1));
}

std::int32_t setNumber(HKEY key, const char* name, std::uint32_t number) {
  // Bytes go lowest first, the little-endian layout of REG_DWORD, whatever the processor's own
  // order: 1 becomes 01 00 00 00.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                                 static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
  return RegSetValueExA(key, name, 0, REG_DWORD, bytes, sizeof bytes);
}

// Handles that are released on every way out.
struct KeyCloser {
  void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using KeyHandle = std::unique_ptr<RegistryKey, KeyCloser>;
struct TransactionCloser {
  void operator()(HTRANSACTION transaction) const noexcept { CloseTransaction(transaction); }
};
using TransactionHandle = std::unique_ptr<RegistryTransaction, TransactionCloser>;

// Creates the module's key with its five values within the transaction.
std::int32_t writeKey(HKEY machine, HTRANSACTION transaction) {
  HKEY opened = nullptr;
  CStrPP keyPath;
  TextConcatStrPP(keyPath, kRegistryKeyPrefix, g_deviceName);
  // Passing the transaction makes the new key and every value below it part of that transaction,
  // so none of them is kept unless the caller commits.
  std::int32_t status = RegCreateKeyTransactedA(machine, keyPath.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                KEY_WRITE, nullptr, &opened, nullptr, transaction, nullptr);
  if (status != ERROR_SUCCESS) return status;
  const KeyHandle key(opened);
  // Each later value is written only while all before it succeeded, so the returned status is the
  // code of the first failed call.
  status = setText(key.get(), "DLLPATH", g_modulePath);
  if (status == ERROR_SUCCESS) status = setText(key.get(), "Description", g_deviceCategory);
  if (status == ERROR_SUCCESS) status = setText(key.get(), "TechnicalDescription", g_technicalDescription);
  if (status == ERROR_SUCCESS) status = setNumber(key.get(), "BottomBarStyle", 1);
  if (status == ERROR_SUCCESS) status = setNumber(key.get(), "WriteNotAvailableVariablesToDevice", 1);
  return status;
}

// A registration that an exception ends (memory ran out) answers as the registry does then.
constexpr std::int32_t kOutOfMemory = registrationFailure(ERROR_NOT_ENOUGH_MEMORY);

}  // namespace

std::int32_t registerServer() {
  return answerOr(kOutOfMemory, [] {
    HKEY connected = nullptr;
    std::int32_t status = RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &connected);
    if (status != ERROR_SUCCESS) return registrationFailure(status);
    const KeyHandle machine(connected);
    const TransactionHandle transaction(CreateTransaction());
    // A transaction that cannot be created is answered as lack of memory, not with an error code
    // of its own.
    if (!transaction) return registrationFailure(ERROR_NOT_ENOUGH_MEMORY);
    status = writeKey(machine.get(), transaction.get());
    // On any failure the transaction handle closes without a commit, which leaves the key and its
    // values unwritten.
    if (status == ERROR_SUCCESS) status = CommitTransaction(transaction.get());
    // Success (0) stays 0; any other code keeps its low 16 bits under 0x8007, so
    // ERROR_ACCESS_DENIED (5) becomes 0x80070005.
    return registrationFailure(status);
  });
}

std::int32_t unregisterServer() {
  return answerOr(kOutOfMemory, [] {
    HKEY connected = nullptr;
    std::int32_t status = RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &connected);
    if (status != ERROR_SUCCESS) return registrationFailure(status);
    const KeyHandle machine(connected);
    HKEY opened = nullptr;
    status = RegOpenKeyExA(machine.get(), kRegistryParentKey, 0, KEY_WRITE, &opened);
    if (status == ERROR_SUCCESS) {
      // The parent key is opened with write access so that RegDeleteKeyA can remove the device key
      // below it; the parent itself stays.
      const KeyHandle parent(opened);
      status = RegDeleteKeyA(parent.get(), g_deviceName.GetString());
    }
    // A parent key that does not exist also makes the open answer ERROR_FILE_NOT_FOUND, so that
    // case counts as success too.
    return registrationFailure(status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status);  // no key: nothing to remove
  });
}
