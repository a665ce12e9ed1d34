#pragma once

// The transient figures drawn at the mouse while a construction takes its
// input: markers, rubber bands, parallels, angle and three-point arcs, and
// the value the cursor stands for, written to the status line.
//
// Every figure is drawn with the exclusive-or function, so the same call a
// second time at the same place removes it: a cursor routine draws the same
// figure for the same arguments whether the frame calls it to draw or to
// erase, and leaves nothing else on the screen.
//
// Window coordinates are pixels, x to the right, y downwards; model angles
// count counter-clockwise with y upwards.

#include "frame/zor_window.h"
#include "gdglib/gdg_vector.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

// What a cursor routine reads: the fixed points, the reference line and
// direction, the factors and labels of the values shown, and the marker.
struct cursor_clientdata {
    cursor_clientdata();

    zor_window_coord first_point;
    zor_window_coord second_point;
    GDGVector line_start;
    GDGVector line_end;
    double ref_angle = 0.0;  // radians, model orientation
    double scale_1 = 1.0;
    double scale_2 = 1.0;
    std::string label_1;
    std::string label_2;
    // The start point and four relative moves: a diamond of half-diagonal 4
    // around (x, y) when started at (x + 4, y).
    XPoint marker[5];
};

// ---- Arithmetic of the figures (no display needed) ----

// The two ends of the line through a and b across a window of up to 2000
// pixels: vertical or horizontal when the points differ by less than
// 0.00001 across, else cut at x = 0 and 2000 or at y = 0 and 2000,
// whichever is steeper.
void d2con_cursor_line_through_ends(zor_window_coord a, zor_window_coord b, XPoint ends[2]);

// A full circle: an X arc below 1000 pixels of radius, a polygon from 1000
// on (chord within one pixel of the circle).
struct d2con_cursor_circle_shape {
    bool is_arc = true;
    XArc arc{};
    std::vector<XPoint> points;
};
d2con_cursor_circle_shape d2con_cursor_circle_figure(zor_window_coord centre, double r);
// The 49 points of the exactly symmetric circle marker (48 steps of pi/24).
std::vector<XPoint> d2con_cursor_marker_circle(zor_window_coord centre, double r);

// One arc of radius r from the start angle a over the arc angle s (radians,
// y downwards): an X arc (angles in 1/64 degree), or with `polygon` a
// polyline from the start to the end point.
d2con_cursor_circle_shape d2con_cursor_arc_figure(zor_window_coord centre, double r, double a, double s,
                                                  bool polygon);
// The start angle and the signed arc angle (radians, y downwards) of the arc
// around the centre from a through b to c.
void d2con_cursor_arc_through(zor_window_coord a, zor_window_coord b, zor_window_coord c, zor_window_coord centre,
                              double& start, double& sweep);
// The radii of a band of n concentric arcs one pixel apart around |r|.
std::vector<double> d2con_cursor_band_radii(double r, int n);

// The counter-clockwise angle (radians, in [ref, ref + 2 pi)) of the window
// offset (dx, dy) as the angle arc sweeps it.
double d2con_cursor_sweep_angle(int dx, int dy, double ref_angle);
// The angle shown for the point p around first_point: counter-clockwise from
// ref_angle, in [0, 2 pi).
double d2con_cursor_shown_angle(zor_window_coord p, const cursor_clientdata& data);

// The offset from the cursor p to its foot on the unbounded line through
// line_start and line_end (zero when the two points coincide).
GDGVector d2con_cursor_offset_to_line(zor_window_coord p, const cursor_clientdata& data);

// ---- Drawing (each switches the context to the exclusive-or colour) ----

void d2con_cursor_draw_line_through(Display* display, Window window, GC gc, zor_window_coord a, zor_window_coord b);
void d2con_cursor_draw_segment(Display* display, Window window, GC gc, zor_window_coord a, zor_window_coord b);
void d2con_cursor_draw_circle(Display* display, Window window, GC gc, zor_window_coord centre, double r,
                              bool symmetric_marker);
void d2con_cursor_draw_arc(Display* display, Window window, GC gc, zor_window_coord centre, double r,
                           double start_angle, double arc_angle, int band_width);
void d2con_cursor_draw_parallel(Display* display, Window window, GC gc, zor_window_coord cursor, bool whole_line,
                                cursor_clientdata* data);

void d2con_cursor_point_to_vector(GDGVector& out, zor_window_coord point);
void d2con_cursor_copy_point(const zor_window_coord& record, zor_window_coord& out);

// ---- Texts for the status line (nothing when the digits are 127) ----

void d2con_cursor_show_length(double length, const cursor_clientdata* data);
void d2con_cursor_show_offset_length(const GDGVector& offset, const cursor_clientdata* data);
void d2con_cursor_show_two_lengths(double length_1, double length_2, const cursor_clientdata* data);
void d2con_cursor_show_angle(zor_window_coord point, bool with_length, const cursor_clientdata* data);

// ---- Cursor routines (the frame's cursor routine type) ----
// A routine given no client data draws nothing, except the two pick
// figures, which take none.

void d2con_cursor_element_pick(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_instance_pick(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_angle(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_angle_line(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_angle_length(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_three_point_arc(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_parallel_distance(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_parallel_plain(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_rubber_length(Display* display, Window window, GC gc, double x, double y, void* data);
void d2con_cursor_rubber_line_distance(Display* display, Window window, GC gc, double x, double y, void* data);
