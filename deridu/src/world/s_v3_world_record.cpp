// The world record's file format and the worlds of the world elements.

#include "v3_world/v3_world_record.h"

#include "v3_base/v3_versions.h"
#include "v3_world/v3_frame.h"
#include "v3_world/v3_vector.h"
#include "v3_world/v3_worldco.h"

#include <cmath>

namespace {

// Builds world records relative to a parent world and moves them to and from a fixed-size file
// layout. Both builders fill in origin, angle, factors and scale, then leave the derived products,
// device origin, frame matrix and visible area to one shared finishing step. That step can also
// fill a second record, the state, which the world links to. Reader and writer must list the
// fields in the same order, since the file carries no field names.
const V3_source_version version("s_v3_world_record", __DATE__, __TIME__);

// Derived products, device origin and frame, visible area, state copy.
void finish_world(const world_record& parent, const world_record* parent_link, g2d_point frame_x, g2d_point frame_y,
                  world_record* world, world_record* state)
{
    world->x_cos = world->x_factor * world->cos_angle;
    world->y_cos = world->y_factor * world->cos_angle;
    world->x_sin = world->x_factor * world->sin_angle;
    world->y_sin = world->y_factor * world->sin_angle;
    // The origin is given in the parent's coordinates, so it goes through the parent's mapping:
    // with parent device origin 10, scale 2 and parent origin 5, an origin at 15 lands on 30.
    world->device_origin = g2d_make_point(parent.device_origin.x + (world->origin.x - parent.origin.x) * parent.scale,
                                          parent.device_origin.y + (world->origin.y - parent.origin.y) * parent.scale);
    double forward[16];
    trform_frame_from_points(world->origin, frame_x, frame_y, world->frame_matrix, forward);
    // The visible area is computed in this world; the caller's current
    // world is kept.
    const world_record current = vector_current_world();
    // This makes the new world current to do its conversions, so its scale and device origin have
    // to be in place by now.
    worldco_visible_area(world, &world->visible_area, &world->visible_centre, &world->visible_radius);
    vector_set_state(&current);
    world->state_link = state;
    // The copy is taken last so that it includes the frame and the visible area. Its own link is
    // then replaced, as the copied one would point at itself.
    if (state != nullptr) {
        *state = *world;
        state->state_link = const_cast<world_record*>(parent_link);
    }
}

}  // namespace

// Only the three coordinates are stored; the point's world pointer is not.
void world_put_point(Zor_mif_buffer_class& b, const g2d_point& p)
{
    b.put_double(p.x);
    b.put_double(p.y);
    b.put_double(p.z);
}

g2d_point world_get_point(Zor_mif_buffer_class& b)
{
    g2d_point p;
    p.x = b.get_double();
    p.y = b.get_double();
    p.z = b.get_double();
    return p;
}

bool world_record_write(Zor_mif_buffer_class& b, const world_record& w)
{
    const int start = b.get_used_size();
    world_put_point(b, w.origin);
    // The flag sits in the top byte of a 32-bit word, so 1 is written as 0x01000000. The unsigned
    // step keeps the shift well defined for values of 128 and up.
    b.put_int(static_cast<std::int32_t>(static_cast<std::uint32_t>(w.rotated) << 24));
    for (double d : {w.angle, w.cos_angle, w.sin_angle, w.x_factor, w.y_factor, w.x_cos, w.y_cos, w.x_sin, w.y_sin}) {
        b.put_double(d);
    }
    world_put_point(b, w.device_origin);
    b.put_double(w.scale);
    for (double d : w.reserved) {
        b.put_double(d);
    }
    for (double d : {w.visible_area.x1, w.visible_area.x2, w.visible_area.y1, w.visible_area.y2}) {
        b.put_double(d);
    }
    for (std::int32_t word : w.visible_area.words) {
        b.put_int(word);
    }
    world_put_point(b, w.visible_centre);
    b.put_double(w.visible_radius);
    b.put_int(0);  // the state link is a place in memory
    for (double d : w.frame_matrix) {
        b.put_double(d);
    }
    // Checks the fields written against the declared record size, which the reader relies on for
    // its end check.
    return b.get_used_size() - start == world_record_file_bytes;
}

