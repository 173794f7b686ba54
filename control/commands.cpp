// The player's orders: keyboard and mouse into the ship's command flags,
// ship switching, fire, the pointer on screen and in the world, zoom, control
// clicks and spawning.
#include "control/commands.h"

#include "core/bindings.h"
#include "core/clock.h"
#include "core/hooks.h"
#include "core/input.h"
#include "core/mission.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "core/view.h"
#include "platform/messages.h"
#include "sim/weapons.h"
#include "sim/world.h"

namespace {

constexpr int kZoomStep = 8;
constexpr int kZoomMax = 64;

bool Down(int key) { return keys[key] != 0; }
bool Down(Action action) { return keys[KeyFor(action)] != 0; }

}  // namespace

void PointerToView(int pointerX, int pointerY, int clientWidth, int clientHeight,
                   int32_t* viewX, int32_t* viewY) {
  // The window may be any size while the game draws at the configured one,
  // so the pointer is brought onto that pixel grid before anything uses it.
  int64_t x = pointerX;
  int64_t y = pointerY;
  if (clientWidth > 0) x = x * screenWidth / clientWidth;
  if (clientHeight > 0) y = y * screenHeight / clientHeight;
  *viewX = static_cast<int32_t>(x);
  *viewY = screenHeight - static_cast<int32_t>(y);
}

void ApplyPlayerCommands() {
  if (clockPaused) {
    // Only the pointer follows the mouse: no order reaches the world.
    int pointerX = 0, pointerY = 0, clientWidth = 0, clientHeight = 0;
    ReadPointer(&pointerX, &pointerY, &clientWidth, &clientHeight);
    PointerToView(pointerX, pointerY, clientWidth, clientHeight, &cursorX, &cursorY);
    leftClicked = false;
    wheelDelta = 0;
    return;
  }
  if (playerHasShip && !briefingShown) ShipCommands();
  PointerCommands();
  wheelDelta = 0;
}

void ShipCommands() {
  if (ValidShipIndex(playerShipIndex)) {
    Ship* p = ships[playerShipIndex];
    // Only ever set: the ship update clears them once used.
    if (Down(Action::Forward)) p->cmdForward = 1;
    if (Down(Action::Left)) p->cmdTurnLeft = 1;
    if (Down(Action::Backward)) p->cmdBackward = 1;
    if (Down(Action::Right)) p->cmdTurnRight = 1;
  }

  if (!scenarioMode) {
    const int32_t count = static_cast<int32_t>(ships.size());
    if (!nextShipLatch && Down(Action::NextShip)) {
      nextShipLatch = true;
      if (playerShipIndex < count - 1)
        playerShipIndex += 1;
      else
        playerShipIndex = 0;
    }
    if (!Down(Action::NextShip)) nextShipLatch = false;

    if (!previousShipLatch && Down(Action::PreviousShip)) {
      previousShipLatch = true;
      if (playerShipIndex <= 0)
        playerShipIndex = count - 1;
      else
        playerShipIndex -= 1;
    }
    if (!Down(Action::PreviousShip)) previousShipLatch = false;
  }

  // Fires from whichever ship the switch above left us in.
  if (Down(Action::Fire) && ValidShipIndex(playerShipIndex)) FireWeapons(playerShipIndex);

  if (!turretToggleLatch && Down(Action::TurretToggle)) {
    turretToggleLatch = true;
    turretMode = !turretMode;
  }
  if (!Down(Action::TurretToggle)) turretToggleLatch = false;
}

void PointerCommands() {
  int pointerX = 0, pointerY = 0, clientWidth = 0, clientHeight = 0;
  ReadPointer(&pointerX, &pointerY, &clientWidth, &clientHeight);
  PointerToView(pointerX, pointerY, clientWidth, clientHeight, &cursorX, &cursorY);

  // The modelview matrix still holds last frame's world view here.
  UnprojectPointer(cursorX, cursorY, &mouseWorldX, &mouseWorldY);

  leftClicked = false;
  turretFireHeld = false;

  if (Down(platform::VkLButton)) {
    if (pointerOverControl || spectating) {
      if (!leftLatch) leftClicked = true;
      leftLatch = true;
    } else {
      turretFireHeld = true;
    }
  }

  if (wheelDelta > 0 && zoom <= kZoomMax - kZoomStep) zoom += kZoomStep;
  if (wheelDelta < 0 && zoom >= kZoomStep) zoom -= kZoomStep;

  if (!Down(platform::VkLButton)) leftLatch = false;

  if (!rightLatch && Down(platform::VkRButton)) {
    if (!scenarioMode)
      CreateShip(spawnDesign, spawnTeam, static_cast<float>(mouseWorldX),
                 static_cast<float>(mouseWorldY));
    rightLatch = true;
  }
  if (!Down(platform::VkRButton)) rightLatch = false;
}
