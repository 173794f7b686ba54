// Images the data files name: hulls with their normal maps, turrets, debris
// sheets, shot sprites and exhaust puffs. World sprites are stored with the
// picture's top row first (the game draws the first stored row at the top),
// so every ship and turret here points its nose to the first stored row.
#include "content.h"
#include "image.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace gen {
namespace {

// Full turns below are 2 * kPi radians: in the circles and ellipses, the octagon's angle step and
// the debris outlines.
const double kPi = 3.14159265358979;
using Pt = std::pair<double, double>;

// One drawing routine serves both the colour picture and the height field
// its normal map comes from, so the bump lighting follows the painted panels.
struct Painter {
    // Borrowed from the Canvas that WriteSprite or PanelNormals creates; Painter never releases
    // it.
    cairo_t* cr;
    // True for the height pass: every source becomes the grey level h and colours are ignored,
    // giving the picture NormalMap reads. False paints the colours and ignores h.
    bool height;
    // Callers pass 0 for whichever argument the current pass ignores. Seam's height stroke, for
    // example, passes colour 0.
    void Source(uint32_t colour, double h) {
        if (height) cairo_set_source_rgb(cr, h, h, h);
        else SetRgb(cr, colour);
    }
    // cairo_fill and cairo_stroke consume the current path, so each shape must be rebuilt right
    // before its Fill or Stroke.
    void Fill(uint32_t colour, double h) {
        Source(colour, h);
        cairo_fill(cr);
    }
    void Stroke(uint32_t colour, double h, double width) {
        Source(colour, h);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    // A panel seam: a dark groove with a lit edge beside it; a groove in the height field.
    void Seam(Pt a, Pt b, double baseHeight, uint32_t dark, uint32_t lit) {
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, b.first, b.second);
        // In the height pass only the groove is cut, 0.22 below the caller's surface height and
        // 0.9 wide. The lit edge is skipped so it leaves no ridge in the heights.
        if (height) {
            Stroke(0, baseHeight - 0.22, 0.9);
            return;
        }
        Stroke(dark, 0, 0.7);
        // (ox, oy) is the seam's normal scaled to 0.7 units. Example: the seam (-6.5, -1)→(6.5,
        // -1) gives dx = 13, dy = 0, l = 13, so ox = 0 and oy = 0.7. Since ox + oy > 0 it is kept,
        // and the lit line runs at y = -0.3, just above the groove. A seam whose ends coincide
        // gives l = 0.
        double dx = b.first - a.first, dy = b.second - a.second, l = std::hypot(dx, dy);
        double ox = -dy / l * 0.7, oy = dx / l * 0.7;
        if (ox + oy < 0) ox = -ox, oy = -oy;  // lit edge towards the upper right
        cairo_move_to(cr, a.first + ox, a.second + oy);
        cairo_line_to(cr, b.first + ox, b.second + oy);
        Stroke(lit, 0, 0.5);
    }
};

void Poly(cairo_t* cr, const std::vector<Pt>& pts) {
    // A fresh path keeps leftover segments, such as a Seam's lines, from joining the polygon.
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr, pts[i].first, pts[i].second);
        else cairo_line_to(cr, pts[i].first, pts[i].second);
    }
    cairo_close_path(cr);
}

// A shape symmetric about the nose axis from its right half, listed from the front.
void Sym(cairo_t* cr, const std::vector<Pt>& right) {
    // Example: the Lancer's inner panel {0,21},{2.5,13},{3,-12},{0,-16} becomes those four points
    // followed by (0,-16),(-3,-12),(-2.5,13),(0,21). Points on the axis appear twice, which adds
    // only zero-length edges.
    std::vector<Pt> pts = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it) pts.push_back({-it->first, it->second});
    Poly(cr, pts);
}

// The right part and its reflection are separate closed paths, each painted by the same callback.
// Unlike Sym, the halves never join, which suits wings and fins that stand off the axis. The
// callback runs twice, so it must consume the path each time.
void Mirror(cairo_t* cr, const std::vector<Pt>& right, const std::function<void()>& paint) {
    Poly(cr, right);
    paint();
    std::vector<Pt> left;
    for (const Pt& p : right) left.push_back({-p.first, p.second});
    Poly(cr, left);
    paint();
}

void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    // The unit arc is scaled inside save/restore, so only the path is stretched. Later strokes use
    // the restored transform and keep even line widths.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void Rect(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // Takes two corners rather than an origin and size. Nozzle passes the lower y first; the width
    // and height handed to cairo may be either sign.
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
}

// Cockpit glass: a cool gradient with a highlight; raised in the height field.
void Glass(Painter& p, double x, double y, double rx, double ry) {
    Ellipse(p.cr, x, y, rx, ry);
    // In the height pass glass is a flat raised patch at 0.9, with no gradient and no highlight.
    if (p.height) {
        p.Fill(0, 0.9);
        return;
    }
    // The gradient runs diagonally across the ellipse's box, from (x - rx, y + ry) to (x + rx, y -
    // ry). It goes from pale blue through mid blue to near-black.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - rx, y + ry, x + rx, y - ry);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.85, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.15, 0.45, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.15, 0.3);
    cairo_set_source(p.cr, g);
    cairo_fill(p.cr);
    cairo_pattern_destroy(g);
    // A small translucent highlight, offset towards (-x, +y) within the glass. It is drawn in the
    // colour pass only, since the height pass has already returned.
    Ellipse(p.cr, x - rx * 0.35, y + ry * 0.35, rx * 0.3, ry * 0.25);
    cairo_set_source_rgba(p.cr, 0.9, 0.97, 1.0, 0.85);
    cairo_fill(p.cr);
}

