// Not built yet.
#include "sim/weapons.h"

void CreateBlast(float, float, float, int32_t, int32_t) {}
void FireWeapons(int32_t) {}
void RechargeWeapons(int32_t) {}
void UpdateTurrets(int32_t) {}
