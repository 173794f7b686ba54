/*
 * Turns float RGBA images into uncompressed BMP and TGA files, and supplies the helpers used to
 * make them: a seeded random source, a cairo Canvas whose pixels can be read back, tileable value
 * noise and fBm, a separable box blur, additive glows and stroke-drawn letters. Images keep the
 * picture's top row at index 0, and each writer uses SourceRow to pick which image row goes first
 * in the file. Both writers build the whole file in a byte vector, little-endian through
 * Put16/Put32, and pass it to WriteFile in one call. Colours are clamped and rounded to bytes only
 * when written.
 */
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace gen {

uint32_t Rng::Next() {
    // splitmix64
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Returns the upper 32 bits of the mixed 64-bit value.
    return uint32_t((z ^ (z >> 31)) >> 32);
}

// Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the largest result
// is 16777215/16777216 and 1.0 is never returned.
float Rng::Unit() { return float(Next() >> 8) / 16777216.0f; }
float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
// Counts hi - lo + 1 values; for example Int(3, 5) is 3 plus Next() % 3.
int Rng::Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

static uint8_t ToByte(float v) {
    // Clamps to [0, 1], then rounds to the nearest byte: 0.5 gives 127.5, which rounds to 128.
    return uint8_t(std::lround(Clamp01(v) * 255.0f));
}

static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    size_t n = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // The file is closed before the count is checked, so the handle is released on a short write
    // too.
    std::fclose(f);
    if (n != bytes.size()) throw std::runtime_error("short write " + path);
}

// Low byte first, as BMP and TGA headers need; Put32 writes 0x12345678 as 78 56 34 12.
static void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

static int SourceRow(int fileRow, int height, RowOrder order) {
    // With BottomRowFirst and height 4, file row 0 reads image row 3.
    return order == RowOrder::TopRowFirst ? fileRow : height - 1 - fileRow;
}

void WriteBmp24(const std::string& path, const Image& img, RowOrder order) {
    // Each BMP row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16
    // with one pad byte.
    const int rowBytes = (img.width * 3 + 3) & ~3;
    const uint32_t dataSize = uint32_t(rowBytes) * img.height;
    std::vector<uint8_t> b;
    // 54 is the 14-byte file header plus the 40-byte info header written below.
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + dataSize);
    Put32(b, 0);
    // Offset of the pixel data from the start of the file.
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(img.width));
    Put32(b, uint32_t(img.height));  // positive: rows stored bottom-up
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);  // no compression
    Put32(b, dataSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    // Zero palette entries, as fits 24-bit pixels.
    Put32(b, 0);
    Put32(b, 0);
    for (int fileRow = 0; fileRow < img.height; ++fileRow) {
        int y = SourceRow(fileRow, img.height, order);
        for (int x = 0; x < img.width; ++x) {
            const Rgba& p = img.At(x, y);
            // Each pixel is stored in the order blue, green, red.
            b.push_back(ToByte(p.b));
            b.push_back(ToByte(p.g));
            b.push_back(ToByte(p.r));
        }
        for (int pad = img.width * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    WriteFile(path, b);
}

void WriteTga(const std::string& path, const Image& img, int bits, RowOrder order) {
    // Any other depth throws before a byte is written.
    if (bits != 24 && bits != 32) throw std::runtime_error("TGA bits");
    std::vector<uint8_t> b;
    // No image ID, no colour map, uncompressed true colour, origin (0, 0).
    const uint8_t fixedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), fixedHeader, fixedHeader + 12);
    Put16(b, uint32_t(img.width));
    Put16(b, uint32_t(img.height));
    b.push_back(uint8_t(bits));
    b.push_back(bits == 32 ? 8 : 0);  // alpha bits; bottom-left origin
    // TGA rows carry no padding.
    for (int fileRow = 0; fileRow < img.height; ++fileRow) {
        int y = SourceRow(fileRow, img.height, order);
        for (int x = 0; x < img.width; ++x) {
            const Rgba& p = img.At(x, y);
            b.push_back(ToByte(p.b));
            b.push_back(ToByte(p.g));
            b.push_back(ToByte(p.r));
            if (bits == 32) b.push_back(ToByte(p.a));
        }
    }
    WriteFile(path, b);
}

Canvas::Canvas(int w, int h, double halfW, double halfH) : width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    // The origin moves to the pixel centre of the surface; a 64 x 64 canvas with half-extents 32
    // maps user (0, 32) to pixel (32, 0), its top edge.
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The negative y factor makes +y point up in user space.
    cairo_scale(cr, w / (2.0 * halfW), -h / (2.0 * halfH));
    // Round joins and caps become the default for every stroke on this canvas.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

Image Canvas::ToImage() const {
    // Flushing makes pending cairo drawing land in memory before the raw data is read.
    cairo_surface_flush(surface);
    Image img(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by cairo's stride, which may exceed width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t v = row[x];  // premultiplied ARGB in native order
            Rgba& p = img.At(x, y);
            // Channels are copied as cairo stores them, so colour stays premultiplied.
            p.a = float((v >> 24) & 255) / 255.0f;
            p.r = float((v >> 16) & 255) / 255.0f;
            p.g = float((v >> 8) & 255) / 255.0f;
            p.b = float(v & 255) / 255.0f;
        }
    }
    return img;
}

static uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

static float Lattice(int x, int y, int period, uint32_t seed) {
    // Wraps into [0, period) for negatives too: x = -1 with period 4 gives ((-1 % 4) + 4) % 4 = 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return float(Hash(uint32_t(x), uint32_t(y), seed) & 0xFFFFFF) / 16777215.0f;
}

