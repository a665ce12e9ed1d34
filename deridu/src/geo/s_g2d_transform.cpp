// Transformation and mirroring of points, line and arc records and contour
// chains.

#include "v3_geo/g2d_elements.h"

#include "v3_base/v3_memory.h"
#include "v3_geo/g2d_construct.h"
#include "v3_geo/g2d_predicates.h"

#include <cmath>
#include <new>

namespace {

// Moves, turns and mirrors points, line and arc records and whole chains. A transform is first
// prepared into values shared by its points, then applied to each point in a fixed order: shift,
// world turn, line mirror, point mirror, rotation. Records are copied whole before their points
// are replaced, and lines are then refitted. Chains are rebuilt from pool records by one shared
// copier, while the plain mirror calls take the mirror from a line record and use no transform.
// The world turn depends on a hook shared by all transforms.
g2d_world_rotation_function world_rotation = nullptr;

// The world's axis angle, 0 for a world that is not rotated.
bool rotated(const world_record* world, double* angle)
{
    *angle = 0.0;
    // With no hook or a null world the angle stays 0 and nothing is called.
    return world_rotation != nullptr && world != nullptr && world_rotation(world, angle);
}

void refit_line(g2d_line_record* line, std::uint8_t* ok)
{
    // The line equation and the direction class both derive from the end points, so they must be
    // renewed whenever the points change.
    g2d_line_from_points(line->start, line->end, &line->line);
    line->direction_class = static_cast<std::uint16_t>(g2d_line_extent_kind(line->start, line->end, ok));
}

// Arcs reverse their sense under a line mirror: the orientation follows.
std::int32_t mirrored_orientation(std::int32_t code)
{
    // The codes swap in pairs, 1 with 2 and 3 with 4; a code outside 1 to 4 also becomes 3.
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
    // The flag is tested before each segment, so the segment whose line failed is still part of
    // the copy. An empty chain or a flag that is 0 on entry leaves the head untouched.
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
        // Copied before `map` runs, so `map` has to write the orientation only where it changes.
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
    // Affects only transforms prepared after this call; null switches the world turn off.
    world_rotation = rotation;
}

namespace {

// A transform with what every point shares worked out once: the world
// rotation's angle and the mirror line's slope. Each step keeps the
// formulas of the single point, so a batch gives the same bits.
struct Prepared {
    bool translate = false;
    double shift_x = 0.0;
    double shift_y = 0.0;
    bool world_turn = false;
    double world_sin = 0.0;
    double world_cos = 1.0;
    double cx = 0.0;
    double cy = 0.0;
    // 0 none, 1 vertical, 2 horizontal, 3 slanted (as the perpendicular
    // offset decides).
    int mirror = 0;
    double ax = 0.0;
    double ay = 0.0;
    double by = 0.0;
    double m = 0.0;
    double k = 1.0;
    bool point_mirror = false;
    double twice_ax = 0.0;
    double twice_ay = 0.0;
    bool rotate = false;
    double sin = 0.0;
    double cos = 1.0;
};

Prepared prepare(const g2d_transform* t)
{
    Prepared q;
    q.translate = t->translate != 0;
    q.shift_x = t->shift.x;
    q.shift_y = t->shift.y;
    // One centre serves both the world turn and the rotation.
    q.cx = t->centre.x;
    q.cy = t->centre.y;
    double source_angle = 0.0;
    double target_angle = 0.0;
    const bool source_rotated = rotated(t->source_world, &source_angle);
    const bool target_rotated = rotated(t->target_world, &target_angle);
    if (source_rotated || target_rotated) {
        // Only the difference counts: angles 0.3 and 0.5 give a turn of 0.2, and two worlds at the
        // same angle give none.
        const double a = target_angle - source_angle;
        // A difference within G2D_EPS is dropped, so that points are not altered by a meaningless
        // turn.
        if (std::fabs(a) > G2D_EPS) {
            q.world_turn = true;
            q.world_sin = std::sin(a);
            q.world_cos = std::cos(a);
        }
    }
    if (t->mirror_line != 0) {
        const g2d_point a = t->mirror_a;
        const g2d_point b = t->mirror_b;
        q.ax = a.x;
        q.ay = a.y;
        q.by = b.y;
        // Tested first, so two coinciding mirror points act as a vertical line through the first;
        // the slope below is then never divided by a zero width.
        if (std::fabs(b.x - a.x) < G2D_EPS) {
            q.mirror = 1;
        } else if (std::fabs(b.y - a.y) < G2D_EPS) {
            q.mirror = 2;
        } else {
            q.mirror = 3;
            q.m = (b.y - a.y) / (b.x - a.x);
            q.k = q.m * q.m + 1.0;
        }
    }
    q.point_mirror = t->mirror_point != 0;
    // The point mirror takes mirror_a as its point, and 2 a - p is the mirrored p.
    q.twice_ax = 2.0 * t->mirror_a.x;
    q.twice_ay = 2.0 * t->mirror_a.y;
    q.rotate = t->rotate != 0;
    q.sin = t->sin;
    q.cos = t->cos;
    return q;
}

// The steps do not commute, so their order is part of the result. The centre is not moved by the
// shift: both turns go around the centre as given, with the point already shifted.
inline void apply(const Prepared& q, double* px, double* py)
{
    double x = *px;
    double y = *py;
    if (q.translate) {
        x += q.shift_x;
        y += q.shift_y;
    }
    if (q.world_turn) {
        // Both differences are taken before x is overwritten, as y needs the old x too.
        const double dx = x - q.cx;
        const double dy = y - q.cy;
        x = q.cx + dx * q.world_cos - dy * q.world_sin;
        y = q.cy + dx * q.world_sin + dy * q.world_cos;
    }
    // p - 2 times its offset from the mirror line.
    if (q.mirror == 1) {
        x -= 2.0 * (x - q.ax);
    } else if (q.mirror == 2) {
        y -= 2.0 * (y - q.by);
    } else if (q.mirror == 3) {
        // The offset from the line, its y part first. For a mirror through (0, 0) with slope 1 and
        // the point (3, 1), oy is -1 and ox is 1, which gives (1, 3).
        const double oy = ((y - q.ay) + (q.ax - x) * q.m) / q.k;
        const double ox = -q.m * oy;
        x -= 2.0 * ox;
        y -= 2.0 * oy;
    }
    if (q.point_mirror) {
        x = q.twice_ax - x;
        y = q.twice_ay - y;
    }
    if (q.rotate) {
        const double dx = x - q.cx;
        const double dy = y - q.cy;
        x = q.cx + dx * q.cos - dy * q.sin;
        y = q.cy + dx * q.sin + dy * q.cos;
    }
    *px = x;
    *py = y;
}

} // namespace

void g2d_transform_point(g2d_point p, const g2d_transform* t, g2d_point* out)
{
    const Prepared q = prepare(t);
    // Works on the by-value copy, so `out` may be the very point that was passed in.
    apply(q, &p.x, &p.y);
    // The point's own fields only; what follows it in a record is the
    // caller's.
    *out = p;
}

void g2d_transform_points(const g2d_point* in, g2d_point* out, std::size_t count, const g2d_transform* t)
{
    const Prepared q = prepare(t);
    for (std::size_t i = 0; i < count; ++i) {
        double x = in[i].x;
        double y = in[i].y;
        apply(q, &x, &y);
        // The copy carries the point's other fields over. In place there is nothing to carry;
        // apart from that, the arrays must not overlap, or a later point could be read after it
        // was changed.
        if (out != in) {
            out[i] = in[i];
        }
        out[i].x = x;
        out[i].y = y;
    }
}

void g2d_transform_point_value(g2d_point p, const g2d_transform* t, const world_record* world, g2d_point* out)
{
    g2d_transform_point(p, t, out);
    // Has to follow the transform, which writes the whole point including the world it came with.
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
    // A full circle needs only its centre; start, middle and end stay as copied from the source.
    if (arc->is_arc == 0) {
        return;
    }
    g2d_transform_point(arc->middle, t, &out->middle);
    // A line mirror reverses the sense of an arc, so its ends change places to keep it running the
    // same way. A point mirror is a half turn and keeps the sense. `out` must be another record
    // than `arc`, as the second call would otherwise read an end already replaced.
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
            // The same condition as the swap of the ends in g2d_transform_arc; the two must change
            // together.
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
    // The mirror is given by the end points of its record; the world stays the one copied from the
    // source line.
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
    // The ends are swapped without a test because this is always a line mirror; here too `out` has
    // to differ from `arc`.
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
