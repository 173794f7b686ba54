// The player's orders from keyboard and mouse.
#pragma once
#include <cstdint>

extern int32_t cursorX;
extern int32_t cursorY;
extern double mouseWorldX;
extern double mouseWorldY;
extern float zoom;
extern bool turretMode;
extern bool turretFireHeld;
extern bool leftClicked;
extern bool leftLatch, rightLatch, nextShipLatch, previousShipLatch, turretToggleLatch;

void ApplyPlayerCommands();
void ShipCommands();
void PointerCommands();

void ResetCommandState();
