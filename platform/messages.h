// A Win32-style message queue over SDL's events: the window procedure's
// message numbers, the virtual-key codes of the key table, and the one
// message a frame takes.
#pragma once

#include <cstdint>

namespace platform {

// Window message numbers the game's window procedure understands.
enum : unsigned {
  MsgSize = 5,
  MsgActivate = 6,
  MsgClose = 16,
  MsgQuit = 18,
  MsgSysCommand = 274,
  MsgKeyDown = 256,
  MsgKeyUp = 257,
  MsgChar = 258,
  MsgLButtonDown = 513,
  MsgLButtonUp = 514,
  MsgRButtonDown = 516,
  MsgRButtonUp = 517,
  MsgMButtonDown = 519,
  MsgMButtonUp = 520,
  MsgMouseWheel = 522,
};

// System-command requests that the game swallows.
enum : uintptr_t { ScScreenSave = 61760, ScMonitorPower = 61808 };

// Virtual-key codes (the Windows numbering the game's key table uses).
enum : int {
  VkLButton = 0x01, VkRButton = 0x02, VkMButton = 0x04,
  VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkShift = 0x10, VkControl = 0x11,
  VkMenu = 0x12, VkPause = 0x13, VkCapital = 0x14, VkEscape = 0x1B, VkSpace = 0x20,
  VkPrior = 0x21, VkNext = 0x22, VkEnd = 0x23, VkHome = 0x24,
  VkLeft = 0x25, VkUp = 0x26, VkRight = 0x27, VkDown = 0x28,
  VkInsert = 0x2D, VkDelete = 0x2E,
  VkF1 = 0x70,  // F1..F24 follow in order
  VkNumpad0 = 0x60,
  VkOemComma = 0xBC, VkOemPeriod = 0xBE,
  VkF10 = VkF1 + 9,
};

struct Message {
  unsigned message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Packs a wheel delta (±120 per notch) into the high 16 bits of wParam,
// button state in the low half, the way the game expects to find it.
uintptr_t PackWheelParam(int delta, unsigned buttonState);
// Packs a client size: width in the low 16 bits, height in the high 16 bits.
intptr_t PackSizeParam(int width, int height);
// Maps an SDL keycode (SDL_Keycode) to a virtual-key code; 0 when it has none
// (defined in keymap.cpp, a table of its own).
int VirtualKeyFromSdlKey(int32_t sdlKeycode);

// Takes at most one message from the queue (gathering pending SDL events into
// it first). Pointer motion and text input never become messages; neither do
// system keys (Alt, Alt combinations, F10). A posted quit comes out only once
// every other waiting message has been taken.
bool PeekMessage(Message* out);
// Appends the quit message with the given code.
void PostQuitMessage(int code);
// Appends a message as if the system had sent it (tests, window close, SIGTERM).
void PostMessage(const Message& message);
// Turns SIGTERM, SIGINT and SIGHUP into the close message.
void InstallTerminationHandler();
// Empties the queue (ours and SDL's) and forgets a posted quit; for tests.
void ClearMessages();

}  // namespace platform
