// The fixed images: background layers, planet, particles, pointer, HUD and menu faces.
#include "content.h"
#include "image.h"

#include <cmath>

namespace gen {
namespace {

// Full turns are 2 * kPi; the arcs in the pointer, radar, menu faces and planet use this
// single-precision value.
const float kPi = 3.14159265f;

void SaveWorld(const std::string& dir, const char* name, const Image& img) {
    // World pictures are stored top row first; SaveMenu below stores the menu faces bottom row
    // first.
    WriteBmp24(dir + "/" + name, img, RowOrder::TopRowFirst);
}
void SaveMenu(const std::string& dir, const char* name, const Image& img) {
    WriteBmp24(dir + "/" + name, img, RowOrder::BottomRowFirst);
}

Rgba Mix(Rgba a, Rgba b, float t) {
    // Linear blend of all four channels, alpha included: t = 0 gives a and t = 1 gives b. t is not
    // clamped, so callers keep it within 0..1.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

// Faint star tints: white, blue-white, yellow-white, pale orange, pale red.
Rgba StarTint(Rng& rng) {
    static const Rgba tints[] = {{1, 1, 1, 1},       {0.75f, 0.85f, 1, 1}, {1, 0.95f, 0.8f, 1},
                                 {1, 0.8f, 0.6f, 1}, {0.9f, 0.92f, 1, 1},  {1, 0.75f, 0.7f, 1}};
    // Picks one entry of the tints table above.
    return tints[rng.Int(0, 5)];
}

// Stars of several sizes; glows wrap around the edges so the layer tiles.
void ScatterStars(Image& img, Rng& rng, int count, float bigShare, float brightness) {
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(0, float(img.width)), y = rng.Range(0, float(img.height));
        Rgba tint = StarTint(rng);
        float kind = rng.Unit();
        float b = brightness * rng.Range(0.35f, 1.0f);
        // Example with bigShare 0.12: kind below 0.018 makes a bright star, 0.018 to 0.12 a medium
        // one, and anything higher a small one.
        if (kind < bigShare * 0.15f) {  // a bright star with a halo and short spikes
            AddGlow(img, x, y, rng.Range(5.0f, 8.0f), Scale(tint, 0.35f * b), 2.2f, true);
            AddGlow(img, x, y, 2.2f, Scale(tint, 1.2f * b), 1.2f, true);
            // Spikes are 13 small glows along each axis. Their weight falls linearly from 0.35·b
            // at the centre to 0.05·b at ±6.
            for (int s = -6; s <= 6; ++s) {
                float k = 0.35f * b * (1.0f - std::fabs(float(s)) / 7.0f);
                AddGlow(img, x + float(s), y, 0.9f, Scale(tint, k), 1.0f, true);
                AddGlow(img, x, y + float(s), 0.9f, Scale(tint, k), 1.0f, true);
            }
        } else if (kind < bigShare) {  // medium
            AddGlow(img, x, y, rng.Range(1.6f, 2.6f), Scale(tint, b), 1.4f, true);
        } else {  // small
            AddGlow(img, x, y, rng.Range(0.8f, 1.3f), Scale(tint, b * 0.9f), 1.0f, true);
        }
    }
}

Image Starfield() {
    Image img(1024, 1024);
    // A trace of dust so the black is not dead flat.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float n = TileFbm(float(x) / img.width, float(y) / img.height, 4, 5, 17);
            // Dust reaches at most 0.05, with blue at d and red and green at 0.8·d, a faint blue
            // cast.
            float d = Smoothstep(0.45f, 0.9f, n) * 0.05f;
            img.At(x, y) = {d * 0.8f, d * 0.8f, d, 1};
        }
    Rng rng(7);
    ScatterStars(img, rng, 2200, 0.12f, 0.85f);
    return img;
}

Image Nebula() {
    Image img(512, 512);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float u = float(x) / img.width, v = float(y) / img.height;
            float n = TileFbm(u, v, 3, 6, 101);
            float hue = TileFbm(u, v, 2, 4, 202);
            float density = std::pow(Smoothstep(0.42f, 0.85f, n), 1.6f);
            Rgba violet{0.32f, 0.10f, 0.42f, 1}, teal{0.05f, 0.24f, 0.34f, 1}, rose{0.36f, 0.12f, 0.2f, 1};
            // hue below 0.5 blends teal to violet, above it violet to rose; e.g. hue 0.75 gives
            // the midpoint of violet and rose.
            Rgba c = hue < 0.5f ? Mix(teal, violet, hue * 2) : Mix(violet, rose, (hue - 0.5f) * 2);
            // Scale multiplies alpha too, so each pixel's alpha is density × 0.6.
            img.At(x, y) = Scale(c, density * 0.6f);
        }
    return img;
}

