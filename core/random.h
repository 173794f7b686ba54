// The one shared pseudo-random generator. The order of draws is behaviour:
// never put two draws in one expression (C++ leaves operand order open).
#pragma once
#include <cstdint>

struct RandomGenerator {
  uint32_t randomState = 1;
};

void SeedRandom(RandomGenerator& random, uint32_t seed);
// state = state * 214013 + 2531011; returns (state >> 16) & 32767.
int32_t Random(RandomGenerator& random);
