// Transformation and mirroring of points, line and arc records and contour
// chains.

#include "v3_geo/g2d_elements.h"

#include "v3_base/v3_memory.h"
#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>
#include <new>

namespace {

g2d_world_rotation_function world_rotation = nullptr;

// The world's axis angle, 0 for a world that is not rotated.
bool rotated(const world_record* world, double* angle)
{
    *angle = 0.0;
    return world_rotation != nullptr && world != nullptr && world_rotation(world, angle);
}

void turn(g2d_point* p, g2d_point centre, double s, double c)
{
    const double dx = p->x - centre.x;
    const double dy = p->y - centre.y;
    p->x = centre.x + dx * c - dy * s;
    p->y = centre.y + dx * s + dy * c;
}

void refit_line(g2d_line_record* line, std::uint8_t* ok)
{
    g2d_line_from_points(line->start, line->end, &line->line);
    line->direction_class = static_cast<std::uint16_t>(g2d_line_extent_kind(line->start, line->end, ok));
}

// Arcs reverse their sense under a line mirror: the orientation follows.
std::int32_t mirrored_orientation(std::int32_t code)
{
    switch (code) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 4;
    default:
        return 3;
    }
}

// Builds the copy of a chain, one new pool record a segment, each filled
// by `map` (which returns the orientation); stops after a failing line.
template <typename Map>
void copy_chain(const g2d_segment* chain, g2d_segment** head, v3_pool* pool, std::uint8_t* ok, Map map)
{
    g2d_segment* previous = nullptr;
    for (const g2d_segment* s = chain; s != nullptr && *ok != 0; s = s->next) {
        // Pool records come uncleared.
        auto* n = new (pool_new_record(pool)) g2d_segment();
        n->previous = previous;
        n->junction = s->junction;
        n->reserved = s->reserved;
        n->source_number_1 = s->source_number_1;
        n->source_number_2 = s->source_number_2;
        n->source_element_1 = s->source_element_1;
        n->source_element_2 = s->source_element_2;
        n->mark = s->mark;
        n->kind = s->kind;
        n->reserved_tail = s->reserved_tail;
        n->orientation = s->orientation;
        map(s, n);
        if (previous == nullptr) {
            *head = n;
        } else {
            previous->next = n;
        }
        previous = n;
    }
}

} // namespace

void g2d_set_world_rotation(g2d_world_rotation_function rotation)
{
    world_rotation = rotation;
}

void g2d_transform_point(g2d_point p, const g2d_transform* t, g2d_point* out)
{
    g2d_point r = p;
    if (t->translate != 0) {
        r.x += t->shift.x;
        r.y += t->shift.y;
    }
    double source_angle = 0.0;
    double target_angle = 0.0;
    const bool source_rotated = rotated(t->source_world, &source_angle);
    const bool target_rotated = rotated(t->target_world, &target_angle);
    if (source_rotated || target_rotated) {
        const double a = target_angle - source_angle;
        if (std::fabs(a) > G2D_EPS) {
            turn(&r, t->centre, std::sin(a), std::cos(a));
        }
    }
    if (t->mirror_line != 0) {
        g2d_point o;
        g2d_perpendicular_offset(r, t->mirror_a, t->mirror_b, &o);
        r.x -= 2.0 * o.x;
        r.y -= 2.0 * o.y;
    }
    if (t->mirror_point != 0) {
        r.x = 2.0 * t->mirror_a.x - r.x;
        r.y = 2.0 * t->mirror_a.y - r.y;
    }
    if (t->rotate != 0) {
        turn(&r, t->centre, t->sin, t->cos);
    }
    // The point's own fields only; what follows it in a record is the
    // caller's.
    out->x = r.x;
    out->y = r.y;
    out->z = r.z;
    out->world = p.world;
    out->spare = p.spare;
}

void g2d_transform_point_value(g2d_point p, const g2d_transform* t, const world_record* world, g2d_point* out)
{
    g2d_transform_point(p, t, out);
    out->world = world;
}

void g2d_transform_line(const g2d_line_record* line, const g2d_transform* t, const world_record* world,
                        g2d_line_record* out, std::uint8_t* ok)
{
    *out = *line;
    g2d_transform_point(line->start, t, &out->start);
    g2d_transform_point(line->end, t, &out->end);
    out->world = world;
    refit_line(out, ok);
}

void g2d_transform_arc(const g2d_arc_record* arc, const g2d_transform* t, const world_record* world,
                       g2d_arc_record* out)
{
    *out = *arc;
    out->world = world;
    g2d_transform_point(arc->centre, t, &out->centre);
    if (arc->is_arc == 0) {
        return;
    }
    g2d_transform_point(arc->middle, t, &out->middle);
    if (t->mirror_line != 0) {
        g2d_transform_point(arc->end, t, &out->start);
        g2d_transform_point(arc->start, t, &out->end);
    } else {
        g2d_transform_point(arc->start, t, &out->start);
        g2d_transform_point(arc->end, t, &out->end);
    }
}

void g2d_transform_contour(const g2d_segment* chain, const g2d_transform* t, g2d_segment** head, v3_pool* pool,
                           std::uint8_t* ok)
{
    copy_chain(chain, head, pool, ok, [&](const g2d_segment* s, g2d_segment* n) {
        if (s->kind == G2D_SEGMENT_ARC) {
            if (t->mirror_line != 0) {
                n->orientation = mirrored_orientation(s->orientation);
            }
            g2d_transform_arc(&s->geometry.arc, t, t->target_world, &n->geometry.arc);
        } else {
            g2d_transform_line(&s->geometry.line, t, t->target_world, &n->geometry.line, ok);
        }
    });
}

void g2d_mirror_line(const g2d_line_record* line, const g2d_line_record* mirror, g2d_line_record* out,
                     std::uint8_t* ok)
{
    *out = *line;
    g2d_mirror_point(line->start, mirror->start, mirror->end, &out->start);
    g2d_mirror_point(line->end, mirror->start, mirror->end, &out->end);
    refit_line(out, ok);
}

void g2d_mirror_arc(const g2d_arc_record* arc, const g2d_line_record* mirror, g2d_arc_record* out)
{
    *out = *arc;
    g2d_mirror_point(arc->centre, mirror->start, mirror->end, &out->centre);
    if (arc->is_arc == 0) {
        return;
    }
    g2d_mirror_point(arc->end, mirror->start, mirror->end, &out->start);
    g2d_mirror_point(arc->middle, mirror->start, mirror->end, &out->middle);
    g2d_mirror_point(arc->start, mirror->start, mirror->end, &out->end);
}

void g2d_mirror_contour(const g2d_segment* chain, const g2d_line_record* mirror, g2d_segment** head, v3_pool* pool,
                        std::uint8_t* ok)
{
    copy_chain(chain, head, pool, ok, [&](const g2d_segment* s, g2d_segment* n) {
        if (s->kind == G2D_SEGMENT_ARC) {
            n->orientation = mirrored_orientation(s->orientation);
            g2d_mirror_arc(&s->geometry.arc, mirror, &n->geometry.arc);
        } else {
            g2d_mirror_line(&s->geometry.line, mirror, &n->geometry.line, ok);
        }
    });
}
