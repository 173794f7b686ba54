// Our stand-in for the operating-system services the game uses: one window
// with a legacy OpenGL context, a Win32-style message queue, message boxes,
// the pointer, a high-resolution clock, WAV playback and bitmap fonts.
// Only this folder talks to SDL2, FreeType and fontconfig.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
// Maps an SDL keycode (SDL_Keycode) to a virtual-key code; 0 when it has none.
int VirtualKeyFromSdlKey(int32_t sdlKeycode);

// --- window and GL context -------------------------------------------------
// Starts the video (and, quietly, audio) services. Safe to call repeatedly.
bool Init();
// Looks for a display mode of exactly width x height and switches to it for
// the full-screen window that follows; false = refused (nothing changed).
bool ChangeDisplayMode(int width, int height, int bits);
// Returns to the desktop's display mode (no-op when it was never changed).
void RestoreDisplayMode();
// Creates the window with a client area of exactly width x height at (0, 0):
// bordered and resizable when windowed, borderless when full screen (owning
// the display in the mode ChangeDisplayMode accepted). Not shown yet.
bool CreateWindow(const char* title, int width, int height, bool fullscreen);
bool HasWindow();
// Destroys the window (and the GL context with it).
void DestroyWindow();
// Double buffer, 8-bit RGB, 16-bit depth, compatibility (legacy) profile.
bool CreateGlContext();
// Asks for buffer swaps in step with the display (1) or not (0). False when
// the driver offers no such control (Xvfb does not).
bool SetSwapInterval(int interval);
bool HasGlContext();
void DeleteGlContext();
void ShowAndFocusWindow();
void SwapBuffers();
void* GetGlProcAddress(const char* name);
void GetWindowClientSize(int* width, int* height);

// --- message queue ----------------------------------------------------------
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

// --- message boxes ----------------------------------------------------------
enum class BoxIcon { Exclamation, Stop, Information };
enum class BoxButtons { Ok, YesNo };
// Shows a modal box (the pointer is shown while it is up). For YesNo, true
// means Yes: Return answers Yes, Escape No. For Ok, the result is true.
// When no box can be shown at all, the default button (Yes) is the answer.
bool ShowMessageBox(const char* text, const char* caption, BoxButtons buttons, BoxIcon icon);
// Test seam: while set, boxes are not shown; the hook answers them.
using MessageBoxHook = std::function<bool(const std::string& text, const std::string& caption,
                                          BoxButtons buttons, BoxIcon icon)>;
void SetMessageBoxHook(MessageBoxHook hook);

// --- pointer ----------------------------------------------------------------
void ShowCursor(bool visible);
// What the last ShowCursor asked for (true before any call).
bool CursorShown();
// Pointer position relative to the window's client area, in window pixels.
void GetPointerPosition(int* x, int* y);

// False when no display can show a window: SDL found only a driver that
// draws nowhere (offscreen, dummy) and the user did not choose one by
// SDL_VIDEODRIVER. Starts the video service to find out.
bool DisplayAvailable();

// --- files ------------------------------------------------------------------
// The folder the running program was started from (its binary's folder), or
// "" when the system does not say.
std::string ExecutableFolder();

// --- screen saver -----------------------------------------------------------
void DisableScreenSaver();

// --- clock ------------------------------------------------------------------
uint64_t PerformanceCounter();
uint64_t PerformanceFrequency();
// The high-resolution counter in seconds (from an arbitrary origin).
double Seconds();
// Gives the processor away for about this many milliseconds.
void Sleep(uint32_t milliseconds);

// --- sound ------------------------------------------------------------------
// Plays a WAV file asynchronously; a new sound cuts off the one playing.
// Cached by name. No device or no file: silence, nothing reported.
void PlaySound(const char* path);
// Test seam: every path handed to PlaySound, in order, while recording is
// on (it is off unless a test turns it on: the game keeps no log).
void RecordPlayedSounds(bool on);
const std::vector<std::string>& PlayedSounds();
void ClearPlayedSounds();
// With output off (headless playback), sounds are recorded for tests but no
// file is loaded and no device is opened.
void SetSoundOutput(bool on);
// Closes the audio device and forgets the cached sounds (shutdown, tests).
void CloseSound();
// Bytes still waiting to be played; 0 without a device.
uint32_t QueuedSoundBytes();

// --- gamepad ----------------------------------------------------------------
// A pad's input arrives as the messages of the keys it stands for: stick or
// D-pad = forward, backward, left, right; A = fire; B = turret toggle; right
// trigger = the left mouse button (turret fire); right / left shoulder = next
// / previous ship; Start = pause; Back = Esc. Pads may come and go at any
// time; a pad that goes lets go of whatever it held.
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

// --- bitmap fonts -----------------------------------------------------------
// Renders characters first..first+count-1 of the face "Arial" (found through
// fontconfig) at the given pixel height, monochrome, into glBitmap display
// lists listBase..listBase+count-1. Needs a current GL context. False when no
// font was found (the lists then draw nothing).
bool BuildBitmapFont(int pixelHeight, int first, int count, unsigned listBase);

}  // namespace platform
