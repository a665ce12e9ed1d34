/*
 * Draws temporary helper graphics in a 2D viewport: a label at an object's anchor, an element's
 * direction with a start tick, an offset line, a circle and a dashed axis construction. An entry
 * function casts the window to D2con_d2_viewport, finds the world record behind the object and
 * leaves silently if either is absent. It then holds a Forced_drawing for the rest of the call,
 * sets the pen or fills a draw request, and converts world coordinates to window pixels. The
 * driver may hold lines back, so several paths flush it before returning. Show_display forwards
 * the virtual calls to these functions once d2con_show_display_install has registered it.
 */
#include "d2con_display/s_show_display.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_show_helpers.h"

#include "s_show_common.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_graphinst.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_arrows.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_draft_show.h"
#include "d2con_core/s_show_info.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_graphinst_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_var_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/ima_cells.h"
#include "grs_screen/grs_screen.h"

#include <X11/Xlib.h>

#include <cmath>

using namespace d2con_show;

namespace {

constexpr double pi = 3.141592653589793;

// Serves as a type test as well as an accessor: a null object and an object of another type both
// give null, so the chains of else-if below can try one type after another.
template <class Object>
auto* record_of(Zor_object* o)
{
    auto* typed = dynamic_cast<Object*>(o);
    return typed != nullptr ? typed->record() : nullptr;
}

// Where the label of the object points: its anchor in its world.
bool anchor_of(Zor_object* o, GDGVector* at, Zor_object** world);

// The first member of a graphical instance that gives an anchor, moved by
// the instance's step; the origin for none.
bool instance_anchor(const D2con_graphinst_rec& instance, GDGVector* at)
{
    *at = GDGVector{};
    // The order of the members decides: the first one that yields an anchor wins and the later
    // ones are not looked at.
    for (int i = 0; i < instance.members.count(); ++i) {
        Zor_object* member = instance.members.at(i);
        // A spline has no branch in anchor_of, yet it ends the search here instead of being
        // skipped, so members behind it are not tried and no step is applied.
        if (dynamic_cast<D2con_spline*>(member) != nullptr)
            return true;
        Zor_object* world = nullptr;
        // A member may itself be an instance. The recursion then applies the inner step first and
        // this instance's step1 afterwards, so nested instances compose from the inside out.
        if (anchor_of(member, at, &world)) {
            *at = GDGMatrixTransformPoint(instance.step1, *at);
            return true;
        }
    }
    return true;
}

// Returns false for a null object, for a type without a branch and for an object that has no
// world. The point is in the internal coordinates of the world handed back, so the two results
// belong together.
bool anchor_of(Zor_object* o, GDGVector* at, Zor_object** world)
{
    if (auto* r = record_of<D2con_point>(o)) {
        *at = r->get_point();
        *world = r->world;
    } else if (auto* r = record_of<D2con_line>(o)) {
        *at = r->point_at(0.5);
        *world = r->world;
    } else if (auto* r = record_of<D2con_circle>(o)) {
        *at = r->pm();
        *world = r->world;
    } else if (auto* r = record_of<D2con_ellips>(o)) {
        *at = r->pm();
        *world = r->world;
    } else if (auto* r = record_of<D2con_contour>(o)) {
        // Both the part and its first element are checked because a contour can be empty; it then
        // has no anchor.
        const contourpart_rec* part = r->first_part_of();
        if (part == nullptr || part->first_element == nullptr)
            return false;
        *at = part->first_element->beginpoint();
        *world = r->world;
    } else if (auto* r = record_of<D2con_world>(o)) {
        *at = r->origin;
        *world = o;
    } else if (auto* r = record_of<D2con_variable>(o)) {
        *at = r->position;
        *world = r->world;
    } else if (auto* r = record_of<D2con_graphinst>(o)) {
        // The result can be ignored, since instance_anchor returns true on each of its paths.
        // Whether the instance has an anchor is decided by its world at the end.
        instance_anchor(*r, at);
        *world = r->world;
    } else {
        return false;
    }
    // The point alone is not enough: the callers need the world to convert it to the window or to
    // accept a member's anchor.
    return *world != nullptr;
}

// Draws a short leader line from the object's anchor and puts one or two icons at its end. It
// answers only to the cursor reason; with another context nothing is drawn.
void label_display(show_info_rec* record)
{
    const show_info_rec& r = *record;
    auto* vp = dynamic_cast<D2con_d2_viewport*>(r.window);
    if (vp == nullptr || r.context != &dbm_cursor_reason)
        return;
    GDGVector at;
    Zor_object* world = nullptr;
    // The cast from void* adjusts and checks nothing, so data1 must have been stored as a
    // Zor_object pointer and not as a pointer to a derived type.
    if (!anchor_of(static_cast<Zor_object*>(const_cast<void*>(r.data1)), &at, &world))
        return;
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return;
    const Forced_drawing forced(vp);
    // A nonzero kind is passed on as the erase flag of the pen.
    if (set_pen(vp, r.kind != 0, r.context, style_solid) == nullptr)
        return;
    const Point a = d2con_intern_to_screen(*w, vp, at.x, at.y);
    // Window y grows downwards, so the leader rises to the right: an anchor at (200, 150) gives an
    // end at (210, 140).
    const Point end{a.x + 10, a.y - 10};
    // The null object marks the coordinates as window pixels already. The second vector is the
    // displacement to the end, not the end itself.
    d2con_show_draw_line(GDGLineSet({a.x, a.y, 0}, {10, -10, 0}), nullptr, vp, 0);
    // The line goes through the driver while the icons are drawn with the display directly. The
    // flush sends the line first, and also covers the return below when there is no icon.
    vp->output().driver->flush_lines();
    XGCValues v;
    if (r.label_node == nullptr)
        return;
    // The icons take the foreground of the cursor GC. If it cannot be read they are left out,
    // though the leader is already on the screen.
    if (XGetGCValues(vp->get_x_display(), vp->get_cursor_gc(), GCForeground, &v) == 0)
        return;
    const int x = static_cast<int>(std::lround(end.x)), y = static_cast<int>(std::lround(end.y));
    auto icon = [&](const zor_node_rec* node, int top) {
        ima_cursor_icon(vp->get_x_display(), vp->get_x_window(), x, top, node->applic_index, node->bitmap_index,
                        node->name, v.foreground);
    };
    // Two icons are stacked 52 pixels apart: with the leader's end at y = 140 the first is placed
    // at 140 and the second at 88. A single icon takes the upper place, 88.
    if (r.label_node2 != nullptr) {
        icon(r.label_node, y);
        icon(r.label_node2, y - 52);
    } else {
        icon(r.label_node, y - 52);
    }
}

// The dialog waits for the pointer after a helper: what the driver holds
// back (lines, and circles while lines are captured) would go out only with
// the next drawing. Sent when the helper returns, on every path.
class Sent_at_end {
public:
    explicit Sent_at_end(grs_rec* driver) : driver_(driver) {}
    ~Sent_at_end() { driver_->flush_lines(); }
    Sent_at_end(const Sent_at_end&) = delete;
    Sent_at_end& operator=(const Sent_at_end&) = delete;

private:
    // Not owned and not checked for null, so an object of this class may be made only after
    // set_pen has returned a driver.
    grs_rec* driver_;
};

Point window_of(const GDGMatrix& m, const GDGVector& p)
{
    const GDGVector q = GDGMatrixTransformPoint(m, p);
    return {q.x, q.y};
}

}  // namespace

