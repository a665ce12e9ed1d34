#include "d2con_display/s_show_helpers.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_arrows.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "grs_screen/grs_screen.h"

#include <cmath>
#include <utility>

namespace {

constexpr double gap_pixels = 5.0;
constexpr double arrow_size = 6.0;
constexpr int style_solid = 1;
constexpr int style_dashed = 5;

D2con_d2_viewport* viewport_of(const show_info_rec& r) { return dynamic_cast<D2con_d2_viewport*>(r.window); }

// The pen of the record's helpers in the given line style; none when the
// viewport cannot be drawn into.
grs_screen_rec* set_pen(const show_info_rec& r, D2con_d2_viewport* vp, int style_kind)
{
    void* cell = const_cast<void*>(r.context);
    D2con_draw_request request;
    request.highlight = true;
    request.erase = r.kind != 0;
    request.viewport = vp;
    request.data = &cell;
    D23bs_styletype_rec style;
    style.set_thickness(0.0);
    style.set_style(style_kind);
    return d2con_set_object_pen(request, 0, 0, &style);
}

// A world position as the window shows it, through the instance
// transformation while a graphical instance is drawn.
Point window_point(const world_2d_rec& world, const Zor_viewport_window* vp, GDGVector p)
{
    GDGMatrix m;
    if (d2con_hook_graphinst_matrix(&m))
        p = GDGMatrixTransformPoint(m, p);
    return d2con_intern_to_screen(world, vp, p.x, p.y);
}

// The window length of one unit of the world at a point, for turning
// pixel sizes into model lengths.
double model_length(const world_2d_rec& world, const Zor_viewport_window* vp, double pixels)
{
    const Point a = d2con_intern_to_screen(world, vp, 0, 0);
    const Point b = d2con_intern_to_screen(world, vp, 1, 0);
    const double per_unit = std::hypot(b.x - a.x, b.y - a.y);
    return per_unit > 0 ? pixels / per_unit : 0.0;
}

// A point object with its world.
struct Placed_point {
    GDGVector p;
    const world_2d_rec* world = nullptr;
};
bool point_of(Zor_object* o, Placed_point* out)
{
    auto* point = dynamic_cast<D2con_point*>(o);
    if (point == nullptr || point->record() == nullptr)
        return false;
    out->world = d2con_world_record_of(point->record()->world);
    out->p = point->record()->get_point();
    return out->world != nullptr;
}

const D2con_line_rec* line_of(const void* data, const world_2d_rec** world)
{
    auto* line = dynamic_cast<D2con_line*>(static_cast<Zor_object*>(const_cast<void*>(data)));
    if (line == nullptr || line->record() == nullptr)
        return nullptr;
    *world = d2con_world_record_of(line->record()->world);
    return *world != nullptr ? line->record() : nullptr;
}

const D2con_cir_rec* circle_of(const void* data, const world_2d_rec** world)
{
    auto* circle = dynamic_cast<D2con_circle*>(static_cast<Zor_object*>(const_cast<void*>(data)));
    if (circle == nullptr || circle->record() == nullptr)
        return nullptr;
    *world = d2con_world_record_of(circle->record()->world);
    return *world != nullptr ? circle->record() : nullptr;
}

const D2con_ellips_rec* ellipse_of(const void* data, const world_2d_rec** world)
{
    auto* ellipse = dynamic_cast<D2con_ellips*>(static_cast<Zor_object*>(const_cast<void*>(data)));
    if (ellipse == nullptr || ellipse->record() == nullptr)
        return nullptr;
    *world = d2con_world_record_of(ellipse->record()->world);
    return *world != nullptr ? ellipse->record() : nullptr;
}

bool flag_of(const void* data) { return data != nullptr && *static_cast<const int32_t*>(data) != 0; }
double offset_of(const void* data) { return data != nullptr ? *static_cast<const double*>(data) : 0.0; }

bool made_by(Zor_object* o, const zor_node_rec* node)
{
    return o != nullptr && o->get_is_created_by() != nullptr && o->get_is_created_by()->get_node() == node;
}

void window_line(D2con_d2_viewport* vp, Point a, Point b)
{
    d2con_show_draw_line(GDGLineSet({a.x, a.y, 0}, {b.x - a.x, b.y - a.y, 0}), nullptr, vp, 0);
}

// The pointer line from base to tip: the segment moved by the gap away from
// the tip, with an open arrowhead at its start.
void pointer_line(D2con_d2_viewport* vp, Point base, Point tip, double gap)
{
    double dx = base.x - tip.x, dy = base.y - tip.y;
    const double l = std::hypot(dx, dy);
    if (l > 0) {
        dx *= gap / l;
        dy *= gap / l;
    } else {
        dx = dy = 0;
    }
    const Point from{tip.x + dx, tip.y + dy}, to{base.x + dx, base.y + dy};
    window_line(vp, from, to);
    (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), to, from, true, arrow_size, false, false, 0.5);
}

