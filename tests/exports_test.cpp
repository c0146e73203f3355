// The module's exports: exactly its five entry points, with C linkage, read from the dynamic symbol
// table of the shared library the host loads; and none of them, nor any operation of the objects
// they hand out, lets an exception out when memory runs out.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/attr_calc.h"
#include "frame/exports.h"
#include "frame/item_ids.h"
#include "frame/self_registration.h"
#include "platform/registry.h"
#include "tests/failing_allocation.h"
#include "tests/fake_host.h"
#include "tests/temporary_registry.h"

namespace {

struct Symbol {
  std::string name;
  bool function;
};

// Copies a T from the image at `offset`, or nothing where it does not fit.
template <typename T>
std::optional<T> readAt(const std::vector<char>& image, std::uint64_t offset) {
  if (offset > image.size() || image.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, image.data() + offset, sizeof(T));
  return value;
}

// The symbols a shared library defines and lets others bind to: global or weak, not undefined, of
// default or protected visibility. Empty when the image is not a well-formed library of this class.
template <typename Ehdr, typename Shdr, typename Sym, unsigned char (*Bind)(unsigned char), unsigned char (*Type)(unsigned char)>
std::optional<std::vector<Symbol>> exportedSymbols(const std::vector<char>& image) {
  const auto header = readAt<Ehdr>(image, 0);
  if (!header || header->e_shentsize != sizeof(Shdr)) return std::nullopt;
  std::vector<Symbol> symbols;
  for (unsigned s = 0; s < header->e_shnum; ++s) {
    const auto section = readAt<Shdr>(image, header->e_shoff + std::uint64_t{s} * sizeof(Shdr));
    if (!section) return std::nullopt;
    if (section->sh_type != SHT_DYNSYM) continue;
    const auto strings = readAt<Shdr>(image, header->e_shoff + std::uint64_t{section->sh_link} * sizeof(Shdr));
    if (!strings || section->sh_link >= header->e_shnum || strings->sh_offset > image.size()) return std::nullopt;
    const std::uint64_t stringsEnd = std::min<std::uint64_t>(image.size(), strings->sh_offset + strings->sh_size);
    for (std::uint64_t at = section->sh_offset; at + sizeof(Sym) <= section->sh_offset + section->sh_size; at += sizeof(Sym)) {
      const auto symbol = readAt<Sym>(image, at);
      if (!symbol) return std::nullopt;
      const unsigned char bind = Bind(symbol->st_info);
      const unsigned char visibility = ELF64_ST_VISIBILITY(symbol->st_other);
      if (symbol->st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) continue;
      const std::uint64_t name = strings->sh_offset + symbol->st_name;
      const char* begin = image.data() + name;
      const void* end = name < stringsEnd ? std::memchr(begin, '\0', stringsEnd - name) : nullptr;
      if (end == nullptr) return std::nullopt;
      symbols.push_back({std::string(begin, static_cast<const char*>(end)), Type(symbol->st_info) == STT_FUNC});
    }
  }
  return symbols;
}

unsigned char bind64(unsigned char info) { return ELF64_ST_BIND(info); }
unsigned char type64(unsigned char info) { return ELF64_ST_TYPE(info); }
unsigned char bind32(unsigned char info) { return ELF32_ST_BIND(info); }
unsigned char type32(unsigned char info) { return ELF32_ST_TYPE(info); }

std::optional<std::vector<Symbol>> exportedSymbols(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (image.size() < EI_NIDENT || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0) return std::nullopt;
  if (image[EI_CLASS] == ELFCLASS64) return exportedSymbols<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym, bind64, type64>(image);
  if (image[EI_CLASS] == ELFCLASS32) return exportedSymbols<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym, bind32, type32>(image);
  return std::nullopt;
}

TEST(Exports, ExactlyTheFiveEntryPoints) {
  const auto symbols = exportedSymbols(DD_MODULE_DEFAULT_PATH);
  ASSERT_TRUE(symbols.has_value()) << "not a readable shared library: " << DD_MODULE_DEFAULT_PATH;
  std::set<std::string> names;
  for (const Symbol& symbol : *symbols) {
    names.insert(symbol.name);
    EXPECT_TRUE(symbol.function) << symbol.name;
  }
  EXPECT_EQ(symbols->size(), names.size());
  EXPECT_EQ(names, (std::set<std::string>{"DllRegisterServer", "DllUnregisterServer", "GetAttributeCalcDataCategory",
                                          "GetAttributeCalculation", "GetInformation"}));
}

using failingallocation::openDescriptors;

// Registration and removal with any one of their allocations failing answer the registry's failure
// for memory that ran out, or success: the hive is then the old one or the new one, no temporary file
// is left and no descriptor stays open.
TEST(ExportsWithoutMemory, RegistrationAnswersTheFailure) {
  testregistry::TemporaryRegistry registry;
  ASSERT_EQ(DllRegisterServer(), 0);
  const std::string registered = registry.text();
  ASSERT_EQ(DllUnregisterServer(), 0);
  const std::string removed = registry.text();
  const std::vector<std::string> kept = {"HKEY_LOCAL_MACHINE.reg", "HKEY_LOCAL_MACHINE.reg.lock"};
  const struct {
    const char* name;
    std::int32_t (*function)();
    const std::string& old;
    const std::string& changed;
  } verbs[] = {{"register", DllRegisterServer, removed, registered}, {"unregister", DllUnregisterServer, registered, removed}};
  for (const auto& verb : verbs) {
    std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << verb.old;
    const long made = failingallocation::run(0, [&] { ASSERT_EQ(verb.function(), 0); });
    ASSERT_GT(made, 0) << verb.name;
    int failed = 0;
    for (const long k : failingallocation::numbers(made)) {
      const std::string label = std::string(verb.name) + ", allocation " + std::to_string(k) + " of " + std::to_string(made);
      std::ofstream(registry.hiveFile(), std::ios::binary | std::ios::trunc) << verb.old;
      const std::vector<std::string> descriptors = openDescriptors();
      std::int32_t result = 0;
      failingallocation::run(k, [&] { result = verb.function(); });
      if (result != 0) {
        ++failed;
        EXPECT_EQ(result, registrationFailure(ERROR_NOT_ENOUGH_MEMORY)) << label;
      }
      EXPECT_EQ(registry.text(), result == 0 ? verb.changed : verb.old) << label;
      EXPECT_EQ(registry.files(), kept) << label;
      EXPECT_EQ(openDescriptors(), descriptors) << label;
    }
    EXPECT_GT(failed, 0) << verb.name;
  }
}

// The information object's texts: the whole text, or, when memory for it runs out, the empty text
// that answers a key or name that names nothing. Without memory no object is handed out at all.
TEST(ExportsWithoutMemory, InformationAnswersTheEmptyText) {
  const std::unique_ptr<CInformationBase> information(GetInformation());
  ASSERT_NE(information, nullptr);
  const CStrPP unknown("no name of the module's information");
  const std::vector<std::pair<const char*, std::function<CStrPP(CInformationBase&)>>> texts = {
      {"GetManufacturerName", [](CInformationBase& info) { return info.GetManufacturerName(); }},
      {"GetDeviceName", [](CInformationBase& info) { return info.GetDeviceName(); }},
      {"GetDeviceCategory", [](CInformationBase& info) { return info.GetDeviceCategory(); }},
      {"GetHelpFileName", [](CInformationBase& info) { return info.GetHelpFileName(); }},
      {"GetStandardMenuName", [](CInformationBase& info) { return info.GetStandardMenuName(15); }},
      {"GetNameList", [](CInformationBase& info) { return info.GetNameList(); }},
      {"GetNameValue", [&unknown](CInformationBase& info) { return info.GetNameValue(unknown); }},
      {"GetStandardItemName", [](CInformationBase& info) { return info.GetStandardItemName(0); }},
      {"GetModuleBasePath", [](CInformationBase& info) { return info.GetModuleBasePath(); }},
      {"GetModulePath", [](CInformationBase& info) { return info.GetModulePath(); }},
      {"GetVersionLabel", [](CInformationBase& info) { return info.GetVersionLabel(); }},
      {"GetModuleVersion", [](CInformationBase& info) { return info.GetModuleVersion(); }},
      {"GetSecondVersion", [](CInformationBase& info) { return info.GetSecondVersion(); }},
      {"GetTechnicalDescription", [](CInformationBase& info) { return info.GetTechnicalDescription(); }},
      {"GetBuildDate", [](CInformationBase& info) { return info.GetBuildDate(); }},
  };
  int emptied = 0;
  for (const auto& [name, text] : texts) {
    const CStrPP whole = text(*information);
    const long made = failingallocation::run(0, [&] { text(*information); });
    for (long k = 1; k <= made; ++k) {
      CStrPP answer("unset");
      failingallocation::run(k, [&] { answer = text(*information); });
      EXPECT_TRUE(answer == whole || answer.IsEmpty()) << name << ", allocation " << k << ": " << answer.str();
      emptied += answer.IsEmpty() && !whole.IsEmpty();
    }
  }
  EXPECT_GT(emptied, 0);
  failingallocation::run(1, [] { EXPECT_EQ(GetInformation(), nullptr); });
  failingallocation::run(1, [] { EXPECT_EQ(GetAttributeCalculation(), nullptr); });
}

// Requests with any one allocation failing, the module's or the host's (whose failure reaches the
// module as the host's exception): each answers as it does for an item it does not serve, or as it
// does with memory, and leaves nothing behind. So does a registration, which serves nothing then.
// Where the answer is not the whole one, the module has reported that memory ran out.
TEST(ExportsWithoutMemory, RequestsAnswerAsForAnItemNotServed) {
  testhost::FakeHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  host.added.clear();
  constexpr int kContext = 3;
  const auto outOfMemoryReports = [](const testhost::FakeHost& reported) {
    const std::vector<std::string> reports = reported.reportedErrors();
    return std::count(reports.begin(), reports.end(), kOutOfMemoryReport);
  };
  const auto object = [&calc](item::Id id) { return std::unique_ptr<CDDObject>(createObjectOfKind(*calc.definitions[id])); };
  const struct {
    const char* what;
    std::function<long(CDDObject&)> ask;  // the answer as a number
    item::Id item;
    long failedAnswer;
  } requests[] = {
      {"variable attributes", [&](CDDObject& o) { return calc.CalculateAttributes05(kContext, &o) == &o ? 1L : 0L; },
       item::parOperationCode, 1},
      {"menu attributes", [&](CDDObject& o) { return calc.CalculateAttributes05(kContext, &o) == &o ? 1L : 0L; },
       item::ReadFromDevice, 1},
      // The method's validity as its attributes hold it, or -1 when they are not available: a validity
      // that failed inside the request must not be put as an answer.
      {"method attributes",
       [&](CDDObject& o) {
         calc.CalculateAttributes05(kContext, &o);
         if (!o.getAttributesAvailable()) return -1L;
         return dynamic_cast<CDDMethod&>(o).getValidity().value_or(false) ? 1L : 0L;
       },
       item::post_edit_phys_tag_desc, -1},
      {"variable validity", [&](CDDObject& o) { return calc.CalculateVariableValidity(kContext, &o) ? 1L : 0L; },
       item::parLinearisation, 0},
      {"method run", [&](CDDObject& o) { return static_cast<long>(calc.ExecuteMethod(kContext, &o, 0, false)); },
       item::std_LoadRevisionCounters, -1},
  };
  for (const auto& request : requests) {
    long whole = 0;
    const long made = failingallocation::run(0, [&] {
      const auto asked = object(request.item);
      whole = request.ask(*asked);
    });
    int failed = 0;
    for (const long k : failingallocation::numbers(made)) {
      const long live = ddrt::liveObjects() - host.heldVariants();
      {
        const auto asked = object(request.item);
        long answer = 0;
        const auto reportsBefore = outOfMemoryReports(host);
        failingallocation::run(k, [&] { answer = request.ask(*asked); });
        EXPECT_TRUE(answer == whole || answer == request.failedAnswer)
            << request.what << ", allocation " << k << ": " << answer;
        if (answer != whole) {
          EXPECT_GT(outOfMemoryReports(host), reportsBefore) << request.what << ", allocation " << k;
        }
        failed += !asked->wasAttributesAvailablePut() || answer != whole;
      }
      EXPECT_EQ(ddrt::liveObjects() - host.heldVariants(), live) << request.what << ", allocation " << k;
      EXPECT_EQ(host.liveMethodContexts, 0) << request.what << ", allocation " << k;
    }
    EXPECT_GT(failed, 0) << request.what;
  }

  const long before = ddrt::liveObjects();
  {
    testhost::FakeHost other;
    CAttrCalc registering;
    registering.Initialize(&other);
    const long made = failingallocation::run(0, [&] { registering.RegisterDictionary(); });
    other.added.clear();
    for (const long k : {1L, made / 3, 2 * made / 3, made}) {
      CAttrCalc partly;
      partly.Initialize(&other);
      failingallocation::run(k, [&] { partly.RegisterDictionary(); });
      other.added.clear();
      const bool everyItem = std::all_of(std::begin(partly.definitions) + 1, std::end(partly.definitions),
                                         [](const CDDDefinition* definition) { return definition != nullptr; });
      if (k == 1) {
        EXPECT_FALSE(everyItem);
      }
      EXPECT_EQ(outOfMemoryReports(other) > 0, !everyItem) << "allocation " << k;
      other.reports.clear();
      const auto variable = std::unique_ptr<CDDObject>(createObjectOfKind(*calc.definitions[item::parOperationCode]));
      EXPECT_EQ(partly.CalculateAttributes05(kContext, variable.get()), variable.get()) << "allocation " << k;
      EXPECT_EQ(variable->wasAttributesAvailablePut(), everyItem) << "allocation " << k;
    }
  }
  EXPECT_EQ(ddrt::liveObjects(), before);
}

}  // namespace
