// 64-bit FNV-1a: the one hash of the state checks and of the data files a
// replay names. Both are stored in files, so this must never change.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Pass the previous result as `hash` to continue a running hash.
inline uint64_t Fnv1a64(const void* data, size_t size, uint64_t hash = kFnvOffset) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= kFnvPrime;
  }
  return hash;
}
