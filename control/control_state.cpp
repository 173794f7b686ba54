/*
 * Holds the command, tracking and scenario values as file-scope variables, each starting at its
 * default, and three reset functions that put each group back to exactly those defaults, so a
 * reset and a fresh start leave the same state.
 */
#include "control/commands.h"
#include "control/scenario.h"
#include "control/tracking.h"

int32_t cursorX = 0;
int32_t cursorY = 0;
double mouseWorldX = 0;
double mouseWorldY = 0;
float zoom = 0;
bool turretMode = false;
bool turretFireHeld = false;
bool leftClicked = false;
bool leftLatch = false, rightLatch = false, nextShipLatch = false, previousShipLatch = false,
     turretToggleLatch = false;

int32_t playerShipIndex = 0;
bool playerHasShip = true;
bool spectating = false;
float playerX = 0, playerY = 0, playerHeading = 0;
int32_t playerTeam = 0;
float cursorRingAngleA = 0, cursorRingAngleB = 0;

float scenarioClock = 0;
bool briefingTriggered = false;
bool briefingShown = false;
bool wave50Sent = false, wave95Sent = false, wave150Sent = false, reinforcementsSent = false,
     finalWaveSent = false;
bool missionWon = false;

void ResetCommandState() {
  cursorX = cursorY = 0;
  mouseWorldX = mouseWorldY = 0;
  zoom = 0;
  turretMode = turretFireHeld = leftClicked = false;
  leftLatch = rightLatch = nextShipLatch = previousShipLatch = turretToggleLatch = false;
  // The command reset also passes null to SetPointerUnprojector, beyond restoring its variables.
  SetPointerUnprojector(nullptr);
}

void ResetTrackingState() {
  playerShipIndex = 0;
  playerHasShip = true;
  spectating = false;
  playerX = playerY = playerHeading = 0;
  playerTeam = 0;
  cursorRingAngleA = cursorRingAngleB = 0;
}

// Clears the scenario clock and every briefing, wave and win flag together; the same names on the
// mission state are what the scenario code reads.
void ResetScenarioState() {
  scenarioClock = 0;
  briefingTriggered = briefingShown = false;
  wave50Sent = wave95Sent = wave150Sent = reinforcementsSent = finalWaveSent = false;
  missionWon = false;
}
