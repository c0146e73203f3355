// What the host shows of the module's identity and of its registry entry, as JSON: the answers of
// the information object that the module's GetInformation hands out, and the registry store's
// content after DllRegisterServer or DllUnregisterServer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/module.h"

// Every answer of a new information object, with the standard menu names of keys 0 to 15 and
// 10000 to 10007 and the standard item names of keys 0 to 15 (keys that name nothing are left out),
// and the name/value table. {"error": ...} when the module hands out no object.
nlohmann::json infoJson(GetInformationFunction getInformation);

// The keys and values of every hive file in the store directory, in file order:
// {"directory": dir, "hives": {"HKEY_LOCAL_MACHINE": [{"key": path, "values": [{"name", "type",
// "data"}]}]}}. A hive without a file (in a directory that may not exist either) has no keys; a hive
// file that cannot be read, or is not in the registry editor's format, gives {"error": reason} in
// place of its keys.
nlohmann::json registryJson(const std::string& directory);

// Runs DllRegisterServer or DllUnregisterServer against the store in directory (DD_REGISTRY_DIR is
// set to it for the call and restored after) and answers {"result": the function's result,
// "registry": registryJson(directory)}; {"error": ...} for a null function.
nlohmann::json registrationJson(RegistrationFunction function, const std::string& directory);

// Why the store in directory does not hold the module's entry as the self-registration leaves it:
// after DllRegisterServer (registering) the module's key with its DLLPATH, after
// DllUnregisterServer no such key. Nothing when it does. A store that cannot be read is named with
// the reason; one whose directory, lock file or hive the registration could not write is named with
// the reason (an unwritable store after a removal only when the key is still there). The module's
// key and path come from its information object.
std::optional<std::string> registrationProblem(const std::string& directory, bool registering,
                                               GetInformationFunction getInformation);