Image SpaceLayer(uint64_t seed, int count, float bigShare, float brightness) {
    Image img(512, 512);
    // Starts opaque black; ScatterStars then adds the stars on top.
    for (Rgba& p : img.px) p = {0, 0, 0, 1};
    Rng rng(seed);
    ScatterStars(img, rng, count, bigShare, brightness);
    return img;
}

// The planet: a lit disc with an atmosphere rim, premultiplied alpha.
Image Planet() {
    const int size = 512;
    Image img(size, size);
    // R = 225.28 pixels, so the disc leaves room for the outer glow out to 1.09 R ≈ 245.6 from the
    // centre.
    const float R = size * 0.44f;
    const float c = size / 2.0f;
    // Light from the upper left of the picture, a little in front.
    float lx = -0.55f, ly = 0.5f, lz = 0.67f;
    float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    // The light vector is normalised so that lit is a true cosine between surface normal and
    // light.
    lx /= ll, ly /= ll, lz /= ll;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows run down the picture, so py is negated to point up.
            float px = (float(x) + 0.5f - c) / R, py = (c - float(y) - 0.5f) / R;  // py up
            float r = std::sqrt(px * px + py * py);
            Rgba out{0, 0, 0, 0};
            if (r < 1.0f) {
                float nz = std::sqrt(1.0f - r * r);
                float lit = px * lx + py * ly + nz * lz;
                float diffuse = Smoothstep(-0.15f, 0.6f, lit);
                // Bands and continents: latitude stripes warped by noise.
                float lon = std::atan2(px, nz), lat = py;
                float warp = TileFbm(lon / (2 * kPi) + 0.5f, lat * 0.5f + 0.5f, 4, 5, 303);
                float band = 0.5f + 0.5f * std::sin(lat * 11.0f + warp * 6.0f);
                float land = Smoothstep(0.5f, 0.6f, TileFbm(lon / kPi + 0.5f, lat * 0.7f + 0.5f, 3, 6, 404));
                Rgba ocean = Mix(Rgba{0.10f, 0.22f, 0.36f, 1}, Rgba{0.16f, 0.32f, 0.44f, 1}, band);
                Rgba ground = Mix(Rgba{0.36f, 0.31f, 0.22f, 1}, Rgba{0.24f, 0.30f, 0.20f, 1}, band);
                Rgba surf = Mix(ocean, ground, land);
                float cloud = Smoothstep(0.55f, 0.75f, TileFbm(lon / kPi + 0.3f, lat + 0.5f, 5, 5, 505));
                surf = Mix(surf, Rgba{0.85f, 0.88f, 0.92f, 1}, cloud * 0.55f);
                float rim = std::pow(1.0f - nz, 3.0f);  // atmosphere thickens towards the limb
                Rgba col = Scale(surf, 0.08f + 0.92f * diffuse);
                col = Mix(col, Rgba{0.45f, 0.7f, 1.0f, 1}, rim * 0.6f * (0.25f + 0.75f * diffuse));
                // Pixels within one radius-pixel of the rim get partial coverage: at r = 1 -
                // 0.5/R, edge = 0.5.
                float edge = Clamp01((1.0f - r) * R);  // one-pixel anti-aliased edge
                out = {col.r, col.g, col.b, 1};
                out.a = edge;
                // Colours are premultiplied by edge and also dimmed to 75 %.
                out.r *= 0.75f * edge, out.g *= 0.75f * edge, out.b *= 0.75f * edge;
            }
            // Thin glowing atmosphere outside the disc, brighter on the lit side.
            if (r >= 0.985f && r < 1.09f) {
                float t = (r - 0.985f) / (1.09f - 0.985f);
                // Example: halfway through the band (t = 0.5), glow = 0.5^2.2 ≈ 0.22.
                float glow = std::pow(1.0f - t, 2.2f);
                // side compares the pixel's direction in the picture plane with the light's. It
                // spans 0.3 on the far side to 1 on the lit side; the max guard avoids dividing by
                // zero at r = 0.
                float side = Clamp01(0.3f + 0.7f * ((px * lx + py * ly) / std::max(r, 1e-3f) * 0.5f + 0.5f));
                float a = glow * 0.8f * side;
                Rgba g{0.4f * a, 0.62f * a, 0.9f * a, 0.9f * a};
                // Over what is already there (premultiplied "over").
                out = {g.r + out.r * (1 - g.a), g.g + out.g * (1 - g.a), g.b + out.b * (1 - g.a),
                       g.a + out.a * (1 - g.a)};
            }
            img.At(x, y) = out;
        }
    return img;
}

