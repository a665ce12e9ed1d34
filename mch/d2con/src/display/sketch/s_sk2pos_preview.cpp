// The preview of a two-position sketch: the construction that the second
// position would make, computed into the sketch's own line or circle
// record by the construction's own computation, with no message and no
// object made. Constructions without such a computation have no preview.

#include "d2con_display/s_sk2pos.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_circle_copy.h"
#include "d2con_core/s_curve_compute.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"

#include "dbm/zor_keyed_record.h"
#include "gdglib/gdg_object.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The cursor as a point of the world of the given record.
bool cursor_point(const g2d_drawable& like, double vx, double vy, D2con_point_rec* out)
{
    double x = 0, y = 0;
    if (!ske_view_to_world(like.world, vx, vy, &x, &y))
        return false;
    out->copy_world(like);
    out->set_point(GDGVector(x, y, 0.0));
    return true;
}

// Whether a world's axes are scaled alike, as the constructions that
// refuse other worlds ask (without their message: a preview is silent,
// the click's construction gives it).
bool alike_scales(Zor_object* world)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    return w == nullptr || std::fabs(std::fabs(w->scale_x) - std::fabs(w->scale_y)) <= 0.00001;
}

// Of the lines offered from a to b, keeps in `into` the one nearest the
// view positions (the sum of its distances from them); the first of equals.
class Nearest_line {
public:
    Nearest_line(D2con_line_rec& into, std::vector<std::pair<double, double>> near)
        : into_(into), near_(std::move(near))
    {
    }
    // From a in the world of `world_a` to b in that of `world_b`.
    void offer(const g2d_drawable& world_a, const GDGVector& a, const g2d_drawable& world_b, const GDGVector& b)
    {
        D2con_point_rec from, to;
        from.copy_world(world_a);
        from.set_point(a);
        to.copy_world(world_b);
        to.set_point(b);
        D2con_line_rec line;
        zor_boolean made = true;
        d2con_compute_line_pointpoint(nullptr, line, from, to, made, false);
        if (!made)
            return;
        double score = 0.0;
        for (const auto& [x, y] : near_)
            score += line.distance_to_view_point(x, y, false);
        if (!found_ || score < best_) {
            best_ = score;
            found_ = true;
            into_.assign_geometry(line);
        }
    }
    bool found() const { return found_; }

private:
    D2con_line_rec& into_;
    std::vector<std::pair<double, double>> near_;
    double best_ = 0.0;
    bool found_ = false;
};

}  // namespace

ske_2pos_preview_records::ske_2pos_preview_records()
    : line(std::make_unique<D2con_line_rec>()), circle(std::make_unique<D2con_cir_rec>())
{
}

ske_2pos_preview_records::~ske_2pos_preview_records() = default;

