// Registration of the catalogue, one attribute pass and one validity pass over every item on the
// reference host, and the formatting of `ddhost show --all`; each reports items per second.
// bench/README.md tells how to read the instruction counts of these and of ddhost with callgrind.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/attr_calc.h"
#include "refhost/describe.h"
#include "refhost/ref_host.h"

namespace {

// What a host keeps of a registration: the objects, indexed by number and by name.
struct Kept {
  std::vector<std::unique_ptr<CDDObject>> objects;
  std::unordered_map<std::int32_t, std::size_t> byNumber;
  std::unordered_map<std::string_view, std::size_t> byName;
};

// What registering the catalogue costs at the least: each item's object created from its catalogue
// row (identifier, name, kind) and indexed by number and by name. RegisterDictionary is measured
// against it; neither count includes letting go of what is kept.
__attribute__((noinline)) void registrationFloor(Kept& kept) {
  kept.objects.reserve(kItemCount);
  kept.byNumber.reserve(kItemCount);
  kept.byName.reserve(kItemCount);
  for (int id = 1; id <= kItemCount; ++id) {
    const CatalogueItem& item = g_catalogue[id];
    kept.objects.emplace_back(createObjectOfKind(CDDDefinition(item.id, CStrPP(item.name), item.kind)));
    const CDDDefinition& definition = *kept.objects.back()->getcDefinition();
    kept.byNumber.emplace(definition.getID(), kept.objects.size() - 1);
    kept.byName.emplace(definition.name().str(), kept.objects.size() - 1);
  }
}

void BM_RegistrationFloor(benchmark::State& state) {
  for (auto _ : state) {
    Kept kept;
    registrationFloor(kept);
    benchmark::DoNotOptimize(kept.byName.size());
  }
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_RegistrationFloor)->Unit(benchmark::kMillisecond);

void BM_RegisterDictionary(benchmark::State& state) {
  for (auto _ : state) {
    refhost::RefHost host;
    CAttrCalc calc;
    calc.Initialize(&host);
    calc.RegisterDictionary();
    benchmark::DoNotOptimize(calc.definitions[kItemCount]);
  }
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_RegisterDictionary)->Unit(benchmark::kMillisecond);

// A host with the registered catalogue whose objects are the module's answers, as ddhost has it.
struct Registered {
  refhost::RefHost host;
  CAttrCalc calc;
  Registered() {
    calc.Initialize(&host);
    calc.RegisterDictionary();
    host.useAttributeCalculation(&calc);
  }
};

// Builds a fresh object of each item's kind and has the module fill it, as a host showing every
// item does.
void BM_AttributePassOverAllItems(benchmark::State& state) {
  Registered registered;
  for (auto _ : state) {
    for (int id = 1; id <= kItemCount; ++id) {
      const std::unique_ptr<CDDObject> object(createObjectOfKind(*registered.calc.definitions[id]));
      benchmark::DoNotOptimize(registered.calc.CalculateAttributes05(0, object.get()));
    }
  }
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_AttributePassOverAllItems)->Unit(benchmark::kMillisecond);

// Asks the validity of every item whose kind has one (variables, methods, menus) on a fresh object.
void BM_ValidityPassOverAllItems(benchmark::State& state) {
  Registered registered;
  CAttrCalc& calc = registered.calc;
  std::vector<std::unique_ptr<CDDObject>> objects;
  for (int id = 1; id <= kItemCount; ++id) objects.emplace_back(createObjectOfKind(*calc.definitions[id]));
  for (auto _ : state) {
    for (const auto& object : objects) {
      switch (object->getKind()) {
        case DDKindVariable: benchmark::DoNotOptimize(calc.CalculateVariableValidity(0, object.get())); break;
        case DDKindMethod: benchmark::DoNotOptimize(calc.CalculateMethodValidity(0, object.get())); break;
        case DDKindMenu: benchmark::DoNotOptimize(calc.CalculateMenuValidity(0, object.get())); break;
        default: break;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_ValidityPassOverAllItems)->Unit(benchmark::kMillisecond);

// The formatting of `ddhost show --all` alone: every item calculated once, then written as its
// JSON line in each round.
void BM_ShowAllFormatting(benchmark::State& state) {
  Registered registered;
  std::vector<refhost::CalculatedItem> items;
  items.reserve(kItemCount);
  for (int id = 1; id <= kItemCount; ++id) items.emplace_back(registered.calc, *registered.calc.definitions[id], 0);
  std::string line;
  for (auto _ : state) {
    for (const refhost::CalculatedItem& item : items) {
      line.clear();
      refhost::appendItemLine(line, item);
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_ShowAllFormatting)->Unit(benchmark::kMillisecond);

}  // namespace
