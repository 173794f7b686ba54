// Services that a lower layer needs from a higher one, installed by the
// program at start-up (and by tests that stand in for them). Both are plain
// function pointers; unset, the service answers "nothing".
#pragma once
#include <cstdint>
#include <string>

// A GL texture name, or one of the loaders' failure values.
using TextureId = uint32_t;

enum class ImageFormat { Bmp, Tga };

// Turns a design image file into a texture while the data files are read;
// the loader is called with the context it was set with (the renderer whose
// textures the images become). Unset: every image gives texture 0.
using DesignImageLoader = TextureId (*)(void* context, const std::string& fileName,
                                        ImageFormat format);
void SetDesignImageLoader(DesignImageLoader loader, void* context);
TextureId LoadDesignImage(const std::string& fileName, ImageFormat format);

// Turns a view pixel (at window depth 1.0) of a view of the given size into
// the world point under it. Unset: the world point is left as it was.
using PointerUnprojector = void (*)(int32_t viewWidth, int32_t viewHeight, double viewX,
                                    double viewY, double* worldX, double* worldY);
void SetPointerUnprojector(PointerUnprojector unprojector);
void UnprojectPointer(int32_t viewWidth, int32_t viewHeight, double viewX, double viewY,
                      double* worldX, double* worldY);

// Where the pointer is over the window, and the window's client size, in
// pixels. Unset: read from the window (the window pointer reader below).
using PointerReader = void (*)(int* x, int* y, int* clientWidth, int* clientHeight);
void SetPointerReader(PointerReader reader);
void ReadPointer(int* x, int* y, int* clientWidth, int* clientHeight);

// The window's own pointer and client size, from the platform layer; what
// ReadPointer reads when no reader above is set. Unset: all 0, as with no
// window.
void SetWindowPointerReader(PointerReader reader);

// Unsets them all.
void ResetHooks();

// The hooks in place, so a full reset can put them back (a restart while
// recording or playing back keeps the replay's own).
struct InstalledHooks {
  DesignImageLoader designImageLoader = nullptr;
  void* designImageContext = nullptr;
  PointerUnprojector pointerUnprojector = nullptr;
  PointerReader pointerReader = nullptr;
  PointerReader windowPointerReader = nullptr;
};
InstalledHooks KeepHooks();
void RestoreHooks(const InstalledHooks& hooks);