// Flame: a hot white-yellow core fading through orange to red.
Image Flame() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float px = (float(x) + 0.5f - 32) / 32, py = (float(y) + 0.5f - 32) / 32;
            float r = std::sqrt(px * px + py * py);
            float n = TileFbm(float(x) / 64, float(y) / 64, 4, 4, 606);
            // Noise scales the radius between 0.75 and 1.25, so the flame's outline is ragged
            // rather than round.
            float i = Clamp01(1.0f - r * (0.75f + 0.5f * n));
            i = std::pow(i, 1.3f) * Smoothstep(1.0f, 0.8f, r);  // black at the sprite's edge
            Rgba c;
            // A four-step ramp. Example: i = 0.6 lies in the 0.45–0.75 step, t = 0.5, giving (1,
            // 0.675, 0.285).
            if (i > 0.75f) c = Mix(Rgba{1, 0.85f, 0.45f, 1}, Rgba{1, 1, 0.92f, 1}, (i - 0.75f) / 0.25f);
            else if (i > 0.45f) c = Mix(Rgba{1, 0.5f, 0.12f, 1}, Rgba{1, 0.85f, 0.45f, 1}, (i - 0.45f) / 0.3f);
            else if (i > 0.15f) c = Mix(Rgba{0.55f, 0.1f, 0.03f, 1}, Rgba{1, 0.5f, 0.12f, 1}, (i - 0.15f) / 0.3f);
            else c = Scale(Rgba{0.55f, 0.1f, 0.03f, 1}, i / 0.15f);
            img.At(x, y) = c;
        }
    return img;
}

// Round glows on black; `rings` adds a bright circle at `ringRadius` (0..1).
Image RoundGlow(int size, Rgba core, Rgba edge, float falloff, float ringRadius, float ringWidth, Rgba ring) {
    Image img(size, size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = (float(x) + 0.5f - c) / c, py = (float(y) + 0.5f - c) / c;
            float r = std::sqrt(px * px + py * py);
            float k = std::pow(Clamp01(1.0f - r), falloff);
            Rgba col = Scale(Mix(edge, core, k), k);
            // ringWidth 0 turns the ring off, which is why callers then pass a zero-initialised
            // ring colour.
            if (ringWidth > 0) {
                float d = (r - ringRadius) / ringWidth;
                // A Gaussian ring. Example for the shock picture (radius 0.9, width 0.018): at r =
                // 0.918, d = 1 and the ring weight is e⁻¹ ≈ 0.37 before the edge fade.
                float rk = std::exp(-d * d) * Smoothstep(1.0f, 0.93f, r);
                col = {col.r + ring.r * rk, col.g + ring.g * rk, col.b + ring.b * rk, 1};
            }
            img.At(x, y) = col;
        }
    return img;
}