// An engine nozzle seen from above: a dark housing with an orange hot rim at the back.
void Nozzle(Painter& p, double x, double yTop, double yBottom, double halfW) {
    // The housing spans yBottom..yTop; the hot rim covers the rear 30 % of that length at three
    // quarters of the width. Example, Lancer Nozzle(0, -20, -25, 4): housing x -4..4, y -25..-20;
    // rim x -3..3, y -25..-23.5. The rim's height of 0.4 is below the housing's 0.55, so it reads
    // as recessed.
    Rect(p.cr, x - halfW, yBottom, x + halfW, yTop);
    p.Fill(0x3A3F48, 0.55);
    Rect(p.cr, x - halfW * 0.75, yBottom, x + halfW * 0.75, yBottom + (yTop - yBottom) * 0.3);
    p.Fill(0xFF9A3A, 0.4);
}

// Friendly palette: cool grey-blue.
const uint32_t kBlueLight = 0x9AABC4, kBlueMid = 0x71829C, kBlueDark = 0x4A566B;
const uint32_t kSeamDark = 0x2A313D, kSeamLit = 0xDCE8F8, kAccent = 0x4C7FD0;
// Enemy palette: dark red and bronze.
const uint32_t kRedDark = 0x5A1414, kRed = 0x8A2222, kBronze = 0xB07A3A, kBronzeLit = 0xE0B070;
const uint32_t kRedSeam = 0x220808;

// Later fills cover earlier ones in both passes, so the draw order also sets which heights win.
// Wings come first and the hull over their roots. The shape spans y -25..27, inside the sprite's
// halfH of 28.
void DrawLancer(Painter& p) {
    cairo_t* cr = p.cr;
    Mirror(cr, {{4, 8}, {22, -8}, {25, -16}, {22, -19}, {8, -14}}, [&] { p.Fill(kBlueMid, 0.45); });
    Mirror(cr, {{19, -5.5}, {23, -9}, {25, -16}, {22, -16}}, [&] { p.Fill(kAccent, 0.5); });
    // These wing seams run before the hull is drawn, so any part under the hull is painted over.
    for (int s : {-1, 1}) p.Seam({s * 8.0, -3}, {s * 20.0, -13}, 0.45, kSeamDark, kSeamLit);
    for (int s : {-1, 1}) {  // gun pods on the wings
        Rect(cr, s * 16 - 1.6, 1, s * 16 + 1.6, 13);
        p.Fill(kBlueDark, 0.7);
        Rect(cr, s * 16 - 0.8, 10, s * 16 + 0.8, 14);
        p.Fill(0xC0D0E8, 0.75);
    }
    Sym(cr, {{0, 27}, {4, 18}, {6, 6}, {7, -8}, {8, -18}, {5, -23}, {0, -23}});
    p.Fill(kBlueLight, 0.6);
    Sym(cr, {{0, 21}, {2.5, 13}, {3, -12}, {0, -16}});
    p.Fill(kBlueMid, 0.68);
    p.Seam({-6.5, -1}, {6.5, -1}, 0.6, kSeamDark, kSeamLit);
    p.Seam({-7.5, -15}, {7.5, -15}, 0.6, kSeamDark, kSeamLit);
    p.Seam({-4.5, 18}, {4.5, 18}, 0.6, kSeamDark, kSeamLit);
    // Only outlined, a ring-shaped panel line on the hull.
    Circle(cr, 0, -8, 5.2);
    p.Stroke(kBlueDark, 0.5, 1.0);
    Glass(p, 0, 10, 2.8, 6);
    Nozzle(p, 0, -20, -25, 4);
}

