// Stand-ins for the player's clock and pointer when a render test plays the
// real game on the shipped data: a clock the test moves, a pointer the test
// places, and the pointer's world point without the GL matrices (which the
// drawing sets, so runs that draw at different frames would differ).
#pragma once
#include "tests/render/gl_fixture.h"

namespace scripted_game {

inline double clock = 0;
inline double Clock() { return clock; }

inline int pointerX = 700, pointerY = 300;
inline void FixedPointer(int* x, int* y, int* w, int* h) {
  *x = pointerX;
  *y = pointerY;
  *w = kGlTestWidth;
  *h = kGlTestHeight;
}

inline void PlainUnprojector(int32_t, int32_t, double viewX, double viewY, double* worldX,
                             double* worldY) {
  *worldX = viewX - kGlTestWidth / 2;
  *worldY = viewY - kGlTestHeight / 2;
}

}  // namespace scripted_game