Image Spark() {
    Image img(32, 32);
    // The final false, unlike the star layers' true, means these glows do not wrap round the
    // edges.
    AddGlow(img, 16, 16, 6, {1, 0.9f, 0.6f, 1}, 2.5f, false);
    AddGlow(img, 16, 16, 2.2f, {1, 1, 1, 1}, 1.0f, false);
    for (int s = 1; s < 15; ++s) {
        // Ray brightness falls from about 0.81 at s = 1 to about 0.016 at s = 14; rays stop one
        // pixel short of the edge.
        float k = 0.9f * std::pow(1.0f - float(s) / 15.0f, 1.5f);
        Rgba c{k, k * 0.95f, k * 0.75f, 1};
        AddGlow(img, 16 + float(s), 16, 1.0f, c, 1.0f, false);
        AddGlow(img, 16 - float(s), 16, 1.0f, c, 1.0f, false);
        AddGlow(img, 16, 16 + float(s), 1.0f, c, 1.0f, false);
        AddGlow(img, 16, 16 - float(s), 1.0f, c, 1.0f, false);
    }
    return img;
}

Image Smoke(uint32_t seed, Rgba inner, Rgba outer, float falloff) {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float px = (float(x) + 0.5f - 32) / 32, py = (float(y) + 0.5f - 32) / 32;
            float r = std::sqrt(px * px + py * py);
            float n = TileFbm(float(x) / 64, float(y) / 64, 3, 5, seed);
            // As in Flame, noise roughens the outline. Brightness is further scaled by 0.6 +
            // 0.6·n, giving lighter and darker patches.
            float k = std::pow(Clamp01(1.0f - r * (0.7f + 0.6f * n)), falloff) * Smoothstep(1.0f, 0.85f, r);
            img.At(x, y) = Scale(Mix(outer, inner, k), k * (0.6f + 0.6f * n));
        }
    return img;
}

// A vertical bolt for the spare beam slots: bright core, soft sides, head at the top.
Image Beam(int w, int h, Rgba core, Rgba edge) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = std::fabs((float(x) + 0.5f) / w * 2 - 1);
            float py = (float(y) + 0.5f) / h;  // 0 at the top
            // Brightness rises over the first 12 % of rows and fades out over the second half.
            float along = Smoothstep(0.0f, 0.12f, py) * Smoothstep(1.0f, 0.5f, py);
            float across = std::pow(Clamp01(1 - px), 2.0f);
            Rgba c = Mix(edge, core, std::pow(across, 3.0f));
            img.At(x, y) = Scale(c, across * along);
        }
    return img;
}

// --- pointer -------------------------------------------------------------

void RingAShape(cairo_t* cr) {
    // Four arcs of radius 11, leaving a 0.3-radian gap on each side of every axis. new_sub_path
    // keeps each arc from joining the previous point.
    for (int q = 0; q < 4; ++q) {
        double a0 = q * kPi / 2 + 0.3, a1 = (q + 1) * kPi / 2 - 0.3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 11, a0, a1);
    }
    // Four ticks on the axes, from 11.5 to 15, crossing the gaps in the arcs.
    for (int q = 0; q < 4; ++q) {
        double a = q * kPi / 2;
        cairo_move_to(cr, 11.5 * std::cos(a), 11.5 * std::sin(a));
        cairo_line_to(cr, 15 * std::cos(a), 15 * std::sin(a));
    }
}

void RingBShape(cairo_t* cr) {
    // Three arcs of radius 6.5 with 0.35-radian gaps round 0°, 120° and 240°.
    for (int q = 0; q < 3; ++q) {
        double a0 = q * 2 * kPi / 3 + 0.35, a1 = (q + 1) * 2 * kPi / 3 - 0.35;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 6.5, a0, a1);
    }
    for (int q = 0; q < 3; ++q) {
        // Spokes at 90°, 210° and 330°, from 3 to 8.5, crossing the arcs.
        double a = q * 2 * kPi / 3 + kPi / 2;
        cairo_move_to(cr, 3.0 * std::cos(a), 3.0 * std::sin(a));
        cairo_line_to(cr, 8.5 * std::cos(a), 8.5 * std::sin(a));
    }
}

Image PointerRing(bool ringA, uint32_t colour) {
    Canvas cv(32, 32, 16, 16);
    SetRgb(cv.cr, colour);
    cairo_set_line_width(cv.cr, ringA ? 2.0 : 1.6);
    if (ringA) RingAShape(cv.cr);
    else RingBShape(cv.cr);
    cairo_stroke(cv.cr);
    if (!ringA) {
        // Ring B also gets a centre dot of radius 1.1; the stroke has already cleared the path.
        cairo_arc(cv.cr, 0, 0, 1.1, 0, 2 * kPi);
        cairo_fill(cv.cr);
    }
    return cv.ToImage();
}

