/*
 * Counters for what was drawn, all zeroed together by ResetDrawnCounts.
 */
#include "render/ships.h"

int32_t drawnPuffCount = 0;
int32_t drawnTurretCount = 0;
int32_t drawnAttachedParticleCount = 0;

void ResetDrawnCounts() { drawnPuffCount = drawnTurretCount = drawnAttachedParticleCount = 0; }
