// BMP (Windows device-independent bitmap) decoding: bytes in, RGB image out.
// No files and no GL here, so the decoder can be tested and fuzzed alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// What the BMP reader hands to the texture upload: red, green, blue per pixel,
// rows packed with no padding, rows in the order the file stores them (for an
// ordinary bottom-up file the first row is the bottom of the picture; for a
// top-down file, one with a negative height, it is the top).
struct BmpImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3 bytes
};

enum class BmpDecodeResult {
  Ok,
  UnknownFormat,    // the info header has a size we do not know
  ConversionError,  // the header or the pixels cannot be turned into 24-bit RGB
  OutOfMemory,      // the pixel block could not be allocated
};

// Decodes a whole file held in memory. The data is untrusted: every size,
// offset and count is checked against `size` before it is used. On anything
// but Ok, `image` is left empty.
BmpDecodeResult DecodeBmp(const uint8_t* data, size_t size, BmpImage* image);