// The dashed leg from the via point to the reference, then back to solid.
void dashed_line(const show_info_rec& r, D2con_d2_viewport* vp, Point a, Point b)
{
    if (set_pen(r, vp, style_dashed) == nullptr)
        return;
    window_line(vp, a, b);
    (void)set_pen(r, vp, style_solid);
}

// The helpers are drawn while the dialog runs, outside any redraw: the
// viewport draws for the scope of one show operation.
class Show_scope {
public:
    explicit Show_scope(const show_info_rec& r) : vp_(viewport_of(r))
    {
        if (vp_ == nullptr)
            return;
        was_ = vp_->drawing_forced();
        vp_->force_drawing(true);
        ok_ = r.show && set_pen(r, vp_, style_solid) != nullptr;
    }
    ~Show_scope()
    {
        if (vp_ != nullptr)
            vp_->force_drawing(was_);
    }
    Show_scope(const Show_scope&) = delete;
    Show_scope& operator=(const Show_scope&) = delete;
    // The viewport, none when nothing is to be drawn.
    D2con_d2_viewport* viewport() const { return ok_ ? vp_ : nullptr; }

private:
    D2con_d2_viewport* vp_;
    bool was_ = false;
    bool ok_ = false;
};

// Trims a circle from p to q (swapped: q to p).
GDGArc trimmed(const GDGArc& circle, const GDGVector& p, const GDGVector& q, bool swapped)
{
    GDGArc x = circle;
    if (swapped)
        x.set_ends(q, p);
    else
        x.set_ends(p, q);
    return x;
}

// A circle concentric with the element, of the given radius, its frame
// turned by the world's rotation, whole.
GDGArc concentric(const GDGArc& element, double radius, const world_2d_rec& world)
{
    GDGArc x;
    x.set(element.center, radius, world.a, 0.0, 6.283185307179586);
    return x;
}

void distance_on_circle(const show_info_rec& r, D2con_d2_viewport* vp)
{
    const world_2d_rec* world = nullptr;
    const D2con_cir_rec* c = circle_of(r.data1, &world);
    Placed_point first, second;
    if (c == nullptr || !point_of(r.object1, &first))
        return;
    const bool has_second = point_of(r.object2, &second);
    const double g = model_length(*world, vp, gap_pixels);
    const bool absolute = flag_of(r.data2);
    const bool reversed = c->is_reversed() && !absolute && !c->inverted;
    const GDGArc x = concentric(*c, std::fabs(c->radius) + g, *world);
    if (first.p == c->start_point())
        return;
    GDGVector origin;
    if (!absolute || c->arc) {
        if (reversed && !made_by(r.object1, &n_d2con_point_lengthonelem))
            origin = c->point_at(0.0);
        else if (has_second)
            origin = second.p;
        else
            origin = c->start_point();
    } else {
        origin = x.point_at(0.0);
    }
    GDGArc shown = trimmed(x, origin, first.p, reversed != (r.value < 0));
    if (reversed) {
        // The arc runs the other way, the same points.
        shown.start_angle += shown.arc_angle;
        shown.arc_angle = -shown.arc_angle;
        shown.update_orientation();
    }
    d2con_show_draw_arc(shown, r.object1, vp, 0);
    const GDGVector tip = x.project_point(first.p, false);
    const bool sense = reversed ? r.value >= 0.00001 : r.value < 0.00001;
    (void)d2con_draw_arc_arrowhead(d2con_arrow_output_of(vp), window_point(*first.world, vp, tip),
                                   window_point(*world, vp, c->center), sense, sense, arrow_size, false);
}

