/*
 * Tests DecodeBmp against in-memory files built by MakeBmp, then ReadBmpImage and LoadBmpTexture
 * against files written to a scratch folder. Each good case gives the expected packed
 * red-green-blue bytes in stored row order, so a decoder that flips bottom-up rows or lets row
 * padding leak in fails. Bad cases patch single fields of a small valid file and expect the named
 * result, with the output image left at width 0 and no pixels. The reader fixture records message
 * boxes through a hook, so error reporting is checked as exactly one box per broken file and none
 * for a missing one.
 */
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/reset.h"
#include "data/image_bmp.h"
#include "platform/message_box.h"
#include "render/textures.h"
#include "tests/unit/image_test_files.h"
#include "tests/test_game.h"

using testfiles::BmpLayout;
using testfiles::MakeBmp;
using testfiles::Colour;
using testfiles::Row24;

namespace {

// Joins the three-byte colours into one byte run, the form image.pixels is compared in.
std::vector<uint8_t> Flatten(const std::vector<Colour>& pixels) {
  std::vector<uint8_t> out;
  for (const Colour& p : pixels) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const Colour kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
const Colour kA{10, 20, 30}, kB{200, 100, 50}, kC{1, 2, 3}, kD{250, 0, 5}, kE{7, 77, 177};

// Filler {9, 9, 9} everywhere except indices 2, 7 and 15, so a 4-bit decoder that takes the wrong
// nibble lands on the filler.
std::vector<Colour> Palette16() {
  std::vector<Colour> p(16, Colour{9, 9, 9});
  p[2] = kC;
  p[7] = kE;
  p[15] = kD;
  return p;
}

struct GoodCase {
  const char* name;
  BmpLayout layout;
  int width, height;
  std::vector<Colour> pixels;  // expected, in stored row order
  size_t trim = 0;          // bytes cut off the end of the file
};

// Sets only what every case needs; header size, compression, masks, palette and the file header
// keep BmpLayout's defaults unless a case overrides them.
BmpLayout Layout(int width, int height, int bits, std::vector<std::vector<uint8_t>> rows) {
  BmpLayout s;
  s.width = width;
  s.height = height;
  s.bitCount = static_cast<uint16_t>(bits);
  s.rows = std::move(rows);
  return s;
}

std::vector<GoodCase> GoodCases() {
  std::vector<GoodCase> cases;
  {
    BmpLayout s = Layout(3, 2, 1, {{0xA0}, {0x60}});  // 1,0,1 and 0,1,1
    s.palette = {kA, kB};
    cases.push_back({"1bpp", s, 3, 2, {kB, kA, kB, kA, kB, kB}});
  }
  {
    BmpLayout s = Layout(3, 1, 4, {{0x2F, 0x70}});  // indices 2, 15, 7
    s.palette = Palette16();
    cases.push_back({"4bpp", s, 3, 1, {kC, kD, kE}});
  }
  {
    // A short table (3 colours); an index past it reads as black.
    BmpLayout s = Layout(2, 2, 8, {{0, 2}, {1, 200}});
    s.colorsUsed = 3;
    s.palette = {kA, kB, kC};
    // Rows are read as stored: {0, 2} gives kA then kC, and {1, 200} gives kB then black.
    cases.push_back({"8bpp short table", s, 2, 2, {kA, kC, kB, kBlack}});
  }
  {
    // 5-5-5; the top bit is not colour; 16 of 31 scales to 132.
    BmpLayout s = Layout(4, 1, 16, {});
    std::vector<uint8_t> row;
    for (uint32_t v : {0x7FFFu, 0x7C00u, 0x0210u, 0x801Fu}) testfiles::PutU16(row, v);
    s.rows = {row};
    cases.push_back({"16bpp 5-5-5", s, 4, 1, {kWhite, kRed, {0, 132, 132}, kBlue}});
  }
  {
    BmpLayout s = Layout(3, 1, 16, {});
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    std::vector<uint8_t> row;
    // 0x0400 puts 32 of 63 in the 6-bit green field, which scales to 130; 0xF800 fills only the
    // red mask, giving full red.
    for (uint32_t v : {0xFFFFu, 0x0400u, 0xF800u}) testfiles::PutU16(row, v);
    s.rows = {row};
    cases.push_back({"16bpp bitfields 5-6-5", s, 3, 1, {kWhite, {0, 130, 0}, kRed}});
  }
  {
    // The same masks, but MakeBmp writes them inside the header when headerSize is 52 or more,
    // instead of after a 40-byte header.
    BmpLayout s = Layout(3, 1, 16, {});
    s.headerSize = 124;  // masks inside the header
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    std::vector<uint8_t> row;
    for (uint32_t v : {0xFFFFu, 0x0400u, 0x001Fu}) testfiles::PutU16(row, v);
    s.rows = {row};
    cases.push_back({"16bpp bitfields in a 124-byte header", s, 3, 1, {kWhite, {0, 130, 0}, kBlue}});
  }
  {
    // Three pixels wide: every stored row carries three padding bytes.
    BmpLayout s = Layout(3, 2, 24, {Row24({kRed, kA, kB}), Row24({kC, kD, kE})});
    cases.push_back({"24bpp three wide", s, 3, 2, {kRed, kA, kB, kC, kD, kE}});
  }
  {
    // Each pixel is stored blue, green, red, then a fourth byte that is dropped: 11 22 33 99 gives
    // red 0x33, green 0x22, blue 0x11.
    BmpLayout s = Layout(2, 1, 32, {{0x11, 0x22, 0x33, 0x99, 0xFF, 0x00, 0x80, 0x00}});
    cases.push_back({"32bpp 8-8-8", s, 2, 1, {{0x33, 0x22, 0x11}, {0x80, 0x00, 0xFF}}});
  }
  {
    BmpLayout s = Layout(1, 1, 32, {{1, 2, 3, 4}});
    s.compression = 3;
    // The masks pick bytes of the little-endian value 0x04030201, so red is 1, green 2 and blue 3,
    // and the fourth byte is ignored.
    s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    cases.push_back({"32bpp bitfields", s, 1, 1, {{1, 2, 3}}});
  }
  {
    BmpLayout s = Layout(2, 1, 8, {{1, 255}});
    // A 12-byte core header stores 16-bit width and height, and MakeBmp writes its table entries
    // as three bytes; the full 256-entry table puts index 255 in its last slot.
    s.headerSize = 12;
    s.fileHeader = false;
    s.palette.assign(256, kA);
    s.palette[1] = kB;
    s.palette[255] = kE;
    cases.push_back({"core header, no file header", s, 2, 1, {kB, kE}});
  }
  {
    BmpLayout s = Layout(2, 2, 24, {Row24({kRed, kBlue}), Row24({kA, kB})});
    s.headerSize = 12;
    cases.push_back({"core header 24bpp", s, 2, 2, {kRed, kBlue, kA, kB}});
  }
  {
    // Without a file header the pixels follow the (optional) table.
    BmpLayout s = Layout(1, 1, 24, {Row24({kD})});
    s.fileHeader = false;
    // The two-entry table must be stepped over to reach the pixels, although 24-bit pixels never
    // index it.
    s.colorsUsed = 2;
    s.palette = {kWhite, kWhite};
    cases.push_back({"24bpp with a table, no file header", s, 1, 1, {kD}});
  }
  {
    // Top-down: the rows stay in the order the file stores them.
    BmpLayout s = Layout(1, -2, 24, {Row24({kRed}), Row24({kBlue})});
    // Height -2 marks a top-down file; the decoded height is reported as a positive 2.
    cases.push_back({"top-down", s, 1, 2, {kRed, kBlue}});
  }
  {
    BmpLayout s = Layout(1, 1, 24, {Row24({kE})});
    // Ten 0x55 bytes sit between the header and the pixels; only the file header's pixel offset
    // says to skip them.
    s.gap = 10;
    cases.push_back({"pixel offset of the file header", s, 1, 1, {kE}});
  }
  {
    BmpLayout s = Layout(1, 2, 24, {Row24({kA}), Row24({kB})});
    // A one-wide 24-bit row is 3 bytes plus 1 pad, so trimming 1 byte drops only the last row's
    // pad, and the file must still decode.
    cases.push_back({"last row without its padding", s, 1, 2, {kA, kB}, 1});
  }
  return cases;
}

TEST(DecodeBmp, DecodesEveryKindToPackedRgbRowsInFileOrder) {
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = MakeBmp(c.layout);
    file.resize(file.size() - c.trim);
    BmpImage image;
    ASSERT_EQ(DecodeBmp(file.data(), file.size(), &image), BmpDecodeResult::Ok);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.pixels, Flatten(c.pixels));
  }
}

