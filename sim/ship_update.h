// The per-frame ship update: motion, damage stages, fires, death, removal.
#pragma once
#include <cstdint>

void UpdateShips();
void UpdateShip(int32_t index);
void UpdateFires(int32_t index);
void UpdateAttachedParticles(int32_t index);
void SpawnExhaust(int32_t index);
void StartFire(int32_t index);
void ClearAttachedParticles(int32_t index);
