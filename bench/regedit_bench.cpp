// Reading and writing hive files in the regedit text format: each reports bytes of the file per
// second, so that a cost in proportion to the file shows as a rate that stays the same as the file
// grows (or falls slowly, with the logarithm of the number of names).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/hive_file.h"
#include "platform/regedit_text.h"
#include "tests/colliding_names.h"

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

// A section of one deep key whose names are so long that its levels, each written as a section with
// its whole path, pass the size bound: refused at the level that takes them past it.
void BM_ParseRefusedWrittenPastTheBound(benchmark::State& state) {
  parseRounds(state, kHiveHeader + deepSection(512, 255));
}
BENCHMARK(BM_ParseRefusedWrittenPastTheBound)->Unit(benchmark::kMicrosecond);

// range(0) chains of keys 512 levels deep of one-letter names, each below a key of its own: some 275 kB
// each when written, so that the keys of 62 chains pass the size bound, and reading stops there. The
// time of a round stays the same from one N to the next (the rate of bytes grows with N): refusing
// costs what a hive at the bound costs, however much more of the file there is.
void BM_ParseRefusedChainsPastTheBound(benchmark::State& state) {
  std::string text = kHiveHeader;
  for (std::int64_t chain = 0; chain < state.range(0); ++chain) {
    std::string section = deepSection(regedit::kMaxKeyDepth - 1, 1);
    section.insert(sizeof "[HKEY_LOCAL_MACHINE" - 1, "\\c" + std::to_string(chain));
    text += section;
  }
  parseRounds(state, text);
}
BENCHMARK(BM_ParseRefusedChainsPastTheBound)->RangeMultiplier(4)->Range(100, 6400)->Unit(benchmark::kMillisecond);

// The store's writing of a hive of one key 512 levels deep: in tree order, every parent a section with
// its whole path. Of short names it is written; of the longest names its text would pass the size
// bound and it is refused before the text is made.
void BM_FormatDeepHive(benchmark::State& state) {
  regedit::Hive hive;
  std::size_t key = regedit::kNoKey;
  for (int level = 0; level < 512; ++level) key = hive.insert(key, std::string(static_cast<std::size_t>(state.range(0)), 'k')).first;
  std::size_t written = 0;
  for (auto _ : state) {
    regedit::Hive sorted = hive;
    sorted.sortInTreeOrder();
    const std::optional<std::string> text = regedit::format(sorted, regedit::kMachineHive, regedit::kMaxHiveFileSize);
    written = text ? text->size() : 0;
    benchmark::DoNotOptimize(text);
  }
  state.counters["written"] = static_cast<double>(written);
}
BENCHMARK(BM_FormatDeepHive)->Arg(1)->Arg(255)->Unit(benchmark::kMicrosecond);

// Names an outsider chose to cost the most. range(0) sibling keys whose names share one hash of the
// standard library, against as many names of the same length that do not; a hashed index would
// take time in the square of their number for the first.
std::string siblingsText(const std::vector<std::string>& names) {
  std::string text = kHiveHeader;
  for (const std::string& name : names) text += "[HKEY_LOCAL_MACHINE\\Dir\\" + name + "]\r\n";
  return text;
}

std::vector<std::string> ordinaryNames(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t serial = 0; serial < count; ++serial) {
    std::string name(16, 'a');
    for (std::size_t at = 0, digits = serial * 2654435761u; at < 16; ++at, digits /= 26) name[at] = static_cast<char>('a' + digits % 26);
    names.push_back(name);
  }
  return names;
}

void BM_ParseSiblingsOfOneHash(benchmark::State& state) {
  parseRounds(state, siblingsText(collidingnames::make(static_cast<std::size_t>(state.range(0)))));
}
BENCHMARK(BM_ParseSiblingsOfOneHash)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMicrosecond);

void BM_ParseSiblingsOfOrdinaryNames(benchmark::State& state) {
  parseRounds(state, siblingsText(ordinaryNames(static_cast<std::size_t>(state.range(0)))));
}
BENCHMARK(BM_ParseSiblingsOfOrdinaryNames)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMicrosecond);

// range(0) values of one key whose names share one hash.
void BM_ParseValuesOfOneHash(benchmark::State& state) {
  std::string text = kHiveHeader + "[HKEY_LOCAL_MACHINE\\Dir]\r\n";
  for (const std::string& name : collidingnames::make(static_cast<std::size_t>(state.range(0)))) {
    text += "\"" + name + "\"=dword:00000001\r\n";
  }
  parseRounds(state, text);
}
BENCHMARK(BM_ParseValuesOfOneHash)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMicrosecond);

// range(0) keys of one name, each below a parent of its own: an index that put a name's keys
// together whatever their parent would take time in the square of their number.
std::string manyParentsText(std::int64_t parents) {
  std::string text = kHiveHeader;
  for (std::int64_t parent = 0; parent < parents; ++parent) {
    text += "[HKEY_LOCAL_MACHINE\\Maker " + std::to_string(parent) + "\\Device]\r\n";
  }
  return text;
}

void BM_ParseOneNameBelowManyParents(benchmark::State& state) { parseRounds(state, manyParentsText(state.range(0))); }
BENCHMARK(BM_ParseOneNameBelowManyParents)->RangeMultiplier(4)->Range(1 << 12, 1 << 16)->Unit(benchmark::kMicrosecond);

// The store's writing of those hives once read: put in tree order and formatted, as a change writes
// them back.
void writeRounds(benchmark::State& state, const std::string& text) {
  const std::optional<regedit::Hive> hive = regedit::parse(text, regedit::kMachineHive);
  if (!hive) {
    state.SkipWithError("not a hive");
    return;
  }
  std::size_t written = 0;
  for (auto _ : state) {
    regedit::Hive sorted = *hive;
    sorted.sortInTreeOrder();
    const std::optional<std::string> formatted = regedit::format(sorted, regedit::kMachineHive, regedit::kMaxHiveFileSize);
    written = formatted ? formatted->size() : 0;
    benchmark::DoNotOptimize(formatted);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

void BM_WriteSiblingsOfOneHash(benchmark::State& state) {
  writeRounds(state, siblingsText(collidingnames::make(static_cast<std::size_t>(state.range(0)))));
}
BENCHMARK(BM_WriteSiblingsOfOneHash)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMicrosecond);

void BM_WriteOneNameBelowManyParents(benchmark::State& state) { writeRounds(state, manyParentsText(state.range(0))); }
BENCHMARK(BM_WriteOneNameBelowManyParents)->RangeMultiplier(4)->Range(1 << 12, 1 << 16)->Unit(benchmark::kMicrosecond);

}  // namespace
