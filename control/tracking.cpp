// Which ship the player controls, and the copies of it that the camera, the
// HUD, the AI and the effects read.
#include "control/tracking.h"

#include "control/scenario.h"
#include "core/clock.h"
#include "core/options.h"
#include "core/player.h"
#include "core/settings.h"
#include "core/view.h"
#include "sim/world.h"

namespace {
// The pointer's rings turn this many degrees per time unit, in opposite ways.
constexpr double kRingSpin = 11.01;
}  // namespace

void TrackPlayerShip() {
  // Outside the mission a shipless player takes the last living ship of
  // team 0; in the mission losing the ship is final.
  if (!playerHasShip && !spectating && !scenarioMode) {
    const int32_t heir = LastLivingShipOfTeam0();
    if (heir >= 0) {
      playerShipIndex = heir;
      playerHasShip = true;
    }
  }

  if (playerHasShip && ValidShipIndex(playerShipIndex)) {
    const Ship* p = ships[playerShipIndex];
    playerX = p->x;
    playerY = p->y;
    playerHeading = p->heading;
    playerTeam = p->team;
  }

  // Dropped after the copy, so the camera keeps the last position.
  if (spectating) playerHasShip = false;

  if (!playerHasShip) playerHeading = 0;

  cursorRingAngleA = static_cast<float>(cursorRingAngleA + kRingSpin * frameFactor);
  cursorRingAngleB = static_cast<float>(cursorRingAngleB - kRingSpin * frameFactor);

  particleDivisor = particleLevel != 0 ? particleLevel : 5;

  if (scenarioMode) RunScenario();
}
