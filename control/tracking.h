// Which ship each player controls, and the player globals copied from it.
#pragma once
#include <cstdint>

#include "sim/game.h"

// One player's ship: the heir when they have none (outside the mission), the
// copies of its place, heading and team, and the pointer's rings.
void TrackPlayer(Game& game, int32_t playerIndex);
// Every player still in the game, in player order; then the particle divisor
// and, in the mission, its script.
void TrackPlayerShip(Game& game);
