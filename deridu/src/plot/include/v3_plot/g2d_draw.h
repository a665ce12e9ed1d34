#pragma once

// Drawing services over the current device: wrappers of its operations,
// polylines of at most 120 points a call, tests of what lies outside the
// visible world window, the grid's spacing, snapping and units.

#include "v3_plot/g2d_device.h"

#include <cstdint>

int g2d_set_pen(std::int16_t line_type, std::uint8_t width_class, int flags, int colour);
void g2d_draw_marker(int x, int y, int kind);
void g2d_draw_line(int x1, int y1, int x2, int y2, int width);
void g2d_draw_polyline(const int* xs, const int* ys, int n, int width);
int g2d_draw_segments(int* xs, int* ys, int n, int width);
void g2d_draw_circle(int x, int y, double radius, int width);
void g2d_draw_arc(int x1, int y1, int m1, int m2, int x2, int y2, int xc, int yc, double radius, int width);
void g2d_draw_text(const char* text, int length, int x, int y, double c, double s, double h, double f1, double f2,
                   int width, int mode, int font, int end[2]);
void g2d_fill_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int width);

// Stores the point; at 120 points draws them and keeps the last as the
// first of the next run.
void g2d_polyline_add_point(int x, int y, int* count, int* xs, int* ys);
void g2d_draw_box_outline(int x1, int y1, int x2, int y2, int width);

// The visible world window of the view being drawn.
struct g2d_window {
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
};
g2d_window& g2d_visible_window();

int g2d_point_invisible(double x, double y);
std::uint8_t g2d_window_outcode(double x, double y);
int g2d_segment_invisible(double x1, double y1, double x2, double y2);
std::uint8_t g2d_circle_invisible(double x, double y, double r);
int g2d_box_invisible(double x1, double y1, double x2, double y2);

// The spacing the grid is shown with: from the base spacing s (world) and
// the device units of one world unit, doubled while below 4 device units
// and halved while above 64. False (nothing changed) when the spacing
// cannot be shown (not finite, not positive).
bool g2d_grid_spacing(double base, double device_per_world, double* spacing, double* pixels);
double g2d_grid_floor(double value, double step);
// The coordinate snapped to the grid through the reference r, spacing s
// and the view's scale k: halves away from zero.
double g2d_snap_coordinate(double c, double r, double s, double k);

inline double g2d_inch_to_mm(double x)
{
    return x * 25.4;
}
inline double g2d_mm_to_inch(double x)
{
    return x / 25.4;
}
