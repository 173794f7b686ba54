// Not built yet.
#include "sim/ship_update.h"

void UpdateShips() {}
void UpdateShip(int32_t) {}
void UpdateFires(int32_t) {}
void UpdateAttachedParticles(int32_t) {}
void SpawnExhaust(int32_t) {}
void StartFire(int32_t) {}
void ClearAttachedParticles(int32_t) {}
