// Small BMP and TGA files made in the tests, and a scratch folder to put them in.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace testfiles {

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

using Colour = std::array<uint8_t, 3>;

struct BmpLayout {
  bool fileHeader = true;
  uint32_t headerSize = 40;  // 12 = core header
  int32_t width = 1;
  int32_t height = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> masks;       // red, green, blue (written when given)
  std::vector<Colour> palette;          // written as blue, green, red (, 0)
  std::vector<std::vector<uint8_t>> rows;  // raw pixel bytes per stored row, unpadded
  uint8_t padByte = 0xEE;            // row padding, so it shows if it leaks
  uint32_t gap = 0;                  // bytes between the table and the pixels
};

// Builds a BMP file; the file header's pixel offset points at the pixels.
inline std::vector<uint8_t> MakeBmp(const BmpLayout& s) {
  const bool core = s.headerSize == 12;
  std::vector<uint8_t> body;
  PutU32(body, s.headerSize);
  if (core) {
    PutU16(body, static_cast<uint32_t>(s.width));
    PutU16(body, static_cast<uint32_t>(s.height));
    PutU16(body, 1);
    PutU16(body, s.bitCount);
  } else {
    PutU32(body, static_cast<uint32_t>(s.width));
    PutU32(body, static_cast<uint32_t>(s.height));
    PutU16(body, 1);
    PutU16(body, s.bitCount);
    PutU32(body, s.compression);
    PutU32(body, 0);  // image size
    PutU32(body, 2835);
    PutU32(body, 2835);
    PutU32(body, s.colorsUsed);
    PutU32(body, 0);
    if (s.headerSize >= 52)
      for (uint32_t m : s.masks) PutU32(body, m);
    while (body.size() < s.headerSize) body.push_back(0);
    if (s.headerSize < 52)
      for (uint32_t m : s.masks) PutU32(body, m);
  }
  for (const Colour& c : s.palette) {
    body.push_back(c[2]);
    body.push_back(c[1]);
    body.push_back(c[0]);
    if (!core) body.push_back(0);
  }
  body.insert(body.end(), s.gap, 0x55);
  const size_t pixelStart = body.size();
  for (const auto& row : s.rows) {
    body.insert(body.end(), row.begin(), row.end());
    while ((body.size() - pixelStart) % 4 != 0) body.push_back(s.padByte);
  }
  if (!s.fileHeader) return body;
  std::vector<uint8_t> file = {'B', 'M'};
  PutU32(file, static_cast<uint32_t>(14 + body.size()));
  PutU32(file, 0);
  PutU32(file, static_cast<uint32_t>(14 + pixelStart));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A 24-bit row from red-green-blue pixels (stored blue, green, red).
inline std::vector<uint8_t> Row24(const std::vector<Colour>& pixels) {
  std::vector<uint8_t> row;
  for (const Colour& p : pixels) {
    row.push_back(p[2]);
    row.push_back(p[1]);
    row.push_back(p[0]);
  }
  return row;
}

// A plain 24-bit BMP of one colour.
inline std::vector<uint8_t> SolidBmp(int width, int height, Colour colour) {
  BmpLayout s;
  s.width = width;
  s.height = height;
  s.rows.assign(height, Row24(std::vector<Colour>(width, colour)));
  return MakeBmp(s);
}

// An uncompressed true-colour TGA; `pixels` are in file order (blue, green,
// red[, alpha]).
inline std::vector<uint8_t> MakeTga(uint16_t width, uint16_t height, uint8_t bits,
                                    const std::vector<uint8_t>& pixels, uint8_t descriptor = 0) {
  std::vector<uint8_t> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutU16(file, width);
  PutU16(file, height);
  file.push_back(bits);
  file.push_back(descriptor);
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// A fresh folder under /tmp, removed with everything in it when done.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    char pattern[] = "/tmp/ironveil-img-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made ? made : "";
  }
  ~ScratchDir() {
    if (path.empty()) return;
    const int rc = std::system(("rm -rf '" + path + "'").c_str());
    (void)rc;
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

}  // namespace testfiles
