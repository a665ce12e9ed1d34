// The coordinate layer: current world, screen mapping and conversions.

#include "v3_world/v3_vector.h"

#include "v3_base/v3_versions.h"
#include "v3_geo/g2d_elements.h"
#include "v3_geo/g2d_seams.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts points, boxes and lengths between screen pixels, device coordinates and the coordinates
// of a current world. The path is two linear steps: the screen mapping's zoom and origin lead from
// pixels to device, and the current world's scale and origins lead from device to world; the
// opposite direction undoes them in reverse order. One process-wide state holds the mapping, the
// graphic area and the worlds, so a result depends on the world set last. Initialisation must run
// before the geometry kernel uses the conversions, because it hands the kernel its function table.
const V3_source_version version("s_v3_vector", __DATE__, __TIME__);

constexpr double pixel_limit = 2147483647.0;

// The layer's process-wide state.
struct Layer_state {
    vector_screen_mapping mapping;
    vector_area_size area;
    world_record current;
    world_record base;
    world_record second;
};

Layer_state& layer()
{
    // Built on first use, so code that runs during static initialisation elsewhere can reach it
    // too.
    static Layer_state state;
    return state;
}

world_record& base_world() { return layer().base; }

int to_pixel(double r)
{
    // The negated comparison also catches a NaN, which ends up at the positive limit. Casting a
    // double outside the int range would be undefined, so such values stop at the limits.
    if (!(std::fabs(r) <= pixel_limit)) {
        return r < 0 ? -2147483647 : 2147483647;
    }
    // The cast drops the fraction, so the half added away from zero rounds to nearest: 2.5 becomes
    // 3 and -2.5 becomes -3.
    return static_cast<int>(r < 0 ? r - 0.5 : r + 0.5);
}

double clamped(double r) { return std::clamp(r, -pixel_limit, pixel_limit); }

void kernel_set_state(const world_record* world) { vector_set_state(world); }

void kernel_device_box_to_world(const double box[4], double out[4])
{
    // The kernel's array order is x1, x2, y1, y2, not corner by corner. The box's extra words have
    // no place in the array and are not passed back.
    world_box in;
    in.x1 = box[0];
    in.x2 = box[1];
    in.y1 = box[2];
    in.y2 = box[3];
    world_box world;
    vector_device_box_to_world(in, &world);
    out[0] = world.x1;
    out[1] = world.x2;
    out[2] = world.y1;
    out[3] = world.y2;
}

bool kernel_world_rotation(const world_record* world, double* angle)
{
    if (world->rotated == 0) {
        return false;
    }
    *angle = world->angle;
    return true;
}

// The entries are matched by position, so their order must follow the members of
// g2d_coordinate_layer.
const g2d_coordinate_layer kernel_layer = {
    kernel_set_state,          vector_screen_to_world, vector_device_point_to_world, kernel_device_box_to_world,
    vector_world_to_screen, vector_screen_point,    vector_world_length_to_pixels,
};

}  // namespace

vector_screen_mapping& vector_mapping() { return layer().mapping; }
vector_area_size& vector_graphic_area() { return layer().area; }
world_record& vector_current_world() { return layer().current; }
const world_record& vector_base_world() { return base_world(); }
const world_record& vector_second_world() { return layer().second; }

// Copies the record, so later changes to the caller's world have no effect until it is set again.
// Null selects the base world, and the argument is returned unchanged, null included.
const world_record* vector_set_state(const world_record* state)
{
    vector_current_world() = state != nullptr ? *state : base_world();
    return state;
}

const world_record* vector_set_state_2(const world_record* state)
{
    layer().second = state != nullptr ? *state : base_world();
    return state;
}

void vector_init()
{
    vector_mapping() = vector_screen_mapping{};
    world_record base;
    base.cos_angle = 1.0;
    base.sin_angle = 0.0;
    base.scale = 1.0;
    base_world() = base;
    // The base world must be stored before this call, which copies it into the current world.
    vector_set_state(nullptr);
    g2d_set_coordinate_layer(&kernel_layer);
    g2d_set_world_rotation(kernel_world_rotation);
}

