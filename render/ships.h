// The ship pass of the world scene.
#pragma once
#include "sim/game.h"
#include <cstdint>

// What the last frame drew besides the lists (the debug overlay's counts).
extern int32_t drawnPuffCount;
extern int32_t drawnTurretCount;
extern int32_t drawnAttachedParticleCount;

void DrawShips(const Game& game);

void ResetDrawnCounts();
