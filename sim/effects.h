// Shots, hits, bursts, shock waves, particles, puffs and debris.
#pragma once
#include <cstdint>

void UpdateEffects();
void UpdateBlasts();
void UpdateExplosions();
void UpdateExhaustPuffs();
void UpdateSmokePuffs();
void UpdateDebris();

void SpawnParticles(int32_t kind, float x, float y, float size, float maxSize, int32_t count,
                    float lifetime, float speedFactor, float growthDivisor, float spin,
                    int32_t shipIndex, int32_t colourSet);
void SpawnDebris(float x, float y, int32_t count, int32_t kind, int32_t shipDesignIndex);
float ImpactSpin(int32_t blastIndex, float shipX, float shipY);
void ShockWave(float x, float y, float strength);

// True when a world point lies inside the visible rectangle of the hit test.
bool IsVisible(float px, float py);
