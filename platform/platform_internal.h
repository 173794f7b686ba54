// Shared between the platform's own files; the game never includes this.
#pragma once

#include <SDL.h>

namespace platform {

// The one game window, or null.
SDL_Window* GameWindow();

}  // namespace platform