// Value noise: the four corner values of the cell around (x, y) are blended bilinearly with
// smoothed weights; since Lattice wraps, with period 4 the cell at x0 = 3 blends corners 3 and 0,
// which closes the seam.
float TileNoise(float x, float y, int period, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // 3f^2 - 2f^3 has zero slope at both cell edges, so no creases show along lattice lines.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
    float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
    float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// x and y in [0, 1) of the tile; each octave doubles the lattice period.
float TileFbm(float x, float y, int basePeriod, int octaves, uint32_t seed) {
    // Amplitude halves per octave and norm sums the amplitudes (three octaves: 0.875), keeping the
    // result within [0, 1].
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // Scaling the tile position by period turns [0, 1) into lattice cells; the seed shifts per
        // octave so octaves differ.
        sum += amp * TileNoise(x * period, y * period, period, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float Smoothstep(float e0, float e1, float v) {
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

void Blur(std::vector<float>& f, int w, int h, int radius, bool wrap) {
    // A radius of 0 or less leaves the field unchanged.
    if (radius <= 0) return;
    std::vector<float> tmp(f.size());
    // Out-of-range samples either wrap around or repeat the nearest edge value.
    auto idx = [&](int v, int n) {
        if (wrap) return ((v % n) + n) % n;
        return std::clamp(v, 0, n - 1);
    };
    // A horizontal pass into tmp, then a vertical pass back into f; each output averages 2 *
    // radius + 1 samples.
    const float norm = 1.0f / float(2 * radius + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = 0;
            for (int k = -radius; k <= radius; ++k) s += f[size_t(y) * w + idx(x + k, w)];
            tmp[size_t(y) * w + x] = s * norm;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = 0;
            for (int k = -radius; k <= radius; ++k) s += tmp[size_t(idx(y + k, h)) * w + x];
            f[size_t(y) * w + x] = s * norm;
        }
}

void Premultiply(Image& img) {
    // Scales colour by alpha in place, so a second call would scale it again.
    for (Rgba& p : img.px) {
        p.r *= p.a;
        p.g *= p.a;
        p.b *= p.a;
    }
}

void AddGlow(Image& img, float cx, float cy, float radius, Rgba c, float falloff, bool wrap) {
    // One cell beyond ceil(radius) covers every pixel centre inside the radius.
    int r = int(std::ceil(radius)) + 1;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            int x = int(std::floor(cx)) + dx, y = int(std::floor(cy)) + dy;
            if (wrap) {
                x = ((x % img.width) + img.width) % img.width;
                y = ((y % img.height) + img.height) % img.height;
            } else if (x < 0 || y < 0 || x >= img.width || y >= img.height) {
                continue;
            }
            // Distance uses the unwrapped pixel centre, so a glow that wraps keeps its round shape
            // across the edge.
            float px = float(int(std::floor(cx)) + dx) + 0.5f - cx;
            float py = float(int(std::floor(cy)) + dy) + 0.5f - cy;
            float d = std::sqrt(px * px + py * py) / radius;
            if (d >= 1) continue;
            // For example d = 0.5 with falloff 2 adds a quarter of the colour; sums are not
            // clamped here, only at write time.
            float k = std::pow(1 - d, falloff);
            Rgba& p = img.At(x, y);
            p.r += c.r * k;
            p.g += c.g * k;
            p.b += c.b * k;
            p.a += c.a * k;
        }
}

void SetRgb(cairo_t* cr, uint32_t hex, double alpha) {
    // hex is 0xRRGGBB: 0x4C7FD0 gives red 0x4C / 255, about 0.30.
    cairo_set_source_rgba(cr, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0,
                          (hex & 255) / 255.0, alpha);
}

// Letters on a 4 x 6 grid, y up; each stroke is a polyline of grid points.
struct Glyph {
    char c;
    std::vector<std::vector<std::pair<float, float>>> strokes;
};

static const std::vector<Glyph>& Glyphs() {
    // Built once, on the first call.
    static const std::vector<Glyph> glyphs = {
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'P', {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
        {'T', {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}},
        {'I', {{{1, 6}, {3, 6}}, {{2, 6}, {2, 0}}, {{1, 0}, {3, 0}}}},
        {'N', {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}}},
        {'S', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}, {3, 3}, {4, 2}, {4, 1}, {3, 0}, {1, 0}, {0, 1}}}},
        {'C', {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}}}},
        {'L', {{{0, 6}, {0, 0}, {4, 0}}}},
        {'E', {{{4, 6}, {0, 6}, {0, 0}, {4, 0}}, {{0, 3}, {3, 3}}}},
    };
    return glyphs;
}

void StrokeText(cairo_t* cr, const std::string& text, double cx, double cy, double height) {
    // Each letter is 4 units wide with a 2-unit gap; total drops the last gap. "OPTIONS" at height
    // 12: unit 2, advance 12, total 80, so it starts at cx - 40.
    const double unit = height / 6.0;
    const double advance = 6.0 * unit;
    const double total = advance * double(text.size()) - 2.0 * unit;
    double x0 = cx - total / 2.0, y0 = cy - height / 2.0;
    for (size_t i = 0; i < text.size(); ++i) {
        for (const Glyph& g : Glyphs()) {
            // A character missing from the table draws nothing but keeps its advance slot.
            if (g.c != text[i]) continue;
            for (const auto& stroke : g.strokes) {
                for (size_t k = 0; k < stroke.size(); ++k) {
                    double x = x0 + advance * double(i) + stroke[k].first * unit;
                    double y = y0 + stroke[k].second * unit;
                    if (k == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
            }
        }
    }
    // All letters form one path, stroked once with the current source and line width.
    cairo_stroke(cr);
}

}  // namespace gen