bool ske_2pos_preview(const ske_proposal& proposal, Zor_object* first, Zor_object* second, double vx, double vy,
                      const D2con_point_rec* made_point, ske_2pos_preview_records& into)
{
    zor_boolean ok = true;
    const zor_node_rec* node = proposal.action;
    const D2con_point_rec* p1 = zor_record_of<D2con_point>(first);
    const D2con_line_rec* l1 = zor_record_of<D2con_line>(first);
    const D2con_cir_rec* c1 = zor_record_of<D2con_circle>(first);
    const D2con_point_rec* p2 = zor_record_of<D2con_point>(second);
    const D2con_line_rec* l2 = zor_record_of<D2con_line>(second);
    const D2con_copy_rec* v2 = zor_record_of<D2con_vector>(second);
    const D2con_cir_rec* c2 = zor_record_of<D2con_circle>(second);
    D2con_point_rec at_cursor;
    into.kind = ske_2pos_preview_records::nothing;
    if (node == &n_d2con_line_pointpoint && p1 != nullptr) {
        // To the point at the second position or the one the click makes
        // there, wherever its world shows it.
        const D2con_point_rec* to = p2 != nullptr ? p2 : second == nullptr ? made_point : nullptr;
        if (to == nullptr)
            return false;
        d2con_compute_line_pointpoint(nullptr, *into.line, *p1, *to, ok, false);
        into.kind = ske_2pos_preview_records::a_line;
    } else if (node == &n_d2con_line_parallel && (p1 != nullptr || p2 != nullptr) && (l1 != nullptr || l2 != nullptr)) {
        d2con_compute_line_parallel(nullptr, *into.line, p1 != nullptr ? *p1 : *p2, l1 != nullptr ? *l1 : *l2, ok, false);
        into.kind = ske_2pos_preview_records::a_line;
    } else if (node == &n_d2con_line_perpendic && p1 != nullptr && l2 != nullptr) {
        // From the point's foot on the line to the point, both in the
        // model's coordinates as the construction takes them, the line in
        // the point's world as the construction gives it.
        D2con_point_rec foot;
        // The construction takes no point of a world of unlike scales.
        if (!alike_scales(p1->world))
            return false;
        foot.copy_world(*p1);
        foot.set_point(l2->project_point(p1->get_point(), false));
        d2con_compute_line_pointpoint(nullptr, *into.line, foot, *p1, ok, false);
        into.kind = ske_2pos_preview_records::a_line;
    } else if (node == &n_d2con_line_alfatgcircle && l1 != nullptr && c2 != nullptr) {
        // The line's direction and length touching the circle in its
        // middle, on the side nearer the second position: taken in the
        // line's world and given in the circle's, as the construction
        // reads them.
        const world_2d_rec* from = d2con_world_record_of(l1->world);
        const world_2d_rec* to = d2con_world_record_of(c2->world);
        // The construction takes no circle of a world of unlike scales.
        if (from == nullptr || to == nullptr || !alike_scales(c2->world))
            return false;
        double lx = 0, ly = 0, dx = 0, dy = 0;
        from->unscale_rotate_vector(l1->s_vec.x, l1->s_vec.y, &lx, &ly);
        to->scale_rotate_vector(lx, ly, &dx, &dy);
        const double length = std::hypot(dx, dy);
        if (!(length > 0.0) || !(c2->radius > 0.0))
            return false;
        const GDGVector u(dx / length, dy / length, 0.0);
        Nearest_line nearest(*into.line, {{vx, vy}});
        for (const double side : {1.0, -1.0}) {
            const GDGVector touch(c2->center.x - side * c2->radius * u.y, c2->center.y + side * c2->radius * u.x, 0.0);
            const double hx = length / 2.0 * u.x, hy = length / 2.0 * u.y;
            nearest.offer(*c2, GDGVector(touch.x - hx, touch.y - hy, 0.0), *c2,
                          GDGVector(touch.x + hx, touch.y + hy, 0.0));
        }
        ok = nearest.found();
        into.kind = ske_2pos_preview_records::a_line;
    } else if (node == &n_d2con_line_mirrorline && l1 != nullptr && l2 != nullptr) {
        d2con_compute_line_mirrorline(nullptr, *into.line, *l1, *l2, ok, false);
        into.kind = ske_2pos_preview_records::a_line;
    } else if (node == &n_d2con_line_copyline && l1 != nullptr && v2 != nullptr) {
        d2con_compute_line_copyline(nullptr, *into.line, *l1, *v2, ok, false);
        into.kind = ske_2pos_preview_records::a_line;
    } else if (node == &n_d2con_line_parallellengt && l1 != nullptr && second == nullptr) {
        // The cursor's distance from the line and its side, in the line's
        // world.
        // The construction takes no line of a world of unlike scales.
        double x = 0, y = 0;
        if (!alike_scales(l1->world) || !ske_view_to_world(l1->world, vx, vy, &x, &y) || !(l1->length() > 0.0))
            return false;
        const GDGVector p(x, y, 0.0);
        const double d = l1->distance_to_point(p, false);
        const bool left = GDGVectorDot(GDGVectorSub(p, l1->start), l1->unit_normal()) >= 0.0;
        d2con_compute_line_parallellength(nullptr, *into.line, *l1, d,
                                          left ? &n_d2con_lineleftright_lineleft : &n_d2con_lineleftright_lineright,
                                          ok, false);
        into.distance = d;
        into.kind = ske_2pos_preview_records::a_line;
    } else if (node == &n_d2con_circle_centrepoint && p1 != nullptr && p2 != nullptr) {
        d2con_compute_circle_centrepoint(*into.circle, *p1, *p2, ok, false);
        into.kind = ske_2pos_preview_records::a_circle;
    } else if (node == &n_d2con_circle_centerradiu && p1 != nullptr && second == nullptr) {
        if (!cursor_point(*p1, vx, vy, &at_cursor))
            return false;
        const double r = GDGVectorLength(GDGVectorSub(at_cursor.get_point(), p1->get_point()));
        d2con_compute_circle_centerradius(*into.circle, *p1, r, ok, false);
        into.distance = r;
        into.kind = ske_2pos_preview_records::a_circle;
    } else if (node == &n_d2con_circle_copycircle && c1 != nullptr && v2 != nullptr) {
        d2con_compute_circle_copycircle(nullptr, *into.circle, *c1, *v2, &n_d2con_iscircle_is_arc, ok, false);
        into.kind = ske_2pos_preview_records::a_circle;
    } else if (node == &n_d2con_circle_mirrorcircl && c1 != nullptr && l2 != nullptr) {
        d2con_compute_circle_mirrorcircle(nullptr, *into.circle, *c1, *l2, &n_d2con_iscircle_is_arc, ok, false);
        into.kind = ske_2pos_preview_records::a_circle;
    } else {
        return false;
    }
    if (!ok)
        into.kind = ske_2pos_preview_records::nothing;
    return ok;
}

