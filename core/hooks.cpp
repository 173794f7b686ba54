#include "core/hooks.h"

#include <initializer_list>

namespace {
PointerUnprojector pointerUnprojector = nullptr;
PointerReader pointerReader = nullptr;
PointerReader windowPointerReader = nullptr;
}  // namespace

void SetPointerUnprojector(PointerUnprojector unprojector) { pointerUnprojector = unprojector; }

void UnprojectPointer(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                      double* worldX, double* worldY) {
  if (pointerUnprojector) pointerUnprojector(viewWidth, viewHeight, viewX, viewY, worldX, worldY);
}

void SetPointerReader(PointerReader reader) { pointerReader = reader; }

void ReadPointer(int* x, int* y, int* clientWidth, int* clientHeight) {
  if (pointerReader) {
    pointerReader(x, y, clientWidth, clientHeight);
    return;
  }
  if (windowPointerReader) {
    windowPointerReader(x, y, clientWidth, clientHeight);
    return;
  }
  for (int* value : {x, y, clientWidth, clientHeight}) {
    if (value) *value = 0;
  }
}

void SetWindowPointerReader(PointerReader reader) { windowPointerReader = reader; }

void ResetHooks() {
  pointerUnprojector = nullptr;
  pointerReader = nullptr;
  windowPointerReader = nullptr;
}

InstalledHooks KeepHooks() {
  return {pointerUnprojector, pointerReader, windowPointerReader};
}

void RestoreHooks(const InstalledHooks& hooks) {
  pointerUnprojector = hooks.pointerUnprojector;
  pointerReader = hooks.pointerReader;
  windowPointerReader = hooks.windowPointerReader;
}
