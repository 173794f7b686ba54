// Which ship the player controls, and the player globals copied from it.
#pragma once
#include <cstdint>

extern int32_t playerShipIndex;
extern bool playerHasShip;
extern bool spectating;
extern float playerX, playerY, playerHeading;
extern int32_t playerTeam;
extern float cursorRingAngleA, cursorRingAngleB;

void TrackPlayerShip();

void ResetTrackingState();
