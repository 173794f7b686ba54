// TGA decoding for the one kind of TGA the game reads: uncompressed true
// colour, 24 or 32 bits, no image ID, no colour map, origin (0, 0).
// Bytes in, image out; no files and no GL, so it can be tested and fuzzed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct TgaImage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerPixel = 0;    // 3 (red, green, blue) or 4 (with alpha)
  std::vector<uint8_t> pixels;  // width * height * bytesPerPixel, rows in file order
};

// Decodes a whole file held in memory. False (and `image` left empty) for
// anything but the accepted kind, or when the pixels do not fit in `size`.
// The pixel rows are not flipped, whatever the image descriptor says.
bool DecodeTga(const uint8_t* data, size_t size, TgaImage* image);
