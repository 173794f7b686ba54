// Readers for the content tests: just enough of BMP, TGA and WAV to check the
// files the content tool writes are in the forms the game reads.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace content_test {

inline std::string GameDir() { return std::string(IV_TEST_BUILD_DIR) + "/game"; }

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
inline uint32_t Le32(const std::vector<uint8_t>& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }
inline bool PowerOfTwo(uint32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// Pixels as RGBA bytes in stored-row order (row 0 is the first row in the file).
struct Picture {
    std::string error;  // empty when the file is good
    uint32_t width = 0, height = 0, bits = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(uint32_t x, uint32_t storedRow) const { return &rgba[(size_t(storedRow) * width + x) * 4]; }
};

// 24-bit BMP with the 14-byte file header and the 40-byte info header,
// stored bottom-up, sides powers of two (the game uploads it without mipmaps).
inline Picture ReadBmp(const std::string& path) {
    Picture p;
    std::vector<uint8_t> b = ReadBytes(path);
    if (b.size() < 54) return p.error = path + ": missing or shorter than the BMP headers", p;
    if (b[0] != 'B' || b[1] != 'M') return p.error = path + ": no BM signature", p;
    if (Le32(b, 2) != b.size()) return p.error = path + ": file size field differs from the file", p;
    if (Le32(b, 14) != 40) return p.error = path + ": info header is not 40 bytes", p;
    int32_t w = int32_t(Le32(b, 18)), h = int32_t(Le32(b, 22));
    if (w <= 0 || h <= 0) return p.error = path + ": width and height must be positive", p;
    if (Le16(b, 26) != 1 || Le16(b, 28) != 24 || Le32(b, 30) != 0)
        return p.error = path + ": not uncompressed 24-bit", p;
    p.width = uint32_t(w), p.height = uint32_t(h), p.bits = 24;
    if (!PowerOfTwo(p.width) || !PowerOfTwo(p.height)) return p.error = path + ": sides not powers of two", p;
    const uint32_t offset = Le32(b, 10), rowBytes = (p.width * 3 + 3) & ~3u;
    if (offset < 54 || size_t(offset) + size_t(rowBytes) * p.height > b.size())
        return p.error = path + ": pixel data outside the file", p;
    p.rgba.resize(size_t(p.width) * p.height * 4);
    for (uint32_t r = 0; r < p.height; ++r)
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint8_t* s = &b[offset + size_t(r) * rowBytes + x * 3];
            uint8_t* d = &p.rgba[(size_t(r) * p.width + x) * 4];
            d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = 255;
        }
    return p;
}

// Uncompressed true-colour TGA with the fixed 12-byte start the game demands
// (no image ID, no colour map, type 2, origin 0), 24 or 32 bits, no extra bytes.
inline Picture ReadTga(const std::string& path) {
    Picture p;
    std::vector<uint8_t> b = ReadBytes(path);
    if (b.size() < 18) return p.error = path + ": missing or shorter than the TGA header", p;
    const uint8_t fixedStart[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        if (b[size_t(i)] != fixedStart[i]) return p.error = path + ": header byte " + std::to_string(i) + " differs", p;
    p.width = Le16(b, 12), p.height = Le16(b, 14), p.bits = b[16];
    if (p.bits != 24 && p.bits != 32) return p.error = path + ": not 24 or 32 bits per pixel", p;
    if (!PowerOfTwo(p.width) || !PowerOfTwo(p.height)) return p.error = path + ": sides not powers of two", p;
    const size_t bpp = p.bits / 8;
    if (b.size() != 18 + size_t(p.width) * p.height * bpp) return p.error = path + ": size differs from its header", p;
    p.rgba.resize(size_t(p.width) * p.height * 4);
    for (size_t i = 0; i < size_t(p.width) * p.height; ++i) {
        const uint8_t* s = &b[18 + i * bpp];
        uint8_t* d = &p.rgba[i * 4];
        d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = bpp == 4 ? s[3] : 255;
    }
    return p;
}

inline Picture ReadImage(const std::string& path) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".tga") == 0) return ReadTga(path);
    return ReadBmp(path);
}

// Colour never exceeds alpha: the hulls, turrets, debris and planet are drawn
// with (ONE, ONE_MINUS_SRC_ALPHA), so straight alpha would glow at the edges.
inline bool Premultiplied(const Picture& p) {
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        if (p.rgba[i] > p.rgba[i + 3] || p.rgba[i + 1] > p.rgba[i + 3] || p.rgba[i + 2] > p.rgba[i + 3]) return false;
    return true;
}

struct Wav {
    std::string error;
    uint32_t rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0; }
};

inline Wav ReadWav(const std::string& path) {
    Wav w;
    std::vector<uint8_t> b = ReadBytes(path);
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w.error = path + ": not a RIFF/WAVE file", w;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        size_t size = Le32(b, at + 4);
        if (at + 8 + size > b.size()) return w.error = path + ": chunk " + id + " runs past the end", w;
        if (id == "fmt ") {
            if (size < 16 || Le16(b, at + 8) != 1) return w.error = path + ": not PCM", w;
            w.channels = Le16(b, at + 10), w.rate = Le32(b, at + 12), w.bits = Le16(b, at + 22);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return w.error = path + ": data before fmt", w;
            for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(Le16(b, at + 8 + i)));
        }
        at += 8 + size + (size & 1);
    }
    if (!haveFormat) return w.error = path + ": no fmt chunk", w;
    if (w.bits != 16) return w.error = path + ": not 16-bit", w;
    if (w.samples.empty()) return w.error = path + ": no samples", w;
    return w;
}

}  // namespace content_test
