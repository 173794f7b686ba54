// Text drawing with a real GL context: the fonts' display lists and PrintText.
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/reset.h"
#include "render/textures.h"
#include "tests/render/gl_fixture.h"
#include "tests/test_game.h"

namespace {

// The view is a 128 x 128 square, and SetUp gives it a projection of one unit per pixel, so raster
// positions and pixel coordinates are the same numbers.
constexpr int kView = 128;

// Lit pixels of the 128 x 128 view: the bounding box and the count.
struct Ink {
  // The box starts inverted, with the minimums at kView and the maximums at -1, so a frame with no
  // lit pixel keeps count 0 and a box whose minimum lies above its maximum.
  int minX = kView, minY = kView, maxX = -1, maxY = -1, count = 0;
};

std::vector<uint8_t> ReadView() {
  std::vector<uint8_t> pixels(kView * kView * 3);
  // An alignment of 1 keeps the buffer tightly packed, which is the layout InkOf and ColumnHeight
  // index into as (y * kView + x) * 3.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kView, kView, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

Ink InkOf(const std::vector<uint8_t>& pixels) {
  Ink ink;
  for (int y = 0; y < kView; ++y)
    for (int x = 0; x < kView; ++x) {
      // glReadPixels returns row 0 at the bottom, so y grows upward, in the same direction as the
      // raster position.
      const uint8_t* p = &pixels[(y * kView + x) * 3];
      // Only pure black, the clear colour, counts as empty; a single non-zero channel makes the
      // pixel ink.
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

class Text : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ResetGameState(game);
    glViewport(0, 0, kView, kView);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Origin at the bottom left with one unit per pixel, so At(10, 20) puts the raster position on
    // pixel (10, 20).
    glOrtho(0, kView, 0, kView, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);  // text is drawn untextured
    glDisable(GL_BLEND);
    Clear();
  }
  void TearDown() override {
    // SetUp turned texturing off, so it is turned back on here and later tests in the same context
    // do not inherit that state.
    glEnable(GL_TEXTURE_2D);
    GlTest::TearDown();
  }
  static void Clear() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  static void At(int x, int y) {
    // The raster colour is latched when glRasterPos2d runs, so the colour has to be set first; set
    // afterwards, it would only reach the next position.
    glColor3f(1, 1, 1);
    glRasterPos2d(x, y);
  }
};

// Stand-in glyphs: the glyph of code c is a one-pixel column c - 31 pixels
// high and advances two pixels, so each character shows which list it used.
void BuildColumnFont(Renderer& renderer, int font) {
  // 96 lists cover codes 32 to 127, and list i serves code i + 32 with a column i + 1 pixels high;
  // '4' (code 52) therefore uses list 20 and makes a column 21 pixels high.
  renderer.textures.fontListBase[font] = glGenLists(96);
  // 0x80 lights only the leftmost pixel of each one-byte bitmap row, and 96 rows are enough for
  // the tallest column.
  std::vector<uint8_t> column(96, 0x80);
  // With an alignment of 1, each bitmap row is read as one byte; at 4, rows would be read four
  // bytes apart, running past the 96-byte buffer.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < 96; ++i) {
    glNewList(renderer.textures.fontListBase[font] + i, GL_COMPILE);
    // The column's foot sits on the raster position, and the advance of 2 leaves a one-pixel gap
    // before the next character.
    glBitmap(1, i + 1, 0, 0, 2, 0, column.data());
    glEndList();
  }
  // Puts back the default unpack alignment so that later uploads are not affected.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

int ColumnHeight(const std::vector<uint8_t>& pixels, int x, int y0) {
  int h = 0;
  while (y0 + h < kView && pixels[((y0 + h) * kView + x) * 3] != 0) ++h;
  return h;
}

TEST_F(Text, EachCharacterCallsItsOwnGlyphList) {
  BuildColumnFont(renderer, Medium);
  At(10, 20);
  PrintText(renderer, Medium, "%d", 42);
  // A second call starts from where the first one left the raster position, two pixels past the
  // '2'.
  PrintText(renderer, Medium, " ");  // a space: code 32, the first list, one pixel
  const std::vector<uint8_t> pixels = ReadView();
  EXPECT_EQ(ColumnHeight(pixels, 10, 20), '4' - 31);
  EXPECT_EQ(ColumnHeight(pixels, 12, 20), '2' - 31);
  EXPECT_EQ(ColumnHeight(pixels, 14, 20), 1) << "a second call goes on along the line";
  // 21 + 19 + 1 = 41 lit pixels, so no glyph other than these three was drawn.
  EXPECT_EQ(InkOf(pixels).count, ('4' - 31) + ('2' - 31) + 1);
  // The lists were built by this test, not by BuildFonts, so they are deleted directly here.
  glDeleteLists(renderer.textures.fontListBase[Medium], 96);
}

TEST_F(Text, LongTextIsCutToTheBuffer) {
  BuildColumnFont(renderer, Small);
  At(0, 0);
  const std::string longText(400, 'A');
  PrintText(renderer, Small, "%s", longText.c_str());
  GLfloat raster[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  // The raster x starts at 0 and moves 2 per glyph, so 510 means that exactly 255 of the 400
  // characters were drawn.
  EXPECT_FLOAT_EQ(raster[0], 2.0f * 255) << "255 characters drawn, two pixels each";
  glDeleteLists(renderer.textures.fontListBase[Small], 96);
}

TEST_F(Text, NullFormatDrawsNothing) {
  BuildFonts(renderer);
  At(10, 20);
  PrintText(renderer, Small, nullptr);
  GLfloat raster[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  // The raster position is still at x = 10, so a null format moves nothing as well as drawing
  // nothing.
  EXPECT_FLOAT_EQ(raster[0], 10.0f);
  EXPECT_EQ(InkOf(ReadView()).count, 0);
  FreeFonts(renderer);
}

TEST_F(Text, PrintsFortyTwoInTheSmallFont) {
  BuildFonts(renderer);
  At(10, 20);
  PrintText(renderer, Small, "%d", 42);
  const std::vector<uint8_t> formatted = ReadView();
  const Ink ink = InkOf(formatted);
  ASSERT_GT(ink.count, 20) << "the text is drawn";
  // Two digits sitting on the baseline at y = 20, at most 14 pixels high.
  EXPECT_GE(ink.minX, 10);
  EXPECT_LE(ink.maxX, 10 + 2 * 14);
  // 19 rather than 20 leaves room for one pixel below the baseline.
  EXPECT_GE(ink.minY, 19);
  EXPECT_LE(ink.maxY, 20 + 14);
  EXPECT_GE(ink.maxY - ink.minY + 1, 8);

  // The same as printing the digits themselves.
  Clear();
  At(10, 20);
  PrintText(renderer, Small, "42");
  // The two frames are equal pixel for pixel, which shows that "%d" with 42 is formatted into the
  // text "42".
  EXPECT_EQ(ReadView(), formatted);
  FreeFonts(renderer);
}

TEST_F(Text, TheThreeFontsHaveTheirHeights) {
  BuildFonts(renderer);
  EXPECT_NE(renderer.textures.fontListBase[Small], renderer.textures.fontListBase[Medium]);
  EXPECT_NE(renderer.textures.fontListBase[Medium], renderer.textures.fontListBase[Large]);
  // sizes is indexed by the font value, which makes Small, Medium and Large 0, 1 and 2.
  const int sizes[3] = {14, 18, 22};
  int previous = 0;
  for (int font : {Small, Medium, Large}) {
    SCOPED_TRACE(sizes[font]);
    Clear();
    At(10, 40);
    PrintText(renderer, font, "H");
    const Ink ink = InkOf(ReadView());
    ASSERT_GT(ink.count, 0);
    // A capital is about seven tenths of the character height.
    const int capital = ink.maxY - ink.minY + 1;
    // For Small, 14 * 6 / 10 = 8 and 14 * 8 / 10 + 1 = 12, so the H has to be 8 to 12 pixels tall.
    EXPECT_GE(capital, sizes[font] * 6 / 10);
    EXPECT_LE(capital, sizes[font] * 8 / 10 + 1);
    // Each font's capital must be strictly taller than the one in the font before it.
    EXPECT_GT(capital, previous);
    previous = capital;
  }
  FreeFonts(renderer);
}

}  // namespace