bool ske_2pos_preview_point_tangent(Zor_object* first, double x1, double y1, Zor_object* second, double vx, double vy,
                                    const D2con_point_rec* made_point, ske_2pos_preview_records& into)
{
    into.kind = ske_2pos_preview_records::nothing;
    const D2con_point_rec* point = zor_record_of<D2con_point>(first);
    const D2con_cir_rec* circle = zor_record_of<D2con_circle>(second);
    // The tangent kept is the one nearest the position the circle was
    // caught at.
    double nx = vx, ny = vy;
    if (point == nullptr) {
        circle = zor_record_of<D2con_circle>(first);
        point = zor_record_of<D2con_point>(second);
        if (circle == nullptr || (second != nullptr && point == nullptr))
            return false;
        // From the point the click makes at an empty second position.
        if (point == nullptr)
            point = made_point;
        nx = x1;
        ny = y1;
    }
    if (point == nullptr || circle == nullptr)
        return false;
    // Of the two tangents from the point, from the point to where it
    // touches, in the point's world: the construction takes both in the
    // model's coordinates, whatever their worlds show.
    const GDGVector p = point->get_point(), c = circle->center;
    const double d = GDGVectorLength(GDGVectorSub(p, c)), r = circle->radius;
    if (!(d > r) || !(r > 0.0))
        return false;
    const double turn = std::acos(r / d), base = std::atan2(p.y - c.y, p.x - c.x);
    Nearest_line nearest(*into.line, {{nx, ny}});
    for (const double side : {1.0, -1.0})
        nearest.offer(*point, p, *point,
                      GDGVector(c.x + r * std::cos(base + side * turn), c.y + r * std::sin(base + side * turn), 0.0));
    if (nearest.found())
        into.kind = ske_2pos_preview_records::a_line;
    return nearest.found();
}

bool ske_2pos_preview_two_circle_tangent(Zor_object* first, double first_x, double first_y, Zor_object* second,
                                         double vx, double vy, ske_2pos_preview_records& into)
{
    into.kind = ske_2pos_preview_records::nothing;
    const D2con_cir_rec* c1 = zor_record_of<D2con_circle>(first);
    const D2con_cir_rec* c2 = zor_record_of<D2con_circle>(second);
    // Both circles in the model's coordinates, whatever their worlds.
    if (c1 == nullptr || c2 == nullptr)
        return false;
    // Of the outer and inner tangents, the one nearest both positions,
    // from where it touches the first circle to the second.
    const GDGVector a = c1->center, b = c2->center;
    const double d = GDGVectorLength(GDGVectorSub(b, a));
    if (!(d > 0.0))
        return false;
    const GDGVector u((b.x - a.x) / d, (b.y - a.y) / d, 0.0);
    Nearest_line nearest(*into.line, {{first_x, first_y}, {vx, vy}});
    for (const double inner : {0.0, 1.0})
        for (const double side : {1.0, -1.0}) {
            // The first circle's normal n with n.(b - a) = r1 -+ r2.
            const double k = (c1->radius + (inner != 0.0 ? c2->radius : -c2->radius)) / d;
            if (!(std::fabs(k) <= 1.0))
                continue;
            const double w = side * std::sqrt(1.0 - k * k);
            const GDGVector n(k * u.x - w * u.y, k * u.y + w * u.x, 0.0);
            const double s2 = inner != 0.0 ? -1.0 : 1.0;
            nearest.offer(*c1, GDGVector(a.x + c1->radius * n.x, a.y + c1->radius * n.y, 0.0), *c2,
                          GDGVector(b.x + s2 * c2->radius * n.x, b.y + s2 * c2->radius * n.y, 0.0));
        }
    if (nearest.found())
        into.kind = ske_2pos_preview_records::a_line;
    return nearest.found();
}

