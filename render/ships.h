// The ship pass of the world scene.
#pragma once
#include <cstdint>

extern int32_t drawnPuffCount;
extern int32_t drawnTurretCount;
extern int32_t drawnAttachedParticleCount;

void DrawShips();
