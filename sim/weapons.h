// Fixed weapons in rotating groups, their charge, and the turrets.
#pragma once
#include <cstdint>

void FireWeapons(int32_t shipIndex);
void RechargeWeapons(int32_t shipIndex);
void UpdateTurrets(int32_t shipIndex);