// Both red rings in one picture: it stands in for either ring over a ship.
Image PointerRed() {
    Canvas cv(32, 32, 16, 16);
    SetRgb(cv.cr, 0xFF3A2A);
    cairo_set_line_width(cv.cr, 2.0);
    RingAShape(cv.cr);
    cairo_stroke(cv.cr);
    // Ring B is drawn thinner here (1.4) than when it stands alone (1.6).
    cairo_set_line_width(cv.cr, 1.4);
    RingBShape(cv.cr);
    cairo_stroke(cv.cr);
    return cv.ToImage();
}

// White keeps the scene, dark under ring A so the pointer reads on bright backgrounds.
Image PointerMask() {
    Canvas cv(32, 32, 16, 16);
    cairo_set_source_rgb(cv.cr, 1, 1, 1);
    cairo_paint(cv.cr);
    cairo_set_source_rgb(cv.cr, 0.2, 0.2, 0.22);
    // 4.5 wide against ring A's 2.0, so the dark band extends 1.25 units beyond each side of the
    // ring's stroke.
    cairo_set_line_width(cv.cr, 4.5);
    RingAShape(cv.cr);
    cairo_stroke(cv.cr);
    return cv.ToImage();
}

// --- HUD -----------------------------------------------------------------

Image Radar() {
    Canvas cv(256, 256, 128, 128);
    cairo_t* cr = cv.cr;
    // Dark at the centre, slightly lighter at the rim radius of 118.
    cairo_pattern_t* fill = cairo_pattern_create_radial(0, 0, 0, 0, 0, 118);
    cairo_pattern_add_color_stop_rgb(fill, 0, 0.02, 0.07, 0.09);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.04, 0.12, 0.16);
    cairo_arc(cr, 0, 0, 118, 0, 2 * kPi);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, 0x1E5A66);
    // Three range rings in one stroke; each new_sub_path keeps the circles from joining.
    for (double r : {35.0, 70.0, 106.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    }
    cairo_stroke(cr);
    SetRgb(cr, 0x123C46);
    cairo_move_to(cr, -116, 0);
    cairo_line_to(cr, 116, 0);
    cairo_move_to(cr, 0, -116);
    cairo_line_to(cr, 0, 116);
    cairo_stroke(cr);
    SetRgb(cr, 0x4FA6B8);
    cairo_set_line_width(cr, 2.0);
    cairo_arc(cr, 0, 0, 118, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    // Twelve ticks, one every 30°, from radius 112 to the rim.
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        cairo_move_to(cr, 112 * std::cos(a), 112 * std::sin(a));
        cairo_line_to(cr, 118 * std::cos(a), 118 * std::sin(a));
    }
    cairo_stroke(cr);
    // North mark at the top of the rim.
    cairo_move_to(cr, 0, 126);
    cairo_line_to(cr, -6, 119);
    cairo_line_to(cr, 6, 119);
    cairo_close_path(cr);
    cairo_fill(cr);
    return cv.ToImage();
}

// The HUD frame is drawn turned by -90 degrees: picture column c lands on
// screen row c (from the top) and stored row r on screen column 255 - r.
// Only the lower half of the 256 x 128 screen shape is on screen.
Image EnergyBarFrame() {
    Canvas screen(256, 128, 128, 64);  // y up; screen top at y = +64
    cairo_t* cr = screen.cr;
    // Faint backing panel behind the readouts and bars.
    cairo_move_to(cr, -124, 0);
    // A trapezoid panel: 248 wide along y = 0 and narrowing to 208 at y = -58.
    cairo_line_to(cr, -104, -58);
    cairo_line_to(cr, 104, -58);
    cairo_line_to(cr, 124, 0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.03, 0.05, 0.09);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.0);
    SetRgb(cr, 0x6F8FBF);
    cairo_move_to(cr, -126, 1);
    cairo_line_to(cr, -105, -58);
    cairo_line_to(cr, 105, -58);
    cairo_line_to(cr, 126, 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    SetRgb(cr, 0x35507A);
    cairo_move_to(cr, -116, 1);
    cairo_line_to(cr, -98, -52);
    cairo_line_to(cr, 98, -52);
    cairo_line_to(cr, 116, 1);
    cairo_stroke(cr);
    SetRgb(cr, 0xA8C4EE);
    // Five tabs 8 × 2, centred every 14 units (x -28 to 28) at y -62..-60. One fill paints them
    // all.
    for (int i = -2; i <= 2; ++i) {
        cairo_rectangle(cr, i * 14 - 4, -62, 8, 2);
    }
    cairo_fill(cr);
    Image s = screen.ToImage();
    Image img(128, 256);
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 128; ++c) img.At(c, r) = s.At(255 - r, c);
    return img;
}

