// The one shared pseudo-random generator. The order of draws is behaviour:
// never put two draws in one expression (C++ leaves operand order open).
#pragma once
#include <cstdint>

extern uint32_t randomState;

void SeedRandom(uint32_t seed);
// state = state * 214013 + 2531011; returns (state >> 16) & 32767.
int32_t Random();

// Back to the state before any seeding (1).
void ResetRandomState();
