// Game controllers, whose input arrives as the messages of the keys they stand for.
#pragma once

#include "platform/messages.h"

namespace platform {

// Stick or D-pad = forward, backward, left, right; A = fire; B = turret
// toggle; right trigger = the left mouse button (turret fire); right / left
// shoulder = next / previous ship; Start = pause; Back = Esc. Pads may come
// and go at any time; a pad that goes lets go of whatever it held.
struct GamepadKeys {
  int forward = 'W', backward = 'S', left = 'A', right = 'D', fire = VkSpace,
      turretToggle = 'Q', nextShip = VkOemPeriod, previousShip = VkOemComma, pause = 'P';
};
// The keys the pad's inputs send (the key bindings in force).
void SetGamepadKeys(const GamepadKeys& keys);
// Starts listening for pads; false when the system has no controller support
// (the game then plays on without).
bool InitGamepads();
void CloseGamepads();
int OpenGamepadCount();

}  // namespace platform
