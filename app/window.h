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
intptr_t WindowProc(Game& game, void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
