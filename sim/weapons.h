// Fixed weapons in rotating groups, their charge, and the turrets.
#pragma once
#include <cstdint>

void CreateBlast(float x, float y, float heading, int32_t weaponDesignIndex, int32_t ownerIndex);
void FireWeapons(int32_t shipIndex);
void RechargeWeapons(int32_t shipIndex);
void UpdateTurrets(int32_t shipIndex);
