// Not built yet: placeholders until the SDL layer lands.
#include "platform/platform.h"

#include <SDL.h>

namespace platform {
namespace {
// Every path PlaySound was given, in call order, kept until ClearPlayedSounds.
std::vector<std::string> played;
}
// The delta goes to the high 16 bits as its low two's-complement half, so -120 becomes 0xFF88.
uintptr_t PackWheelParam(int delta, unsigned buttonState) {
  return (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | (buttonState & 0xFFFFu);
}
// Width 800 and height 600 pack to (600 << 16) | 800; each is cut to 16 bits first.
intptr_t PackSizeParam(int width, int height) {
  return static_cast<intptr_t>((static_cast<uint32_t>(height & 0xFFFF) << 16) |
                               static_cast<uint32_t>(width & 0xFFFF));
}
int VirtualKeyFromSdlKey(int32_t) { return 0; }
// Init and the window and context creators all report failure.
bool Init() { return false; }
bool ChangeDisplayMode(int, int, int) { return false; }
void RestoreDisplayMode() {}
bool CreateWindow(const char*, int, int, bool) { return false; }
bool HasWindow() { return false; }
bool DestroyWindow() { return true; }
bool CreateGlContext() { return false; }
bool HasGlContext() { return false; }
void DeleteGlContext() {}
void ShowAndFocusWindow() {}
void SwapBuffers() {}
void* GetGlProcAddress(const char*) { return nullptr; }
void GetWindowClientSize(int* w, int* h) { *w = 0; *h = 0; }
// No message ever comes out, and posted ones, quit included, are dropped.
bool PeekMessage(Message*) { return false; }
void PostQuitMessage(int) {}
void PostMessage(const Message&) {}
void InstallTerminationHandler() {}
// No box is shown; every answer is true, as OK or Yes.
bool ShowMessageBox(const char*, const char*, BoxButtons, BoxIcon) { return true; }
void SetMessageBoxHook(MessageBoxHook) {}
void ShowCursor(bool) {}
void GetPointerPosition(int* x, int* y) { *x = 0; *y = 0; }
void DisableScreenSaver() {}
uint64_t PerformanceCounter() { return SDL_GetPerformanceCounter(); }
uint64_t PerformanceFrequency() { return SDL_GetPerformanceFrequency(); }
// A null path is recorded as an empty string, with no recording switch here.
void PlaySound(const char* path) { played.emplace_back(path ? path : ""); }
const std::vector<std::string>& PlayedSounds() { return played; }
void ClearPlayedSounds() { played.clear(); }
bool BuildBitmapFont(int, int, int, unsigned) { return false; }
}  // namespace platform
