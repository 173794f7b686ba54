#include "app/newgame.h"

#include <ctime>
#include <utility>
#include <vector>

#include "app/reset.h"
#include "app/session.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "data/designs.h"
#include "data/mission_file.h"
#include "data/profile.h"
#include "sim/players.h"
#include "sim/world.h"

void NewGame(Game& game) { NewGame(game, static_cast<uint32_t>(std::time(nullptr))); }

void NewGame(Game& game, uint32_t seed) {
  Player& player = game.players[0];
  // Seeded first: every later draw depends on it.
  SeedRandom(game.random, seed);
  player.cursorRingAngleA = 0;
  player.cursorRingAngleB = 0;
  LoadDesigns(game.catalogue);
  // Read in free play too: its timeline flags are part of the state.
  std::vector<MissionProblem> missionProblems;
  LoadGameMission(game.settings, game.catalogue, game.mission, game.missionState,
                  &missionProblems);
  LoadPlayerProfile(player);
  player.startX = player.playerX;
  player.startY = player.playerY;
  // The host's view is the one the settings give the window.
  player.viewWidth = game.settings.screenWidth;
  player.viewHeight = game.settings.screenHeight;
  player.turretMode = false;
  player.playerHasShip = true;
  player.mouseWorldX = player.playerX;
  player.mouseWorldY = player.playerY;
  // With no ship design at all the game starts without a player's ship.
  if (CreatePlayerShip(game, player.shipDesignIndex, player.playerX, player.playerY) < 0)
    player.playerHasShip = false;
  player.cameraX = player.playerX;
  player.cameraY = player.playerY;
}

void RestartGame(Game& game, uint32_t seed) {
  const InstalledHooks hooks = KeepHooks();
  const std::vector<Player> seats = std::move(game.players);
  // A new game keeps the settings, the restart seeds and the players' seats,
  // nothing else.
  Game fresh;
  fresh.settings = game.settings;
  fresh.session.seeded = game.session.seeded;
  fresh.session.seedBase = game.session.seedBase;
  fresh.session.restarts = game.session.restarts;
  ResetGameState(game);
  game = std::move(fresh);
  RestoreHooks(hooks);
  NewGame(game, seed);
  RejoinPlayers(game, seats);
  StartClock();
}

void ShutdownWorld(Game& game) {
  game.world = World{};
  ClearDesigns(game.catalogue);
}