// An ellipse concentric with the element, both semi-axes enlarged by d,
// turned like the element's major axis, whole.
bool concentric_ellipse(const GDGElliptic& element, double d, GDGElliptic* x)
{
    int16_t status = 0;
    x->set(element.center, GDGVectorAngleXY(element.frame[0]), std::fabs(element.maj_radius) + d,
           std::fabs(element.min_radius) + d, status);
    return status == 0;
}

GDGElliptic trimmed(const GDGElliptic& whole, const GDGVector& p, const GDGVector& q, bool swapped)
{
    GDGElliptic x = whole;
    int16_t status = 0;
    if (swapped)
        x.set_ends(q, p, status);
    else
        x.set_ends(p, q, status);
    return x;
}

void distance_on_ellipse(const show_info_rec& r, D2con_d2_viewport* vp)
{
    const world_2d_rec* world = nullptr;
    const D2con_ellips_rec* e = ellipse_of(r.data1, &world);
    Placed_point first, second;
    if (e == nullptr || !point_of(r.object1, &first))
        return;
    const bool has_second = point_of(r.object2, &second);
    const double g = model_length(*world, vp, gap_pixels);
    const bool absolute = flag_of(r.data2);
    const bool reversed = e->is_reversed() && !absolute && !e->inverted;
    GDGElliptic x;
    if (!concentric_ellipse(*e, g, &x) || first.p == e->start_point())
        return;
    GDGVector origin;
    if (reversed && !made_by(r.object1, &n_d2con_point_lengthonelem))
        origin = e->point_at(0.0);
    else if (has_second)
        origin = x.project_point(second.p, false);
    else
        origin = e->start_point();
    const GDGVector p = x.project_point(first.p, false);
    const bool swapped = reversed != (r.value < 0);
    const GDGElliptic shown = trimmed(x, origin, p, swapped);
    d2con_show_draw_elliptic_arc(shown, r.object1, vp, 0);
    // The arrowhead ends at P, its tail 6 pixels back along the arc.
    const double length = shown.length();
    if (length <= 0)
        return;
    const double a = model_length(*world, vp, arrow_size);
    const double tail = swapped ? a / length : (length - a) / length;
    (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), window_point(*world, vp, shown.point_at(tail)),
                               window_point(*world, vp, p), true, arrow_size, false, false, 0.5);
}

}  // namespace

