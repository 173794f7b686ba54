// One reset for the whole game, and the services the program installs into
// the lower layers.
#pragma once
#include "sim/game.h"

// A fresh game, and every service of every layer back to its initial value
// (tests use it between cases): the clock's origin and the platform's
// message queue, sound log and message-box hook. The game's own services are
// installed again. A renderer is a value of its owner's, not a service: a
// fresh one is Renderer{}.
void ResetGameState(Game& game);

// The machine's clock counter and the window's pointer (the platform's) and
// the pointer's unprojection (through GL).
void InstallGameHooks();