// Draws a direction arrow on the element and, except on an arc standing alone, a tick across the
// place where it begins. A contour is represented by the first element of its first part, and
// from_end matters only for circles and ellipses outside a contour.
void d2con_show_element_direction(Zor_object* element, bool erase, Zor_viewport_window* window, bool from_end)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    if (vp == nullptr || element == nullptr || !element->eval() || !element->evaluated_on())
        return;
    g2d_drawable* drawable = d2con_object_query_drawable(element);
    // The world is taken from the element passed in, so the first element of a contour is drawn
    // with the contour's world.
    const world_2d_rec* world = drawable != nullptr ? d2con_world_record_of(drawable->world) : nullptr;
    if (world == nullptr)
        return;
    const Forced_drawing forced(vp);
    grs_rec* driver = set_pen(vp, erase, &dbm_cursor_reason, style_solid);
    if (driver == nullptr)
        return;
    const Sent_at_end sent(driver);
    Zor_object* shown = element;
    bool in_contour = false, backwards_in_contour = false;
    if (auto* contour = record_of<D2con_contour>(element)) {
        const contourpart_rec* part = contour->first_part_of();
        if (part == nullptr || part->first_element == nullptr)
            return;
        shown = part->first_element->original;
        in_contour = true;
        // The contour may run through its first element against that element's own direction; the
        // start is then the element's far end.
        backwards_in_contour = !part->first_element->is_forward();
    }
    const GDGMatrix m = window_matrix(*world, vp);
    const D2con_arrow_output out = d2con_arrow_output_of(vp);
    GDGVector start;
    GDGVector tangent;
    bool is_arc = false;
    if (auto* line = record_of<D2con_line>(shown)) {
        GDGVector s = line->start_point(), e = line->end_point();
        // A line from (0, 0) to (10, 0) run backwards gets its arrow from (10, 0) to (0, 0) and
        // its tick at (10, 0). The tangent can stay as it is, because the tick reaches equally far
        // to both sides.
        if (backwards_in_contour)
            std::swap(s, e);
        (void)d2con_draw_line_direction(out, window_of(m, s), window_of(m, e), 0);
        start = s;
        tangent = line->s_vec;
    } else if (auto* circle = record_of<D2con_circle>(shown)) {
        is_arc = circle->arc;
        GDGArc arc = *circle;
        // A full circle not shown from its end is replaced by a full turn of positive radius set
        // up with the world's angle, so the tick sits where that new turn begins and not at the
        // circle's own start.
        if (!circle->arc && !from_end)
            arc.set(circle->center, std::fabs(circle->radius), world->a, 0.0, 2 * pi);
        GDGVector s = arc.point_at(0.0);
        bool backwards = false;
        if (in_contour) {
            if (backwards_in_contour) {
                s = arc.point_at(1.0);
                backwards = true;
                // Two reversals cancel: a reversed circle that the contour also runs backwards
                // ends with backwards false, while the start stays at the far end.
                if (circle->is_reversed())
                    backwards = !backwards;
            }
        } else if (circle->is_reversed()) {
            if (from_end)
                s = arc.point_at(1.0);
            // Outside a contour a reversed circle is either shown from point 1.0 with backwards
            // false, or from point 0.0 with backwards true.
            backwards = !from_end;
        }
        (void)d2con_draw_arc_direction(out, window_of(m, arc.point_at(0.5)), window_of(m, arc.center),
                                       circle->is_reversed(), backwards, 0);
        start = s;
        const GDGVector radial = GDGVectorSub(s, arc.center);
        // The radius turned by 90 degrees gives the tangent: a radial of (5, 0) becomes (0, 5).
        tangent = {-radial.y, radial.x, 0};
    } else if (auto* ellipse = record_of<D2con_ellips>(shown)) {
        is_arc = ellipse->arc;
        GDGElliptic arc = *ellipse;
        double at = 0.0;
        bool backwards = false;
        if (in_contour) {
            if (backwards_in_contour) {
                at = 1.0;
                backwards = !ellipse->is_reversed();
            }
        } else if (ellipse->is_reversed()) {
            if (from_end)
                at = 1.0;
            backwards = !from_end;
        }
        // The arrow needs the ellipse in window coordinates, while the tick below is still
        // computed in the world, so only a copy is transformed.
        GDGElliptic on_window = arc;
        on_window.transform(m);
        (void)d2con_draw_elliptic_arc_direction(out, on_window, backwards, 0);
        start = arc.point_at(at);
        // The tangent is approximated by a chord over a thousandth of the arc, taken inside the
        // arc at the chosen end: 0.0 to 0.001, or 0.999 to 1.0.
        tangent = GDGVectorSub(arc.point_at(at == 0.0 ? 0.001 : 1.0), arc.point_at(at == 0.0 ? 0.0 : 0.999));
    } else {
        return;
    }
    if (is_arc && !in_contour)
        return;
    // The start tick across the element, 20 pixels either side.
    const double length = GDGVectorLength(tangent);
    // The window distance between the origin and (1, 0) gives the pixels per world unit, whatever
    // the rotation: an offset of (3, -4) pixels gives 5.
    const Point o = d2con_intern_to_screen(*world, vp, 0, 0), u = d2con_intern_to_screen(*world, vp, 1, 0);
    const double per_unit = std::hypot(u.x - o.x, u.y - o.y);
    if (length <= 0 || per_unit <= 0)
        return;
    // Makes the tick 20 pixels each way at this zoom. With 5 pixels per unit and a tangent of
    // length 10 the factor is 20 / 5 / 10 = 0.4, so the perpendicular becomes 4 units long.
    const GDGVector half = GDGVectorScale({-tangent.y, tangent.x, 0}, 20.0 / per_unit / length);
    const Point a = window_of(m, GDGVectorAdd(start, half)), b = window_of(m, GDGVectorSub(start, half));
    d2con_show_draw_line(GDGLineSet({a.x, a.y, 0}, {b.x - a.x, b.y - a.y, 0}), nullptr, vp, 0);
}