struct BadCase {
  const char* name;
  std::vector<uint8_t> file;
  BmpDecodeResult expected;
};

// Overwrites bytes of a copy starting at offset at; at() throws if the patch runs past the end, so
// a wrong offset fails the test instead of writing outside the file.
std::vector<uint8_t> With(std::vector<uint8_t> file, size_t at, std::vector<uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) file.at(at + i) = bytes[i];
  return file;
}

std::vector<uint8_t> U32(uint32_t v) {
  std::vector<uint8_t> out;
  testfiles::PutU32(out, v);
  return out;
}

TEST(DecodeBmp, RejectsBrokenAndCraftedFiles) {
  const std::vector<uint8_t> good = testfiles::SolidBmp(2, 2, kRed);  // 14 + 40 + 16 bytes
  // Four bytes short of the end of the last padded row.
  std::vector<uint8_t> truncatedPixels(good.begin(), good.end() - 4);
  // Thirty bytes stop inside the 40-byte info header that starts at offset 14.
  std::vector<uint8_t> truncatedHeader(good.begin(), good.begin() + 30);
  // A one-pixel file claims 0xFFFFFFFF colours while only 256 entries are written; the count must
  // be rejected, not trusted.
  BmpLayout tooManyColours = Layout(1, 1, 8, {{0}});
  tooManyColours.fileHeader = false;
  tooManyColours.colorsUsed = 0xFFFFFFFF;
  tooManyColours.palette.assign(256, kA);  // the table itself fits
  BmpLayout rle = Layout(2, 1, 8, {{0, 0}});
  rle.compression = 1;
  rle.palette = {kA};
  BmpLayout bitfields24 = Layout(1, 1, 24, {Row24({kA})});
  bitfields24.compression = 3;
  bitfields24.masks = {0xFF, 0xFF00, 0xFF0000};
  BmpLayout shortTable = Layout(1, 1, 8, {});
  shortTable.fileHeader = false;
  shortTable.palette = {kA};  // 256 entries expected, one present, file ends

  // Offsets follow MakeBmp's layout: 10 is the pixel offset, 14 the header size, 18 the width, 22
  // the height and 28 the bit count. Header sizes 16 and 0 are unknown formats, but a size running
  // past the file's end is a conversion error.
  const std::vector<BadCase> cases = {
      {"empty", {}, BmpDecodeResult::UnknownFormat},
      {"only BM", {'B', 'M'}, BmpDecodeResult::UnknownFormat},
      {"header size 16", With(good, 14, U32(16)), BmpDecodeResult::UnknownFormat},
      {"header size 0", With(good, 14, U32(0)), BmpDecodeResult::UnknownFormat},
      {"header past the end", With(good, 14, U32(0xFFFFFFF0)), BmpDecodeResult::ConversionError},
      {"truncated header", truncatedHeader, BmpDecodeResult::ConversionError},
      {"truncated pixels", truncatedPixels, BmpDecodeResult::ConversionError},
      {"width 0", With(good, 18, U32(0)), BmpDecodeResult::ConversionError},
      {"negative width", With(good, 18, U32(static_cast<uint32_t>(-2))), BmpDecodeResult::ConversionError},
      {"height 0", With(good, 22, U32(0)), BmpDecodeResult::ConversionError},
      {"height INT_MIN", With(good, 22, U32(0x80000000u)), BmpDecodeResult::ConversionError},
      {"huge width", With(good, 18, U32(0x7FFFFFFF)), BmpDecodeResult::ConversionError},
      {"huge height", With(good, 22, U32(0x7FFFFFFF)), BmpDecodeResult::ConversionError},
      {"2 bits per pixel", With(good, 28, {2, 0}), BmpDecodeResult::ConversionError},
      {"pixel offset past the end", With(good, 10, U32(0xFFFFFFFF)), BmpDecodeResult::ConversionError},
      {"colour count past the end", MakeBmp(tooManyColours), BmpDecodeResult::ConversionError},
      {"colour table cut short", MakeBmp(shortTable), BmpDecodeResult::ConversionError},
      {"run-length compression", MakeBmp(rle), BmpDecodeResult::ConversionError},
      {"bitfields at 24 bits", MakeBmp(bitfields24), BmpDecodeResult::ConversionError},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    BmpImage image;
    // Set to 5 first, so the later check proves the decoder zeroes the image when it fails.
    image.width = 5;
    EXPECT_EQ(DecodeBmp(c.file.data(), c.file.size(), &image), c.expected);
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
  }
}

