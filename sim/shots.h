// Shots in flight: their motion, the hit test against the ships in view, the
// impact's spin and the burst of a spent shot.
#pragma once
#include <cstdint>

void CreateBlast(float x, float y, float heading, int32_t weaponDesignIndex, int32_t ownerIndex);
void UpdateBlasts();
float ImpactSpin(int32_t blastIndex, float shipX, float shipY);

// True when a world point lies inside the visible rectangle of the hit test.
bool IsVisible(float px, float py);
