#include "data/image_tga.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace {
// No image ID, no colour map, type 2 (uncompressed true colour), colour-map
// spec zero, origin (0, 0).
constexpr uint8_t kFixedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr size_t kHeaderSize = 18;
}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, TgaImage* image) {
  *image = TgaImage{};
  if (data == nullptr || size < kHeaderSize) return false;
  if (std::memcmp(data, kFixedHeader, sizeof kFixedHeader) != 0) return false;
  const uint32_t width = data[13] * 256u + data[12];
  const uint32_t height = data[15] * 256u + data[14];
  const uint32_t bits = data[16];
  // data[17], the image descriptor, is not examined: rows stay in file order.
  if (width == 0 || height == 0 || (bits != 24 && bits != 32)) return false;

  const uint32_t bytesPerPixel = bits / 8;
  // At most 65535 * 65535 * 4: fits in 64 bits, checked against the real size
  // before anything is allocated.
  const uint64_t pixelBytes = static_cast<uint64_t>(width) * height * bytesPerPixel;
  if (pixelBytes > size - kHeaderSize) return false;

  TgaImage result;
  try {
    result.pixels.assign(data + kHeaderSize, data + kHeaderSize + pixelBytes);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  // Blue-green-red(-alpha) becomes red-green-blue(-alpha).
  for (uint64_t i = 0; i < pixelBytes; i += bytesPerPixel)
    std::swap(result.pixels[i], result.pixels[i + 2]);
  result.width = static_cast<int32_t>(width);
  result.height = static_cast<int32_t>(height);
  result.bytesPerPixel = static_cast<int32_t>(bytesPerPixel);
  *image = std::move(result);
  return true;
}
