// The live world's ships, and the shared geometry helpers.
#pragma once
#include <cstdint>
#include <vector>

#include "sim/game.h"

void CreateShip(Game& game, int32_t designIndex, int32_t team, float x, float y);
void RemoveShip(Game& game, int32_t index);

float Distance2D(float x1, float y1, float x2, float y2);
float HeadingTo(float ax, float bx, float ay, float by);
float NormalizeHeading(float h);

// True when index names a ship of the list.
inline bool ValidShipIndex(const std::vector<Ship*>& ships, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < ships.size();
}
