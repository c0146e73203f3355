// Names that share one value of the standard library's string hash, made as anyone can make them: the
// hash of a 64-bit libstdc++ (std::hash<std::string>, murmur2 over 8-byte blocks with a fixed seed)
// mixes each block with steps that can be undone, so for any first half of a 16-byte name there is a
// second half that brings the hash's state, and so the hash, to a value chosen beforehand. A name's
// first half is lower-case letters, its second half bytes that stand in a section or a quoted value
// name as they are (printable ASCII other than a backslash and a double quote, or bytes above ASCII)
// and that folding to lower case leaves alone (no capital letter): the names share the hash also as
// an index that folds names would hash them, and no two of them are the same without regard to case.
// For the tests and benchmarks of what such names cost the registry store.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace collidingnames {

constexpr std::uint64_t kMultiplier = 0xc6a4a7935bd1e995ULL;
constexpr std::uint64_t kSeed = 0xc70f6907ULL;

// The multiplier's inverse modulo 2^64 (Newton's iteration doubles the bits that are right).
constexpr std::uint64_t kInverse = [] {
  std::uint64_t inverse = kMultiplier;  // right in the lowest three bits, as for every odd number
  for (int round = 0; round < 5; ++round) inverse *= 2 - kMultiplier * inverse;
  return inverse;
}();
static_assert(kMultiplier * kInverse == 1);

// v ^ (v >> 47), which is its own inverse.
constexpr std::uint64_t shiftMix(std::uint64_t v) { return v ^ (v >> 47); }
// A block as the hash mixes it into its state, and the block that mixes to a value.
constexpr std::uint64_t mixed(std::uint64_t block) { return shiftMix(block * kMultiplier) * kMultiplier; }
constexpr std::uint64_t unmixed(std::uint64_t value) { return shiftMix(value * kInverse) * kInverse; }

// count names of 16 bytes that share one hash.
inline std::vector<std::string> make(std::size_t count) {
  const auto allowed = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= ' ' && byte <= '~' && c != '\\' && c != '"' && !(c >= 'A' && c <= 'Z'));
  };
  // The state after both blocks that every name reaches: any value will do.
  constexpr std::uint64_t kTarget = 0x0123456789abcdefULL;
  const std::uint64_t start = kSeed ^ (16 * kMultiplier);
  std::vector<std::string> names;
  names.reserve(count);
  for (std::uint64_t serial = 0; names.size() < count; ++serial) {
    // The first half: the serial number in lower-case letters, so that every name is another.
    char first[8];
    std::uint64_t digits = serial;
    for (char& c : first) {
      c = static_cast<char>('a' + digits % 26);
      digits /= 26;
    }
    std::uint64_t block;
    std::memcpy(&block, first, 8);
    const std::uint64_t state = (start ^ mixed(block)) * kMultiplier;
    // The second half that takes the state to the target: used when its bytes are allowed.
    const std::uint64_t second = unmixed((kTarget * kInverse) ^ state);
    char secondBytes[8];
    std::memcpy(secondBytes, &second, 8);
    bool usable = true;
    for (const char c : secondBytes) usable = usable && allowed(c);
    if (usable) names.push_back(std::string(first, 8) + std::string(secondBytes, 8));
  }
  return names;
}

}  // namespace collidingnames
