// What the player's hands are doing: the key table, the wheel, the pointer
// (on screen and in the world) and the edge latches of the commands.
#pragma once
#include <cstdint>

// Down (1) or up (0) per virtual-key code; slots 1 and 2 are the left and
// right mouse buttons.
extern uint8_t keys[256];
// The last wheel delta (±120 per notch) until the frame's commands use it.
extern int32_t wheelDelta;
// The pointer in view pixels, origin bottom-left.
extern int32_t cursorX;
extern int32_t cursorY;
// The world point under the pointer.
extern double mouseWorldX;
extern double mouseWorldY;
// The left button went down this frame over a control (or while spectating).
extern bool leftClicked;
// The left button is held over the world: the turrets' trigger.
extern bool turretFireHeld;
// Each command acts once per press: set when it acted, cleared on release.
extern bool leftLatch, rightLatch, nextShipLatch, previousShipLatch, turretToggleLatch;
// The pointer is over a menu control: found by this frame's hit tests, read
// by the next frame's commands and camera.
extern bool pointerOverControl;
// The pointer is over a ship other than the player's: set by the ship
// update, handed to the pointer's look (and cleared) by the overlay's hit tests.
extern uint8_t cursorOverShip;

void ResetInputState();