// Shapes span x -42..42 and y -51..51, inside the sprite's half extents of 44 by 52. Wings and
// pods go first, then the hull over them.
void DrawBastion(Painter& p) {
    cairo_t* cr = p.cr;
    // Broad wings.
    Mirror(cr, {{10, 24}, {30, 20}, {40, 4}, {42, -20}, {34, -30}, {14, -30}}, [&] { p.Fill(kBlueMid, 0.45); });
    Mirror(cr, {{36, 4}, {40, 4}, {42, -20}, {38, -24}}, [&] { p.Fill(kAccent, 0.5); });
    for (int s : {-1, 1}) {
        p.Seam({s * 14.0, 10}, {s * 36.0, 2}, 0.45, kSeamDark, kSeamLit);
        p.Seam({s * 16.0, -20}, {s * 38.0, -18}, 0.45, kSeamDark, kSeamLit);
        Rect(cr, s * 30 - 2, 5, s * 30 + 2, 23);  // phaser pods
        p.Fill(kBlueDark, 0.72);
        Rect(cr, s * 30 - 1, 19, s * 30 + 1, 24);
        p.Fill(0xC0D0E8, 0.78);
    }
    // Engine pods.
    for (int s : {-1, 1}) {
        // The pods are filled before the hull, which then covers their inner edges at x ±14.
        Rect(cr, s * 16 - 6, -46, s * 16 + 6, -24);
        p.Fill(kBlueDark, 0.62);
        Nozzle(p, s * 16, -44, -51, 5);
    }
    // Hull.
    Sym(cr, {{0, 51}, {8, 42}, {12, 24}, {14, 0}, {14, -40}, {10, -48}, {0, -48}});
    p.Fill(kBlueLight, 0.6);
    Sym(cr, {{0, 40}, {5, 30}, {6, -30}, {0, -38}});
    p.Fill(kBlueMid, 0.68);
    // Four seams across the hull at these heights, each 24 wide.
    for (double y : {16.0, 0.0, -28.0, -40.0}) p.Seam({-12, y}, {12, y}, 0.6, kSeamDark, kSeamLit);
    Circle(cr, 0, 46, 2.5);  // torpedo tube
    p.Fill(0x20252E, 0.35);
    for (int s : {-1, 1}) {
        Circle(cr, s * 22, -16, 8.5);
        p.Stroke(kBlueDark, 0.5, 1.2);
    }
    Glass(p, 0, 28, 4, 7);
}

// Shapes span y -95..95, inside the sprite's halfH of 96 on a 128 x 256 texture.
void DrawWarden(Painter& p) {
    cairo_t* cr = p.cr;
    // Side hull sections.
    Mirror(cr, {{14, 30}, {28, 8}, {32, -22}, {28, -44}, {16, -52}}, [&] { p.Fill(kBlueMid, 0.45); });
    Mirror(cr, {{27, 6}, {31, -20}, {28, -40}, {25, -40}, {28, -20}, {24, 4}}, [&] { p.Fill(kAccent, 0.5); });
    for (int s : {-1, 1}) {
        p.Seam({s * 17.0, 16}, {s * 28.0, 2}, 0.45, kSeamDark, kSeamLit);
        p.Seam({s * 17.0, -30}, {s * 30.0, -30}, 0.45, kSeamDark, kSeamLit);
    }
    // Engines.
    for (double x : {-18.0, 18.0}) {
        Rect(cr, x - 6, -88, x + 6, -60);
        p.Fill(kBlueDark, 0.62);
        Nozzle(p, x, -86, -93, 5);
    }
    // Main hull.
    Sym(cr, {{0, 95}, {8, 86}, {12, 60}, {16, 20}, {16, -70}, {12, -90}, {0, -90}});
    p.Fill(kBlueLight, 0.6);
    // The centre nozzle is drawn after the main hull, so it shows over the hull's stern.
    Nozzle(p, 0, -88, -95, 6);
    Sym(cr, {{0, 84}, {5, 70}, {7, -60}, {0, -70}});
    p.Fill(kBlueMid, 0.66);
    for (double y : {60.0, 24.0, -8.0, -60.0, -76.0}) p.Seam({-14, y}, {14, y}, 0.6, kSeamDark, kSeamLit);
    for (int s : {-1, 1}) {  // phaser mounts near the bow
        Rect(cr, s * 14 - 1.5, 60, s * 14 + 1.5, 74);
        p.Fill(kBlueDark, 0.72);
    }
    Circle(cr, 0, 91, 2.5);  // torpedo tube
    p.Fill(0x20252E, 0.35);
    // Bridge with windows.
    Rect(cr, -9, -2, 9, 14);
    p.Fill(kBlueLight, 0.82);
    // Five windows centred at x = -6.8, -3.4, 0, 3.4 and 6.8. In the height pass they sit at 0.86,
    // just above the bridge's 0.82.
    for (int i = -2; i <= 2; ++i) {
        Rect(cr, i * 3.4 - 1, 9, i * 3.4 + 1, 12);
        if (p.height) p.Fill(0, 0.86);
        else p.Fill(0x8FD8FF, 0);
    }
    for (double y : {40.0, -40.0}) {
        Circle(cr, 0, y, 13);
        p.Stroke(kBlueDark, 0.5, 1.4);
    }
}

