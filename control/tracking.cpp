// Which ship each player controls, and the copies of it that the camera, the
// HUD, the AI and the effects read.
#include "control/tracking.h"

#include "control/scenario.h"
#include "core/clock.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "sim/players.h"
#include "sim/world.h"

namespace {
// The pointer's rings turn this many degrees per time unit, in opposite ways.
constexpr double kRingSpin = 11.01;
}  // namespace

void TrackPlayer(Game& game, int32_t playerIndex) {
  Player& player = game.players[static_cast<size_t>(playerIndex)];
  // Outside the mission a shipless player takes the last living ship of
  // team 0 that nobody else flies; in the mission losing the ship is final.
  if (!player.playerHasShip && !player.spectating && !game.settings.scenarioMode) {
    const int32_t heir = HeirShip(game, playerIndex);
    if (heir >= 0) {
      player.playerShipIndex = heir;
      player.playerHasShip = true;
    }
  }

  if (player.playerHasShip && ValidShipIndex(game.world.ships, player.playerShipIndex)) {
    const Ship* p = game.world.ships[player.playerShipIndex];
    player.playerX = p->x;
    player.playerY = p->y;
    player.playerHeading = p->heading;
    player.playerTeam = p->team;
  }

  // Dropped after the copy, so the camera keeps the last position.
  if (player.spectating) player.playerHasShip = false;

  if (!player.playerHasShip) player.playerHeading = 0;

  player.cursorRingAngleA =
      static_cast<float>(player.cursorRingAngleA + kRingSpin * game.clock.frameFactor);
  player.cursorRingAngleB =
      static_cast<float>(player.cursorRingAngleB - kRingSpin * game.clock.frameFactor);
}

void TrackPlayerShip(Game& game) {
  for (size_t i = 0; i < game.players.size(); ++i) {
    if (Playing(game.players[i])) TrackPlayer(game, static_cast<int32_t>(i));
  }

  game.options.particleDivisor = game.options.particleLevel != 0 ? game.options.particleLevel : 5;

  if (game.settings.scenarioMode) RunScenario(game);
}
