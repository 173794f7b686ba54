// The set-up of a new game (seed, designs, profile, the player's ship), the
// restart of one, and the teardown of the world.
#pragma once
#include "sim/game.h"

#include <cstdint>

// Seeded with the start-up time.
void NewGame(Game& game);
// Seeded as given (a replay plays back the recorded seed).
void NewGame(Game& game, uint32_t seed);
// The new-game key: a new game in the same mode from a full reset, as if the
// program had just started. The window, its GL context, the GL names already
// made (images, fonts), the settings, the installed hooks and the restart
// seeds stay; every player after the host who is still playing joins again.
void RestartGame(Game& game, uint32_t seed);
// The world and the designs go.
void ShutdownWorld(Game& game);