void DrawCrate(Painter& p) {
    cairo_t* cr = p.cr;
    // A 36-unit body inside the sprite's half extent of 20, leaving room for the corner caps that
    // reach ±21.5.
    Rect(cr, -18, -18, 18, 18);
    p.Fill(0xE2B31E, 0.55);
    // Corrugation.
    for (double x = -11; x <= 11; x += 4) {
        Rect(cr, x - 1, -12, x + 1, 12);
        p.Fill(0xF5D15A, 0.65);
        Rect(cr, x + 1, -12, x + 1.8, 12);
        p.Fill(0x9C7412, 0.45);
    }
    // Hazard band around the rim: black stripes on yellow.
    cairo_save(cr);
    // The even-odd fill rule makes the two nested rectangles clip to the 4-unit band between ±14
    // and ±18, so the stripes only land on the rim. The restore drops both the clip and the fill
    // rule before the outline.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, -18, -18, 36, 36);
    cairo_rectangle(cr, -14, -14, 28, 28);
    cairo_clip(cr);
    // d runs -44, -38, ..., 40: 15 stripes. Each quad rises 40 over 40 across, a 45-degree slant
    // wide enough to cross the whole band.
    for (double d = -44; d < 44; d += 6) {
        Poly(cr, {{d, -20}, {d + 3, -20}, {d + 43, 20}, {d + 40, 20}});
        p.Fill(0x151515, 0.5);
    }
    cairo_restore(cr);
    Rect(cr, -18, -18, 18, 18);
    p.Stroke(0x151515, 0.4, 1.0);
    // Four caps, one per corner: a grey 7-unit square with a darker 3-unit centre.
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            Rect(cr, sx * 18 - 3.5, sy * 18 - 3.5, sx * 18 + 3.5, sy * 18 + 3.5);
            p.Fill(0x6A6A6A, 0.8);
            Rect(cr, sx * 18 - 1.5, sy * 18 - 1.5, sx * 18 + 1.5, sy * 18 + 1.5);
            p.Fill(0x303030, 0.7);
        }
    // Stencilled mark in the middle.
    Poly(cr, {{0, 6}, {6, 0}, {0, -6}, {-6, 0}});
    p.Fill(0x151515, 0.6);
    Poly(cr, {{0, 3}, {3, 0}, {0, -3}, {-3, 0}});
    p.Fill(0xE2B31E, 0.62);
}

void DrawRazor(Painter& p) {
    cairo_t* cr = p.cr;
    // Mitred joins keep blade tips sharp in both passes. The setting stays on this canvas for the
    // rest of the drawing.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Forward-swept blades.
    Mirror(cr, {{3, 2}, {19, 15}, {23, 13}, {14, -6}, {6, -12}}, [&] { p.Fill(kBronze, 0.5); });
    Mirror(cr, {{5, 0}, {17, 10}, {12, -5}, {7, -9}}, [&] { p.Fill(kRed, 0.45); });
    for (int s : {-1, 1}) {
        p.Seam({s * 6.0, -4}, {s * 18.0, 11}, 0.5, kRedSeam, kBronzeLit);
        Circle(cr, s * 18, 10, 1.8);  // disrupter emitters
        // The emitters are raised to 0.8 in the height pass and painted glowing green in the
        // colour pass.
        if (p.height) p.Fill(0, 0.8);
        else p.Fill(0x8CFF70, 0);
    }
    // Tail fins.
    Mirror(cr, {{7, -10}, {13, -22}, {11, -27}, {6, -20}}, [&] { p.Fill(kBronze, 0.5); });
    // Engines.
    for (int s : {-1, 1}) Nozzle(p, s * 6, -22, -28, 2.6);
    // Arrowhead body.
    Sym(cr, {{0, 29}, {3, 18}, {7, 2}, {8, -14}, {5, -24}, {0, -20}});
    p.Fill(kRedDark, 0.6);
    Sym(cr, {{0, 26}, {1.6, 10}, {1.6, -15}, {0, -18}});
    p.Fill(kBronze, 0.75);
    p.Seam({-6, -6}, {6, -6}, 0.6, kRedSeam, kBronzeLit);
    p.Seam({-5, 8}, {5, 8}, 0.6, kRedSeam, kBronzeLit);
    // Canopy slit.
    Poly(cr, {{0, 17}, {2.2, 11}, {0, 4}, {-2.2, 11}});
    if (p.height) p.Fill(0, 0.88);
    else p.Fill(0xFFB040, 0);
}

void DrawMaw(Painter& p) {
    cairo_t* cr = p.cr;
    // Mitred joins, as in DrawRazor, keep the prongs pointed.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Forward prongs carrying the disrupters.
    Mirror(cr, {{12, 40}, {26, 74}, {32, 68}, {32, 10}, {28, -40}, {18, -60}, {14, -20}},
           [&] { p.Fill(kBronze, 0.48); });
    Mirror(cr, {{17, 40}, {27, 64}, {29, 10}, {25, -34}, {18, -46}}, [&] { p.Fill(kRed, 0.45); });
    for (int s : {-1, 1}) {
        p.Seam({s * 18.0, 30}, {s * 29.0, 20}, 0.45, kRedSeam, kBronzeLit);
        p.Seam({s * 17.0, -10}, {s * 28.0, -16}, 0.45, kRedSeam, kBronzeLit);
        Circle(cr, s * 30, 62, 2.4);
        if (p.height) p.Fill(0, 0.8);
        else p.Fill(0x8CFF70, 0);
    }
    // Engine pods.
    for (int s : {-1, 1}) {
        // Each pod is a quad from x ±16 to ±28 and y -60 to -86, with its nozzle centred at x ±22.
        Poly(cr, {{s * 16.0, -60}, {s * 28.0, -64}, {s * 28.0, -86}, {s * 16.0, -86}});
        p.Fill(kRedDark, 0.6);
        Nozzle(p, s * 22, -82, -92, 4.5);
    }
    // Central hull.
    Sym(cr, {{0, 94}, {6, 80}, {10, 40}, {15, 0}, {12, -60}, {8, -90}, {0, -86}});
    p.Fill(kRedDark, 0.6);
    Sym(cr, {{0, 86}, {3, 60}, {5, -50}, {0, -70}});
    p.Fill(kBronze, 0.72);
    for (double y : {60.0, 12.0, -10.0, -48.0}) p.Seam({-11, y}, {11, y}, 0.6, kRedSeam, kBronzeLit);
    Poly(cr, {{0, 22}, {4, 14}, {0, 6}, {-4, 14}});  // bridge slit
    if (p.height) p.Fill(0, 0.88);
    else p.Fill(0xFFB040, 0);
    // Three ring outlines of radius 11, on the axis and at both rear sides.
    for (Pt t : {Pt{0, 30}, Pt{-28, -30}, Pt{28, -30}}) {
        Circle(cr, t.first, t.second, 11);
        p.Stroke(kRedSeam, 0.5, 1.2);
    }
}

