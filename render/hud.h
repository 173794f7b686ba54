// The 2-D overlay: readouts, bars, radar, pointer and the debug counts.
#pragma once
#include "sim/game.h"

void DrawOverlay(const Game& game);
void DrawDebugOverlay(const Game& game);
