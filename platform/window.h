// The one game window with its legacy OpenGL context, the display mode, the
// pointer over the window, and the other services SDL's video side gives.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Starts the video (and, quietly, audio) services. Safe to call repeatedly.
bool Init();
// False when no display can show a window: SDL found only a driver that
// draws nowhere (offscreen, dummy) and the user did not choose one by
// SDL_VIDEODRIVER. Starts the video service to find out.
bool DisplayAvailable();
// The folder the running program was started from (its binary's folder), or
// "" when the system does not say.
std::string ExecutableFolder();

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
bool HasGlContext();
// Asks for buffer swaps in step with the display (1) or not (0). False when
// the driver offers no such control (Xvfb does not).
bool SetSwapInterval(int interval);
// Test seam: every interval asked for since the GL context was made, in
// order (none: the driver's default stands).
const std::vector<int>& SwapIntervalsAsked();
void DeleteGlContext();
void ShowAndFocusWindow();
void SwapBuffers();
void* GetGlProcAddress(const char* name);
void GetWindowClientSize(int* width, int* height);

// --- pointer ----------------------------------------------------------------
void ShowCursor(bool visible);
// What the last ShowCursor asked for (true before any call).
bool CursorShown();
// Pointer position relative to the window's client area, in window pixels.
void GetPointerPosition(int* x, int* y);

// --- screen saver -----------------------------------------------------------
void DisableScreenSaver();

}  // namespace platform