// --- menu faces (bottom-up: the last stored row is the top) ------------------

void RoundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    // Four quarter arcs, with cairo adding the straight sides between them. r should not exceed
    // half the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 1.5 * kPi);
    cairo_arc(cr, x1 - r, y0 + r, r, 1.5 * kPi, 2 * kPi);
    cairo_close_path(cr);
}

// Steel face: a darker gradient body, a bright bevelled rim, an inner line.
void SteelFace(cairo_t* cr, double hw, double hh, double radius, double rim) {
    // Light at y = +hh, dark at -hh: the gradient darkens towards the bottom.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, hh, 0, -hh);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.42, 0.42, 0.44);
    cairo_pattern_add_color_stop_rgb(body, 0.5, 0.24, 0.24, 0.26);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.16, 0.16, 0.18);
    RoundedRect(cr, -hw + 1, -hh + 1, hw - 1, hh - 1, radius);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, rim);
    cairo_pattern_t* edge = cairo_pattern_create_linear(0, hh, 0, -hh);
    cairo_pattern_add_color_stop_rgb(edge, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(edge, 1, 0.55, 0.55, 0.58);
    // Inset by rim/2 so the whole rim stroke lies inside the body's outline.
    RoundedRect(cr, -hw + 1 + rim / 2, -hh + 1 + rim / 2, hw - 1 - rim / 2, hh - 1 - rim / 2, radius);
    cairo_set_source(cr, edge);
    cairo_stroke(cr);
    cairo_pattern_destroy(edge);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.62);
    double in = rim + 3;
    // Example, LabelledButton (hw 64, hh 32, radius 10, rim 3): body at ±63 × ±31, rim path at
    // ±61.5 × ±29.5, inner line at ±58 × ±26 with radius 7. The max keeps the radius at least 1.
    RoundedRect(cr, -hw + in, -hh + in, hw - in, hh - in, std::max(1.0, radius - 3));
    cairo_stroke(cr);
}

Image LabelledButton(const char* label) {
    Canvas cv(128, 64, 64, 32);
    SteelFace(cv.cr, 64, 32, 10, 3);
    // Colour and line width are set here for StrokeText to use.
    cairo_set_source_rgb(cv.cr, 1, 1, 1);
    cairo_set_line_width(cv.cr, 2.4);
    StrokeText(cv.cr, label, 0, 0, 14);
    return cv.ToImage();
}

Image Panel() {
    Canvas cv(256, 256, 128, 128);
    cairo_t* cr = cv.cr;
    // The gradient gives a lighter band near the top: its first stop sits 12 % of the way down.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 128, 0, -128);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.30, 0.30, 0.32);
    cairo_pattern_add_color_stop_rgb(body, 0.12, 0.20, 0.20, 0.22);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.12, 0.12, 0.14);
    RoundedRect(cr, -127, -127, 127, 127, 14);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Fine brushed lines.
    Rng rng(909);
    cairo_set_line_width(cr, 1.0);
    // y runs -120, -117, …, 117: 80 lines, each stroked alone so each keeps its own random
    // opacity. The half-unit offset centres each 1-unit line on a pixel row, since the 256-pixel
    // canvas spans 256 units.
    for (int y = -120; y < 120; y += 3) {
        cairo_set_source_rgba(cr, 1, 1, 1, rng.Range(0.01f, 0.04f));
        cairo_move_to(cr, -118, y + 0.5);
        cairo_line_to(cr, 118, y + 0.5);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 4.0);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.88);
    RoundedRect(cr, -125, -125, 125, 125, 13);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.52);
    RoundedRect(cr, -116, -116, 116, 116, 9);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.92);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            // Four screw heads of radius 3 at (±108, ±108), inside the inner line at ±116.
            cairo_arc(cr, sx * 108, sy * 108, 3, 0, 2 * kPi);
            cairo_fill(cr);
        }
    return cv.ToImage();
}

