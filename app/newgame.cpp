#include "app/newgame.h"

#include <ctime>
#include <vector>

#include "app/reset.h"
#include "app/session.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/input.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/view.h"
#include "data/design_textures.h"
#include "data/designs.h"
#include "data/mission_file.h"
#include "data/profile.h"
#include "render/textures.h"
#include "sim/world.h"

void NewGame() { NewGame(static_cast<uint32_t>(std::time(nullptr))); }

void NewGame(uint32_t seed) {
  // Seeded first: every later draw depends on it.
  SeedRandom(seed);
  cursorRingAngleA = 0;
  cursorRingAngleB = 0;
  LoadDesigns();
  // Read in free play too: its timeline flags are part of the state.
  std::vector<MissionProblem> missionProblems;
  LoadGameMission(&missionProblems);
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

void RestartGame(uint32_t seed) {
  // The design images come back from the kept cache under the same names, so
  // a replay restarts the same way.
  const RenderResources resources = KeepRenderResources();
  const std::vector<DesignTextureEntry> images = designTextureCache;
  const SettingsValues settings = KeepSettings();
  const InstalledHooks hooks = KeepHooks();
  const SessionSeeds seeds = KeepSessionSeeds();
  ResetGameState();
  RestoreSettings(settings);
  RestoreRenderResources(resources);
  designTextureCache = images;
  RestoreHooks(hooks);
  RestoreSessionSeeds(seeds);
  NewGame(seed);
  StartClock();
}

void ShutdownWorld() {
  ResetWorldState();
  ClearDesigns();
  ClearDesignTextureCache();
}
