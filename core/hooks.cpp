#include "core/hooks.h"

#include "platform/window.h"

namespace {
DesignImageLoader designImageLoader = nullptr;
PointerUnprojector pointerUnprojector = nullptr;
PointerReader pointerReader = nullptr;
}  // namespace

void SetDesignImageLoader(DesignImageLoader loader) { designImageLoader = loader; }

TextureId LoadDesignImage(const std::string& fileName, ImageFormat format) {
  return designImageLoader ? designImageLoader(fileName, format) : 0;
}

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
  platform::GetPointerPosition(x, y);
  platform::GetWindowClientSize(clientWidth, clientHeight);
}

void ResetHooks() {
  designImageLoader = nullptr;
  pointerUnprojector = nullptr;
  pointerReader = nullptr;
}

InstalledHooks KeepHooks() { return {designImageLoader, pointerUnprojector, pointerReader}; }

void RestoreHooks(const InstalledHooks& hooks) {
  designImageLoader = hooks.designImageLoader;
  pointerUnprojector = hooks.pointerUnprojector;
  pointerReader = hooks.pointerReader;
}
