/*
 * Draws and picks ellipses and splines in a 2D viewport, both as polygons of window points.
 * curve_window_points is the common path: it applies the transformation of a graphical instance,
 * samples the curve and maps the points to the window. Drawing, window box and rectangle pick all
 * work on its result, while the point pick asks the record itself for the distance. In a plot with
 * masks the polygon serves only for the visibility test, and the pieces the masks leave are drawn
 * instead.
 */
#include "d2con_display/s_curve_side.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_plot_masks.h"
#include "d2con_display/s_viewport_geometry.h"

#include "d2con_core/o_ellips.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_drawable_state.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "grs_screen/grs_screen.h"

#include "gdglib/gdg_lists.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t hidden_bit = 0x10;
// Larger than a real distance is expected to be; tested with >= before scaling, so that the scale
// cannot change it.
constexpr double no_pick = 1e300;
// Pieces of a full ellipse on the screen, and the fewest of any arc.
constexpr int full_pieces = 96;
// Keeps a short arc round, where its share of the full count would be only one or two pieces.
constexpr int least_pieces = 8;

// Null for a curve whose basket's owner is not itself held in an owned basket; otherwise that
// owner, which goes into the draw request.
Zor_object* owner_of(Zor_object* o)
{
    Zor_object* owner = o->get_basket() != nullptr ? o->get_basket()->get_owner() : nullptr;
    if (owner == nullptr || owner->get_basket() == nullptr || owner->get_basket()->get_owner() == nullptr)
        return nullptr;
    return owner;
}

// Whatever is not an ellipse is cast to a spline, so the kind must have been checked with
// d2con_curve_of_kind.
const g2d_drawable& drawable_of(D2con_drawing_kind kind, Zor_object* o)
{
    if (kind == D2con_drawing_kind::ellips)
        return *static_cast<D2con_ellips*>(o)->record();
    return *static_cast<D2con_spline*>(o)->record();
}

// Drawn and picked: evaluated and stable, in a shown world; an ellipse
// also not hidden.
bool shown(D2con_drawing_kind kind, Zor_object* o)
{
    if (!o->is_evaluated_stable() || d2con_world_hidden(o))
        return false;
    return kind != D2con_drawing_kind::ellips || (drawable_of(kind, o).flags & hidden_bit) == 0;
}

// The curve's points in the coordinates of its world, the instance
// transformation applied while graphical instances are drawn.
std::vector<GDGVector> ellipse_points(const D2con_ellips_rec& e)
{
    // The share of a full turn, rounded up: 100 degrees give 26.67, so 27 pieces, while 10 degrees
    // give 2.67, so 3, which is raised to 8. The sign of the angle does not matter for the count.
    const int n = std::max(least_pieces, static_cast<int>(std::ceil(full_pieces * std::fabs(e.arc_angle) /
                                                                     (2.0 * M_PI))));
    std::vector<GDGVector> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    // Runs to n inclusive, as n pieces need n + 1 points; the fractions 0 and 1 give the two ends
    // of the arc.
    for (int i = 0; i <= n; ++i) {
        GDGVector p;
        e.point_at_fraction(p, static_cast<double>(i) / n);
        points.push_back(p);
    }
    return points;
}

// The tolerance is in the world's units. The caller passes half a pixel: with a pixel scale of 4
// and a world scale of 0.5 that is 0.5 / 2 = 0.25. A spline without points, or an inconsistent
// one, gives an empty result.
std::vector<GDGVector> spline_points(const D2con_spline_rec& s, double tolerance)
{
    std::vector<GDGVector> points;
    if (s.get_point_count() == 0 || !s.is_consistent())
        return points;
    GDGVectorList list;
    s.sample_points(list, tolerance);
    // The points are copied out before the list is cleared, as the list owns its items.
    points.assign(list.items, list.items + list.count);
    GDGVectorListClear(list);
    return points;
}

// Returns the record itself when no instance matrix is in force, otherwise scratch filled with the
// transformed record. The result refers to one of the two and is valid only until scratch is
// filled again.
template <class Record>
const Record& placed(const Record& record, Record& scratch)
{
    GDGMatrix m;
    if (!d2con_hook_graphinst_matrix(&m))
        return record;
    scratch.assign_transformed(record, m);
    return scratch;
}

