#include "tests/failing_allocation.h"

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

// The allocations of the program, counted from 1; the one numbered failing fails (0: none does).
std::atomic<long> allocations{0};
std::atomic<long> failing{0};
// Whether every allocation after the one numbered failing fails as well.
std::atomic<bool> failingOn{false};
// Allocations of more bytes than this fail (0: none does for its size).
std::atomic<std::size_t> largest{0};
// The bytes asked for in all of them.
std::atomic<std::size_t> bytes{0};
// The bytes of the allocations not yet released (as the allocator counts them: the size it gave
// each, at least the size asked), and the most there were at once since the last reset.
std::atomic<std::int64_t> live{0};
std::atomic<std::int64_t> peak{0};

// A program that links this file and starts with DD_FAIL_ALLOCATIONS_ABOVE=N in its environment
// fails every allocation of more than N bytes from its start on, as runWithin does for a call: a
// program so built runs as under a bound on its memory.
const bool boundFromEnvironment = [] {
  const char* bound = std::getenv("DD_FAIL_ALLOCATIONS_ABOVE");
  if (bound != nullptr) largest = std::strtoull(bound, nullptr, 10);
  return bound != nullptr;
}();

// The allocating function that the program would use without this one (the sanitizer's, or the
// standard library's), found once by its name.
using Allocating = void* (*)(std::size_t);
Allocating next(const char* name) {
  const auto found = reinterpret_cast<Allocating>(dlsym(RTLD_NEXT, name));
  if (found == nullptr) std::abort();
  return found;
}

// A failing allocation does what operator new does when memory runs out: it calls the new-handler
// where one is set (once: the failure stays), then throws std::bad_alloc.
[[noreturn]] void fail() {
  if (const std::new_handler handler = std::get_new_handler()) handler();
  throw std::bad_alloc();
}

// Counts the allocation and fails the one to fail, else allocates as `allocating` does.
void* allocate(std::size_t size, Allocating allocating) {
  const long number = allocations.fetch_add(1, std::memory_order_relaxed) + 1;
  const long failed = failing.load(std::memory_order_relaxed);
  if (number == failed || (failed != 0 && failingOn.load(std::memory_order_relaxed) && number > failed)) fail();
  const std::size_t bound = largest.load(std::memory_order_relaxed);
  if (bound != 0 && size > bound) fail();
  bytes.fetch_add(size, std::memory_order_relaxed);
  void* const allocated = allocating(size);
  const auto usable = static_cast<std::int64_t>(malloc_usable_size(allocated));
  const std::int64_t now = live.fetch_add(usable, std::memory_order_relaxed) + usable;
  std::int64_t most = peak.load(std::memory_order_relaxed);
  while (now > most && !peak.compare_exchange_weak(most, now, std::memory_order_relaxed)) {
  }
  return allocated;
}

// The releasing function that the program would use without this one.
using Releasing = void (*)(void*);
Releasing nextRelease(const char* name) {
  const auto found = reinterpret_cast<Releasing>(dlsym(RTLD_NEXT, name));
  if (found == nullptr) std::abort();
  return found;
}

void release(void* allocated, Releasing releasing) noexcept {
  if (allocated != nullptr) {
    live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(allocated)), std::memory_order_relaxed);
  }
  releasing(allocated);
}

}  // namespace

// The allocating forms without an alignment of their own are replaced; each hands the allocation on
// to the form it replaces, so that the memory is released as before and a sanitizer still sees every
// allocation as of its kind.
void* operator new(std::size_t size) {
  static const Allocating scalar = next("_Znwm");
  return allocate(size, scalar);
}
void* operator new[](std::size_t size) {
  static const Allocating array = next("_Znam");
  return allocate(size, array);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new[](size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The releasing forms that match the allocating ones replaced above count what they release, and
// hand it on to the form they replace (the sized forms to the unsized ones: the size is the
// allocator's to know).
void operator delete(void* allocated) noexcept {
  static const Releasing scalar = nextRelease("_ZdlPv");
  release(allocated, scalar);
}
void operator delete[](void* allocated) noexcept {
  static const Releasing array = nextRelease("_ZdaPv");
  release(allocated, array);
}
void operator delete(void* allocated, std::size_t) noexcept { operator delete(allocated); }
void operator delete[](void* allocated, std::size_t) noexcept { operator delete[](allocated); }
void operator delete(void* allocated, const std::nothrow_t&) noexcept { operator delete(allocated); }
void operator delete[](void* allocated, const std::nothrow_t&) noexcept { operator delete[](allocated); }

namespace failingallocation {

long run(long k, const std::function<void()>& call) {
  struct Disarm {
    ~Disarm() { failing = 0; }
  } const disarm;
  const long start = allocations.load();
  failing = k == 0 ? 0 : start + k;
  call();
  return allocations.load() - start;
}

void runOutFrom(long k, const std::function<void()>& call) {
  struct Disarm {
    ~Disarm() {
      failing = 0;
      failingOn = false;
    }
  } const disarm;
  failingOn = true;
  failing = allocations.load() + k;
  call();
}

void runWithin(std::size_t bound, const std::function<void()>& call) {
  struct Disarm {
    ~Disarm() { largest = 0; }
  } const disarm;
  largest = bound;
  call();
}

std::size_t bytesAllocated(const std::function<void()>& call) {
  const std::size_t start = bytes.load();
  call();
  return bytes.load() - start;
}

std::size_t peakLiveBytes(const std::function<void()>& call) {
  const std::int64_t start = live.load();
  peak = start;
  call();
  const std::int64_t most = peak.load();
  return most > start ? static_cast<std::size_t>(most - start) : 0;
}

std::vector<long> numbers(long made) {
  std::vector<long> chosen;
  const long step = std::max(1L, made / 300);
  for (long k = 1; k <= made; k += step) chosen.push_back(k);
  return chosen;
}

std::vector<std::string> openDescriptors() {
  std::vector<std::string> descriptors;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    descriptors.push_back(entry.path().filename().string());
  }
  std::sort(descriptors.begin(), descriptors.end());
  return descriptors;
}

}  // namespace failingallocation
