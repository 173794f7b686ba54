// The application icon: the Lancer, the player's fighter, nose up on a dark
// round badge. Drawn anew at each size (no scaling of one bitmap), so the
// small sizes stay sharp; the shapes are kept few for the same reason.
#include "content.h"
#include "image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace gen {
namespace {

const double kPi = 3.14159265358979;
using Pt = std::pair<double, double>;

// A closed shape symmetric about the vertical axis, from its right half listed top to bottom.
void SymPath(cairo_t* cr, const std::vector<Pt>& right) {
    cairo_new_path(cr);
    for (size_t i = 0; i < right.size(); ++i) {
        if (i == 0) cairo_move_to(cr, right[i].first, right[i].second);
        else cairo_line_to(cr, right[i].first, right[i].second);
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, -it->first, it->second);
    cairo_close_path(cr);
}

void WingPath(cairo_t* cr, double side) {
    const Pt wing[] = {{4, 8}, {22, -8}, {25, -16}, {22, -19}, {8, -14}};
    cairo_new_path(cr);
    for (const Pt& p : wing) cairo_line_to(cr, side * p.first, p.second);
    cairo_close_path(cr);
}

void DrawIcon(cairo_t* cr, double pixel) {
    // Badge: deep blue fading to black, a thin steel-blue rim.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 30.5, 0, 2 * kPi);
    cairo_pattern_t* bg = cairo_pattern_create_radial(0, 6, 2, 0, 0, 31);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.10, 0.18, 0.34);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.02, 0.03, 0.08);
    cairo_set_source(cr, bg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(bg);
    SetRgb(cr, 0x4C7FD0);
    cairo_set_line_width(cr, std::max(1.6, 1.2 * pixel));
    cairo_stroke(cr);

    // A few fixed stars; too small to matter below 64 pixels, so left out there.
    if (pixel < 1.0) {
        const Pt stars[] = {{-19, 14}, {17, 19}, {-11, -21}, {21, -3}, {-23, -6}, {6, 24}};
        for (const Pt& s : stars) {
            cairo_new_path(cr);
            cairo_arc(cr, s.first, s.second, 0.7, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.85, 0.92, 1.0, 0.8);
            cairo_fill(cr);
        }
    }

    cairo_save(cr);
    cairo_scale(cr, 0.86, 0.86);
    cairo_translate(cr, 0, 1.5);
    // Engine flame behind the nozzle.
    cairo_pattern_t* flame = cairo_pattern_create_linear(0, -22, 0, -34);
    cairo_pattern_add_color_stop_rgba(flame, 0, 1.0, 0.85, 0.45, 1.0);
    cairo_pattern_add_color_stop_rgba(flame, 1, 1.0, 0.35, 0.05, 0.0);
    SymPath(cr, {{0, -20}, {4, -22}, {2.5, -29}, {0, -34}});
    cairo_set_source(cr, flame);
    cairo_fill(cr);
    cairo_pattern_destroy(flame);
    // Wings with their blue leading strips.
    for (double s : {-1.0, 1.0}) {
        WingPath(cr, s);
        SetRgb(cr, 0x71829C);
        cairo_fill_preserve(cr);
        SetRgb(cr, 0x2A313D);
        cairo_set_line_width(cr, 1.1 * pixel);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, s * 19, -5.5);
        cairo_line_to(cr, s * 23, -9);
        cairo_line_to(cr, s * 25, -16);
        cairo_line_to(cr, s * 22, -16);
        cairo_close_path(cr);
        SetRgb(cr, 0x4C7FD0);
        cairo_fill(cr);
    }
    // Hull, lit from the upper left.
    SymPath(cr, {{0, 27}, {4, 18}, {6, 6}, {7, -8}, {8, -18}, {5, -23}, {0, -23}});
    cairo_pattern_t* hull = cairo_pattern_create_linear(-8, 10, 8, -10);
    cairo_pattern_add_color_stop_rgb(hull, 0, 0.78, 0.84, 0.92);
    cairo_pattern_add_color_stop_rgb(hull, 1, 0.44, 0.51, 0.61);
    cairo_set_source(cr, hull);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(hull);
    SetRgb(cr, 0x2A313D);
    cairo_set_line_width(cr, 1.1 * pixel);
    cairo_stroke(cr);
    // Nozzle and canopy.
    cairo_new_path(cr);
    cairo_rectangle(cr, -4, -25, 8, 4);
    SetRgb(cr, 0x3A3F48);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 10);
    cairo_scale(cr, 2.8, 6);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(-2.8, 16, 2.8, 4);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.55, 0.85, 1.0);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.05, 0.2, 0.4);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void WriteIcons(const std::string& dir) {
    for (int size : kIconSizes) {
        Canvas c(size, size, 32, 32);
        cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_BEST);
        DrawIcon(c.cr, 64.0 / size);  // one pixel in canvas units
        cairo_surface_flush(c.surface);
        const std::string path = dir + "/ironveil-" + std::to_string(size) + ".png";
        if (cairo_surface_write_to_png(c.surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace gen