std::vector<Point> window_points(const world_2d_rec& w, const Zor_viewport_window* vp,
                                 const std::vector<GDGVector>& points)
{
    std::vector<Point> out;
    out.reserve(points.size());
    for (const GDGVector& p : points)
        out.push_back(d2con_intern_to_screen(w, vp, p.x, p.y));
    return out;
}

// The curve's points in window coordinates, with the world they are in.
bool curve_window_points(D2con_drawing_kind kind, Zor_object* o, const Zor_viewport_window* vp,
                         std::vector<Point>* out, const g2d_drawable** record)
{
    if (kind == D2con_drawing_kind::ellips) {
        // Static because *record may point to it after the return. The next call for an ellipse
        // under an instance matrix overwrites it, so callers finish with the record before asking
        // for another curve.
        static D2con_ellips_rec scratch;
        const D2con_ellips_rec& e = placed(*static_cast<D2con_ellips*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(e.world);
        if (w == nullptr)
            return false;
        *out = window_points(*w, vp, ellipse_points(e));
        *record = &e;
        return true;
    }
    static D2con_spline_rec scratch;
    const D2con_spline_rec& s = placed(*static_cast<D2con_spline*>(o)->record(), scratch);
    const world_2d_rec* w = d2con_world_record_of(s.world);
    if (w == nullptr)
        return false;
    // Half a pixel of the viewport, in the world's units.
    const double tolerance = 0.5 / std::max(d2con_pixel_scale(vp) * w->scale, 1e-9);
    *out = window_points(*w, vp, spline_points(s, tolerance));
    *record = &s;
    // A spline without sample points fails here; an ellipse needs no such test, since it has at
    // least nine points.
    return !out->empty();
}

// Needs at least one point, because the box starts from the first; callers test for that. Window y
// runs downwards, so lo is the upper left corner.
void bounds(const std::vector<Point>& points, Point* lo, Point* hi)
{
    *lo = *hi = points.front();
    for (const Point& p : points) {
        lo->x = std::min(lo->x, p.x);
        lo->y = std::min(lo->y, p.y);
        hi->x = std::max(hi->x, p.x);
        hi->y = std::max(hi->y, p.y);
    }
}

// The two axes of an ellipse, each through the centre from one vertex to
// the opposite one.
void draw_axes(const D2con_ellips_rec& e, D2con_d2_viewport* vp, grs_rec* driver)
{
    const world_2d_rec* w = d2con_world_record_of(e.world);
    if (w == nullptr)
        return;
    // Half axes as vectors from the centre. With centre (10, 5), direction (1, 0) and radius 4 the
    // line runs from (6, 5) to (14, 5), across the whole ellipse even if only an arc of it is
    // drawn.
    const GDGVector axes[2] = {e.frame[0] * e.maj_radius, e.frame[1] * e.min_radius};
    for (const GDGVector& a : axes) {
        const GDGVector p = e.center - a, q = e.center + a;
        const Point from = d2con_intern_to_screen(*w, vp, p.x, p.y), to = d2con_intern_to_screen(*w, vp, q.x, q.y);
        driver->line(&from, &to);
    }
}

// An elliptic piece left by the masks of a plot, along its arc.
bool draw_ellipse_piece(const D2con_ellips_rec& e, const D2con_draw_request& r)
{
    const world_2d_rec* w = d2con_world_record_of(e.world);
    if (w == nullptr)
        return false;
    // The piece is an ellipse record with its own arc, so it is sampled afresh from its own angles
    // and not cut out of the curve's points.
    const std::vector<Point> points = window_points(*w, r.viewport, ellipse_points(e));
    grs_rec* driver = d2con_set_object_pen(r, e.color, 0, e.get_style());
    if (driver == nullptr || points.size() < 2)
        return false;
    driver->polyline(points.data(), static_cast<int32_t>(points.size()));
    return true;
}

// The pieces of the curve that the masks leave: elliptic arcs, and lines
// (the segments of a spline's polygon, the arms of an ellipse's axes).
bool draw_masked_curve(D2con_drawing_kind kind, const g2d_drawable* record, const D2con_draw_request& r)
{
    // The cast goes down to the concrete record first and from there to Zor_value, so the kind
    // must match the record.
    const Zor_value& value = kind == D2con_drawing_kind::ellips
                                 ? static_cast<const Zor_value&>(*static_cast<const D2con_ellips_rec*>(record))
                                 : static_cast<const Zor_value&>(*static_cast<const D2con_spline_rec*>(record));
    return d2con_draw_masked_pieces(value, [&](const clip_list_elem& piece) {
        // The piece's type tag decides how src is read; a piece that is neither an ellipse nor a
        // line counts as not drawn.
        if (piece.elem_typ == ISD2con_ellips_rec)
            return draw_ellipse_piece(*static_cast<const D2con_ellips_rec*>(piece.src), r);
        return piece.elem_typ == ISD2con_line_rec &&
               d2con_draw_line_rec(*static_cast<const D2con_line_rec*>(piece.src), r);
    });
}

}  // namespace