// Turrets: the barrels point to the top of the picture (the turret's aim).
void DrawLightTurret(Painter& p) {
    cairo_t* cr = p.cr;
    // Two barrels at x ±2.5 from y 0 to 9, each with a lighter muzzle over its last 1.5 units.
    for (int s : {-1, 1}) {
        Rect(cr, s * 2.5 - 0.9, 0, s * 2.5 + 0.9, 9);
        p.Fill(0x3A4250, 0.75);
        Rect(cr, s * 2.5 - 0.9, 7.5, s * 2.5 + 0.9, 9);
        p.Fill(0xC8D8F0, 0.8);
    }
    Circle(cr, 0, -1.5, 5.5);
    p.Fill(kBlueLight, 0.7);
    // The same circle is rebuilt because Fill consumed it; the outline goes over the filled disc.
    Circle(cr, 0, -1.5, 5.5);
    p.Stroke(kBlueDark, 0.55, 0.8);
    Circle(cr, 0, -1.5, 2);
    p.Fill(kBlueMid, 0.85);
}

void DrawHeavyTurret(Painter& p) {
    cairo_t* cr = p.cr;
    // Four barrels; the outer pair reach x ±9.1, inside the halfW of 14.
    for (double x : {-8.0, -3.0, 3.0, 8.0}) {
        Rect(cr, x - 1.1, 0, x + 1.1, 18);
        p.Fill(0x3A4250, 0.75);
        Rect(cr, x - 1.1, 16, x + 1.1, 18);
        p.Fill(0xC8D8F0, 0.8);
    }
    std::vector<Pt> oct;
    for (int i = 0; i < 8; ++i) {
        // Vertices sit at pi/8 plus quarter turns, so the octagon's flat edges face up, down and
        // sideways. Example: i = 0 gives a = pi/8 and the vertex (10.16, 0.21) on a radius of 11
        // about (0, -4).
        double a = kPi / 8 + i * kPi / 4;
        oct.push_back({11 * std::cos(a), -4 + 11 * std::sin(a)});
    }
    Poly(cr, oct);
    p.Fill(kBlueLight, 0.65);
    Poly(cr, oct);
    p.Stroke(kBlueDark, 0.5, 1.0);
    Rect(cr, -10, -1, 10, 6);
    p.Fill(kBlueMid, 0.78);
    p.Seam({-7, -9}, {7, -9}, 0.65, kSeamDark, kSeamLit);
    Circle(cr, 0, -5, 2.5);
    p.Fill(kAccent, 0.85);
}

void DrawEnemyTurret(Painter& p) {
    cairo_t* cr = p.cr;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Two outer barrels 11 long and two inner ones 16 long, each with a green tip just short of
    // its end.
    for (Pt b : {Pt{-9, 11}, Pt{9, 11}, Pt{-4.5, 16}, Pt{4.5, 16}}) {
        Rect(cr, b.first - 1, 0, b.first + 1, b.second);
        p.Fill(0x2A1A14, 0.75);
        Circle(cr, b.first, b.second - 0.6, 1.1);
        if (p.height) p.Fill(0, 0.8);
        else p.Fill(0x8CFF70, 0);
    }
    Poly(cr, {{0, 8}, {9, 2}, {9, -7}, {0, -12}, {-9, -7}, {-9, 2}});
    p.Fill(kBronze, 0.65);
    Poly(cr, {{0, 4}, {5, 0}, {5, -5}, {0, -8}, {-5, -5}, {-5, 0}});
    p.Fill(kRed, 0.8);
}

// One entry per world sprite. The texture size in pixels and the half extents in drawing units
// both go to Canvas, so every shape the draw routine makes must fit within ±halfW by ±halfH.
struct Sprite {
    const char* colourFile;
    const char* normalFile;  // nullptr: no normal map
    int texW, texH;
    double halfW, halfH;
    // Called once for the colour picture and, when a normal file is named, again for the height
    // pass.
    void (*draw)(Painter&);
};

