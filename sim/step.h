// The simulation's step of one frame: the ships, then the shots and what
// fights leave behind.
#pragma once

// Shots first, then particles, puffs and debris.
void UpdateEffects();
// UpdateShips, then UpdateEffects.
void StepSimulation();
