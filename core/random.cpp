/*
 * Advances the shared 32-bit state and returns its bits 16 to 30, from 0 to 32767.
 */
#include "core/random.h"

void SeedRandom(RandomGenerator& random, uint32_t seed) { random.randomState = seed; }

int32_t Random(RandomGenerator& random) {
  // From seed 1: 1 * 214013 + 2531011 = 2745024, whose bits above 15 give 41.
  random.randomState = random.randomState * 214013u + 2531011u;
  return static_cast<int32_t>((random.randomState >> 16) & 32767u);
}
