// The seeds that restarts take (the rest of the program's bookkeeping around
// the frame is the game's Session).
#pragma once
#include <cstdint>

#include "sim/game.h"

// Restarts while recording or playing back follow from the recorded seed
// and the number of restarts so far, so a replay restarts the same way;
// otherwise each takes the time.
void SeedRestarts(Session& session, uint32_t base);
uint32_t RestartSeed(Session& session);
