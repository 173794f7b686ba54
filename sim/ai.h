// Computer pilots: steer towards the nearest enemy or escort the player.
#pragma once
#include <cstdint>

void ShipAi(int32_t index);
void AiSteer(int32_t index);
// True when no ship was near enough to avoid.
bool AiAvoid(int32_t index);
void AiFire(int32_t index);
