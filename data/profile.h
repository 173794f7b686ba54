// The player profile, Data/Player.ivd: the ship design and the start position.
#pragma once

#include "core/player.h"

// Fills shipDesignIndex, playerX and playerY from the file (a value that
// cannot be read keeps what it held) and points playerShipIndex at ship 0.
void LoadPlayerProfile(Player& player);
