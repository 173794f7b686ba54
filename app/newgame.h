// The set-up of a new game: seed, designs, profile, the player's ship.
#pragma once

#include <cstdint>

// Seeded with the start-up time.
void NewGame();
// Seeded as given (a replay plays back the recorded seed).
void NewGame(uint32_t seed);
