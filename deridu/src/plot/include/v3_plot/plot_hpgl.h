#pragma once

// The vector plot pipeline shared by the plot devices (clipping against
// the plot's masks, joining of polylines, hatching of filled triangles)
// and the HP-GL writer with its test device.

#include "v3_plot/plot_clip.h"

// The masks of the plot being written; empty outside a plot.
extern plot_mask_list plot_masks;

const void* hpgl_device_setup();
const void* hpgl_test_device_setup();

void plot_line(int x1, int y1, int x2, int y2, int width);
void gen_clip_line(double x1, double y1, double x2, double y2, int width);
void plot_polyline(const int* xs, const int* ys, int n, int width);
int plot_line_pairs(int* xs, int* ys, int n, int width);
void plot_circle(int x, int y, double radius, int width);
void plot_clip_circle(double x, double y, double radius, int width);
void plot_arc(int x1, int y1, int m1, int m2, int x2, int y2, int xc, int yc, double radius, int width);
void plot_clip_arc(double x1, double y1, double x2, double y2, double xc, double yc, double radius, int width);
void plot_arc_ccw(int xc, int yc, double radius, double start, double sweep, int width, int x, int y);
void plot_arc_cw(int xc, int yc, double radius, double start, double sweep, int width, int x, int y);
void plot_rectangle(int x, int y, int w, int h);
void plot_mask_polygon(const g2d_mask_point* points, int n);
void plot_fill_polygon_mask(const g2d_int_point* points, int n, int shape);
void plot_mask_circle(double x, double y, double radius);
void plot_fill_circle_mask(int x, int y, double radius);
void plot_hatch_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int width);
// The polygon of a circle within a quarter device unit; empty below r 0.125.
std::vector<g2d_mask_point> plot_circle_polygon(double x, double y, double r);
void plot_frame_mask();

// The text operation of the plot devices (the fonts install it; without
// one the plot devices draw no texts).
using plot_text_function = void (*)(const char* text, int length, int x, int y, double c, double s, double h,
                                    double f1, double f2, int width, int dir, int font, int end[2]);
void plot_set_text(plot_text_function text);
plot_text_function plot_text_operation();

// The first level of the pipeline, shared by the plot devices: the
// device's fields and its clipping operations; the device adds its own
// open, close, attributes and raw operations.
void plot_install_pipeline(int units_per_mm);

const void* pff_device_setup();
// The picture file's settings: the base stroke width in mm ("ipl", at
// least 0.18) and the width mode 't', 'm' or 'p' ("ipw").
void pff_set_configuration(double base_width_mm, char width_mode);
// The red, green and blue (0 ... 1) of a colour index.
using pff_colour_function = void (*)(int colour, double rgb[3]);
void pff_set_colour_source(pff_colour_function source);
