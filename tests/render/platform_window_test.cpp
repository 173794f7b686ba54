// The window and context the render tests share: size, clear and read-back.
#include <cstring>

#include "platform/window.h"
#include "tests/render/gl_fixture.h"

using PlatformWindowTest = GlTest;

// The window's client area and the GL viewport must both match the size the fixture asked for;
// viewport[2] and viewport[3] are width and height.
TEST_F(PlatformWindowTest, ClientAreaIsTheAskedSize) {
  ASSERT_TRUE(platform::HasWindow());
  ASSERT_TRUE(platform::HasGlContext());
  int w = 0;
  int h = 0;
  platform::GetWindowClientSize(&w, &h);
  EXPECT_EQ(w, kGlTestWidth);
  EXPECT_EQ(h, kGlTestHeight);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], kGlTestWidth);
  EXPECT_EQ(viewport[3], kGlTestHeight);
}

// At least 16 depth bits and 8 red bits; resolving glActiveTextureARB shows extension entry points
// are reachable.
TEST_F(PlatformWindowTest, ContextIsLegacyWithDoubleBufferAndDepth) {
  GLint depthBits = 0;
  GLint redBits = 0;
  GLboolean doubleBuffered = GL_FALSE;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_RED_BITS, &redBits);
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_GE(depthBits, 16);
  EXPECT_EQ(redBits, 8);
  EXPECT_TRUE(doubleBuffered);
  // Immediate mode must work: a begin/end pair raises no error.
  glBegin(GL_POINTS);
  glVertex2f(0, 0);
  glEnd();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_NE(platform::GetGlProcAddress("glActiveTextureARB"), nullptr);
}

TEST_F(PlatformWindowTest, ClearColourReadsBackEverywhere) {
  glClearColor(0.2f, 0.4f, 0.6f, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // Each channel is the clear value times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
  const Rgb expected{51, 102, 153};
  EXPECT_EQ(ReadPixelRGB(0, 0), expected);
  EXPECT_EQ(ReadPixelRGB(kGlTestWidth - 1, kGlTestHeight - 1), expected);
  EXPECT_EQ(ReadPixelRGB(512, 384), expected);
}

// The quad spans view (0..512, 0..384), which lands on window pixels 512..1023 by 384..767, so
// (513, 385) is inside while (510, 385) and (513, 382) are just left of it and just below it.
TEST_F(PlatformWindowTest, ViewIsCentredWithYUp) {
  // A white quad over the top-right quarter of the view.
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(512, 0);
  glVertex2f(512, 384);
  glVertex2f(0, 384);
  glEnd();
  EXPECT_EQ(ReadPixelRGB(1000, 700), (Rgb{255, 255, 255}));
  EXPECT_EQ(ReadPixelRGB(513, 385), (Rgb{255, 255, 255}));
  EXPECT_EQ(ReadPixelRGB(510, 385), (Rgb{0, 0, 0}));
  EXPECT_EQ(ReadPixelRGB(513, 382), (Rgb{0, 0, 0}));
  EXPECT_EQ(ReadPixelRGB(10, 10), (Rgb{0, 0, 0}));
}

// After a swap the back buffer need not hold the old frame, so the test clears it again and
// expects green, with no red left.
TEST_F(PlatformWindowTest, SwapKeepsTheContextUsable) {
  glClearColor(1, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  platform::SwapBuffers();
  glClearColor(0, 1, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(ReadPixelRGB(100, 100), (Rgb{0, 255, 0}));
}

// Not a fixture test, so it initialises the platform itself; 1234 by 567 is refused, 1024 by 768
// is accepted, and the mode is restored afterwards.
TEST(PlatformDisplayMode, UnknownSizeIsRefused) {
  ASSERT_TRUE(platform::Init());
  EXPECT_FALSE(platform::ChangeDisplayMode(1234, 567, 32));
  EXPECT_TRUE(platform::ChangeDisplayMode(1024, 768, 32));
  platform::RestoreDisplayMode();
}
