// The registry calls the module makes to register itself, over a store of files in the regedit text
// format (regedit_text.h): one file per hive, in a directory that DD_REGISTRY_DIR names, by default
// ddregistry under the user's state directory ($XDG_STATE_HOME, else ~/.local/state).
//
// Key names are text inside the file and never become paths. Every change is one transaction: under
// an exclusive lock on the hive's lock file, the hive is read, changed and written to a temporary
// file in the same directory, flushed to disk and renamed over the old file; several processes may
// change one hive at once and nothing is lost, and a write cut short leaves the old file whole. The
// temporary file of a writer killed before its rename is removed by the next writer, under the
// lock. A store that cannot be written fails the call that needs to write, and the hive stays as it
// was. Only a regular file, or a symbolic link to one, is read as a hive; anything else in its
// place (a directory, a pipe, a device), and a file above regedit::kMaxHiveFileSize, fails the call
// at once with ERROR_BADDB, without reading it. The bound holds for the hive's written form too: a
// hive whose file, as the store writes it (every key a section with its whole path, the keys a
// file's sections only imply included, in UTF-8), would be larger is not read (ERROR_BADDB: reading
// stops as soon as the keys and values read so far pass the bound, so that it costs memory near the
// bound however large the whole would be), and a change that would make the hive file larger than
// the bound fails with ERROR_REGISTRY_QUOTA_LIMIT before anything is replaced; so every hive the
// store reads is one it can write back. The lock is taken only in a regular file: a symbolic link
// (never followed) or anything else in its place fails the call with ERROR_WRITE_FAULT. Key and
// value names compare without regard to the case of the ASCII letters A-Z and of no other letters
// (regedit::sameName: Ä and ä are two names, though the registry takes them as one), and every
// key's parents are keys (see regedit::parse for a file that spells one key in several ways or has
// no section for a parent). Names stay within the registry's limits (regedit::kMaxKeyNameLength
// characters for a key's name, regedit::kMaxKeyDepth levels of keys, regedit::kMaxValueNameLength
// characters for a value's name, characters counted as the registry counts them, in UTF-16 units:
// one beyond the basic plane counts two): a call that names a key or value beyond them fails with
// ERROR_INVALID_PARAMETER, and a hive file beyond them is not read (ERROR_BADDB). The store holds
// text (REG_SZ) and dword (REG_DWORD) values only: a call that sets a value of another type fails
// with ERROR_INVALID_PARAMETER, and a hive file that holds one, or a line that deletes a key or a
// value, is not read (ERROR_BADDB) and stays as it is. A hive file in UTF-16 is read and written
// back in UTF-8. Reading and writing a hive cost time in proportion to its size times the logarithm
// of its number of names, whatever the names are. No call throws: memory that runs out fails the
// call with ERROR_NOT_ENOUGH_MEMORY.
//
// A transaction gathers changes made through keys opened in it and applies them together when it
// commits: one replacement of the hive, so that either all of them or none reach the file.
//
// The calls keep the shape of the platform's registry functions that the module was written
// against; the declarations are this module's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/regedit_text.h"

// An open key.
struct RegistryKey;
using HKEY = RegistryKey*;

// An open transaction.
struct RegistryTransaction;
using HTRANSACTION = RegistryTransaction*;

// The machine hive; it is open from the start and never closed.
extern HKEY const HKEY_LOCAL_MACHINE;

// Results.
constexpr std::int32_t ERROR_SUCCESS = 0;
constexpr std::int32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::int32_t ERROR_ACCESS_DENIED = 5;
constexpr std::int32_t ERROR_INVALID_HANDLE = 6;
constexpr std::int32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr std::int32_t ERROR_WRITE_FAULT = 29;
constexpr std::int32_t ERROR_BAD_NETPATH = 53;
constexpr std::int32_t ERROR_DISK_FULL = 112;
constexpr std::int32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::int32_t ERROR_REGISTRY_QUOTA_LIMIT = 613;
constexpr std::int32_t ERROR_BADDB = 1009;
constexpr std::int32_t ERROR_KEY_DELETED = 1018;

// Access rights.
constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr std::uint32_t KEY_READ = 0x20019;
constexpr std::uint32_t KEY_WRITE = 0x20006;

// Key options and dispositions.
constexpr std::uint32_t REG_OPTION_NON_VOLATILE = 0;
constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;

// Value types the store holds.
constexpr std::uint32_t REG_SZ = regedit::kTextType;
constexpr std::uint32_t REG_DWORD = regedit::kNumberType;

// Opens a predefined hive of the machine named; only the local machine (a null or empty name) and
// its machine hive are served.
std::int32_t RegConnectRegistryA(const char* machineName, HKEY key, HKEY* result);
// Opens the subkey of key, creating it and every missing key above it. The class and security
// arguments are not used; reserved must be 0.
std::int32_t RegCreateKeyExA(HKEY key, const char* subKey, std::uint32_t reserved, char* keyClass,
                             std::uint32_t options, std::uint32_t access, const void* securityAttributes,
                             HKEY* result, std::uint32_t* disposition);
// Opens an existing subkey of key.
std::int32_t RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t options, std::uint32_t access, HKEY* result);
// Sets a value of key: REG_SZ data is text up to its first zero within size bytes, REG_DWORD data
// is 4 bytes, least significant first. Texts and names must not hold control characters.
std::int32_t RegSetValueExA(HKEY key, const char* valueName, std::uint32_t reserved, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size);
// Deletes the subkey of key and its values; a key that has subkeys of its own stays.
std::int32_t RegDeleteKeyA(HKEY key, const char* subKey);
// Releases a handle.
std::int32_t RegCloseKey(HKEY key);

// A new transaction, owned by the caller until CloseTransaction; null when no memory can be had.
HTRANSACTION CreateTransaction();
// RegCreateKeyExA within the transaction: the keys it creates, and every change made later through
// the key it opens or through keys opened below that one, reach the store only when the transaction
// commits; until then they see the store as the transaction would leave it. The extended parameter
// must be null. All keys of one transaction belong to one store.
std::int32_t RegCreateKeyTransactedA(HKEY key, const char* subKey, std::uint32_t reserved, char* keyClass,
                                     std::uint32_t options, std::uint32_t access, const void* securityAttributes,
                                     HKEY* result, std::uint32_t* disposition, HTRANSACTION transaction,
                                     void* extendedParameter);
// Applies the transaction's changes in the order they were made, in one transaction on the hive:
// when one of them fails or the hive cannot be written, none is applied and the failure is returned.
// The changes are spent either way.
std::int32_t CommitTransaction(HTRANSACTION transaction);
// Releases the transaction; changes not committed are dropped. Keys opened in it must not be used
// afterwards.
std::int32_t CloseTransaction(HTRANSACTION transaction);

// The store's directory as the environment names it now: DD_REGISTRY_DIR when set and not empty,
// else $XDG_STATE_HOME/ddregistry when that is an absolute path, else ddregistry in the home
// directory's .local/state; nothing when no home directory is known.
std::optional<std::string> registryStoreDirectory();
