// Shots in flight: their motion, the hit test against the ships in view, the
// impact's spin and the burst of a spent shot.
#pragma once
#include "sim/game.h"
#include <cstdint>

void CreateBlast(Game& game, float x, float y, float heading, int32_t weaponDesignIndex,
                 int32_t ownerIndex);
void UpdateBlasts(Game& game);
float ImpactSpin(Game& game, int32_t blastIndex, float shipX, float shipY);

// True when a world point lies inside the visible rectangle of the hit test:
// the view of some player still in the game.
bool IsVisible(const Game& game, float px, float py);
