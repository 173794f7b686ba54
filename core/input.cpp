/*
 * Defines the shared input globals that the header declares, each starting at zero or false;
 * ResetInputState puts every one back to those values, clearing the key table in one memset.
 */
#include "core/input.h"

#include <cstring>

uint8_t keys[256] = {};
int32_t wheelDelta = 0;
int32_t cursorX = 0;
int32_t cursorY = 0;
double mouseWorldX = 0;
double mouseWorldY = 0;
bool leftClicked = false;
bool turretFireHeld = false;
bool leftLatch = false, rightLatch = false, nextShipLatch = false, previousShipLatch = false,
     turretToggleLatch = false;
bool pointerOverControl = false;
uint8_t cursorOverShip = 0;

void ResetInputState() {
  std::memset(keys, 0, sizeof keys);
  wheelDelta = 0;
  cursorX = cursorY = 0;
  mouseWorldX = mouseWorldY = 0;
  leftClicked = turretFireHeld = false;
  leftLatch = rightLatch = nextShipLatch = previousShipLatch = turretToggleLatch = false;
  pointerOverControl = false;
  cursorOverShip = 0;
}
