// Stand-ins for the program's own services in runs of the game loop without
// a window: a clock the test moves and a pointer whose world point the test
// sets.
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

inline void InstallHooks() {
  SetClockSource(ReadClock);
  SetPointerUnprojector(Unproject);
}

}  // namespace scripted
