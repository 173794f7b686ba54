// Feeds arbitrary bytes to the BMP decoder: it must never read outside the
// data, and an image it accepts must be exactly width * height * 3 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/image_bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpImage image;
  if (DecodeBmp(data, size, &image) == BmpDecodeResult::Ok) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
      std::abort();
  } else if (!image.pixels.empty()) {
    std::abort();
  }
  return 0;
}