int* vector_flip_y(int x, int y, int out[2])
{
    out[0] = x;
    // The same call converts both ways: with a height of 600, 100 becomes 500 and 500 becomes 100
    // again.
    out[1] = vector_graphic_area().height - y;
    return out;
}

// With zoom 2 and origin 10, pixel 100 is device 60. The zoom must not be zero.
double vector_screen_to_device_x(int pixel) { return pixel / vector_mapping().zoom + vector_mapping().origin_x; }
double vector_screen_to_device_y(int pixel) { return pixel / vector_mapping().zoom + vector_mapping().origin_y; }

double vector_device_to_world_x(double x)
{
    const world_record& w = vector_current_world();
    // Exact inverse of vector_world_to_device_x: with device origin 10, scale 2 and origin 5,
    // device 30 is world 15. The world's rotation plays no part; the local coordinate functions
    // below handle it.
    return (x - w.device_origin.x) / w.scale + w.origin.x;
}

double vector_device_to_world_y(double y)
{
    const world_record& w = vector_current_world();
    return (y - w.device_origin.y) / w.scale + w.origin.y;
}

double vector_screen_to_world_x(int pixel) { return vector_device_to_world_x(vector_screen_to_device_x(pixel)); }
double vector_screen_to_world_y(int pixel) { return vector_device_to_world_y(vector_screen_to_device_y(pixel)); }

void vector_screen_to_world(int x, int y, g2d_point* out)
{
    out->x = vector_screen_to_world_x(x);
    out->y = vector_screen_to_world_y(y);
    out->z = 0.0;
}

void vector_screen_to_device(int x, int y, g2d_point* out)
{
    out->x = vector_screen_to_device_x(x);
    out->y = vector_screen_to_device_y(y);
    out->z = 0.0;
}

void vector_device_point_to_world(g2d_point device, g2d_point* out)
{
    out->x = vector_device_to_world_x(device.x);
    out->y = vector_device_to_world_y(device.y);
    out->z = 0.0;
}

// The box comes by value, so the output may be the very box that was passed in.
void vector_device_box_to_world(world_box box, world_box* out)
{
    out->x1 = vector_device_to_world_x(box.x1);
    out->x2 = vector_device_to_world_x(box.x2);
    out->y1 = vector_device_to_world_y(box.y1);
    out->y2 = vector_device_to_world_y(box.y2);
    // The words are not coordinates and go through unconverted.
    std::copy(std::begin(box.words), std::end(box.words), out->words);
}

double vector_world_to_device_x(double x)
{
    const world_record& w = vector_current_world();
    return (x - w.origin.x) * w.scale + w.device_origin.x;
}

double vector_world_to_device_y(double y)
{
    const world_record& w = vector_current_world();
    return (y - w.origin.y) * w.scale + w.device_origin.y;
}

double vector_device_to_screen_x(double x) { return (x - vector_mapping().origin_x) * vector_mapping().zoom; }
double vector_device_to_screen_y(double y) { return (y - vector_mapping().origin_y) * vector_mapping().zoom; }
double vector_world_to_screen_x(double x) { return vector_device_to_screen_x(vector_world_to_device_x(x)); }
double vector_world_to_screen_y(double y) { return vector_device_to_screen_y(vector_world_to_device_y(y)); }
int vector_world_to_pixel_x(double x) { return to_pixel(vector_world_to_screen_x(x)); }
int vector_world_to_pixel_y(double y) { return to_pixel(vector_world_to_screen_y(y)); }

void vector_screen_point(g2d_point world, int* x, int* y)
{
    *x = vector_world_to_pixel_x(world.x);
    *y = vector_world_to_pixel_y(world.y);
}

double vector_world_to_screen_x_clamped(double x) { return clamped(vector_world_to_screen_x(x)); }
double vector_world_to_screen_y_clamped(double y) { return clamped(vector_world_to_screen_y(y)); }