// Height field from the height pass (premultiplied grey: zero outside the
// shape), then normals from its slopes; x to the right, y to the top.
Image NormalMap(const Image& heightPass, float strength) {
    const int w = heightPass.width, h = heightPass.height;
    // Heights come from the red channel; the height pass is grey, so red equals green and blue.
    std::vector<float> hf(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) hf[size_t(y) * w + x] = heightPass.At(x, y).r;
    Blur(hf, w, h, 1, false);
    // Coordinates are clamped to the edge, so border pixels reuse their edge neighbour instead of
    // reading outside hf.
    auto H = [&](int x, int y) {
        x = x < 0 ? 0 : (x >= w ? w - 1 : x);
        y = y < 0 ? 0 : (y >= h ? h - 1 : y);
        return hf[size_t(y) * w + x];
    };
    Image n(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Central differences over one pixel each side. dyUp subtracts the lower row from the
            // upper one because stored rows run top first, so it is the slope towards the top of
            // the picture.
            float dx = (H(x + 1, y) - H(x - 1, y)) * 0.5f;
            float dyUp = (H(x, y - 1) - H(x, y + 1)) * 0.5f;  // row y - 1 lies above
            // The normal is (-dx·s, -dy·s, 1), normalised and mapped from -1..1 to 0..1. A flat
            // pixel gives (0.5, 0.5, 1). Example: dx = 0.1 with strength 5 gives nx = -0.5 and l ≈
            // 1.118, so red ≈ 0.276 and blue ≈ 0.947.
            float nx = -dx * strength, ny = -dyUp * strength, nz = 1.0f;
            float l = std::sqrt(nx * nx + ny * ny + nz * nz);
            n.At(x, y) = {nx / l * 0.5f + 0.5f, ny / l * 0.5f + 0.5f, nz / l * 0.5f + 0.5f, 1};
        }
    return n;
}

void WriteSprite(const std::string& dir, const Sprite& s) {
    // The two passes use separate fresh canvases and the same draw routine, so the normal map's
    // geometry matches the colour picture exactly.
    Canvas colour(s.texW, s.texH, s.halfW, s.halfH);
    Painter pc{colour.cr, false};
    s.draw(pc);
    // The colour picture is written with 32 bits, the normal map with 24.
    WriteTga(dir + "/" + s.colourFile, colour.ToImage(), 32, RowOrder::TopRowFirst);
    // Turrets name no normal file and stop after the colour picture.
    if (!s.normalFile) return;
    Canvas height(s.texW, s.texH, s.halfW, s.halfH);
    Painter ph{height.cr, true};
    s.draw(ph);
    WriteTga(dir + "/" + s.normalFile, NormalMap(height.ToImage(), 5.0f), 24, RowOrder::TopRowFirst);
}

// A 4 x 4 sheet of hull fragments; each stays inside its cell with a margin
// so linear filtering does not bleed a neighbour in.
Image DebrisSheet(int size, uint64_t seed, uint32_t light, uint32_t mid, uint32_t dark, uint32_t seam) {
    // The canvas spans ±size/2 in both directions, centred on the origin.
    Canvas cv(size, size, size / 2.0, size / 2.0);
    cairo_t* cr = cv.cr;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    Rng rng(seed);
    const double cell = size / 4.0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // Cell centres; j counts rows from the top, since cy falls as j grows. Example, size
            // 128: cell 32, so i = 0, j = 0 is centred at (-48, 48).
            double cx = -size / 2.0 + cell * (i + 0.5), cy = size / 2.0 - cell * (j + 0.5);
            // Fragments draw their random values in a fixed order from one seeded generator, so
            // adding or removing a draw shifts every later fragment.
            int n = rng.Int(5, 7);
            double rMax = cell * 0.42;
            std::vector<Pt> pts;
            for (int k = 0; k < n; ++k) {
                // n vertices at evenly spaced angles, each jittered by up to ±0.3 of a step. Radii
                // are 0.45 to 1 times rMax, and rMax = 0.42 cell leaves at least 0.08 cell to the
                // cell edge. For size 128 that is 16 - 13.44 = 2.56 units, less half the 1.92-unit
                // outline.
                double a = 2 * kPi * (k + rng.Range(-0.3f, 0.3f)) / n;
                double r = rMax * rng.Range(0.45f, 1.0f);
                pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            Poly(cr, pts);
            // Each fragment's body is light or mid with even odds; the outline is always the dark
            // colour.
            uint32_t body = rng.Unit() < 0.5f ? light : mid;
            SetRgb(cr, body);
            cairo_fill_preserve(cr);
            SetRgb(cr, dark);
            cairo_set_line_width(cr, cell * 0.06);
            cairo_stroke(cr);
            // A seam across the fragment and a scorch mark.
            double a = rng.Range(0, float(kPi));
            cairo_move_to(cr, cx - std::cos(a) * rMax * 0.6, cy - std::sin(a) * rMax * 0.6);
            cairo_line_to(cr, cx + std::cos(a) * rMax * 0.6, cy + std::sin(a) * rMax * 0.6);
            SetRgb(cr, seam);
            cairo_set_line_width(cr, cell * 0.05);
            cairo_stroke(cr);
            Circle(cr, cx + rng.Range(-3, 3), cy + rng.Range(-3, 3), rMax * 0.35);
            cairo_set_source_rgba(cr, 0.05, 0.04, 0.03, 0.45);
            cairo_fill(cr);
        }
    return cv.ToImage();
}

