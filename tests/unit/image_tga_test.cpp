/*
 * Tests DecodeTga on files built by MakeTga, and LoadTgaTexture on files in a scratch folder. Only
 * uncompressed true-colour images of 24 or 32 bits decode. The output keeps the file's row order,
 * swaps the first and third byte of each pixel and keeps alpha in place. Every rejected file must
 * leave width 0 and no pixels, and every failed texture load returns 0xFFFFFFFF.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/image_tga.h"
#include "render/textures.h"
#include "tests/unit/image_test_files.h"

using testfiles::MakeTga;

namespace {

// Two pixels, blue-green-red(-alpha) as stored.
const std::vector<uint8_t> kBgr = {1, 2, 3, 4, 5, 6};
// Alpha bytes 40 and 80 stay where they are while blue and red swap.
const std::vector<uint8_t> kBgra = {1, 2, 3, 40, 5, 6, 7, 80};

struct GoodCase {
  const char* name;
  std::vector<uint8_t> file;
  int width, height, bytesPerPixel;
  std::vector<uint8_t> pixels;
};

TEST(DecodeTga, AcceptsUncompressedTrueColourAndSwapsRedAndBlue) {
  // 2 x 1, then 1 x 2 stored top-down: rows are never flipped.
  std::vector<uint8_t> withFooter = MakeTga(2, 1, 24, kBgr);
  // Four bytes after the pixel data must be ignored.
  withFooter.insert(withFooter.end(), {9, 9, 9, 9});
  // 258 is 0x0102, so its two width bytes differ and a decoder reading the high byte first gets
  // the wrong width; only the first pixel's blue and the last pixel's red are non-zero.
  std::vector<uint8_t> wide(258 * 3, 0);
  wide[0] = 10;
  wide[257 * 3 + 2] = 20;
  std::vector<uint8_t> wideExpected(258 * 3, 0);
  wideExpected[2] = 10;
  wideExpected[257 * 3] = 20;
  const std::vector<GoodCase> cases = {
      {"24 bits", MakeTga(2, 1, 24, kBgr), 2, 1, 3, {3, 2, 1, 6, 5, 4}},
      {"32 bits keeps alpha", MakeTga(2, 1, 32, kBgra), 2, 1, 4, {3, 2, 1, 40, 7, 6, 5, 80}},
      {"top-down in file order", MakeTga(1, 2, 24, kBgr, 0x20), 1, 2, 3, {3, 2, 1, 6, 5, 4}},
      {"bytes after the pixels", withFooter, 2, 1, 3, {3, 2, 1, 6, 5, 4}},
      {"width low byte first", MakeTga(258, 1, 24, wide), 258, 1, 3, wideExpected},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    TgaImage image;
    ASSERT_TRUE(DecodeTga(c.file.data(), c.file.size(), &image));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.bytesPerPixel, c.bytesPerPixel);
    EXPECT_EQ(image.pixels, c.pixels);
  }
}

// Patches one header byte. In MakeTga's layout, 0 is the image-ID length, 1 the colour-map type, 2
// the image type, 8 the low byte of the x origin and 11 the high byte of the y origin.
std::vector<uint8_t> Changed(std::vector<uint8_t> file, size_t at, uint8_t value) {
  file.at(at) = value;
  return file;
}

TEST(DecodeTga, RejectsEverythingElse) {
  const std::vector<uint8_t> good = MakeTga(2, 1, 24, kBgr);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  // MakeTga's header is 18 bytes, so 17 bytes cut it short; the huge case asks for 65535 by 65535
  // four-byte pixels when only 8 bytes are present.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"header cut short", {good.begin(), good.begin() + 17}},
      {"pixels cut short", {good.begin(), good.end() - 1}},
      {"16 bits", MakeTga(2, 1, 16, {1, 2, 3, 4})},
      {"8 bits", MakeTga(2, 1, 8, {1, 2})},
      {"run-length (type 10)", Changed(good, 2, 10)},
      {"colour-mapped (type 1)", Changed(good, 2, 1)},
      {"colour map present", Changed(good, 1, 1)},
      {"image ID present", Changed(good, 0, 2)},
      {"non-zero x origin", Changed(good, 8, 1)},
      {"non-zero y origin", Changed(good, 11, 1)},
      {"width 0", MakeTga(0, 1, 24, kBgr)},
      {"height 0", MakeTga(2, 0, 24, kBgr)},
      {"huge size, small file", MakeTga(65535, 65535, 32, kBgra)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgaImage image;
    // Preset to 7, so the test sees the decoder clear it.
    image.width = 7;
    EXPECT_FALSE(DecodeTga(c.file.data(), c.file.size(), &image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
  }
}

// Failures are decided before any texture is made, so no GL context is needed.
TEST(LoadTgaTexture, FailsWithAllBitsSet) {
  testfiles::ScratchDir dir;
  ASSERT_TRUE(testfiles::WriteFile(dir / "rle.tga", Changed(MakeTga(2, 1, 24, kBgr), 2, 10)));
  // Four by four at 32 bits needs 64 pixel bytes, but only kBgra's eight are written.
  ASSERT_TRUE(testfiles::WriteFile(dir / "cut.tga", MakeTga(4, 4, 32, kBgra)));
  Renderer renderer;
  // A missing file, an unsupported image type, short pixels and a folder all fail with the same
  // value.
  EXPECT_EQ(LoadTgaTexture(renderer, (dir / "missing.tga").c_str()), 0xFFFFFFFFu);
  EXPECT_EQ(LoadTgaTexture(renderer, (dir / "rle.tga").c_str()), 0xFFFFFFFFu);
  EXPECT_EQ(LoadTgaTexture(renderer, (dir / "cut.tga").c_str()), 0xFFFFFFFFu);
  EXPECT_EQ(LoadTgaTexture(renderer, dir.path.c_str()), 0xFFFFFFFFu);  // a folder
}

}  // namespace