// --- the file reader and its message boxes ---------------------------------

struct Box {
  std::string text, caption;
  platform::BoxButtons buttons;
  platform::BoxIcon icon;
};

class BmpReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState(game);
    // Records each box the reader would show; the hook returns true.
    platform::SetMessageBoxHook([this](const std::string& text, const std::string& caption,
                                       platform::BoxButtons buttons, platform::BoxIcon icon) {
      boxes.push_back({text, caption, buttons, icon});
      return true;
    });
  }
  // Clears the hook, whose lambda captures this fixture, so later boxes are not pushed into a
  // destroyed vector.
  void TearDown() override { platform::SetMessageBoxHook(nullptr); }
  std::vector<Box> boxes;
  testfiles::ScratchDir dir;
  Renderer renderer;
};

TEST_F(BmpReader, MissingFileYieldsNothingSilently) {
  BmpImage image;
  // A missing file and a null path both fail with no box; the texture loader returns 0 for the
  // same missing file, also without a box.
  EXPECT_FALSE(ReadBmpImage((dir / "nothing.bmp").c_str(), &image));
  EXPECT_FALSE(ReadBmpImage(nullptr, &image));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(LoadBmpTexture(renderer, (dir / "nothing.bmp").c_str()), 0u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BmpReader, ReadsAGoodFileWithoutAWord) {
  ASSERT_TRUE(testfiles::WriteFile(dir / "ok.bmp", testfiles::SolidBmp(2, 1, kB)));
  BmpImage image;
  ASSERT_TRUE(ReadBmpImage((dir / "ok.bmp").c_str(), &image));
  EXPECT_EQ(image.pixels, Flatten({kB, kB}));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BmpReader, ShowsOneErrorBoxPerBrokenFile) {
  const std::vector<uint8_t> good = testfiles::SolidBmp(2, 2, kRed);
  // Header size 20 makes this file an unknown format.
  ASSERT_TRUE(testfiles::WriteFile(dir / "header.bmp", With(good, 14, U32(20))));
  // Five bytes short of the end, which cuts into the pixels.
  ASSERT_TRUE(testfiles::WriteFile(dir / "cut.bmp", {good.begin(), good.end() - 5}));
  ASSERT_TRUE(testfiles::WriteFile(dir / "empty.bmp", {}));
  // A folder with a .bmp name fails to open just as the empty file does, with its path in the
  // text.
  ASSERT_EQ(mkdir((dir / "folder.bmp").c_str(), 0755), 0);

  struct Case {
    std::string file, text;
  };
  const std::vector<Case> cases = {
      {"header.bmp", "Unknown DIB file format."},
      {"cut.bmp", "Image file conversion error."},
      {"empty.bmp", "Failed to open DIB file " + (dir / "empty.bmp") + ".\n"},
      {"folder.bmp", "Failed to open DIB file " + (dir / "folder.bmp") + ".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Cleared for each case, so the count covers only this file's read.
    boxes.clear();
    BmpImage image;
    EXPECT_FALSE(ReadBmpImage((dir / c.file).c_str(), &image));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].buttons, platform::BoxButtons::Ok);
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Exclamation);
    // No texture either (and no GL touched, there is no context here).
    boxes.clear();
    // The texture loader reports the same fault with one more box and returns 0.
    EXPECT_EQ(LoadBmpTexture(renderer, (dir / c.file).c_str()), 0u);
    EXPECT_EQ(boxes.size(), 1u);
  }
}

}  // namespace
