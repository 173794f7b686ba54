// The game window, its GL context, the view and the window procedure that
// turns messages into the input table.
#pragma once
#include <cstdint>

bool CreateGameWindow(const char* title, int32_t width, int32_t height, int32_t bits,
                      bool fullscreenWanted);
void DestroyGameWindow();
void ResizeView(int32_t width, int32_t height);
void InitGlState();
intptr_t WindowProc(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);
