// Images, writers and small drawing helpers of the content tool.
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// Deterministic random numbers: the same seed gives the same art on every run.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t Next();
    float Unit();                        // [0, 1)
    float Range(float lo, float hi);     // [lo, hi)
    int Int(int lo, int hi);             // [lo, hi]
};

// Colour as four floats; whether it is premultiplied is up to the image using it.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Pixels in memory with the picture's top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgba> px;
    Image() = default;
    Image(int w, int h) : width(w), height(h), px(size_t(w) * h) {}
    Rgba& At(int x, int y) { return px[size_t(y) * width + x]; }
    const Rgba& At(int x, int y) const { return px[size_t(y) * width + x]; }
};

// How rows go into the file. The game draws world and HUD sprites with the
// first stored row at the top, and menu panels with the last stored row at
// the top (ordinary bottom-up order).
enum class RowOrder { TopRowFirst, BottomRowFirst };

void WriteBmp24(const std::string& path, const Image& img, RowOrder order);
// 24-bit writes RGB, 32-bit writes RGBA as stored (premultiply before if needed).
void WriteTga(const std::string& path, const Image& img, int bits, RowOrder order);

// Cairo canvas whose user space is world units of a sprite with the given
// half-extents: +y up, the origin at the centre, the top edge at y = +halfH.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
    Canvas(int w, int h, double halfW, double halfH);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Image ToImage() const;  // premultiplied RGBA
};

// Noise that repeats every `period` lattice cells, so tiled layers show no seam.
float TileNoise(float x, float y, int period, uint32_t seed);
float TileFbm(float x, float y, int basePeriod, int octaves, uint32_t seed);

float Clamp01(float v);
float Smoothstep(float e0, float e1, float v);
void Blur(std::vector<float>& field, int w, int h, int radius, bool wrap);
void Premultiply(Image& img);

// Soft round glow added to an image (additive sprites), wrapping at the edges when asked.
void AddGlow(Image& img, float cx, float cy, float radius, Rgba colour, float falloff, bool wrap);

void SetRgb(cairo_t* cr, uint32_t hex, double alpha = 1.0);

// Stroke letters for the button faces, drawn centred at (cx, cy) in the
// canvas' user space with the given letter height.
void StrokeText(cairo_t* cr, const std::string& text, double cx, double cy, double height);

}  // namespace gen
