#pragma once

// The coordinate layer: the current world, the base world and the screen
// mapping, and the conversions between world, device (the base world's)
// and screen (pixels of the graphic area from its lower-left corner, y
// up) coordinates that all drawing, picking and output code uses. The
// current world's rotation and axis factors are not part of these
// conversions; vector_world_local_* apply them. Process-wide state; the V3
// system is single-threaded.

#include "v3_world/v3_world_record.h"

// Device coordinates of pixel (0, 0) and pixels per device unit.
struct vector_screen_mapping {
    double origin_x = -3.0;
    double origin_y = -3.0;
    double zoom = 4.0;
};
vector_screen_mapping& vector_mapping();

// The graphic area's size in pixels, set by the window layer.
struct vector_area_size {
    int width = 0;
    int height = 0;
};
vector_area_size& vector_graphic_area();

// The current world (all conversions read it), the base world and the
// second world slot (written, never read by the kernel).
world_record& vector_current_world();
const world_record& vector_base_world();
const world_record& vector_second_world();

// Copies the block (the base world when null) into the current world, or
// into the second slot; answers the argument.
const world_record* vector_set_state(const world_record* state);
const world_record* vector_set_state_2(const world_record* state);
// Screen mapping -3, -3, 4; the base world (origin 0, cos 1, sin 0,
// scale 1, all else 0) made and made current; the layer's conversions and
// the worlds' rotation installed into the geometry kernel.
void vector_init();

// (x, graphic area height - y): X rows (down) to screen y (up) and back.
int* vector_flip_y(int x, int y, int out[2]);

double vector_screen_to_device_x(int pixel);
double vector_screen_to_device_y(int pixel);
double vector_device_to_world_x(double x);
double vector_device_to_world_y(double y);
double vector_screen_to_world_x(int pixel);
double vector_screen_to_world_y(int pixel);
void vector_screen_to_world(int x, int y, g2d_point* out);
void vector_screen_to_device(int x, int y, g2d_point* out);
void vector_device_point_to_world(g2d_point device, g2d_point* out);
// The four coordinates converted; the words copied.
void vector_device_box_to_world(world_box box, world_box* out);
double vector_world_to_device_x(double x);
double vector_world_to_device_y(double y);
double vector_device_to_screen_x(double x);
double vector_device_to_screen_y(double y);
double vector_world_to_screen_x(double x);
double vector_world_to_screen_y(double y);
// Rounded, halves away from zero; beyond +-2147483647 saturated to
// +-2147483647 (a NaN to 2147483647: off the screen).
int vector_world_to_pixel_x(double x);
int vector_world_to_pixel_y(double y);
void vector_screen_point(g2d_point world, int* x, int* y);
// Limited to [-2147483647, 2147483647], not rounded.
double vector_world_to_screen_x_clamped(double x);
double vector_world_to_screen_y_clamped(double y);
void vector_screen_point_clamped(g2d_point world, double* x, double* y);
void vector_world_to_screen(g2d_point world, g2d_point* out);
int vector_screen_points(const g2d_point* points, int* xs, int* ys, int n);
double vector_pixels_to_world_length(double pixels);
double vector_world_length_to_pixels(double length);
double vector_device_length_to_pixels(double length);

// p - q along the world's axes, in units of its axes.
void vector_world_local_coordinates(const world_record& world, g2d_point p, g2d_point q, double* u, double* v);
// The vector (u, v) of the world's axes in the parent's axes.
void vector_world_local_to_parent(const world_record& world, double u, double v, double* dx, double* dy);

// The view box that shows the device rectangle p1 (upper left), p2 (lower
// right) in the graphic area: a 2 % margin in whole device units and the
// smaller extent padded to the area's aspect. False, nothing written, for
// a rectangle negligible in both extents or not finite, or a graphic area
// without size.
bool vector_fit_box(g2d_point p1, g2d_point p2, g2d_point* q1, g2d_point* q2);