// A spinning ball of light for torpedoes and plasma: core, halo and spiral arms.
Image Ball(Rgba core, Rgba halo) {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Pixel centres map to -1..1, so r = 1 is the inscribed circle and the corners fall
            // outside it.
            float px = (float(x) + 0.5f - 16) / 16, py = (float(y) + 0.5f - 16) / 16;
            float r = std::sqrt(px * px + py * py);
            float a = std::atan2(py, px);
            float glow = std::pow(Clamp01(1 - r), 2.2f);
            // Three arms twisting with radius. armK is zero in the middle (r < 0.05) and at the
            // edge (r ≥ 1).
            float arms = 0.5f + 0.5f * std::sin(3 * a + 9 * r);
            float armK = arms * std::pow(Clamp01(1 - r), 1.2f) * Smoothstep(0.05f, 0.3f, r) * 0.6f;
            // The white core reaches only r < 1/2.6 ≈ 0.385. At the centre pixel r ≈ 0.044 and
            // coreK ≈ 0.83.
            float coreK = std::pow(Clamp01(1 - r * 2.6f), 1.5f);
            Rgba c{halo.r * (glow + armK) + core.r * coreK, halo.g * (glow + armK) + core.g * coreK,
                   halo.b * (glow + armK) + core.b * coreK, 1};
            img.At(x, y) = c;
        }
    return img;
}

// A bolt flying up the picture: the bright head in the first rows, a fading tail.
Image Bolt(int w, int h, Rgba core, Rgba edge) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // px is 0 on the centre line and 1 at the left and right edges.
            float px = std::fabs((float(x) + 0.5f) / w * 2 - 1);
            float py = (float(y) + 0.5f) / h;  // 0 at the head
            // Brightness rises over the first 15 % of rows and then fades towards the last row.
            // Example: at py = 0.5, 1 × 0.55^1.5 ≈ 0.41.
            float along = Smoothstep(0.0f, 0.15f, py) * std::pow(Clamp01(1.05f - py), 1.5f);
            float across = std::pow(Clamp01(1 - px), 2.0f);
            // Colour goes from edge to core as across², then is scaled by across·along so the
            // sides and tail fade to black.
            Rgba c{edge.r + (core.r - edge.r) * across * across, edge.g + (core.g - edge.g) * across * across,
                   edge.b + (core.b - edge.b) * across * across, 1};
            float k = across * along;
            img.At(x, y) = {c.r * k, c.g * k, c.b * k, 1};
        }
    return img;
}

// A crackling green bolt: a jagged core wandering down the middle.
Image Lightning(int w, int h, uint64_t seed) {
    Image img(w, h);
    Rng rng(seed);
    std::vector<float> centre(static_cast<size_t>(h));
    float c = w / 2.0f, v = 0;
    for (int y = 0; y < h; ++y) {
        // A random walk with momentum: v keeps 60 % of its last step. The centre stays within
        // 30–70 % of the width: 4.8 to 11.2 for w = 16.
        v = v * 0.6f + rng.Range(-1.3f, 1.3f);
        c += v;
        c = std::max(w * 0.3f, std::min(w * 0.7f, c));
        centre[size_t(y)] = c;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float py = (float(y) + 0.5f) / h;
            float along = Smoothstep(0.0f, 0.1f, py) * std::pow(Clamp01(1.0f - py), 1.2f);
            float d = std::fabs(float(x) + 0.5f - centre[size_t(y)]);
            // A narrow bright core and a wider glow, both falling off with the distance from the
            // row's centre.
            float core = std::exp(-d * d / 1.2f), glow = std::exp(-d * d / 18.0f);
            // Fades the outer three pixel columns on each side so the glow never reaches the
            // sprite's border.
            along *= Smoothstep(0.0f, 3.0f, float(x) + 0.5f) * Smoothstep(0.0f, 3.0f, float(w - x) - 0.5f);
            img.At(x, y) = {(0.35f * glow + 0.8f * core) * along, (0.9f * glow + 1.0f * core) * along,
                            (0.3f * glow + 0.7f * core) * along, 1};
        }
    return img;
}

Image Puff(Rgba core, Rgba edge, float falloff) {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float px = (float(x) + 0.5f - 16) / 16, py = (float(y) + 0.5f - 16) / 16;
            float r = std::sqrt(px * px + py * py);
            // k falls from about 1 at the centre to 0 at r = 1. t = k² keeps the colour near the
            // edge colour except close to the centre, and the whole colour is then scaled by k.
            float k = std::pow(Clamp01(1 - r), falloff);
            float t = k * k;
            img.At(x, y) = {(edge.r + (core.r - edge.r) * t) * k, (edge.g + (core.g - edge.g) * t) * k,
                            (edge.b + (core.b - edge.b) * t) * k, 1};
        }
    return img;
}

