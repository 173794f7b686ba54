// The simulation's step of one frame: the ships, then the shots and what
// fights leave behind.
#pragma once
#include "sim/game.h"

// Shots first, then particles, puffs and debris.
void UpdateEffects(Game& game);
// UpdateShips, then UpdateEffects.
void StepSimulation(Game& game);
