/*
 * Holds the installed services as file-scope pointers; each public call forwards to its pointer or
 * gives the unset answer. ReadPointer tries the replaceable reader, then the window's reader, and
 * otherwise zeroes its outputs. KeepHooks and RestoreHooks copy all five values out and back, so a
 * caller can clear them with ResetHooks and later reinstall the saved set.
 */
#include "core/hooks.h"

#include <initializer_list>

namespace {
DesignImageLoader designImageLoader = nullptr;
void* designImageContext = nullptr;
PointerUnprojector pointerUnprojector = nullptr;
PointerReader pointerReader = nullptr;
PointerReader windowPointerReader = nullptr;
}  // namespace

void SetDesignImageLoader(DesignImageLoader loader, void* context) {
  designImageLoader = loader;
  designImageContext = context;
}

TextureId LoadDesignImage(const std::string& fileName, ImageFormat format) {
  // The context is handed back to the loader unchanged; with no loader the texture is 0.
  return designImageLoader ? designImageLoader(designImageContext, fileName, format) : 0;
}

void SetPointerUnprojector(PointerUnprojector unprojector) { pointerUnprojector = unprojector; }

void UnprojectPointer(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                      double* worldX, double* worldY) {
  // With no unprojector the world coordinates are not written, so callers keep their previous
  // point.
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
  // Null outputs are skipped here, whereas the installed readers receive the pointers as passed.
  for (int* value : {x, y, clientWidth, clientHeight}) {
    if (value) *value = 0;
  }
}

void SetWindowPointerReader(PointerReader reader) { windowPointerReader = reader; }

void ResetHooks() {
  designImageLoader = nullptr;
  designImageContext = nullptr;
  pointerUnprojector = nullptr;
  pointerReader = nullptr;
  windowPointerReader = nullptr;
}

InstalledHooks KeepHooks() {
  return {designImageLoader, designImageContext, pointerUnprojector, pointerReader,
          windowPointerReader};
}

void RestoreHooks(const InstalledHooks& hooks) {
  designImageLoader = hooks.designImageLoader;
  designImageContext = hooks.designImageContext;
  pointerUnprojector = hooks.pointerUnprojector;
  pointerReader = hooks.pointerReader;
  windowPointerReader = hooks.windowPointerReader;
}
