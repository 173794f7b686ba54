// One reset for the whole game, and the services the program installs into
// the lower layers.
#pragma once
#include "sim/game.h"

// A fresh game, and every service of every layer back to its initial value
// (tests use it between cases): the clock's origin, the design-image cache,
// the texture names, and the platform's message queue, sound log and
// message-box hook. The game's own services are installed again.
void ResetGameState(Game& game);

// The machine's clock counter and the window's pointer (the platform's),
// the design-image loader and the pointer's unprojection (both through GL).
void InstallGameHooks();
