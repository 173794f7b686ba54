// Not built yet.
#include "sim/effects.h"

void UpdateEffects() {}
void UpdateBlasts() {}
void UpdateExplosions() {}
void UpdateExhaustPuffs() {}
void UpdateSmokePuffs() {}
void UpdateDebris() {}
void SpawnParticles(int32_t, float, float, float, float, int32_t, float, float, float, float,
                    int32_t, int32_t) {}
void SpawnDebris(float, float, int32_t, int32_t, int32_t) {}
float ImpactSpin(int32_t, float, float) { return 0; }
void ShockWave(float, float, float) {}
bool IsVisible(float, float) { return false; }
