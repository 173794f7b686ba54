// One real window with a GL context, shared by every render test in the
// binary, and a fixture that puts the game's view and GL state back before
// each test; every test draws with a renderer of its own.
#pragma once

#include <gtest/gtest.h>
#include <ostream>

#include "render/gl.h"
#include "render/renderer.h"

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr int kGlTestWidth = 1024;
constexpr int kGlTestHeight = 768;

// Opens the shared 1024x768 window and context on the first call; true
// while they exist.
bool EnsureGlTestWindow();

// Reads one pixel of the back buffer; window coordinates, origin bottom-left.
Rgb ReadPixelRGB(int x, int y);

// The game's view: x -512..512, y -384..384 (y up), near 1, far 0, identity
// modelview; 2-D texturing and blending on, depth test off, black clear
// colour, back buffer cleared.
class GlTest : public ::testing::Test {
 protected:
  ~GlTest() override;
  void SetUp() override;
  Renderer renderer;
};
