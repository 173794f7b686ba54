// Screenshot files: the name from the local time, and a real PNG that reads
// back with the same pixels, written whole or not at all.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/screenshot.h"
#include "test_support.h"

namespace {

// tm_year counts from 1900 and tm_mon from zero, so month 11 is written as 12. Every field is two
// digits: 7 h 5 min 9 s gives 070509.
TEST(Screenshot, NameFromTheLocalTime) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 3;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(ScreenshotName(t), "ironveil-20261203-070509.png");
}

TEST(Screenshot, PngReadsBackPixelForPixel) {
  TempDir dir;
  const int w = 3, h = 2;
  std::vector<uint8_t> rgb;
  for (int i = 0; i < w * h; ++i) {
    // Three bytes per pixel: red, green and blue. Pixel 4's blue is set to 7 so one blue differs
    // from the rest.
    for (uint8_t c : {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i == 4 ? 7 : 200)}) {
      rgb.push_back(c);
    }
  }
  const std::string path = dir.File("shot.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, w, h, rgb, &error)) << error;

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  image.format = PNG_FORMAT_RGB;
  // With format RGB, PNG_IMAGE_SIZE gives 3 x 3 x 2 = 18 bytes. A row stride of 0 in
  // png_image_finish_read means the rows are packed with no gap.
  std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
  EXPECT_EQ(back, rgb);  // first row first
  // No temporary ".part" file is left beside the written picture.
  EXPECT_NE(access((path + ".part").c_str(), F_OK), 0);
}

TEST(Screenshot, AFailureSaysWhyAndLeavesNothing) {
  TempDir dir;
  const std::vector<uint8_t> rgb(3 * 2 * 2, 9);
  struct Case {
    std::string path;
    int w, h;
    const char* reason;
  };
  // A 3 x 2 picture needs 18 bytes but rgb holds 12, and a zero width gives no picture at all. A
  // missing folder reports the system's error text.
  const Case cases[] = {
      {dir.File("no/such/folder/shot.png"), 2, 2, "No such file or directory"},
      {dir.File("shot.png"), 3, 2, "no picture to write"},  // the wrong number of bytes
      {dir.File("shot.png"), 0, 2, "no picture to write"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePng(c.path, c.w, c.h, rgb, &error)) << c.path;
    EXPECT_EQ(error, c.reason);
    // After any failure, neither the target nor its ".part" file exists.
    EXPECT_NE(access(c.path.c_str(), F_OK), 0);
    EXPECT_NE(access((c.path + ".part").c_str(), F_OK), 0);
  }
}

}  // namespace
