// A mutated replay hardly ever keeps a matching checksum, so the replay
// fuzzers also try an input that ends like an end record with its checksum
// made right: its records are then explored as a valid file's are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/fnv1a.h"

// The input with its end record's checksum made right, or empty when it does
// not end like an end record.
inline std::vector<uint8_t> WithRightChecksum(const uint8_t* data, size_t size) {
  constexpr size_t kEndRecord = 13;  // tag, u32 frame count, u64 checksum
  if (size < kEndRecord || data[size - kEndRecord] != 'E') return {};
  std::vector<uint8_t> fixed(data, data + size);
  const uint64_t sum = Fnv1a64(data, size - kEndRecord);
  for (int i = 0; i < 8; ++i) fixed[size - 8 + i] = static_cast<uint8_t>(sum >> (8 * i));
  return fixed;
}
