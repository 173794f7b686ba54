// Fixed weapons in rotating groups, their charge, and the turrets.
#pragma once
#include "sim/game.h"
#include <cstdint>

void FireWeapons(Game& game, int32_t shipIndex);
void RechargeWeapons(Game& game, int32_t shipIndex);
void UpdateTurrets(Game& game, int32_t shipIndex);
