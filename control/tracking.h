// Which ship the player controls, and the player globals copied from it.
#pragma once
#include "sim/game.h"

void TrackPlayerShip(Game& game);
