// The world scene, in the order DrawFrame draws it: the star field, the
// planet, the ships, debris, shots and free explosion particles, then the
// overlay.
#pragma once
#include "sim/game.h"

void DrawFrame(const Game& game);
void ClearFrame();
void DrawBackground(const Game& game);
void DrawPlanet(const Game& game);
void DrawDebris(const Game& game);
void DrawBlasts(const Game& game);
void DrawExplosions(const Game& game);
