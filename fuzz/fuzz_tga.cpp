// Feeds arbitrary bytes to the TGA decoder: it must never read outside the
// data, and an image it accepts must be exactly width * height * depth bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/image_tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaImage image;
  if (DecodeTga(data, size, &image)) {
    if (image.width <= 0 || image.height <= 0 ||
        (image.bytesPerPixel != 3 && image.bytesPerPixel != 4) ||
        image.pixels.size() !=
            static_cast<size_t>(image.width) * image.height * image.bytesPerPixel)
      std::abort();
  } else if (!image.pixels.empty()) {
    std::abort();
  }
  return 0;
}
