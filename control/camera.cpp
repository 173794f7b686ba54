#include "control/camera.h"

#include <cstdlib>

#include "core/clock.h"
#include "core/input.h"
#include "core/options.h"
#include "core/player.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/view.h"
#include "platform/messages.h"
#include "sim/world.h"

namespace {

void ChooseCameraTarget() {
  if (playerHasShip) {
    // Look ahead of the ship by 15 time units of its motion.
    float vx = 0, vy = 0;
    if (ValidShipIndex(playerShipIndex)) {
      vx = ships[static_cast<size_t>(playerShipIndex)]->vx;
      vy = ships[static_cast<size_t>(playerShipIndex)]->vy;
    }
    cameraTargetX = playerX + 15 * vx;
    cameraTargetY = playerY + 15 * vy;
  } else if (!pointerOverControl && !optionsMenuOpen && keys[platform::VkLButton]) {
    // Free camera: drag towards the pointer, still on an axis where the
    // pointer is within 25 pixels of the centre.
    cameraTargetX = static_cast<float>(mouseWorldX);
    cameraTargetY = static_cast<float>(mouseWorldY);
    if (std::abs(screenWidth / 2 - cursorX) < 25) cameraTargetX = cameraX;
    if (std::abs(screenHeight / 2 - cursorY) < 25) cameraTargetY = cameraY;
  }
}

// Two steps so that a large frame factor overshoots and is pulled back
// within the same frame.
void EaseTowards(float& value, float target, double f) {
  if (value < target) value += (target - value) * 0.2 * f;
  if (value > target) value -= (value - target) * 0.2 * f;
}

void ShakeCamera() {
  if (cameraShake < 0) cameraShake = 0;
  if (cameraShake > 0) {
    const float s = cameraShake;
    const int32_t r1 = Random();
    const int32_t r2 = Random();
    cameraX += r1 * s / 1200000 - r2 * s / 1200000;
    const int32_t r3 = Random();
    const int32_t r4 = Random();
    cameraY += r3 * s / 1200000 - r4 * s / 1200000;
    cameraShake -= 25 * frameFactor;
  }
}

}  // namespace

CameraView frameView;

CameraView StepCamera() {
  ChooseCameraTarget();
  EaseTowards(cameraX, cameraTargetX, frameFactor);
  EaseTowards(cameraY, cameraTargetY, frameFactor);
  CameraView view;
  view.x = cameraX;
  view.y = cameraY;
  view.zoom = zoomSmoothed;
  ShakeCamera();
  zoomSmoothed += (zoom - zoomSmoothed) * 0.4 * frameFactor;
  return view;
}

void StepFrameCamera(bool paused) {
  if (!paused) frameView = StepCamera();
}

void ResetFrameView() { frameView = CameraView{}; }