bool d2con_is_curve_kind(D2con_drawing_kind kind)
{
    return kind == D2con_drawing_kind::ellips || kind == D2con_drawing_kind::spline;
}

// The order matters: the null test comes first, then the node type, and the class cast last.
bool d2con_curve_of_kind(D2con_drawing_kind kind, Zor_object* o)
{
    if (o == nullptr)
        return false;
    if (kind == D2con_drawing_kind::ellips)
        return o->is_of_type(&n_d2con_ellips) && d2con_class_cast<D2con_ellips>(o) != nullptr;
    return kind == D2con_drawing_kind::spline && o->is_of_type(&n_d2con_spline) &&
           d2con_class_cast<D2con_spline>(o) != nullptr;
}

// A curve that passes the early tests ends up either drawn or marked as not drawn, the mark being
// left out when the viewport cannot draw. Highlight and erase take the same path and differ only
// in the request.
void d2con_draw_curve_object(D2con_drawing_kind kind, Zor_object* o, bool highlight, bool erase,
                             Zor_viewport_window* viewport, void** data)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    if (vp == nullptr || !d2con_curve_of_kind(kind, o) || !o->is_evaluated_stable())
        return;
    // Only an ellipse has this test, and it leaves a mark; a hidden world below returns without
    // one.
    if (kind == D2con_drawing_kind::ellips && (drawable_of(kind, o).flags & hidden_bit) != 0) {
        vp->mark_not_drawn(o);
        return;
    }
    if (d2con_world_hidden(o))
        return;
    std::vector<Point> points;
    const g2d_drawable* record = nullptr;
    bool drawn = false;
    // A polyline needs two points, so a spline sampled to a single point is treated as not drawn.
    if (curve_window_points(kind, o, vp, &points, &record) && points.size() >= 2) {
        Point lo, hi;
        bounds(points, &lo, &hi);
        // The box is skipped when the viewport says that all is visible. A curve that fails the
        // test keeps drawn false and gets its mark at the end.
        if (vp->all_visible() || vp->box_inside_world(lo.x, lo.y, hi.x, hi.y)) {
            const D2con_draw_request r{owner_of(o), highlight, erase, vp, data};
            // The masks take over the whole drawing, so this branch returns before the plain
            // polyline and the axes; otherwise the parts under a mask would be drawn as well.
            if (d2con_plot_masks_cut(r)) {
                drawn = draw_masked_curve(kind, record, r);
                if (!drawn && vp->can_draw())
                    vp->mark_not_drawn(o);
                return;
            }
            const auto* style = kind == D2con_drawing_kind::ellips
                                    ? static_cast<const D2con_ellips_rec*>(record)->get_style()
                                    : static_cast<const D2con_spline_rec*>(record)->get_style();
            // Colour and style come from the record that was sampled, which is the transformed one
            // for an instance. Without a pen nothing is drawn.
            if (grs_rec* driver = d2con_set_object_pen(r, record->color, 0, style)) {
                driver->polyline(points.data(), static_cast<int32_t>(points.size()));
                // The axes follow the curve on the same driver and so take the pen already set for
                // it.
                if (kind == D2con_drawing_kind::ellips && static_cast<const D2con_ellips_rec*>(record)->axes)
                    draw_axes(*static_cast<const D2con_ellips_rec*>(record), vp, driver);
                drawn = true;
            }
        }
    }
    // A viewport that may not draw now left nothing out: the curve keeps its
    // mark for the window's next drawing.
    if (!drawn && vp->can_draw())
        vp->mark_not_drawn(o);
}

