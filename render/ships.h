// The ship pass of the world scene.
#pragma once
#include "sim/game.h"

#include "render/renderer.h"

// Counts what it drew into renderer.drawn (added to what is there).
void DrawShips(const Game& game, Renderer& renderer);