void vector_screen_point_clamped(g2d_point world, double* x, double* y)
{
    *x = vector_world_to_screen_x_clamped(world.x);
    *y = vector_world_to_screen_y_clamped(world.y);
}

void vector_world_to_screen(g2d_point world, g2d_point* out)
{
    out->x = vector_world_to_screen_x(world.x);
    out->y = vector_world_to_screen_y(world.y);
    out->z = 0.0;
}

int vector_screen_points(const g2d_point* points, int* xs, int* ys, int n)
{
    for (int i = 0; i < n; ++i) {
        vector_screen_point(points[i], &xs[i], &ys[i]);
    }
    return n;
}

// A length has no position, so only zoom and scale count and the origins drop out. At zoom 2 and
// scale 5, 100 pixels are 10 world units.
double vector_pixels_to_world_length(double pixels)
{
    return pixels / vector_mapping().zoom / vector_current_world().scale;
}

double vector_world_length_to_pixels(double length)
{
    return vector_mapping().zoom * length * vector_current_world().scale;
}

double vector_device_length_to_pixels(double length) { return vector_mapping().zoom * length; }

void vector_world_local_coordinates(const world_record& world, g2d_point p, g2d_point q, double* u, double* v)
{
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    if (world.rotated != 0) {
        // Each stored product already contains one factor, so dividing by both leaves the right
        // one: y_cos / (x_factor * y_factor) is the cosine over x_factor. Neither factor may be
        // zero.
        const double factors = world.x_factor * world.y_factor;
        *u = (dx * world.y_cos + dy * world.y_sin) / factors;
        *v = (dy * world.x_cos - dx * world.x_sin) / factors;
    } else {
        *u = dx / world.x_factor;
        *v = dy / world.y_factor;
    }
}

// Inverse of vector_world_local_coordinates, giving an offset from the world's origin rather than
// a point. At a right angle with x_factor 2, the local offset (1, 0) becomes (0, 2) in the parent.
void vector_world_local_to_parent(const world_record& world, double u, double v, double* dx, double* dy)
{
    if (world.rotated != 0) {
        *dx = world.x_cos * u - world.y_sin * v;
        *dy = world.x_sin * u + world.y_cos * v;
    } else {
        *dx = world.x_factor * u;
        *dy = world.y_factor * v;
    }
}

bool vector_fit_box(g2d_point p1, g2d_point p2, g2d_point* q1, g2d_point* q2)
{
    const double w = p2.x - p1.x;
    // The first point is expected at the upper left and the second at the lower right, so both
    // differences are positive for a proper box. A box is refused as empty only when both sides
    // vanish; a flat one still passes.
    const double h = p1.y - p2.y;
    if (std::fabs(w) < G2D_EPS * std::max(std::fabs(p1.x), std::fabs(p2.x)) &&
        std::fabs(h) < G2D_EPS * std::max(std::fabs(p1.y), std::fabs(p2.y))) {
        return false;
    }
    const vector_area_size& area = vector_graphic_area();
    // Keeps the ratio below from dividing by zero and infinite or NaN corners from reaching the
    // result.
    if (area.width <= 0 || area.height <= 0 || !std::isfinite(w) || !std::isfinite(h)) {
        return false;
    }
    // Two percent of the longer side, rounded to a whole unit, so a side below 25 gets no margin.
    const double margin = std::trunc(std::max(w, h) * 0.02 + 0.5);
    const double ratio = static_cast<double>(area.width) / area.height;
    double pad_x = 0.0;
    double pad_y = 0.0;
    // The side that is short for the area's shape is padded equally at both ends. For an area of
    // 200 by 100, a box of 100 by 100 gets 50 on the left and 50 on the right.
    if (h * ratio > w) {
        pad_x = std::trunc((h * ratio - w) * 0.5 + 0.5);
    } else {
        pad_y = std::trunc((w / ratio - h) * 0.5 + 0.5);
    }
    *q1 = g2d_make_point(p1.x - margin - pad_x, p1.y + margin + pad_y);
    *q2 = g2d_make_point(p2.x + margin + pad_x, p2.y - margin - pad_y);
    return true;
}
