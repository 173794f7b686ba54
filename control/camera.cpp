/*
 * Moves each playing player's camera a frame at a time. It picks a target: ahead of the player's
 * ship, or, with no ship, towards the pointer while the left button is held outside controls and
 * menus. The camera then eases towards that target and the view is recorded. Shake and zoom
 * smoothing are applied after the view is taken, so they show only from the next frame.
 */
#include "control/camera.h"

#include <cstdlib>

#include "core/clock.h"
#include "core/player.h"
#include "core/options.h"
#include "core/random.h"
#include "core/settings.h"
#include "platform/messages.h"
#include "sim/players.h"
#include "sim/world.h"

namespace {

void ChooseCameraTarget(const Game& game, Player& player) {
  if (player.playerHasShip) {
    // Look ahead of the ship by 15 time units of its motion.
    float vx = 0, vy = 0;
    if (ValidShipIndex(game.world.ships, player.playerShipIndex)) {
      vx = game.world.ships[static_cast<size_t>(player.playerShipIndex)]->vx;
      vy = game.world.ships[static_cast<size_t>(player.playerShipIndex)]->vy;
    }
    // For example, a velocity of 2 puts the target 30 units ahead of the ship on that axis.
    player.cameraTargetX = player.playerX + 15 * vx;
    player.cameraTargetY = player.playerY + 15 * vy;
  } else if (!player.pointerOverControl && !game.options.optionsMenuOpen &&
             player.keys[platform::VkLButton]) {
    // Free camera: drag towards the pointer, still on an axis where the
    // pointer is within 25 pixels of the centre.
    player.cameraTargetX = static_cast<float>(player.mouseWorldX);
    player.cameraTargetY = static_cast<float>(player.mouseWorldY);
    const ViewSize view = PlayerView(game, player);
    // Within 25 pixels of the view's centre on an axis, the target stays at the camera, so small
    // pointer offsets do not drift it.
    if (std::abs(view.width / 2 - player.cursorX) < 25) player.cameraTargetX = player.cameraX;
    if (std::abs(view.height / 2 - player.cursorY) < 25)
      player.cameraTargetY = player.cameraY;
  }
}

// Two steps so that a large frame factor overshoots and is pulled back
// within the same frame.
void EaseTowards(float& value, float target, double f) {
  // Closes a fifth of the gap times the frame factor: with value 0, target 100 and f = 1, the
  // value becomes 20.
  if (value < target) value += (target - value) * 0.2 * f;
  if (value > target) value -= (value - target) * 0.2 * f;
}

void ShakeCamera(Game& game, Player& player) {
  if (player.cameraShake < 0) player.cameraShake = 0;
  if (player.cameraShake > 0) {
    const float s = player.cameraShake;
    const int32_t r1 = Random(game.random);
    const int32_t r2 = Random(game.random);
    // Each offset is the difference of two random values scaled by s / 1200000, so it can move
    // either way, and its size grows with the shake.
    player.cameraX += r1 * s / 1200000 - r2 * s / 1200000;
    const int32_t r3 = Random(game.random);
    const int32_t r4 = Random(game.random);
    player.cameraY += r3 * s / 1200000 - r4 * s / 1200000;
    // The shake decays by 25 per unit of frame factor; a value pushed below zero is clamped back
    // to 0 on the next call.
    player.cameraShake -= 25 * game.clock.frameFactor;
  }
}

}  // namespace


CameraView StepCamera(Game& game, Player& player) {
  ChooseCameraTarget(game, player);
  EaseTowards(player.cameraX, player.cameraTargetX, game.clock.frameFactor);
  EaseTowards(player.cameraY, player.cameraTargetY, game.clock.frameFactor);
  CameraView view;
  view.x = player.cameraX;
  view.y = player.cameraY;
  view.zoom = player.zoomSmoothed;
  ShakeCamera(game, player);
  // The smoothed zoom closes 40% of its gap to the zoom per unit of frame factor.
  player.zoomSmoothed += (player.zoom - player.zoomSmoothed) * 0.4 * game.clock.frameFactor;
  return view;
}

void StepFrameCamera(Game& game, bool paused) {
  // While paused, the cameras and their frameView stay as they were.
  if (paused) return;
  for (Player& player : game.players) {
    if (Playing(player)) player.frameView = StepCamera(game, player);
  }
}

