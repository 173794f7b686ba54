// The player: which ship they fly (or that they watch), the copies of it that
// the camera, the HUD and the AI read, the turret mode, the free-play spawn
// choices and the profile's ship design.
#pragma once
#include <cstdint>

extern int32_t playerShipIndex;
extern bool playerHasShip;
extern bool spectating;
extern float playerX, playerY, playerHeading;
extern int32_t playerTeam;
// The turrets follow the pointer instead of choosing their own targets.
extern bool turretMode;
extern int32_t spawnTeam;
extern int32_t spawnDesign;
// The ship design of Data/Player.ivd.
extern int32_t shipDesignIndex;

void ResetPlayerState();