bool d2con_curve_window_box(Zor_object* o, const Zor_viewport_window* vp, Point* lo, Point* hi, bool evaluate)
{
    // What is not an ellipse is tried as a spline, and the kind test below then refuses other
    // types. The object must not be null, as its type is asked first.
    const D2con_drawing_kind kind = o->is_of_type(&n_d2con_ellips) ? D2con_drawing_kind::ellips
                                                                  : D2con_drawing_kind::spline;
    // With evaluate false the box is taken from the record as it stands, whether or not the object
    // is evaluated and stable.
    if (!d2con_curve_of_kind(kind, o) || (evaluate && !o->is_evaluated_stable()))
        return false;
    std::vector<Point> points;
    const g2d_drawable* record = nullptr;
    if (!curve_window_points(kind, o, vp, &points, &record) || points.empty())
        return false;
    if (kind == D2con_drawing_kind::ellips) {
        const auto& e = *static_cast<const D2con_ellips_rec*>(record);
        const world_2d_rec* w = d2con_world_record_of(e.world);
        // The axes can reach beyond an arc: a quarter arc about (0, 0) with radii 10 and 5 may
        // fill only 0..10 by 0..5, while its axes span -10..10 by -5..5. Their ends are therefore
        // added to the points.
        if (e.axes && w != nullptr)
            for (const GDGVector& a : {e.frame[0] * e.maj_radius, e.frame[1] * e.min_radius})
                for (const GDGVector& p : {e.center - a, e.center + a})
                    points.push_back(d2con_intern_to_screen(*w, vp, p.x, p.y));
    }
    bounds(points, lo, hi);
    // An infinite coordinate ends up in lo or hi, so such a box is refused rather than handed on.
    return std::isfinite(lo->x) && std::isfinite(lo->y) && std::isfinite(hi->x) && std::isfinite(hi->y);
}

// The distance is measured in the world's coordinates on the exact record, not on the sampled
// polygon, and then scaled to view units: 0.5 at scale 4 gives 2.
double d2con_curve_pick_distance(D2con_drawing_kind kind, Zor_object* o, const zor_pick_coord& at)
{
    if (!d2con_curve_of_kind(kind, o) || !shown(kind, o))
        return no_pick;
    GDGVector p(at.pick_pos[0], at.pick_pos[1], 0.0);
    if (kind == D2con_drawing_kind::ellips) {
        static D2con_ellips_rec scratch;
        const D2con_ellips_rec& e = placed(*static_cast<D2con_ellips*>(o)->record(), scratch);
        const world_2d_rec* w = d2con_world_record_of(e.world);
        if (w == nullptr)
            return no_pick;
        // The point is converted after the instance transformation has been applied to the record,
        // so both are in the same world.
        w->view_to_intern(&p);
        const double d = e.distance_to_point(p, true);
        return d >= no_pick ? no_pick : d * w->scale;
    }
    static D2con_spline_rec scratch;
    const D2con_spline_rec& s = placed(*static_cast<D2con_spline*>(o)->record(), scratch);
    const world_2d_rec* w = d2con_world_record_of(s.world);
    if (w == nullptr)
        return no_pick;
    w->view_to_intern(&p);
    const double d = s.distance_to_point(p);
    return d >= no_pick ? no_pick : d * w->scale;
}

// The whole curve must lie in the rectangle; touching its edge still counts. The box is that of
// the curve's points, without the axes of an ellipse.
bool d2con_curve_pick_in_rectangle(D2con_drawing_kind kind, Zor_object* o, const zor_pick_coord& first,
                                   const zor_pick_coord& second)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(static_cast<Zor_viewport_window*>(first.pick_vpc.viewport));
    if (vp == nullptr || !d2con_curve_of_kind(kind, o) || !shown(kind, o))
        return false;
    std::vector<Point> points;
    const g2d_drawable* record = nullptr;
    if (!curve_window_points(kind, o, vp, &points, &record) || points.empty())
        return false;
    Point lo, hi;
    bounds(points, &lo, &hi);
    // The corners are sorted for each coordinate, so the rectangle may be drawn from any corner.
    const Point a{first.pick_vpc.x, first.pick_vpc.y}, b{second.pick_vpc.x, second.pick_vpc.y};
    return globals_d2con_box_in_rectangle(lo, hi, {std::min(a.x, b.x), std::min(a.y, b.y)},
                                          {std::max(a.x, b.x), std::max(a.y, b.y)});
}
