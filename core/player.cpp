/*
 * Defines the single player's ship tracking, turret mode and spawn choices as globals;
 * ResetPlayerState sets every one of them back to its starting value.
 */
#include "core/player.h"

int32_t playerShipIndex = 0;
bool playerHasShip = true;
bool spectating = false;
float playerX = 0, playerY = 0, playerHeading = 0;
int32_t playerTeam = 0;
bool turretMode = false;
int32_t spawnTeam = 0;
int32_t spawnDesign = 0;
int32_t shipDesignIndex = 0;

void ResetPlayerState() {
  playerShipIndex = 0;
  playerHasShip = true;
  spectating = false;
  playerX = playerY = playerHeading = 0;
  playerTeam = 0;
  turretMode = false;
  spawnTeam = 0;
  spawnDesign = 0;
  shipDesignIndex = 0;
}