// A flat plate of raised panels for the spare normal-map slot.
Image PanelNormals() {
    Canvas cv(64, 64, 32, 32);
    // Only the height pass is used here; its grey picture goes straight to NormalMap.
    Painter p{cv.cr, true};
    Rect(cv.cr, -32, -32, 32, 32);
    // The base plate sits at 0.5, and 16 squares of 12 units on a 16-unit grid are raised to 0.7.
    // Example: i = 0 spans -30..-18 and i = 3 spans 18..30.
    p.Fill(0, 0.5);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Rect(cv.cr, -30 + i * 16, -30 + j * 16, -18 + i * 16, -18 + j * 16);
            p.Fill(0, 0.7);
        }
    return NormalMap(cv.ToImage(), 4.0f);
}

}  // namespace

void WriteDesignImages(const std::string& dir) {
    const Sprite sprites[] = {
        {"img/lancer.tga", "img/lancer_n.tga", 64, 64, 28, 28, DrawLancer},
        {"img/bastion.tga", "img/bastion_n.tga", 128, 128, 44, 52, DrawBastion},
        {"img/crate.tga", "img/crate_n.tga", 64, 64, 20, 20, DrawCrate},
        {"img/razor.tga", "img/razor_n.tga", 64, 64, 26, 30, DrawRazor},
        {"img/warden.tga", "img/warden_n.tga", 128, 256, 50, 96, DrawWarden},
        {"img/maw.tga", "img/maw_n.tga", 128, 256, 52, 96, DrawMaw},
        {"img/turret_light.tga", nullptr, 32, 32, 7, 9, DrawLightTurret},
        {"img/turret_heavy.tga", nullptr, 64, 64, 14, 18, DrawHeavyTurret},
        {"img/turret_enemy.tga", nullptr, 64, 64, 12, 16, DrawEnemyTurret},
    };
    // Each entry writes its colour picture, plus its normal map when it names one.
    for (const Sprite& s : sprites) WriteSprite(dir, s);

    // Each sheet uses its own seed, so the three debris sets differ in layout as well as colour.
    WriteTga(dir + "/img/debris_blue.tga", DebrisSheet(128, 21, kBlueLight, kBlueMid, kBlueDark, kSeamLit), 32,
             RowOrder::TopRowFirst);
    WriteTga(dir + "/img/debris_red.tga", DebrisSheet(128, 22, kBronze, kRed, kRedDark, kBronzeLit), 32,
             RowOrder::TopRowFirst);
    WriteTga(dir + "/img/debris_crate.tga", DebrisSheet(128, 23, 0xE2B31E, 0x9C7412, 0x151515, 0x151515), 32,
             RowOrder::TopRowFirst);
    // The two fixed slots that are loaded but never drawn.
    WriteTga(dir + "/img/debri0.tga", DebrisSheet(64, 24, 0x8C8C90, 0x6A6A70, 0x3A3A40, 0xC0C0C8), 32,
             RowOrder::TopRowFirst);
    WriteTga(dir + "/img/normal.tga", PanelNormals(), 24, RowOrder::TopRowFirst);

    // Shot and exhaust sprites go to 24-bit BMP with the top row first.
    WriteBmp24(dir + "/img/shot_torpedo.bmp", Ball({1, 1, 0.9f, 1}, {1, 0.55f, 0.15f, 1}), RowOrder::TopRowFirst);
    WriteBmp24(dir + "/img/shot_plasma.bmp", Ball({0.95f, 0.9f, 1, 1}, {0.45f, 0.35f, 1, 1}), RowOrder::TopRowFirst);
    WriteBmp24(dir + "/img/shot_phaser.bmp", Bolt(16, 64, {0.95f, 0.97f, 1, 1}, {0.25f, 0.45f, 1, 1}),
               RowOrder::TopRowFirst);
    WriteBmp24(dir + "/img/shot_pulse.bmp", Bolt(16, 32, {0.9f, 1, 1, 1}, {0.1f, 0.8f, 0.9f, 1}), RowOrder::TopRowFirst);
    WriteBmp24(dir + "/img/shot_redpulse.bmp", Bolt(16, 32, {1, 0.9f, 0.7f, 1}, {1, 0.25f, 0.1f, 1}),
               RowOrder::TopRowFirst);
    WriteBmp24(dir + "/img/shot_disrupter.bmp", Lightning(16, 64, 31), RowOrder::TopRowFirst);

    WriteBmp24(dir + "/img/exhaust.bmp", Puff({1, 0.85f, 0.5f, 1}, {1, 0.45f, 0.1f, 1}, 1.6f), RowOrder::TopRowFirst);
    WriteBmp24(dir + "/img/exhaust_heavy.bmp", Puff({1, 0.95f, 0.7f, 1}, {1, 0.55f, 0.15f, 1}, 1.4f),
               RowOrder::TopRowFirst);
    WriteBmp24(dir + "/img/exhaust_red.bmp", Puff({1, 0.7f, 0.4f, 1}, {0.9f, 0.2f, 0.05f, 1}, 1.6f),
               RowOrder::TopRowFirst);
}

}  // namespace gen