void d2con_show_parallel_offset(bool erase, Zor_viewport_window* window, const void* context, const GDGVector& a,
                                const GDGVector& b, Zor_object* contour)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    g2d_drawable* drawable = contour != nullptr ? d2con_object_query_drawable(contour) : nullptr;
    if (vp == nullptr || drawable == nullptr || d2con_world_record_of(drawable->world) == nullptr)
        return;
    const Forced_drawing forced(vp);
    const GDGVector ab = GDGVectorSub(a, b);
    const double d = GDGVectorLength(ab);
    D2con_line_rec line;
    // Copies only the drawable part of the contour into the temporary line, which thereby gets the
    // contour's world and needs no object of its own.
    static_cast<g2d_drawable&>(line) = *drawable;
    line.constr_type = line_rec::is_limited;
    if (d > 0) {
        const GDGVector u = GDGVectorScale(ab, 1.0 / d);
        // The line is four distances long and centred on a, so it passes b by one distance. For a
        // = (10, 0) and b = (6, 0) it starts at (18, 0) and ends at (2, 0).
        line.start = GDGVectorAdd(a, GDGVectorScale(u, 2 * d));
        line.s_vec = GDGVectorScale(u, -4 * d);
    } else {
        line.start = a;
    }
    // The request keeps the address of this local, which therefore has to outlive the drawing
    // calls below.
    void* cell = const_cast<void*>(context);
    D2con_draw_request request;
    request.highlight = true;
    // By exclusive-or the removal must draw the very same figure: a line
    // drawn highlighted and not erased also shows its direction.
    request.erase = erase && context != &dbm_cursor_reason;
    request.viewport = vp;
    request.data = &cell;
    (void)d2con_draw_line_rec(line, request);
    // An erased line leaves out its direction: the background pen takes
    // the arrowhead that the drawing put beside it.
    Point from, to;
    if (request.erase && d2con_line_display_segment(line, vp, d2con_hook_midline_overshoot(), &from, &to))
        (void)d2con_draw_line_direction(d2con_arrow_output_of(vp), from, to, 0.0);
    (void)d2con_draw_point_dot(*d2con_world_record_of(drawable->world), b.x, b.y, request);
}

