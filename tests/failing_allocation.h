// Allocation that fails on demand, for the tests of what the module does when memory runs out: the
// test program's operator new counts the allocations and fails the one a test asks for, as an
// allocation fails when memory runs out (std::bad_alloc); operator delete counts what is released,
// so that a test can tell the most memory a call held at once. A failing allocation calls the
// new-handler first, where one is set, as operator new does. A program that links this file and
// starts with DD_FAIL_ALLOCATIONS_ABOVE=N in its environment fails every allocation of more than N
// bytes (the ddhost of the tests so built runs as under a bound on its memory).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace failingallocation {

// Runs call with its allocation number k (from 1) failing; 0: none fails. Answers the number of
// allocations the call made; an exception from the call passes.
long run(long k, const std::function<void()>& call);

// Runs call with its allocation number k (from 1) and every one after it failing, as where memory
// has run out and stays out: what the call does on its way out (destructors, handlers) gets no
// memory either. An exception from the call passes.
void runOutFrom(long k, const std::function<void()>& call);

// Runs call with every allocation of more than `largest` bytes failing, as under a bound on the
// process's memory a large allocation fails and small ones go on. Answers nothing; an exception from
// the call passes.
void runWithin(std::size_t largest, const std::function<void()>& call);

// The allocation numbers to fail in turn, one run each, for a call that makes `made` allocations:
// every one when there are few, else a spread of about 300 over them.
std::vector<long> numbers(long made);

// The bytes that call asks for in all its allocations together (memory given back and taken again
// counts again): what it costs in memory, at the most, and a measure of its work.
std::size_t bytesAllocated(const std::function<void()>& call);

// The most bytes that call held allocated at once beyond what was allocated when it began (as the
// allocator counts them, each allocation at least the size asked): what it costs in memory at its
// peak, however much it allocates and releases in turn.
std::size_t peakLiveBytes(const std::function<void()>& call);

// The descriptors the process has open, in order: a call that fails must leave none behind.
std::vector<std::string> openDescriptors();

}  // namespace failingallocation