void d2con_show_distance(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    Placed_point first, second;
    const bool has_first = point_of(r.object1, &first);
    const bool has_second = point_of(r.object2, &second);
    Point u{}, v{};
    if (has_first)
        u = window_point(*first.world, vp, first.p);
    if (has_second)
        v = window_point(*second.world, vp, second.p);
    switch (r.mode) {
    case 0:
    case 1: {
        Placed_point reference = second;
        if (!has_second) {
            auto* rec = static_cast<const D2con_point_rec*>(r.data2);
            if (rec == nullptr || (reference.world = d2con_world_record_of(rec->world)) == nullptr)
                return;
            reference.p = rec->get_point();
            v = window_point(*reference.world, vp, reference.p);
        }
        if (!has_first)
            return;
        const bool via = r.data1 == nullptr || flag_of(r.data1);
        if (!via) {
            pointer_line(vp, v, u, gap_pixels);
            return;
        }
        // The new point in the axes of the reference's world.
        GDGVector p = first.p;
        first.world->intern_to_view(&p);
        reference.world->view_to_intern(&p);
        const GDGVector k = r.mode == 0 ? GDGVector{reference.p.x, p.y, reference.p.z}
                                        : GDGVector{p.x, reference.p.y, reference.p.z};
        const Point kw = window_point(*reference.world, vp, k);
        dashed_line(r, vp, kw, v);
        pointer_line(vp, kw, u, gap_pixels);
        return;
    }
    case 2:
        if (r.data1 == nullptr)
            return;
        [[fallthrough]];
    case 3:
    case 4:
        if (has_first && has_second)
            pointer_line(vp, v, u, gap_pixels);
        return;
    case 5: {
        Placed_point a, b;
        if (point_of(r.pair_object1, &a) && point_of(r.pair_object2, &b))
            pointer_line(vp, window_point(*b.world, vp, b.p), window_point(*a.world, vp, a.p), 0);
        return;
    }
    case 6: {
        const world_2d_rec* world = nullptr;
        const D2con_line_rec* line = line_of(r.data1, &world);
        if (line == nullptr)
            return;
        const world_2d_rec* world2 = nullptr;
        const D2con_line_rec* line2 = r.data2 != nullptr ? line_of(r.data2, &world2) : nullptr;
        Point tip;
        if (line2 != nullptr)
            tip = window_point(*world2, vp, line2->start_point());
        else if (has_first)
            tip = window_point(*world, vp, line->project_point(first.p, false));
        else
            return;
        const GDGVector base = line2 == nullptr && has_second ? line->project_point(second.p, false)
                                                              : line->start_point();
        pointer_line(vp, window_point(*world, vp, base), tip, gap_pixels);
        return;
    }
    case 7: {
        const world_2d_rec* world = nullptr;
        const D2con_line_rec* line = line_of(r.data1, &world);
        if (line == nullptr || !has_first || !has_second)
            return;
        const GDGVector f1 = line->project_point(first.p, false), f2 = line->project_point(second.p, false);
        const GDGVector k = GDGVectorAdd(first.p, GDGVectorSub(f2, f1));
        if (gdg_point_distance(k, second.p) < 0.0001) {
            pointer_line(vp, v, u, gap_pixels);
            return;
        }
        const Point kw = window_point(*first.world, vp, k);
        dashed_line(r, vp, kw, v);
        pointer_line(vp, kw, u, gap_pixels);
        return;
    }
    case 8: {
        const auto* vector = static_cast<const GDGVector*>(r.data1);
        if (vector == nullptr)
            return;
        Placed_point base = second;
        if (has_second) {
            if (r.data2 != nullptr)
                base.p = GDGVectorAdd(base.p, *static_cast<const GDGVector*>(r.data2));
        } else {
            auto* rec = static_cast<const D2con_point_rec*>(r.data2);
            if (rec == nullptr || (base.world = d2con_world_record_of(rec->world)) == nullptr)
                return;
            base.p = rec->get_point();
        }
        pointer_line(vp, window_point(*base.world, vp, base.p),
                     window_point(*base.world, vp, GDGVectorAdd(base.p, *vector)), gap_pixels);
        return;
    }
    case 9: distance_on_circle(r, vp); return;
    case 10: distance_on_ellipse(r, vp); return;
    default: return;
    }
}

