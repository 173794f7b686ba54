// Not built yet.
#include "app/window.h"

uint8_t keys[256] = {};
int32_t wheelDelta = 0;
void* deviceContext = nullptr;

bool CreateGameWindow(const char*, int32_t, int32_t, int32_t, bool) { return false; }
void DestroyGameWindow() {}
void ResizeView(int32_t, int32_t) {}
bool InitGlState() { return true; }
intptr_t WindowProc(void*, unsigned, uintptr_t, intptr_t) { return 0; }
void ResetInputState() {
  for (auto& k : keys) k = 0;
  wheelDelta = 0;
}
