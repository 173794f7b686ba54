// The game window, its GL context, the view and the input table.
#pragma once
#include <cstdint>

extern uint8_t keys[256];
extern int32_t wheelDelta;
// The window's drawing surface; non-null while the window exists.
extern void* deviceContext;

bool CreateGameWindow(const char* title, int32_t width, int32_t height, int32_t bits,
                      bool fullscreenWanted);
void DestroyGameWindow();
void ResizeView(int32_t width, int32_t height);
bool InitGlState();
intptr_t WindowProc(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);

void ResetInputState();
