// The per-frame ship update: motion, damage stages, fires, death, removal.
#pragma once
#include "sim/game.h"
#include <cstdint>

void UpdateShips(Game& game);
void UpdateShip(Game& game, int32_t index);
void UpdateFires(Game& game, int32_t index);
void UpdateAttachedParticles(Game& game, int32_t index);
void SpawnExhaust(Game& game, int32_t index);
void StartFire(Game& game, int32_t index);
void ClearAttachedParticles(Game& game, int32_t index);
