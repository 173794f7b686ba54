/*
 * Steps one frame: ships first, then blasts, explosions, exhaust puffs, smoke puffs and debris,
 * always in that order.
 */
#include "sim/step.h"

#include "sim/effects.h"
#include "sim/ship_update.h"
#include "sim/shots.h"

void UpdateEffects(Game& game) {
  UpdateBlasts(game);
  UpdateExplosions(game);
  UpdateExhaustPuffs(game);
  UpdateSmokePuffs(game);
  UpdateDebris(game);
}

void StepSimulation(Game& game) {
  UpdateShips(game);
  UpdateEffects(game);
}
