#include "refhost/identity_verbs.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "frame/information.h"
#include "platform/regedit_text.h"

namespace {

nlohmann::json nameTable(CInformationBase& information, CStrPP (CInformationBase::*lookUp)(int),
                         std::initializer_list<std::pair<int, int>> ranges) {
  nlohmann::json table = nlohmann::json::array();
  for (const auto& [first, last] : ranges) {
    for (int key = first; key <= last; ++key) {
      const CStrPP name = (information.*lookUp)(key);
      if (!name.IsEmpty()) table.push_back({{"key", key}, {"name", name.str()}});
    }
  }
  return table;
}

// The name/value table: the names GetNameList joins, each with the value GetNameValue gives it.
nlohmann::json nameValues(CInformationBase& information, const std::string& list) {
  nlohmann::json values = nlohmann::json::array();
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const CStrPP name(list.substr(start, comma - start));
    values.push_back({{"name", name.str()}, {"value", information.GetNameValue(name).str()}});
    start = comma + 1;
  }
  return values;
}

std::string typeName(std::uint32_t type) { return type == regedit::kNumberType ? "REG_DWORD" : "REG_SZ"; }

}  // namespace

nlohmann::json infoJson(GetInformationFunction getInformation) {
  const std::unique_ptr<CInformationBase> information(getInformation != nullptr ? getInformation() : nullptr);
  if (!information) return {{"error", "GetInformation handed out no object"}};
  CInformationBase& info = *information;
  const std::string nameList = info.GetNameList().str();
  return {
      {"infoCode", info.GetInfoCode()},
      {"manufacturerId", info.GetManufacturerId()},
      {"resourceId101", info.GetResourceId101()},
      {"logoBitmapId", info.GetLogoBitmapId()},
      {"manufacturerName", info.GetManufacturerName().str()},
      {"identNumber", info.GetIdentNumber()},
      {"iconId", info.GetIconId()},
      {"deviceBitmapId", info.GetDeviceBitmapId()},
      {"deviceName", info.GetDeviceName().str()},
      {"deviceCategory", info.GetDeviceCategory().str()},
      {"infoCode11", info.GetInfoCode11()},
      {"helpFileName", info.GetHelpFileName().str()},
      {"standardMenuNames", nameTable(info, &CInformationBase::GetStandardMenuName, {{0, 15}, {10000, 10007}})},
      {"nameList", nameList},
      {"nameValues", nameValues(info, nameList)},
      {"standardItemNames", nameTable(info, &CInformationBase::GetStandardItemName, {{0, 15}})},
      {"moduleBasePath", info.GetModuleBasePath().str()},
      {"modulePath", info.GetModulePath().str()},
      {"versionLabel", info.GetVersionLabel().str()},
      {"moduleVersion", info.GetModuleVersion().str()},
      {"secondVersion", info.GetSecondVersion().str()},
      {"technicalDescription", info.GetTechnicalDescription().str()},
      {"buildDate", info.GetBuildDate().str()},
  };
}

nlohmann::json registryJson(const std::string& directory) {
  nlohmann::json hives = nlohmann::json::object();
  for (const char* hiveName : {regedit::kMachineHive}) {
    const std::string file = directory + "/" + regedit::hiveFileName(hiveName);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      hives[hiveName] = nlohmann::json::array();
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<regedit::Hive> hive = regedit::parse(text.str(), hiveName);
    if (!hive) {
      hives[hiveName] = {{"error", "not a hive file in the registry editor's format: " + file}};
      continue;
    }
    nlohmann::json keys = nlohmann::json::array();
    for (const regedit::Key& key : *hive) {
      nlohmann::json values = nlohmann::json::array();
      for (const regedit::Value& value : key.values) {
        nlohmann::json data = value.type == regedit::kNumberType ? nlohmann::json(value.number) : nlohmann::json(value.text);
        values.push_back({{"name", value.name}, {"type", typeName(value.type)}, {"data", std::move(data)}});
      }
      keys.push_back({{"key", key.path}, {"values", std::move(values)}});
    }
    hives[hiveName] = std::move(keys);
  }
  return {{"directory", directory}, {"hives", std::move(hives)}};
}

nlohmann::json registrationJson(RegistrationFunction function, const std::string& directory) {
  if (function == nullptr) return {{"error", "the module has no such function"}};
  const char* previous = std::getenv(regedit::kRegistryDirVariable);
  const std::optional<std::string> saved = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
  setenv(regedit::kRegistryDirVariable, directory.c_str(), 1);
  const std::int32_t result = function();
  if (saved) {
    setenv(regedit::kRegistryDirVariable, saved->c_str(), 1);
  } else {
    unsetenv(regedit::kRegistryDirVariable);
  }
  return {{"result", result}, {"registry", registryJson(directory)}};
}
