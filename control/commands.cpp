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

bool Down(const Player& player, int key) { return player.keys[key] != 0; }
bool Down(const Game& game, const Player& player, Action action) {
  return player.keys[KeyFor(game.settings.keyBindings, action)] != 0;
}

// Where the pointer is this frame, on the player's view and in the world;
// the world point only when `world` is set.
void TakePointer(Game& game, Player& player, const PointerInput* pointer, bool world) {
  const ViewSize view = PlayerView(game, player);
  if (pointer) {
    PointerToView(view, pointer->x, pointer->y, pointer->clientWidth, pointer->clientHeight,
                  &player.cursorX, &player.cursorY);
    if (world) {
      player.mouseWorldX = pointer->worldX;
      player.mouseWorldY = pointer->worldY;
    }
    return;
  }
  int pointerX = 0, pointerY = 0, clientWidth = 0, clientHeight = 0;
  ReadPointer(&pointerX, &pointerY, &clientWidth, &clientHeight);
  PointerToView(view, pointerX, pointerY, clientWidth, clientHeight, &player.cursorX,
                &player.cursorY);
  // The modelview matrix still holds last frame's world view here.
  if (world)
    UnprojectPointer(view.width, view.height, player.cursorX, player.cursorY, &player.mouseWorldX,
                     &player.mouseWorldY);
}

}  // namespace

void PointerToView(const ViewSize& view, int pointerX, int pointerY, int clientWidth,
                   int clientHeight, int32_t* viewX, int32_t* viewY) {
  // The window may be any size while the game draws at the view's, so the
  // pointer is brought onto that pixel grid before anything uses it.
  int64_t x = pointerX;
  int64_t y = pointerY;
  if (clientWidth > 0) x = x * view.width / clientWidth;
  if (clientHeight > 0) y = y * view.height / clientHeight;
  *viewX = static_cast<int32_t>(x);
  *viewY = view.height - static_cast<int32_t>(y);
}

PointerInput HeldPointer(const Game& game, const Player& player) {
  // A window of the view's own size maps each pixel onto itself.
  const ViewSize view = PlayerView(game, player);
  PointerInput held;
  held.x = player.cursorX;
  held.y = view.height - player.cursorY;
  held.clientWidth = view.width;
  held.clientHeight = view.height;
  held.worldX = player.mouseWorldX;
  held.worldY = player.mouseWorldY;
  return held;
}

void ApplyPlayerCommands(Game& game, Player& player, const PointerInput* pointer) {
  if (game.clock.clockPaused) {
    // Only the pointer follows the mouse: no order reaches the world.
    TakePointer(game, player, pointer, false);
    player.leftClicked = false;
    player.wheelDelta = 0;
    return;
  }
  if (player.playerHasShip && !game.missionState.briefingShown) ShipCommands(game, player);
  PointerCommands(game, player, pointer);
  player.wheelDelta = 0;
}

void ShipCommands(Game& game, Player& player) {
  if (ValidShipIndex(game.world.ships, player.playerShipIndex)) {
    Ship* p = game.world.ships[player.playerShipIndex];
    // Only ever set: the ship update clears them once used.
    if (Down(game, player, Action::Forward)) p->cmdForward = 1;
    if (Down(game, player, Action::Left)) p->cmdTurnLeft = 1;
    if (Down(game, player, Action::Backward)) p->cmdBackward = 1;
    if (Down(game, player, Action::Right)) p->cmdTurnRight = 1;
  }

  if (!game.settings.scenarioMode) {
    const int32_t count = static_cast<int32_t>(game.world.ships.size());
    if (!player.nextShipLatch && Down(game, player, Action::NextShip)) {
      player.nextShipLatch = true;
      if (player.playerShipIndex < count - 1)
        player.playerShipIndex += 1;
      else
        player.playerShipIndex = 0;
    }
    if (!Down(game, player, Action::NextShip)) player.nextShipLatch = false;

    if (!player.previousShipLatch && Down(game, player, Action::PreviousShip)) {
      player.previousShipLatch = true;
      if (player.playerShipIndex <= 0)
        player.playerShipIndex = count - 1;
      else
        player.playerShipIndex -= 1;
    }
    if (!Down(game, player, Action::PreviousShip)) player.previousShipLatch = false;
  }

  // Fires from whichever ship the switch above left us in.
  if (Down(game, player, Action::Fire) && ValidShipIndex(game.world.ships, player.playerShipIndex))
    FireWeapons(game, player.playerShipIndex);

  if (!player.turretToggleLatch && Down(game, player, Action::TurretToggle)) {
    player.turretToggleLatch = true;
    player.turretMode = !player.turretMode;
  }
  if (!Down(game, player, Action::TurretToggle)) player.turretToggleLatch = false;
}

void PointerCommands(Game& game, Player& player, const PointerInput* pointer) {
  TakePointer(game, player, pointer, true);

  player.leftClicked = false;
  player.turretFireHeld = false;

  if (Down(player, platform::VkLButton)) {
    if (player.pointerOverControl || player.spectating) {
      if (!player.leftLatch) player.leftClicked = true;
      player.leftLatch = true;
    } else {
      player.turretFireHeld = true;
    }
  }

  if (player.wheelDelta > 0 && player.zoom <= kZoomMax - kZoomStep) player.zoom += kZoomStep;
  if (player.wheelDelta < 0 && player.zoom >= kZoomStep) player.zoom -= kZoomStep;

  if (!Down(player, platform::VkLButton)) player.leftLatch = false;

  if (!player.rightLatch && Down(player, platform::VkRButton)) {
    if (!game.settings.scenarioMode)
      CreateShip(game, player.spawnDesign, player.spawnTeam, static_cast<float>(player.mouseWorldX),
                 static_cast<float>(player.mouseWorldY));
    player.rightLatch = true;
  }
  if (!Down(player, platform::VkRButton)) player.rightLatch = false;
}
