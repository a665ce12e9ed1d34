#pragma once

// The world record: a world's placement in its parent world and the
// drawing state of the coordinate layer. In memory a struct copied by its
// size; as a file and copy format 94 big-endian 32-bit words, the state
// link written as 0 and read as null.

#include "v3_geo/g2d.h"

#include "runtime/mif_buffer.h"

#include <cstdint>

// A rectangle x1, x2, y1, y2 ((x1, y1) lower left) and four words that
// travel with it uninterpreted.
struct world_box {
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    std::int32_t words[4] = {0, 0, 0, 0};
};

struct world_record {
    g2d_point origin;  // in the parent world, z = 0
    std::uint8_t rotated = 0;  // axes of its own: rotation and axis factors apply
    double angle = 0.0;  // the x axis's direction in the parent, radians
    double cos_angle = 0.0;
    double sin_angle = 0.0;
    double x_factor = 0.0;  // parent units per unit along the x and y axis;
    double y_factor = 0.0;  // y negative for a mirrored world
    double x_cos = 0.0;  // x_factor * cos_angle
    double y_cos = 0.0;  // y_factor * cos_angle
    double x_sin = 0.0;  // x_factor * sin_angle
    double y_sin = 0.0;  // y_factor * sin_angle
    g2d_point device_origin;  // device position of origin, z = 0
    double scale = 0.0;  // device units per world unit
    double reserved[4] = {0.0, 0.0, 0.0, 0.0};
    world_box visible_area;
    g2d_point visible_centre;
    double visible_radius = 0.0;  // 1e31: unlimited
    // In a world element's value: its state block; in the state block: the
    // parent world's record, or null.
    world_record* state_link = nullptr;
    double frame_matrix[16] = {};  // parent frame into this world's, row-vector convention
};

inline constexpr int world_record_words = 94;
inline constexpr int world_record_file_bytes = world_record_words * 4;
inline constexpr double world_unlimited_radius = 1e31;

// A point as three big-endian doubles (x, y, z); its world and spare
// word stay in memory. The point read has them cleared.
void world_put_point(Zor_mif_buffer_class& buffer, const g2d_point& p);
g2d_point world_get_point(Zor_mif_buffer_class& buffer);

// Writes the 94 words; false when the buffer refuses them.
bool world_record_write(Zor_mif_buffer_class& buffer, const world_record& world);
// Reads the 94 words into `world`; false, with `world` unchanged, when
// fewer are left.
bool world_record_read(Zor_mif_buffer_class& buffer, world_record* world);

// The worlds that world elements make; the parent is the world of the
// origin point (its `world`, the base world when null). Each fills
// `world`, computes its visible area, makes `state` a copy of it and links
// the two (world->state_link = state; state->state_link = the parent's
// record, or null for a world from origin and scale). The current world is
// left as it was.
//
// From an origin, a point on the x axis and a point on the side of the y
// axis (the y axis is mirrored when that point lies on the right of the
// x axis or on it). The caller checks that the points span a plane.
void world_from_three_points(g2d_point origin, g2d_point x_point, g2d_point y_side, world_record* world,
                             world_record* state);
// From an origin and a scale (device units per unit, at least 0.00001;
// false, nothing written, for a smaller scale), the axes as the parent's.
bool world_from_origin_and_scale(g2d_point origin, double scale, world_record* world, world_record* state);
inline constexpr double world_min_scale = 0.00001;
