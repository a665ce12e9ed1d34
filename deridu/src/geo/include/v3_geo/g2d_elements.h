#pragma once

// The kernel's services on element values: length values, the style check,
// pick distances, extents and rectangle tests, line intersections and pick
// sides, transformation and mirroring.

#include "v3_geo/g2d_records.h"

#include <cstddef>
#include <cstdint>

struct v3_element;
struct v3_pool;
struct v3_value_slot;

// ---- Length values ----------------------------------------------------------
// Definitions of length elements.
inline constexpr int G2D_LENGTH_TYPED = 609;
inline constexpr int G2D_LENGTH_TYPED_2 = 610;
inline constexpr int G2D_LENGTH_NEGATED = 623;
inline constexpr int G2D_LENGTH_ABSOLUTE = 625;
inline constexpr int G2D_LENGTH_SUM = 627;
inline constexpr int G2D_LENGTH_DIFFERENCE = 630;
inline constexpr int G2D_LENGTH_PRODUCT = 633;
inline constexpr int G2D_LENGTH_QUOTIENT = 636;

// The value of a length element in world units, x_factor being the world's
// (the factor from typed lengths to stored geometry). Clears *ok and
// reports when a value the expression needs is missing, when a quotient's
// divisor is at most 1e-10 in magnitude, and when the expression nests past
// a thousand levels (a reference cycle).
double g2d_length_value(v3_element* element, double x_factor, std::uint8_t* ok);

// Primitive types whose elements the style check knows.
inline constexpr int G2D_TYPE_LINE = 69;
inline constexpr int G2D_TYPE_CIRCLE = 147;
inline constexpr int G2D_TYPE_ELLIPSE = 236;
// Copies the style pair (style, thickness) into destination, then refuses
// style 5 on circles and ellipses with error 34; ok 1 otherwise.
void g2d_set_line_style(int type, const std::uint16_t style_pair[2], std::uint8_t* ok, std::uint16_t* destination);
// On event 4: drops the parameter's reference when the hook element has
// flag 4 and the answered element no pick position.
void g2d_pick_reference_hook(int event, v3_element* hook, v3_element* const* answer, v3_value_slot* parameter);

// ---- Pick distances ---------------------------------------------------------
// World units from a world point; the result counts only with *found set.
double g2d_arc_distance(g2d_point p, const g2d_arc_record* arc, double tolerance, std::uint8_t* found);
double g2d_line_distance(g2d_point p, const g2d_line_record* line, double tolerance, std::uint8_t* found);
double g2d_contour_distance(g2d_point p, const g2d_segment* chain, double start_distance, std::uint8_t* found);
// Pixels from a pixel position, through the coordinate layer.
double g2d_arc_screen_distance(int x, int y, const g2d_arc_record* arc, double tolerance, std::uint8_t* found);
double g2d_line_screen_distance(int x, int y, const g2d_line_record* line, double tolerance, std::uint8_t* found);
double g2d_contour_screen_distance(int x, int y, const g2d_segment* chain, double start_distance,
                                   std::uint8_t* found);

// ---- Extents, intersections, rectangle tests --------------------------------
void g2d_arc_extent(bool is_arc, g2d_point centre, double radius, g2d_point start, g2d_point end, g2d_box* box);
struct g2d_arc_data {
    g2d_point centre;
    double radius = 0.0;
    g2d_point start;
    g2d_point end;
    g2d_box* box = nullptr;
};
void g2d_arc_extent_of(const g2d_arc_data* arc);
bool g2d_arc_extent_in_box(g2d_point centre, double radius, g2d_point start, g2d_point end, double x1, double x2,
                           double y1, double y2);
// The rectangle x1, x2, y1, y2 in device coordinates; inclusive tests.
bool g2d_line_in_rectangle(const double rectangle[4], const g2d_line_record* line);
bool g2d_arc_in_rectangle(const double rectangle[4], const g2d_arc_record* arc);
bool g2d_contour_in_rectangle(const double rectangle[4], const g2d_segment* chain, std::uint8_t* flag);
// Errors 4 (parallel, or outside a bounded segment) and 8 (the same line)
// clear ok and leave out unwritten.
void g2d_line_intersection(const g2d_line_record* l1, const g2d_line_record* l2, std::uint8_t* ok, g2d_point* out);
// Picks in device coordinates; side 1 at or beyond the intersection in the
// line's direction, 0 before it, 255 for both when there is none.
void g2d_lines_pick_sides(const g2d_line_record* l1, const g2d_line_record* l2, g2d_point pick1, g2d_point pick2,
                          std::uint8_t* side1, std::uint8_t* side2);
void g2d_line_recentre(g2d_line_record* line, double x, double y);

// ---- Transformation and mirroring -------------------------------------------
struct g2d_transform {
    std::uint8_t translate = 0;
    std::uint8_t rotate = 0;
    std::uint8_t mirror_line = 0;
    std::uint8_t mirror_point = 0;
    g2d_point reference;
    g2d_point centre;
    g2d_point shift;
    g2d_point mirror_a;
    g2d_point mirror_b;
    double angle = 0.0;
    double sin = 0.0;
    double cos = 1.0;
    // The world angles the geometry comes from and goes to; a world that is
    // not rotated counts as angle 0 (with `rotated` clear on both, no world
    // rotation applies).
    const world_record* source_world = nullptr;
    const world_record* target_world = nullptr;
};
// The rotation state of a world record (its `rotated` and `angle`), which
// the coordinate layer supplies; without it no world is rotated.
using g2d_world_rotation_function = bool (*)(const world_record* world, double* angle);
void g2d_set_world_rotation(g2d_world_rotation_function rotation);

// Translation, world rotation, line mirror, point mirror, rotation, in
// this order; z is kept.
void g2d_transform_point(g2d_point p, const g2d_transform* t, g2d_point* out);
// The same for count points at once (out may be in); the transform is
// worked out once, the results are those of g2d_transform_point.
void g2d_transform_points(const g2d_point* in, g2d_point* out, std::size_t count, const g2d_transform* t);
void g2d_transform_point_value(g2d_point p, const g2d_transform* t, const world_record* world, g2d_point* out);
void g2d_transform_line(const g2d_line_record* line, const g2d_transform* t, const world_record* world,
                        g2d_line_record* out, std::uint8_t* ok);
void g2d_transform_arc(const g2d_arc_record* arc, const g2d_transform* t, const world_record* world,
                       g2d_arc_record* out);
// New segments from the pool (records of sizeof(g2d_segment)); stops after
// a line that fails, the chain built so far linked.
void g2d_transform_contour(const g2d_segment* chain, const g2d_transform* t, g2d_segment** head, v3_pool* pool,
                           std::uint8_t* ok);
void g2d_mirror_line(const g2d_line_record* line, const g2d_line_record* mirror, g2d_line_record* out,
                     std::uint8_t* ok);
void g2d_mirror_arc(const g2d_arc_record* arc, const g2d_line_record* mirror, g2d_arc_record* out);
void g2d_mirror_contour(const g2d_segment* chain, const g2d_line_record* mirror, g2d_segment** head, v3_pool* pool,
                        std::uint8_t* ok);
