#include "data/newgame.h"

#include <ctime>
#include <fstream>

#include "app/random.h"
#include "control/commands.h"
#include "control/tracking.h"
#include "data/designs.h"
#include "data/reader.h"
#include "render/camera.h"
#include "sim/world.h"

int32_t shipDesignIndex = 0;

namespace {
void ReadPlayer(std::istream& in) {
  SkipRestOfLine(in);
  // A value that cannot be read keeps what the last section (or the
  // default) gave it.
  ReadField(in, shipDesignIndex);
  ReadField(in, playerX);
  ReadField(in, playerY);
  playerShipIndex = 0;
}
}  // namespace

void LoadPlayerProfile() {
  std::ifstream profile("Data/Player.ivd");
  ScanDataFile(profile, {{"[Player]", ReadPlayer}});
  profile.clear();
  profile.close();
}

void NewGame() {
  // Seeded first: every later draw depends on the start-up time.
  SeedRandom(static_cast<uint32_t>(std::time(nullptr)));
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

void ResetProfileState() { shipDesignIndex = 0; }
