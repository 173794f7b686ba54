// The player's orders: keyboard and mouse into the ship's command flags,
// ship switching, fire, the pointer on screen and in the world, zoom, control
// clicks and spawning.
#include "control/commands.h"

#include "core/bindings.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/player.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/settings.h"
#include "platform/messages.h"
#include "sim/weapons.h"
#include "sim/world.h"

namespace {

constexpr int kZoomStep = 8;
constexpr int kZoomMax = 64;

bool Down(Game& game, int key) {
  Player& player = game.players[0];
  return player.keys[key] != 0;
}
bool Down(Game& game, Action action) {
  Player& player = game.players[0];
  return player.keys[KeyFor(game.settings.keyBindings, action)] != 0;
}

}  // namespace

void PointerToView(Game& game, int pointerX, int pointerY, int clientWidth, int clientHeight,
                   int32_t* viewX, int32_t* viewY) {
  // The window may be any size while the game draws at the configured one,
  // so the pointer is brought onto that pixel grid before anything uses it.
  int64_t x = pointerX;
  int64_t y = pointerY;
  if (clientWidth > 0) x = x * game.settings.screenWidth / clientWidth;
  if (clientHeight > 0) y = y * game.settings.screenHeight / clientHeight;
  *viewX = static_cast<int32_t>(x);
  *viewY = game.settings.screenHeight - static_cast<int32_t>(y);
}

void ApplyPlayerCommands(Game& game) {
  Player& player = game.players[0];
  if (game.clock.clockPaused) {
    // Only the pointer follows the mouse: no order reaches the world.
    int pointerX = 0, pointerY = 0, clientWidth = 0, clientHeight = 0;
    ReadPointer(&pointerX, &pointerY, &clientWidth, &clientHeight);
    PointerToView(game, pointerX, pointerY, clientWidth, clientHeight, &player.cursorX,
                  &player.cursorY);
    player.leftClicked = false;
    player.wheelDelta = 0;
    return;
  }
  if (player.playerHasShip && !game.missionState.briefingShown) ShipCommands(game);
  PointerCommands(game);
  player.wheelDelta = 0;
}

void ShipCommands(Game& game) {
  Player& player = game.players[0];
  if (ValidShipIndex(game.world.ships, player.playerShipIndex)) {
    Ship* p = game.world.ships[player.playerShipIndex];
    // Only ever set: the ship update clears them once used.
    if (Down(game, Action::Forward)) p->cmdForward = 1;
    if (Down(game, Action::Left)) p->cmdTurnLeft = 1;
    if (Down(game, Action::Backward)) p->cmdBackward = 1;
    if (Down(game, Action::Right)) p->cmdTurnRight = 1;
  }

  if (!game.settings.scenarioMode) {
    const int32_t count = static_cast<int32_t>(game.world.ships.size());
    if (!player.nextShipLatch && Down(game, Action::NextShip)) {
      player.nextShipLatch = true;
      if (player.playerShipIndex < count - 1)
        player.playerShipIndex += 1;
      else
        player.playerShipIndex = 0;
    }
    if (!Down(game, Action::NextShip)) player.nextShipLatch = false;

    if (!player.previousShipLatch && Down(game, Action::PreviousShip)) {
      player.previousShipLatch = true;
      if (player.playerShipIndex <= 0)
        player.playerShipIndex = count - 1;
      else
        player.playerShipIndex -= 1;
    }
    if (!Down(game, Action::PreviousShip)) player.previousShipLatch = false;
  }

  // Fires from whichever ship the switch above left us in.
  if (Down(game, Action::Fire) && ValidShipIndex(game.world.ships, player.playerShipIndex))
    FireWeapons(game, player.playerShipIndex);

  if (!player.turretToggleLatch && Down(game, Action::TurretToggle)) {
    player.turretToggleLatch = true;
    player.turretMode = !player.turretMode;
  }
  if (!Down(game, Action::TurretToggle)) player.turretToggleLatch = false;
}

void PointerCommands(Game& game) {
  Player& player = game.players[0];
  int pointerX = 0, pointerY = 0, clientWidth = 0, clientHeight = 0;
  ReadPointer(&pointerX, &pointerY, &clientWidth, &clientHeight);
  PointerToView(game, pointerX, pointerY, clientWidth, clientHeight, &player.cursorX,
                &player.cursorY);

  // The modelview matrix still holds last frame's world view here.
  UnprojectPointer(game.settings.screenWidth, game.settings.screenHeight, player.cursorX,
                   player.cursorY, &player.mouseWorldX, &player.mouseWorldY);

  player.leftClicked = false;
  player.turretFireHeld = false;

  if (Down(game, platform::VkLButton)) {
    if (player.pointerOverControl || player.spectating) {
      if (!player.leftLatch) player.leftClicked = true;
      player.leftLatch = true;
    } else {
      player.turretFireHeld = true;
    }
  }

  if (player.wheelDelta > 0 && player.zoom <= kZoomMax - kZoomStep) player.zoom += kZoomStep;
  if (player.wheelDelta < 0 && player.zoom >= kZoomStep) player.zoom -= kZoomStep;

  if (!Down(game, platform::VkLButton)) player.leftLatch = false;

  if (!player.rightLatch && Down(game, platform::VkRButton)) {
    if (!game.settings.scenarioMode)
      CreateShip(game, player.spawnDesign, player.spawnTeam, static_cast<float>(player.mouseWorldX),
                 static_cast<float>(player.mouseWorldY));
    player.rightLatch = true;
  }
  if (!Down(game, platform::VkRButton)) player.rightLatch = false;
}