bool ske_2pos_preview_corner(const zor_node_rec* node, Zor_object* first, double x1, double y1, Zor_object* second,
                             double vx, double vy, ske_2pos_preview_records& into)
{
    into.kind = ske_2pos_preview_records::nothing;
    const D2con_line_rec* l1 = zor_record_of<D2con_line>(first);
    const D2con_line_rec* l2 = zor_record_of<D2con_line>(second);
    // Both lines in the model's coordinates, whatever their worlds.
    if (l1 == nullptr || l2 == nullptr || (node != &n_d2con_fase_fase && node != &n_d2con_fase_round))
        return false;
    // A chamfer takes no first line of a world of unlike scales.
    if (node == &n_d2con_fase_fase && !alike_scales(l1->world))
        return false;
    GDGVector corner;
    double size = 0, angle = 0, ax = 0, ay = 0, bx = 0, by = 0;
    D2con_doubleboolean sides;
    if (!ske_2pos_corner_size(*l1, *l2, ske_2pos_positions{x1, y1, vx, vy, 0.0}, &corner, &size, &angle, &sides) ||
        !ske_view_to_world(l1->world, x1, y1, &ax, &ay) || !ske_view_to_world(l2->world, vx, vy, &bx, &by))
        return false;
    // The sides of the corner the two positions lie on, each taken in its
    // line's world.
    const auto side_of = [&](const D2con_line_rec& l, double x, double y) {
        const GDGVector r = GDGVectorSub(l.project_point(GDGVector(x, y, 0.0), false), corner);
        const double n = GDGVectorLength(r);
        return GDGVector(r.x / n, r.y / n, 0.0);
    };
    const GDGVector u1 = side_of(*l1, ax, ay), u2 = side_of(*l2, bx, by);
    const GDGVector t1(corner.x + size * u1.x, corner.y + size * u1.y, 0.0);
    const GDGVector t2(corner.x + size * u2.x, corner.y + size * u2.y, 0.0);
    if (node == &n_d2con_fase_fase) {
        D2con_point_rec a, b;
        a.copy_world(*l1);
        b.copy_world(*l1);
        a.set_point(t2);
        b.set_point(t1);
        zor_boolean ok = true;
        d2con_compute_line_pointpoint(nullptr, *into.line, a, b, ok, false);
        if (!ok)
            return false;
        into.kind = ske_2pos_preview_records::a_line;
        return true;
    }
    // The arc touching the first line where the chamfer would start, from
    // there towards the corner and round to the second line.
    into.circle->copy_world(*l1);
    into.circle->set_tangent_through(t1, GDGVector(-u1.x, -u1.y, 0.0), t2, false, 0.0);
    into.circle->arc = true;
    into.kind = ske_2pos_preview_records::a_circle;
    return true;
}

