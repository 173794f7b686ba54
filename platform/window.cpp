// The game window and its legacy OpenGL context, the display mode, the
// pointer and the screen saver.
#include "platform/window.h"

#include <SDL.h>
#include <unistd.h>

#include <vector>

#include "platform/platform_internal.h"

namespace platform {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext glContext = nullptr;
std::vector<int> swapIntervalsAsked;

// The display mode accepted by ChangeDisplayMode, used by the full-screen
// window that follows.
bool modeChosen = false;
SDL_DisplayMode chosenMode{};
// The window currently owns the display in that mode.
bool modeActive = false;

bool cursorShown = true;

}  // namespace

SDL_Window* GameWindow() { return window; }

bool Init() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // SIGTERM is ours (InstallTerminationHandler); SDL's own handlers would
  // turn it into a second, different event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The game hides the system pointer and draws its own; SDL must not
  // minimise a full-screen window when it loses focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

bool DisplayAvailable() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (!Init()) return chosen && *chosen;  // the user's driver fails later, with its own message
  if (chosen && *chosen) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  for (const char* nowhere : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, nowhere) == 0) return false;
  return true;
}

std::string ExecutableFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = '\0';
  std::string folder(path);
  const size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash == 0 ? 1 : slash);
}

bool ChangeDisplayMode(int width, int height, int bits) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const int display = 0;
  const int count = SDL_GetNumDisplayModes(display);
  // Modes come sorted from the most bits and the highest refresh rate down,
  // so the first exact size is the best one.
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    if (mode.w == width && mode.h == height) {
      chosenMode = mode;
      modeChosen = true;
      return true;
    }
  }
  return false;
}

void RestoreDisplayMode() {
  if (window && modeActive) SDL_SetWindowFullscreen(window, 0);
  modeActive = false;
  modeChosen = false;
}

bool CreateWindow(const char* title, int width, int height, bool fullscreen) {
  if (window || !Init()) return false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // Immediate mode and display lists need the legacy profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  const bool changeMode = fullscreen && modeChosen;
  if (fullscreen) {
    flags |= SDL_WINDOW_BORDERLESS;
    if (changeMode) flags |= SDL_WINDOW_FULLSCREEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  window = SDL_CreateWindow(title ? title : "", 0, 0, width, height, flags);
  if (!window) return false;
  if (changeMode) {
    SDL_SetWindowDisplayMode(window, &chosenMode);
    modeActive = true;
  }
  return true;
}

bool HasWindow() { return window != nullptr; }

void DestroyWindow() {
  if (!window) return;
  if (modeActive) RestoreDisplayMode();
  if (glContext) DeleteGlContext();
  SDL_DestroyWindow(window);
  window = nullptr;
}

bool CreateGlContext() {
  if (!window) return false;
  if (glContext) return true;
  glContext = SDL_GL_CreateContext(window);
  if (!glContext) return false;
  swapIntervalsAsked.clear();
  SDL_GL_MakeCurrent(window, glContext);
  return true;
}

bool HasGlContext() { return glContext != nullptr; }

bool SetSwapInterval(int interval) {
  swapIntervalsAsked.push_back(interval);
  return glContext != nullptr && SDL_GL_SetSwapInterval(interval) == 0;
}

const std::vector<int>& SwapIntervalsAsked() { return swapIntervalsAsked; }

void DeleteGlContext() {
  if (!glContext) return;
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(glContext);
  glContext = nullptr;
}

void ShowAndFocusWindow() {
  if (!window) return;
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

void SwapBuffers() {
  if (window && glContext) SDL_GL_SwapWindow(window);
}

void* GetGlProcAddress(const char* name) {
  if (!name || !SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  return SDL_GL_GetProcAddress(name);
}

void GetWindowClientSize(int* width, int* height) {
  int w = 0;
  int h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

void ShowCursor(bool visible) {
  cursorShown = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool CursorShown() { return cursorShown; }

void GetPointerPosition(int* x, int* y) {
  int px = 0;
  int py = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // The desktop-wide query is cached by SDL and misses warped pointers; the
    // window's own pointer state is exact once pending events are read.
    SDL_PumpEvents();
    SDL_GetMouseState(&px, &py);
  }
  if (x) *x = px;
  if (y) *y = py;
}

void DisableScreenSaver() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

}  // namespace platform