void d2con_show_circle(bool erase, Zor_viewport_window* window, const void* context, Zor_object* centre,
                       double radius)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    const D2con_point_rec* p = record_of<D2con_point>(centre);
    const world_2d_rec* world = p != nullptr ? d2con_world_record_of(p->world) : nullptr;
    // Written as a negated comparison so that a NaN radius is refused together with zero; a
    // negative one passes and is made positive below.
    if (vp == nullptr || world == nullptr || !(std::fabs(radius) > 0.0))
        return;
    const Forced_drawing forced(vp);
    grs_rec* driver = set_pen(vp, erase, context, style_solid);
    if (driver == nullptr)
        return;
    GDGArc circle;
    circle.set(p->get_point(), std::fabs(world->scale_x_length(radius)), 0.0, 0.0, 2 * pi);
    const Sent_at_end sent(driver);
    // The centre is passed as the object so that its world supplies the transformation of the arc
    // to the window.
    d2con_show_draw_arc(circle, centre, vp, 0);
}

namespace {

// The reference's x axis from the reference to the foot of the new point,
// then across to the new point, dashed and without arrowheads.
void axis_lines(const GDGVector& reference, Zor_object* reference_world, Zor_object* point, bool erase,
                Zor_viewport_window* window, const Dbm_reason* reason)
{
    auto* vp = dynamic_cast<D2con_d2_viewport*>(window);
    Placed_point r, q;
    r.p = reference;
    r.world = d2con_world_record_of(reference_world);
    if (vp == nullptr || r.world == nullptr || !point_of(point, &q))
        return;
    // The new point in the reference's world.
    q.world->intern_to_view(&q.p);
    // The two worlds meet in view coordinates: the point leaves its own world there and enters the
    // reference's world here, after which both points can be subtracted.
    r.world->view_to_intern(&q.p);
    GDGVector x;
    // The length 100 drops out in the projection, which divides by x·x. With x = (100, 0) and d =
    // (30, 40) the factor is 3000 / 10000 = 0.3, and the foot lies (30, 0) from the reference.
    r.world->scale_rotate_vector(100.0, 0.0, &x.x, &x.y);
    const double xx = GDGVectorDot(x, x);
    if (!(xx > 0))
        return;
    const GDGVector d = GDGVectorSub(q.p, r.p);
    const GDGVector foot = GDGVectorAdd(r.p, GDGVectorScale(x, (d.x * x.x + d.y * x.y) / xx));
    const Forced_drawing forced(vp);
    const void* context = reason == dia_show_reason ? gra_context_primary : gra_context_secondary;
    grs_rec* driver = set_pen(vp, erase, context, style_dashed);
    if (driver == nullptr)
        return;
    const Point rw = window_point(*r.world, vp, r.p), fw = window_point(*r.world, vp, foot);
    // When the foot coincides with the reference there is no first leg to draw.
    if (!(foot == r.p))
        window_line(vp, rw, fw);
    window_line(vp, fw, window_point(*r.world, vp, q.p));
    // Sent at once: held back in the driver, the lines would go out only
    // with the next drawing, after the pointer's next move.
    driver->flush_lines();
}

// Holds no state, so one instance can serve all viewports.
class Show_display : public D2con_show_display_interface {
public:
    void show_label(show_info_rec* record) override { label_display(record); }
    void draft_axis(const GDGVector& reference, Zor_object* world, Zor_object* point, bool erase,
                    Zor_viewport_window* viewport, const Dbm_reason* reason) override
    {
        axis_lines(reference, world, point, erase, viewport, reason);
    }
    void draft_direction(Zor_object* element, bool erase, Zor_viewport_window* viewport, bool from_end) override
    {
        d2con_show_element_direction(element, erase, viewport, from_end);
    }
};

}  // namespace

void d2con_show_display_install()
{
    // Static because the registered pointer is used after this function has returned. A repeated
    // call registers the same instance again.
    static Show_display display;
    d2con_install_show_display(&display, "d2con display");
}