void d2con_show_angle(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    Placed_point first, second;
    const bool has_first = point_of(r.object1, &first);
    const bool has_second = point_of(r.object2, &second);
    Point vertex{}, target{};
    double reference = 0;
    bool with_line = true, swapped = false;
    switch (r.mode) {
    case 13:
        if (!has_first || !has_second)
            return;
        vertex = window_point(*second.world, vp, second.p);
        target = window_point(*first.world, vp, first.p);
        reference = second.world->a + offset_of(r.data2);
        break;
    case 14: {
        const world_2d_rec* world = nullptr;
        const D2con_ellips_rec* e = ellipse_of(r.data1, &world);
        if (e == nullptr)
            return;
        vertex = window_point(*world, vp, e->center);
        if (has_first) {
            const bool absolute = flag_of(r.data2);
            const bool reversed = e->is_reversed() && !absolute && !e->inverted;
            target = window_point(*first.world, vp, first.p);
            reference = e->rotation();
            if (e->is_reversed() && !e->inverted)
                reference = std::fmod(reference + 3.141592653589793, 6.283185307179586);
            swapped = r.data2 != nullptr && reversed;
        } else {
            const GDGVector axis = GDGVectorAdd(e->center, GDGVectorScale(e->frame[0], std::fabs(e->maj_radius)));
            target = window_point(*world, vp, axis);
            reference = world->a + offset_of(r.data2);
        }
        break;
    }
    case 15: {
        const world_2d_rec* world = nullptr;
        const D2con_cir_rec* c = circle_of(r.data1, &world);
        if (c == nullptr || !has_first)
            return;
        const bool absolute = flag_of(r.data2);
        const bool reversed = c->is_reversed() && !absolute && !c->inverted;
        vertex = window_point(*world, vp, c->center);
        target = window_point(*first.world, vp, first.p);
        if (absolute) {
            reference = world->a;
        } else {
            reference = GDGVectorAngleXY(c->frame[0]);
            if (c->is_reversed() && !c->inverted)
                reference = std::fmod(reference + 3.141592653589793, 6.283185307179586);
        }
        swapped = r.data2 != nullptr && reversed;
        break;
    }
    case 16: {
        const auto* vector = static_cast<const GDGVector*>(r.data1);
        if (!has_second || vector == nullptr)
            return;
        vertex = window_point(*second.world, vp, second.p);
        target = window_point(*second.world, vp, GDGVectorAdd(second.p, *vector));
        reference = second.world->a + offset_of(r.data2);
        with_line = false;
        break;
    }
    case 17: {
        if (!has_second)
            return;
        vertex = window_point(*second.world, vp, second.p);
        double towards = r.value;
        if (!made_by(r.object2, &n_d2con_point_origin)) {
            towards += second.world->a;
            reference = second.world->a;
        }
        towards += offset_of(r.data2);
        reference += offset_of(r.data2);
        target = {vertex.x + 50 * std::cos(towards), vertex.y - 50 * std::sin(towards)};
        break;
    }
    default: return;
    }
    if (with_line)
        window_line(vp, vertex, target);
    const double q = std::hypot(target.x - vertex.x, target.y - vertex.y);
    const Point ray{vertex.x + q * std::cos(reference), vertex.y - q * std::sin(reference)};
    window_line(vp, vertex, ray);
    if (q <= 0)
        return;
    // The arc of 0.7 q from the reference ray to the target.
    Point from{vertex.x + 0.7 * (ray.x - vertex.x), vertex.y + 0.7 * (ray.y - vertex.y)};
    Point to{vertex.x + 0.7 * (target.x - vertex.x), vertex.y + 0.7 * (target.y - vertex.y)};
    if (swapped)
        std::swap(from, to);
    if (std::hypot(from.x - to.x, from.y - to.y) > 1e-9)
        vp->output().driver->arc_3p(&vertex, &from, &to);
}

void d2con_show_radius(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    const world_2d_rec* world = nullptr;
    const D2con_cir_rec* c = circle_of(r.single_object, &world);
    if (c == nullptr)
        return;
    // The point of the arc's length / pi past its start.
    const double length = c->length();
    const GDGVector end = length > 0 ? c->point_at(1.0 / 3.141592653589793) : c->point_at(0.0);
    const Point u = window_point(*world, vp, c->center);
    const Point e = window_point(*world, vp, end);
    window_line(vp, u, e);
    (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), u, e, true, arrow_size, false, false, 0.5);
}

