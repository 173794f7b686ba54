// Shared between the platform's own files; the game never includes this.
#pragma once

#include <SDL.h>

namespace platform {

// The one game window, or null.
SDL_Window* GameWindow();

// Messages made by the platform itself (the gamepad), appended to the queue
// the way the keyboard's and the mouse's are.
void PostKey(int virtualKey, bool down);
void PostMouseButton(bool down, int x, int y);
// Controller events: pads come and go, and their input becomes messages.
void TranslateGamepadEvent(const SDL_Event& e);

}  // namespace platform
