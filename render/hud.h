// The 2-D overlay: readouts, bars, radar, pointer and the debug counts.
#pragma once
#include "render/renderer.h"
#include "sim/game.h"

void DrawOverlay(const Game& game, Renderer& renderer);
void DrawDebugOverlay(const Game& game, Renderer& renderer);
