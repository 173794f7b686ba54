/*
 * Decodes an in-memory BMP into packed 24-bit RGB rows. DecodeBmp finds the info header after an
 * optional "BM" file header and checks the dimensions, bit depth and compression. It then builds
 * three Channel extractors, from bitfield masks or from fixed 5-5-5 and 8-8-8 masks, and for
 * indexed depths a palette of at most 256 entries. Every offset is checked against the file size
 * before the output buffer is sized. Each source row is then converted pixel by pixel into a local
 * result that is moved into `image` at the end.
 */
#include "data/image_bmp.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// A V4/V5 header carries its three colour masks at offsets 40..51.
constexpr uint32_t kHeaderWithMasksSize = 52;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitfields = 3;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// One colour channel of a 16- or 32-bit pixel, scaled so the mask's full
// value becomes 255 (a 5-bit 31 is white, not 248).
struct Channel {
  // Bits of the pixel that hold this channel; zero makes the channel always read as 0.
  uint32_t mask = 0;
  int shift = 0;
  // The mask shifted down to bit 0, so the largest raw value; it stays 0 only for a zero mask.
  uint64_t max = 0;
};

// Counts the mask's trailing zero bits to get the shift: for 0x03E0 the loop stops at shift 5 and
// max is 31. The early return on a zero mask keeps the loop from running without end.
Channel MakeChannel(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1u) == 0) ++c.shift;
  c.max = mask >> c.shift;
  return c;
}

uint8_t Expand(const Channel& c, uint32_t pixel) {
  if (c.mask == 0) return 0;
  uint64_t v = (pixel & c.mask) >> c.shift;
  // Rounds to the nearest value: a 5-bit 16 gives (16*255+15)/31 = 132, and 31 gives 255. max is
  // at least 1 here because a nonzero mask has a set bit.
  return static_cast<uint8_t>((v * 255 + c.max / 2) / c.max);
}

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

}  // namespace