bool world_record_read(Zor_mif_buffer_class& b, world_record* out)
{
    // The whole record must be available before the first field is taken, so a short buffer leaves
    // both the read position and the output alone.
    if (b.would_pass_end(world_record_file_bytes)) {
        return false;
    }
    world_record w;
    w.origin = world_get_point(b);
    w.rotated = static_cast<std::uint8_t>(static_cast<std::uint32_t>(b.get_int()) >> 24);
    for (double* d : {&w.angle, &w.cos_angle, &w.sin_angle, &w.x_factor, &w.y_factor, &w.x_cos, &w.y_cos, &w.x_sin,
                      &w.y_sin}) {
        *d = b.get_double();
    }
    w.device_origin = world_get_point(b);
    w.scale = b.get_double();
    for (double& d : w.reserved) {
        d = b.get_double();
    }
    for (double* d : {&w.visible_area.x1, &w.visible_area.x2, &w.visible_area.y1, &w.visible_area.y2}) {
        *d = b.get_double();
    }
    for (std::int32_t& word : w.visible_area.words) {
        word = b.get_int();
    }
    w.visible_centre = world_get_point(b);
    w.visible_radius = b.get_double();
    // The link's slot is read and dropped to keep the frame matrix aligned; the link itself keeps
    // its default.
    b.get_int();
    for (double& d : w.frame_matrix) {
        d = b.get_double();
    }
    *out = w;
    return true;
}

void world_from_three_points(g2d_point origin, g2d_point x_point, g2d_point y_side, world_record* world,
                             world_record* state)
{
    // A point without a world is taken in the base world. The parent is a reference that is read
    // again after the result is stored, so the output must not be the parent record itself.
    const world_record& parent = origin.world != nullptr ? *origin.world : vector_base_world();
    world_record w;
    w.origin = g2d_make_point(origin.x, origin.y);
    w.rotated = 1;
    w.angle = g2d_angle_of_vector(x_point.x - origin.x, x_point.y - origin.y);
    w.cos_angle = std::cos(w.angle);
    w.sin_angle = std::sin(w.angle);
    w.x_factor = parent.x_factor;
    w.y_factor = parent.y_factor;
    // The cross product tells on which side of the x direction the third point lies. With origin
    // (0, 0) and x point (1, 0), a third point (0, 1) gives 1 and (0, -1) gives -1, which mirrors
    // the y axis. Three points on one line give 0 and mirror too.
    const double side = (x_point.x - origin.x) * (y_side.y - origin.y) - (x_point.y - origin.y) * (y_side.x - origin.x);
    if (side <= 0.0) {
        w.y_factor = -w.y_factor;
    }
    w.scale = parent.scale;
    *world = w;
    finish_world(parent, origin.world, x_point, y_side, world, state);
}

bool world_from_origin_and_scale(g2d_point origin, double scale, world_record* world, world_record* state)
{
    // Written as a negation so that a NaN scale is refused as well; the outputs are then
    // untouched.
    if (!(scale >= world_min_scale)) {
        return false;
    }
    const world_record& parent = origin.world != nullptr ? *origin.world : vector_base_world();
    world_record w;
    w.origin = g2d_make_point(origin.x, origin.y);
    // Orientation and factors are inherited, so only origin and scale set this world apart from
    // its parent.
    w.rotated = parent.rotated;
    w.angle = parent.angle;
    w.cos_angle = parent.cos_angle;
    w.sin_angle = parent.sin_angle;
    w.x_factor = parent.x_factor;
    w.y_factor = parent.y_factor;
    w.scale = scale;
    // The frame's y axis follows a mirrored world's.
    const double y_sign = w.rotated != 0 && w.y_factor < 0 ? -1.0 : 1.0;
    // The frame needs two more points, which are made up 100 units apart. Unrotated, they lie at
    // (100, 0) and (100, 100) from the origin.
    g2d_point x_point = g2d_make_point(origin.x + 100.0 * w.cos_angle, origin.y + 100.0 * w.sin_angle);
    g2d_point y_point =
        g2d_make_point(x_point.x - 100.0 * y_sign * w.sin_angle, x_point.y + 100.0 * y_sign * w.cos_angle);
    *world = w;
    finish_world(parent, nullptr, x_point, y_point, world, state);
    return true;
}