Image OptionFace() {
    Canvas cv(64, 64, 32, 32);
    // A face with no label, the same steel style on a 64-pixel square.
    SteelFace(cv.cr, 32, 32, 8, 3);
    return cv.ToImage();
}

}  // namespace

void WriteFixedImages(const std::string& dir) {
    SaveWorld(dir, "img/nebula2.bmp", Nebula());
    SaveWorld(dir, "img/space7.bmp", Starfield());
    SaveWorld(dir, "img/spacelayer.bmp", SpaceLayer(11, 160, 0.2f, 0.8f));
    SaveWorld(dir, "img/spacelayer2.bmp", SpaceLayer(12, 70, 0.35f, 1.0f));
    SaveWorld(dir, "img/phaser.bmp", Beam(16, 64, {0.9f, 0.95f, 1, 1}, {0.2f, 0.4f, 1, 1}));
    // The planet alone goes to a 32-bit TGA, keeping the premultiplied alpha built in Planet.
    WriteTga(dir + "/img/planet3.tga", Planet(), 32, RowOrder::TopRowFirst);
    SaveWorld(dir, "img/cursor2.bmp", PointerRing(true, 0xBFE4FF));
    SaveWorld(dir, "img/xp1.bmp", Flame());
    SaveWorld(dir, "img/xp4.bmp",
              RoundGlow(64, {1, 0.9f, 0.6f, 1}, {1, 0.45f, 0.1f, 1}, 2.0f, 0.55f, 0.12f, {1, 0.75f, 0.35f, 1}));
    SaveWorld(dir, "img/phaser2.bmp", Beam(16, 64, {1, 1, 0.9f, 1}, {0.2f, 1, 0.4f, 1}));
    SaveWorld(dir, "img/cursor3.bmp", PointerRing(false, 0xE8F6FF));
    SaveWorld(dir, "img/cursormask.bmp", PointerMask());
    SaveWorld(dir, "img/cursor3red.bmp", PointerRed());
    SaveWorld(dir, "img/Hradar.bmp", Radar());
    SaveWorld(dir, "img/energybar.bmp", EnergyBarFrame());
    SaveWorld(dir, "img/blimp.bmp", RoundGlow(32, {1, 1, 1, 1}, {0.8f, 0.85f, 1, 1}, 1.6f, 0, 0, {}));
    SaveWorld(dir, "img/eng1.bmp", RoundGlow(32, {1, 0.9f, 0.6f, 1}, {1, 0.4f, 0.05f, 1}, 1.8f, 0, 0, {}));
    SaveWorld(dir, "img/shock.bmp",
              RoundGlow(256, {0.05f, 0.07f, 0.1f, 1}, {0.02f, 0.03f, 0.05f, 1}, 1.0f, 0.9f, 0.018f,
                        {0.9f, 0.95f, 1, 1}));
    SaveWorld(dir, "img/ventf.bmp", Smoke(707, {0.5f, 0.5f, 0.52f, 1}, {0.25f, 0.24f, 0.26f, 1}, 1.4f));
    SaveWorld(dir, "img/ventc.bmp", Smoke(808, {1, 0.8f, 0.4f, 1}, {0.8f, 0.25f, 0.05f, 1}, 1.2f));
    // Menu faces go through SaveMenu and are stored bottom row first.
    SaveMenu(dir, "img/menu1.bmp", LabelledButton("OPTIONS"));
    SaveMenu(dir, "img/menum.bmp", Panel());
    SaveMenu(dir, "img/menuc.bmp", LabelledButton("CLOSE"));
    SaveMenu(dir, "img/menuo.bmp", OptionFace());
    SaveWorld(dir, "img/spark.bmp", Spark());
}

}  // namespace gen
