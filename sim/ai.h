// Computer pilots: steer towards the nearest enemy or escort the player.
#pragma once
#include "sim/game.h"
#include <cstdint>

void ShipAi(Game& game, int32_t index);
void AiSteer(Game& game, int32_t index);
// True when no ship was near enough to avoid.
bool AiAvoid(Game& game, int32_t index);
void AiFire(Game& game, int32_t index);