BmpDecodeResult DecodeBmp(const uint8_t* data, size_t size, BmpImage* image) {
  *image = BmpImage{};
  if (data == nullptr) return BmpDecodeResult::UnknownFormat;
  const uint64_t fileSize = size;

  // A file that begins with "BM" carries the 14-byte file header; otherwise
  // the data starts with the info header.
  const bool hasFileHeader = fileSize >= 2 && data[0] == 'B' && data[1] == 'M';
  const uint64_t headerPos = hasFileHeader ? kFileHeaderSize : 0;
  // Without four bytes for the header size there is nothing to identify, so this is reported as an
  // unknown format rather than a broken file.
  if (headerPos + 4 > fileSize) return BmpDecodeResult::UnknownFormat;
  const uint32_t headerSize = ReadU32(data + headerPos);
  const bool core = headerSize == kCoreHeaderSize;
  // Size 12 and sizes of 40 and up are accepted; larger ones are read as an info header followed
  // by extra fields.
  if (!core && headerSize < kInfoHeaderSize) return BmpDecodeResult::UnknownFormat;
  if (headerPos + headerSize > fileSize) return BmpDecodeResult::ConversionError;
  const uint8_t* header = data + headerPos;

  int64_t width, height;
  uint32_t bitCount, compression = kCompressionRgb, colorsUsed = 0;
  if (core) {
    // Core headers store 16-bit unsigned dimensions, so width and height cannot be negative here.
    width = ReadU16(header + 4);
    height = ReadU16(header + 6);
    bitCount = ReadU16(header + 10);
  } else {
    width = static_cast<int32_t>(ReadU32(header + 4));
    height = static_cast<int32_t>(ReadU32(header + 8));
    bitCount = ReadU16(header + 14);
    compression = ReadU32(header + 16);
    colorsUsed = ReadU32(header + 32);
  }
  // A negative height marks a top-down file; its rows are kept in file order
  // like every other, so only the magnitude matters here.
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0) return BmpDecodeResult::ConversionError;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32)
    return BmpDecodeResult::ConversionError;
  const bool bitfields = compression == kCompressionBitfields;
  if (compression != kCompressionRgb && !bitfields) return BmpDecodeResult::ConversionError;
  // Bitfields are taken only with info headers and 16- or 32-bit pixels.
  if (bitfields && (core || (bitCount != 16 && bitCount != 32)))
    return BmpDecodeResult::ConversionError;

  uint64_t tablePos = headerPos + headerSize;
  Channel red, green, blue;
  if (bitfields) {
    const uint8_t* masks;
    // A header of 52 bytes or more holds the masks itself. A shorter info header is followed by 12
    // bytes of masks, which also move the colour table start.
    if (headerSize >= kHeaderWithMasksSize) {
      masks = header + kInfoHeaderSize;
    } else {
      if (tablePos + 12 > fileSize) return BmpDecodeResult::ConversionError;
      masks = data + tablePos;
      tablePos += 12;
    }
    red = MakeChannel(ReadU32(masks));
    green = MakeChannel(ReadU32(masks + 4));
    blue = MakeChannel(ReadU32(masks + 8));
  } else if (bitCount == 16) {
    red = MakeChannel(0x7C00);
    green = MakeChannel(0x03E0);
    blue = MakeChannel(0x001F);
  } else {
    red = MakeChannel(0xFF0000);
    green = MakeChannel(0x00FF00);
    blue = MakeChannel(0x0000FF);
  }

  // The colour table: three-byte entries after a core header, four after an
  // info header. Indices past its end read as black.
  const uint64_t entrySize = core ? 3 : 4;
  uint64_t tableEntries = 0;
  if (bitCount <= 8)
    tableEntries = (core || colorsUsed == 0) ? (uint64_t{1} << bitCount) : colorsUsed;
  else
    tableEntries = colorsUsed;
  Rgb palette[256];
  uint64_t usable = 0;
  if (bitCount <= 8) {
    // Only the first 2^bitCount entries can be indexed, so at most 256 are copied. tableEntries
    // still counts the whole table for locating the pixels.
    usable = std::min<uint64_t>(tableEntries, uint64_t{1} << bitCount);
    if (tablePos + usable * entrySize > fileSize) return BmpDecodeResult::ConversionError;
    for (uint64_t i = 0; i < usable; ++i) {
      const uint8_t* e = data + tablePos + i * entrySize;
      // Table entries are stored blue, green, red.
      palette[i] = Rgb{e[2], e[1], e[0]};
    }
  }

  uint64_t pixelPos = tablePos + tableEntries * entrySize;  // no overflow: both < 2^35
  if (hasFileHeader) {
    const uint32_t offset = ReadU32(data + 10);
    // A nonzero pixel-data offset in the file header replaces the computed position; it is checked
    // against the file size below.
    if (offset != 0) pixelPos = offset;
  }

  // Rows are padded to four bytes; the last row may lack its padding.
  const uint64_t rowBits = static_cast<uint64_t>(width) * bitCount;
  // Example: width 3 at 24 bits gives 72 row bits, a stride of 12 bytes and a last row of 9 bytes.
  const uint64_t stride = (rowBits + 31) / 32 * 4;
  const uint64_t lastRowBytes = (rowBits + 7) / 8;
  if (pixelPos > fileSize) return BmpDecodeResult::ConversionError;
  const uint64_t available = fileSize - pixelPos;
  if (lastRowBytes > available) return BmpDecodeResult::ConversionError;
  // Rows 0..height-2 each need a full stride and the last row needs lastRowBytes, so
  // (height-1)*stride + lastRowBytes must fit in available. Dividing avoids overflowing that
  // product.
  if (static_cast<uint64_t>(height - 1) > (available - lastRowBytes) / stride)
    return BmpDecodeResult::ConversionError;

  // The pixel data fits in the file, so width * height is bounded by it.
  const uint64_t outBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
  // This can only trigger where size_t is narrower than 64 bits.
  if (outBytes > std::numeric_limits<size_t>::max()) return BmpDecodeResult::OutOfMemory;
  BmpImage result;
  try {
    result.pixels.resize(static_cast<size_t>(outBytes));
  } catch (const std::bad_alloc&) {
    return BmpDecodeResult::OutOfMemory;
  } catch (const std::length_error&) {
    return BmpDecodeResult::OutOfMemory;
  }
  result.width = static_cast<int32_t>(width);
  result.height = static_cast<int32_t>(height);

  uint8_t* out = result.pixels.data();
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = data + pixelPos + static_cast<uint64_t>(row) * stride;
    for (int64_t x = 0; x < width; ++x, out += 3) {
      switch (bitCount) {
        case 1:
        case 4:
        case 8: {
          const uint64_t bit = static_cast<uint64_t>(x) * bitCount;
          const unsigned byte = src[bit / 8];
          // Pixels are packed from the high bit down. At 1 bit, x = 10 is bit 10, so it reads byte
          // 1 shifted right by 8-1-2 = 5.
          const unsigned index =
              (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1u);
          // Indices past the stored table read as black.
          const Rgb c = index < usable ? palette[index] : Rgb{};
          out[0] = c.r;
          out[1] = c.g;
          out[2] = c.b;
          break;
        }
        case 16: {
          const uint32_t p = ReadU16(src + x * 2);
          out[0] = Expand(red, p);
          out[1] = Expand(green, p);
          out[2] = Expand(blue, p);
          break;
        }
        case 24: {
          const uint8_t* p = src + x * 3;
          out[0] = p[2];
          out[1] = p[1];
          out[2] = p[0];
          break;
        }
        // Only 32-bit pixels reach this case.
        default: {
          const uint32_t p = ReadU32(src + x * 4);
          out[0] = Expand(red, p);
          out[1] = Expand(green, p);
          out[2] = Expand(blue, p);
          break;
        }
      }
    }
  }
  *image = std::move(result);
  return BmpDecodeResult::Ok;
}
