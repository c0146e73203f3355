// Reading and writing hive files in the regedit text format: each reports bytes of the file per
// second, so that a cost in proportion to the file shows as a rate that stays the same as the file
// grows.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "platform/hive_file.h"
#include "platform/regedit_text.h"

namespace {

const std::string kHiveHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// A section of a key levels deep, each name nameLength letters long.
std::string deepSection(std::size_t levels, std::size_t nameLength) {
  std::string section = "[HKEY_LOCAL_MACHINE";
  for (std::size_t level = 0; level < levels; ++level) {
    section += '\\';
    section.append(nameLength, 'k');
  }
  return section + "]\r\n";
}

void parseRounds(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::optional<regedit::Hive> hive = regedit::parse(text, regedit::kMachineHive);
    benchmark::DoNotOptimize(hive);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// One section as deep as the registry allows keys, of names as long as it allows (every level a key).
void BM_ParseDeepSection(benchmark::State& state) {
  parseRounds(state, kHiveHeader + deepSection(static_cast<std::size_t>(state.range(0)), 255));
}
BENCHMARK(BM_ParseDeepSection)->RangeMultiplier(2)->Range(64, 512)->Unit(benchmark::kMicrosecond);

// A key of the longest names, range(0) levels deep, with range(1) values: the deepest key costs the
// same time over a key one level deep whatever the number of values.
void BM_ParseLongKeyWithManyValues(benchmark::State& state) {
  std::string text = kHiveHeader + deepSection(static_cast<std::size_t>(state.range(0)), 255);
  for (std::int64_t value = 0; value < state.range(1); ++value) text += "@=\"\"\r\n";
  parseRounds(state, text);
}
BENCHMARK(BM_ParseLongKeyWithManyValues)->ArgsProduct({{1, 512}, {10000, 40000, 160000}})->Unit(benchmark::kMicrosecond);

// A section far deeper than the registry allows: refused at the level past the limit.
void BM_ParseRefusedTooDeep(benchmark::State& state) {
  std::string text = kHiveHeader + deepSection(static_cast<std::size_t>(state.range(0)), 1);
  parseRounds(state, text);
}
BENCHMARK(BM_ParseRefusedTooDeep)->Arg(8000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The store's writing of a hive read from one deep section: in tree order, every parent a section
// with its whole path. Of short names it is written; of the longest names its text would pass the
// size bound and it is refused before the text is made.
void BM_FormatDeepHive(benchmark::State& state) {
  const std::optional<regedit::Hive> hive =
      regedit::parse(kHiveHeader + deepSection(512, static_cast<std::size_t>(state.range(0))), regedit::kMachineHive);
  if (!hive) {
    state.SkipWithError("not a hive");
    return;
  }
  std::size_t written = 0;
  for (auto _ : state) {
    regedit::Hive sorted = *hive;
    sorted.sortInTreeOrder();
    const std::optional<std::string> text = regedit::format(sorted, regedit::kMachineHive, regedit::kMaxHiveFileSize);
    written = text ? text->size() : 0;
    benchmark::DoNotOptimize(text);
  }
  state.counters["written"] = static_cast<double>(written);
}
BENCHMARK(BM_FormatDeepHive)->Arg(1)->Arg(255)->Unit(benchmark::kMicrosecond);

}  // namespace
