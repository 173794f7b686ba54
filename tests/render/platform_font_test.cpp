// Bitmap fonts drawn through their display lists: text lights pixels from
// the raster position up, bigger sizes are taller, and without a font the
// lists exist but draw nothing.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fonts.h"
#include "tests/render/gl_fixture.h"

namespace {

struct InkBox {
  int count = 0;
  int left = 1 << 30;
  int right = -1;
  int bottom = 1 << 30;
  int top = -1;
  int height() const { return count ? top - bottom + 1 : 0; }
};

// Lit pixels in a window-coordinate rectangle of the back buffer.
InkBox FindInk(int x0, int y0, int w, int h) {
  std::string pixels(static_cast<size_t>(w) * h * 3, '\0');
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, &pixels[0]);
  InkBox box;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const char* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
      if (p[0] || p[1] || p[2]) {
        ++box.count;
        box.left = std::min(box.left, x0 + x);
        box.right = std::max(box.right, x0 + x);
        box.bottom = std::min(box.bottom, y0 + y);
        box.top = std::max(box.top, y0 + y);
      }
    }
  }
  return box;
}

class PlatformFont : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glDisable(GL_TEXTURE_2D);
    base = glGenLists(96);
    ASSERT_NE(base, 0u);
  }
  void TearDown() override {
    if (base) glDeleteLists(base, 96);
  }
  // Draws text with its baseline starting at window pixel (x, y).
  void Print(const char* text, int x, int y) {
    glColor3f(1, 1, 1);
    // The view is centred: window pixel (x, y) is (x - 512, y - 384).
    glRasterPos2f(static_cast<float>(x - kGlTestWidth / 2) + 0.5f,
                  static_cast<float>(y - kGlTestHeight / 2) + 0.5f);
    glPushAttrib(GL_LIST_BIT);
    glListBase(base - 32);
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glPopAttrib();
  }
  GLuint base = 0;
};

TEST_F(PlatformFont, TextLightsPixelsFromTheBaselineUp) {
  ASSERT_TRUE(platform::BuildBitmapFont(14, 32, 96, base));
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 4) << "unpack alignment not restored";

  Print("42", 100, 100);
  const InkBox ink = FindInk(80, 80, 80, 50);
  EXPECT_GT(ink.count, 20);
  // Digits sit on the baseline and stand about 10 pixels tall at 14 pixels.
  EXPECT_EQ(ink.bottom, 100);
  EXPECT_GE(ink.height(), 9);
  EXPECT_LE(ink.height(), 12);
  EXPECT_GE(ink.left, 100);
  EXPECT_LE(ink.left, 102);
  // Two digits side by side, each advancing by about half the pixel height.
  EXPECT_GE(ink.right - ink.left, 11);
  EXPECT_LE(ink.right - ink.left, 17);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PlatformFont, GlyphsAreTheRightWayUp) {
  ASSERT_TRUE(platform::BuildBitmapFont(22, 32, 96, base));
  Print("L", 100, 100);
  const InkBox ink = FindInk(90, 90, 60, 60);
  ASSERT_GT(ink.height(), 10);
  // An L's foot is its widest row and lies on the baseline.
  const int foot = FindInk(90, ink.bottom, 60, 1).count;
  const int head = FindInk(90, ink.top, 60, 1).count;
  EXPECT_GT(foot, 2 * head);
}

TEST_F(PlatformFont, SpaceOnlyMovesTheRasterPosition) {
  ASSERT_TRUE(platform::BuildBitmapFont(14, 32, 96, base));
  Print("  ", 100, 100);
  EXPECT_EQ(FindInk(80, 80, 80, 50).count, 0);
  Print("   .", 100, 100);
  const InkBox dot = FindInk(80, 80, 80, 50);
  EXPECT_GT(dot.count, 0);
  EXPECT_GE(dot.left, 110);  // three spaces of about 4 pixels each
}

TEST_F(PlatformFont, BiggerSizeDrawsATallerH) {
  ASSERT_TRUE(platform::BuildBitmapFont(14, 32, 96, base));
  Print("H", 100, 100);
  const InkBox small = FindInk(90, 90, 60, 60);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(platform::BuildBitmapFont(22, 32, 96, base));
  Print("H", 100, 100);
  const InkBox large = FindInk(90, 90, 60, 60);
  ASSERT_GT(small.count, 0);
  ASSERT_GT(large.count, 0);
  EXPECT_GT(large.height(), small.height() + 4);
  EXPECT_EQ(small.bottom, 100);
  EXPECT_EQ(large.bottom, 100);
  // The capital stands about 0.72 of the pixel height: GDI's negative height.
  EXPECT_NEAR(small.height(), 10, 1);
  EXPECT_NEAR(large.height(), 16, 1);
}

TEST_F(PlatformFont, WithoutAFontTheListsDrawNothing) {
  // A fontconfig set-up that knows no font directory at all.
  const std::string config = std::string(IV_TEST_BUILD_DIR) + "/no-fonts.conf";
  FILE* f = std::fopen(config.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
  std::fclose(f);
  const char* old = std::getenv("FONTCONFIG_FILE");
  const std::string saved = old ? old : "";
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  const bool built = platform::BuildBitmapFont(14, 32, 96, base);
  if (old) {
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  std::remove(config.c_str());

  EXPECT_FALSE(built);
  EXPECT_TRUE(glIsList(base + ('4' - 32)));
  Print("42 H", 100, 100);
  EXPECT_EQ(FindInk(80, 80, 120, 50).count, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
