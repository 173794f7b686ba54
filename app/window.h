// The game window, its GL context, the view and the window procedure that
// turns messages into the input table.
#pragma once
#include "sim/game.h"
#include <cstdint>

bool CreateGameWindow(Game& game, const char* title, int32_t width, int32_t height, int32_t bits,
                      bool fullscreenWanted);
void DestroyGameWindow(Game& game);
void ResizeView(Game& game, int32_t width, int32_t height);
void InitGlState();
// The window's messages: the size, the close, and the input of the player at
// this window (the host).
intptr_t WindowProc(Game& game, void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
// A key, button or wheel message into the player's input; false for any other.
bool TakeInputMessage(Player& player, unsigned message, uintptr_t wParam);