namespace {

// The segment from a to b moved along itself by d.
GDGLine moved_segment(const GDGVector& a, const GDGVector& b, double d)
{
    const GDGVector direction = GDGVectorSub(b, a);
    const double l = GDGVectorLength(direction);
    const GDGVector shift = l > 0 ? GDGVectorScale(direction, d / l) : GDGVector{};
    return GDGLineSet(GDGVectorAdd(a, shift), direction);
}

void marks_between(const show_info_rec& r, D2con_d2_viewport* vp, const GDGVector& start, const GDGVector& end,
                   const Placed_point& first)
{
    const double g = model_length(*first.world, vp, gap_pixels);
    d2con_show_draw_line(moved_segment(start, first.p, r.value < 0 ? -g : g), r.object1, vp, 0);
    d2con_show_draw_line(moved_segment(first.p, end, r.value > 1 ? g : -g), r.object1, vp, 0);
}

void marks_on_circle(const show_info_rec& r, D2con_d2_viewport* vp, const Placed_point& first)
{
    const world_2d_rec* world = nullptr;
    const D2con_cir_rec* c = circle_of(r.data1, &world);
    if (c == nullptr)
        return;
    const double g = model_length(*world, vp, gap_pixels);
    const double radius = std::fabs(c->radius);
    if (radius <= g)
        return;
    const bool absolute = flag_of(r.data2);
    const bool reversed = c->is_reversed() && !absolute && !c->inverted;
    const GDGArc outer = concentric(*c, radius + g, *world);
    const GDGArc inner = concentric(*c, radius - g, *world);
    const bool at_start = first.p == c->start_point();
    const bool at_end = first.p == c->end_point();
    if (at_start && at_end) {
        d2con_show_draw_arc(r.value < 0.00001 ? outer : inner, r.object1, vp, 0);
        return;
    }
    const bool relative = !absolute || c->arc;
    if (!at_start) {
        const GDGVector p = relative ? (reversed ? c->point_at(0.0) : c->start_point()) : outer.point_at(0.0);
        d2con_show_draw_arc(trimmed(outer, p, first.p, reversed != (c->arc && r.value < 0)), r.object1, vp, 0);
    }
    if (!at_end) {
        const GDGVector p = relative ? (reversed ? c->point_at(1.0) : c->end_point()) : inner.point_at(1.0);
        d2con_show_draw_arc(trimmed(inner, first.p, p, reversed != (c->arc && r.value > 1)), r.object1, vp, 0);
    }
}

void marks_on_ellipse(const show_info_rec& r, D2con_d2_viewport* vp, const Placed_point& first)
{
    const world_2d_rec* world = nullptr;
    const D2con_ellips_rec* e = ellipse_of(r.data1, &world);
    if (e == nullptr)
        return;
    const double g = model_length(*world, vp, gap_pixels);
    GDGElliptic outer, inner;
    if (std::fabs(e->min_radius) <= g || !concentric_ellipse(*e, g, &outer) || !concentric_ellipse(*e, -g, &inner))
        return;
    const bool at_start = first.p == e->start_point();
    const bool at_end = first.p == e->end_point();
    if (at_start && at_end) {
        d2con_show_draw_elliptic_arc(r.value < 0.00001 ? outer : inner, r.object1, vp, 0);
        return;
    }
    if (!at_start)
        d2con_show_draw_elliptic_arc(trimmed(outer, outer.project_point(e->start_point(), false),
                                             outer.project_point(first.p, false), e->arc && r.value < 0),
                                     r.object1, vp, 0);
    if (!at_end)
        d2con_show_draw_elliptic_arc(trimmed(inner, inner.project_point(first.p, false),
                                             inner.project_point(e->end_point(), false), e->arc && r.value > 1),
                                     r.object1, vp, 0);
}

}  // namespace

void d2con_show_mark(show_info_rec* record)
{
    const show_info_rec& r = *record;
    const Show_scope scope(r);
    D2con_d2_viewport* vp = scope.viewport();
    if (vp == nullptr)
        return;
    Placed_point first;
    if (!point_of(r.object1, &first))
        return;
    switch (r.mode) {
    case 18: {
        Placed_point a, b;
        if (point_of(static_cast<Zor_object*>(const_cast<void*>(r.data1)), &a) &&
            point_of(static_cast<Zor_object*>(const_cast<void*>(r.data2)), &b))
            marks_between(r, vp, a.p, b.p, first);
        return;
    }
    case 19: {
        const world_2d_rec* world = nullptr;
        if (const D2con_line_rec* line = line_of(r.data1, &world))
            marks_between(r, vp, line->start_point(), line->end_point(), first);
        return;
    }
    case 20: marks_on_circle(r, vp, first); return;
    case 21: marks_on_ellipse(r, vp, first); return;
    default: return;
    }
}

