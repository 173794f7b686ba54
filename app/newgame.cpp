#include "app/newgame.h"

#include <ctime>

#include "core/input.h"
#include "core/player.h"
#include "core/random.h"
#include "core/view.h"
#include "data/designs.h"
#include "data/profile.h"
#include "sim/world.h"

void NewGame() { NewGame(static_cast<uint32_t>(std::time(nullptr))); }

void NewGame(uint32_t seed) {
  // Seeded first: every later draw depends on it.
  SeedRandom(seed);
  cursorRingAngleA = 0;
  cursorRingAngleB = 0;
  LoadDesigns();
  LoadPlayerProfile();
  turretMode = false;
  playerHasShip = true;
  mouseWorldX = playerX;
  mouseWorldY = playerY;
  // The profile may name a design the catalogue lacks: fly design 0 instead.
  // With no ship design at all the game starts without a player's ship.
  int32_t design = FindShipDesign(shipDesignIndex) ? shipDesignIndex : 0;
  if (FindShipDesign(design)) {
    CreateShip(design, 0, playerX, playerY);
  } else {
    playerHasShip = false;
  }
  cameraX = playerX;
  cameraY = playerY;
}
