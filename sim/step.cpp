#include "sim/step.h"

#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/shots.h"

void UpdateEffects() {
  UpdateBlasts();
  UpdateExplosions();
  UpdateExhaustPuffs();
  UpdateSmokePuffs();
  UpdateDebris();
}

void StepSimulation() {
  UpdateShips();
  UpdateEffects();
}
