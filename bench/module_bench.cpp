// Registration of the catalogue, and one attribute pass over every item, on the reference host.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/attr_calc.h"
#include "refhost/ref_host.h"

namespace {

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

// Builds a fresh object of each item's kind and has the module fill it, as a host showing every
// item does.
void BM_AttributePassOverAllItems(benchmark::State& state) {
  refhost::RefHost host;
  CAttrCalc calc;
  calc.Initialize(&host);
  calc.RegisterDictionary();
  for (auto _ : state) {
    for (int id = 1; id <= kItemCount; ++id) {
      const std::unique_ptr<CDDObject> object(createObjectOfKind(*calc.definitions[id]));
      benchmark::DoNotOptimize(calc.CalculateAttributes05(0, object.get()));
    }
  }
  state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_AttributePassOverAllItems)->Unit(benchmark::kMillisecond);

}  // namespace