bool ske_2pos_preview_tangent_arc(Zor_object* first, double x1, double y1, Zor_object* second,
                                  const D2con_point_rec* made_point, ske_2pos_preview_records& into)
{
    into.kind = ske_2pos_preview_records::nothing;
    const D2con_line_rec* line = zor_record_of<D2con_line>(first);
    const D2con_cir_rec* along = zor_record_of<D2con_circle>(first);
    if (line == nullptr && along == nullptr)
        return false;
    const g2d_drawable& frame = line != nullptr ? static_cast<const g2d_drawable&>(*line) : *along;
    double px = 0, py = 0;
    if (!ske_view_to_world(frame.world, x1, y1, &px, &py))
        return false;
    // To the point at the second position, or the one the click makes
    // there.
    const D2con_point_rec* p2 = second != nullptr ? zor_record_of<D2con_point>(second) : made_point;
    if (p2 == nullptr)
        return false;
    const GDGVector b = p2->get_point();
    // The arc takes no point of a world of unlike scales: the end it
    // continues lies in the element's world, the other point in its own.
    if (!alike_scales(frame.world) || !alike_scales(p2->world))
        return false;
    // A first position as far from both ends continues at the start,
    // backwards.
    const GDGVector p(px, py, 0.0);
    const GDGVector s = line != nullptr ? line->start_point() : along->start_point();
    const GDGVector e = line != nullptr ? line->end_point() : along->end_point();
    const bool at_start = line != nullptr ? GDGVectorLength(GDGVectorSub(p, s)) <= GDGVectorLength(GDGVectorSub(p, e))
                                          : ske_2pos_continues_at_start(*along, p);
    const GDGVector a = at_start ? s : e;
    GDGVector t;
    if (line != nullptr) {
        t = at_start ? GDGVectorSub(s, e) : GDGVectorSub(e, s);
    } else {
        // The arc's own tangent at that end, as the made arc takes it:
        // the geometry's running direction, turned round at the start.
        GDGArc geometry = *along;
        GDGObject object = gdg_object_of_arc(&geometry);
        t = GDGObjectTangentAt[object.type](&object, GDGObjectParameterOf[object.type](&object, a));
        if (at_start)
            t = GDGVector(-t.x, -t.y, 0.0);
    }
    const GDGVector d = GDGVectorSub(b, a);
    const double span = GDGVectorLength(t) * GDGVectorLength(d);
    // On the tangent's direction there is no arc.
    if (!(span > 0.0) || std::fabs(t.x * d.y - t.y * d.x) <= 1e-9 * span)
        return false;
    into.circle->copy_world(frame);
    into.circle->set_tangent_through(a, t, b, false, 0.0);
    into.circle->arc = true;
    into.kind = ske_2pos_preview_records::a_circle;
    return true;
}

namespace {

// A line or a circle (a polygon of its segment points) as window segments.
void record_segments(const D2con_line_rec* line, const D2con_cir_rec* circle, ske_view_to_pixel_fn to_pixel,
                     const void* context, std::vector<ske_feedback_segment>& out)
{
    std::vector<GDGVector> points;
    Zor_object* world = nullptr;
    if (line != nullptr) {
        points = {line->start_point(), line->end_point()};
        world = line->world;
    } else if (circle != nullptr) {
        GDGVector along[D2con_cir_rec::segment_count + 1];
        circle->segment_points(along, false);
        points.assign(std::begin(along), std::end(along));
        world = circle->world;
    }
    bool have = false;
    int16_t lx = 0, ly = 0;
    for (const GDGVector& p : points) {
        double vx = 0, vy = 0, px = 0, py = 0;
        int16_t x = 0, y = 0;
        if (!ske_world_to_view(world, p.x, p.y, &vx, &vy)) {
            have = false;
            continue;
        }
        to_pixel(context, vx, vy, &px, &py);
        const bool inside = sketch_to_short_coord(px, &x) & sketch_to_short_coord(py, &y);
        if (have && inside)
            out.push_back(ske_feedback_segment{lx, ly, x, y});
        have = inside;
        lx = x;
        ly = y;
    }
}

}  // namespace

void ske_2pos_preview_segments(const ske_2pos_preview_records& preview, ske_view_to_pixel_fn to_pixel,
                               const void* context, std::vector<ske_feedback_segment>& out)
{
    record_segments(preview.kind == ske_2pos_preview_records::a_line ? preview.line.get() : nullptr,
                    preview.kind == ske_2pos_preview_records::a_circle ? preview.circle.get() : nullptr, to_pixel,
                    context, out);
}

void ske_2pos_result_segments(const ske_2pos_client_data& sketch, ske_view_to_pixel_fn to_pixel, const void* context,
                              std::vector<ske_feedback_segment>& out)
{
    if (!sketch.result_valid())
        return;
    record_segments(zor_record_of<D2con_line>(sketch.result_object()), zor_record_of<D2con_circle>(sketch.result_object()),
                    to_pixel, context, out);
}
