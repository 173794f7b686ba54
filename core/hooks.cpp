#include "core/hooks.h"

namespace {
DesignImageLoader designImageLoader = nullptr;
PointerUnprojector pointerUnprojector = nullptr;
}  // namespace

void SetDesignImageLoader(DesignImageLoader loader) { designImageLoader = loader; }

TextureId LoadDesignImage(const std::string& fileName, ImageFormat format) {
  return designImageLoader ? designImageLoader(fileName, format) : 0;
}

void SetPointerUnprojector(PointerUnprojector unprojector) { pointerUnprojector = unprojector; }

void UnprojectPointer(double viewX, double viewY, double* worldX, double* worldY) {
  if (pointerUnprojector) pointerUnprojector(viewX, viewY, worldX, worldY);
}

void ResetHooks() {
  designImageLoader = nullptr;
  pointerUnprojector = nullptr;
}
