#include "core/random.h"

uint32_t randomState = 1;

void SeedRandom(uint32_t seed) { randomState = seed; }

int32_t Random() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int32_t>((randomState >> 16) & 32767u);
}

void ResetRandomState() { randomState = 1; }
