// Stand-ins for the program's own services in runs of the game loop without
// a window: a clock the test moves, a pointer whose world point the test
// sets, and design images that get stable numbers instead of GL names.
#pragma once
#include <cstdint>
#include <string>

#include "core/clock.h"
#include "core/hooks.h"

namespace scripted {

// The clock: TickFrameClock reads it.
inline double clock = 0;
inline double ReadClock() { return clock; }

// The pointer: where the world point under it lies this frame.
inline double pointerWorldX = 0, pointerWorldY = 0;
inline void Unproject(int32_t, int32_t, double, double, double* x, double* y) {
  *x = pointerWorldX;
  *y = pointerWorldY;
}

// Design images are not needed to fly: each name gets a stable number.
inline TextureId NumberedTexture(void*, const std::string& name, ImageFormat) {
  TextureId id = 7;
  for (char c : name) id = id * 31 + static_cast<unsigned char>(c);
  return id;
}

inline void InstallHooks() {
  SetClockSource(ReadClock);
  SetPointerUnprojector(Unproject);
  SetDesignImageLoader(NumberedTexture, nullptr);
}

}  // namespace scripted