// ---- drawing in a world or in the window --------------------------------------------------------

namespace {

// The affine map from the world of the object's drawable part into the
// window; false without a world.
bool window_matrix(Zor_object* object, const Zor_viewport_window* vp, GDGMatrix* m)
{
    g2d_drawable* part = d2con_object_query_drawable(object);
    const world_2d_rec* world = part != nullptr ? d2con_world_record_of(part->world) : nullptr;
    if (world == nullptr)
        return false;
    const Point o = window_point(*world, vp, {0, 0, 0});
    const Point x = window_point(*world, vp, {1, 0, 0});
    const Point y = window_point(*world, vp, {0, 1, 0});
    const double a = x.x - o.x, b = y.x - o.x, c = x.y - o.y, d = y.y - o.y;
    // The window's y axis points down: z follows, so that the map keeps
    // the frames of arcs right-handed.
    *m = GDGMatrixSet(a, b, 0, o.x, c, d, 0, o.y, 0, 0, a * d - b * c < 0 ? -1 : 1, 0, 0, 0, 0, 1);
    return true;
}

}  // namespace

void d2con_show_draw_line(const GDGLine& line, Zor_object* object, Zor_viewport_window* window, double thickness)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    if (vp == nullptr)
        return;
    GDGLine shown = line;
    if (object != nullptr) {
        GDGMatrix m;
        if (!window_matrix(object, vp, &m))
            return;
        shown = GDGLineSet(GDGMatrixTransformPoint(m, line.start_point()), GDGVector{});
        shown.s_vec = GDGVectorSub(GDGMatrixTransformPoint(m, line.end_point()), shown.start);
    }
    d2con_draw_line_arrowed(d2con_arrow_output_of(vp), shown, false, thickness);
}

void d2con_show_draw_arc(const GDGArc& arc, Zor_object* object, Zor_viewport_window* window, double thickness)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    if (vp == nullptr)
        return;
    GDGArc shown = arc;
    if (object != nullptr) {
        GDGMatrix m;
        if (!window_matrix(object, vp, &m))
            return;
        shown.transform(m);
    }
    // The driver draws an arc counter-clockwise on the screen from its
    // first point to its second: an arc that runs the other way is given
    // with its ends swapped. A quarter of any arc tells the sense.
    const GDGVector c = shown.center, p = shown.point_at(0.0), q = shown.point_at(0.25);
    const bool clockwise = (p.x - c.x) * (q.y - c.y) - (p.y - c.y) * (q.x - c.x) > 0;
    d2con_draw_arc_arrowed(d2con_arrow_output_of(vp), shown, clockwise, false, thickness);
}

void d2con_show_draw_elliptic_arc(const GDGElliptic& arc, Zor_object* object, Zor_viewport_window* window,
                                  double)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    if (vp == nullptr || vp->output().driver == nullptr)
        return;
    GDGMatrix m = GDGMatrix::identity();
    if (object != nullptr && !window_matrix(object, vp, &m))
        return;
    // As window segments: the window turns and mirrors the ellipse, which
    // its points follow whatever the sense of the arc.
    constexpr int pieces = 64;
    Point points[pieces + 1];
    for (int i = 0; i <= pieces; ++i) {
        const GDGVector q = GDGMatrixTransformPoint(m, arc.point_at(static_cast<double>(i) / pieces));
        points[i] = {q.x, q.y};
    }
    vp->output().driver->polyline(points, pieces + 1);
}

void d2con_show_install()
{
    show_info_default_ops() = {d2con_show_distance, d2con_show_angle, d2con_show_radius, d2con_show_mark};
}
