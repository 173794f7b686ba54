// The game's generator written out again on its own, so the draws a test
// expects never come from the code under test. Seed 1 gives 41, 18467,
// 6334, 26500, 19169.
#pragma once

#include <cstdint>
#include <vector>

struct ReferenceRandom {
  uint32_t state;
  int32_t Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 32767u);
  }
  std::vector<int32_t> Take(int n) {
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Next());
    return out;
  }
};
