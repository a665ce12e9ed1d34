/*
 * Draws line, world, variable and vector records in a viewport as strokes, arrowheads and text.
 * The usual path maps the record's points to the window, sets the object pen and then sends the
 * strokes, which depend on the pen set last. A missing world record or a refused pen ends the
 * drawing with false. Lines can take a detour: plot masks cut them into pieces that return through
 * the same function, and a segment collector may hold them instead of having them drawn at once.
 * The arrow settings and the direction test are shared with the drawing of circles.
 */
#include "d2con_display/s_draw_records.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_plot_masks.h"
#include "d2con_display/s_plot_segments.h"
#include "d2con_display/s_viewport_geometry.h"

#include "d2con_core/s_arrows.h"
#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_clip_records.h"
#include "d2con_core/s_format_number.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_vp_options_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_var_rec.h"

#include "grs_screen/grs_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// An object drawn on behalf of an owner shows no direction even when highlighted. The answer also
// decides whether a line may be held back in draw_line_segment.
bool d2con_shows_direction(const D2con_draw_request& r)
{
    return r.highlight && r.owner == nullptr;
}

D2con_arrow_output d2con_arrow_output_of(D2con_d2_viewport* vp)
{
    D2con_arrow_output out;
    out.driver = vp->output().driver;
    out.pixels_per_unit = vp->get_scale();
    out.state = (vp->output().flags & d2con_out_not_screen) != 0 ? d2con_state_small_symbols : 0;
    const D2con_vp_options_rec* options = d2con_viewport_options(vp);
    // A viewport without options counts as thin; only options with drawthick set turn this off.
    out.thin_lines = options == nullptr || !options->drawthick;
    return out;
}

// Maps the ends of the line to the window, then adjusts them by the kind of line. Without a world
// record start and end stay untouched; if the clip of an unlimited line fails, they hold the
// unclipped ends, so they must not be used after false.
bool d2con_line_display_segment(const D2con_line_rec& line, const D2con_d2_viewport* vp, double overshoot,
                                Point* start, Point* end)
{
    const world_2d_rec* world = d2con_world_record_of(line.world);
    if (world == nullptr)
        return false;
    const GDGVector a = line.start_point(), b = line.end_point();
    *start = d2con_intern_to_screen(*world, vp, a.x, a.y);
    *end = d2con_intern_to_screen(*world, vp, b.x, b.y);
    switch (line.constr_type) {
    case line_rec::not_limited: {
        // The clip fills an array of four points, of which the first two are the ends of the
        // visible stretch.
        Point out[4];
        if (!globals_d2con_clip_line_to_viewport(*start, *end, out, vp))
            return false;
        *start = out[0];
        *end = out[1];
        return true;
    }
    case line_rec::is_midline: {
        const double dx = end->x - start->x, dy = end->y - start->y;
        const double l = std::hypot(dx, dy);
        // A line this short has no usable direction, and dividing by its length could overflow, so
        // its ends stay as they are.
        if (l < 0.00001)
            return true;
        // The overshoot in pixels is divided by the length, so that dx * o and dy * o are the
        // extension itself. From (0, 0) to (100, 0) with an overshoot of 5 and a scale of 2, o is
        // 0.1 and the ends become (-10, 0) and (110, 0).
        const double o = overshoot * d2con_pixel_scale(vp) / l;
        *start = {start->x - dx * o, start->y - dy * o};
        *end = {end->x + dx * o, end->y + dy * o};
        return true;
    }
    default: return true;
    }
}

namespace {

bool draw_line_segment(const D2con_line_rec& line, const D2con_draw_request& r, Point start, Point end);

}  // namespace

bool d2con_draw_line_rec(const D2con_line_rec& line, const D2con_draw_request& r)
{
    Point start, end;
    if (!d2con_line_display_segment(line, r.viewport, d2con_hook_midline_overshoot(), &start, &end))
        return false;
    if (!r.viewport->all_visible() && !r.viewport->box_inside_world(start.x, start.y, end.x, end.y))
        return false;
    // In a full drawing an unlimited line is passed over yet reported as done, so true does not
    // prove that a stroke was made.
    if ((r.viewport->output().flags & d2con_out_full_drawing) != 0 && line.constr_type == line_rec::not_limited)
        return true;
    if (d2con_plot_masks_cut(r))
        return d2con_draw_masked_pieces(line, [&](const clip_list_elem& piece) {
            // The type test comes first and guards the cast. Pieces other than lines are reported
            // as not drawn.
            return piece.elem_typ == ISD2con_line_rec &&
                   d2con_draw_line_rec(*static_cast<const D2con_line_rec*>(piece.src), r);
        });
    return draw_line_segment(line, r, start, end);
}

namespace {

bool draw_line_segment(const D2con_line_rec& line, const D2con_draw_request& r, Point start, Point end)
{
    // The same priority goes to the collector and to the pen, so a line ranks alike whether it is
    // held or drawn at once.
    const int priority = line.constr_type == line_rec::not_limited ? 1 : 0;
    // A line that shows its direction skips the collector, so its stroke and its arrow are made
    // together below. With no collector, or when hold() declines, the line is drawn here as well.
    if (!d2con_shows_direction(r))
        if (D2con_plot_segments* held = D2con_plot_segments::taking(r.viewport))
            if (held->hold(r, line.color, priority, line.get_style(), start, end))
                return true;
    grs_rec* driver = d2con_set_object_pen(r, line.color, priority, line.get_style());
    if (driver == nullptr)
        return false;
    driver->line(&start, &end);
    if (d2con_shows_direction(r)) {
        const bool backwards = (line.flags & 0x40) != 0;
        // The flag bit turns only the arrow round; the stroke above is the same either way.
        const Point from = backwards ? end : start, to = backwards ? start : end;
        const double thickness = line.get_style() != nullptr ? line.get_style()->get_thickness() : 0.0;
        (void)d2con_draw_line_direction(d2con_arrow_output_of(r.viewport), from, to, thickness);
    }
    return true;
}

}  // namespace

namespace {

// Where a vector's drawing goes: its two ends in the window, the world it
// carries to (a vector that has not named one ends in its own), the sizes
// of its arrowheads and of the arms of its mirror marks.
struct Vector_ends {
    const world_2d_rec* world = nullptr;
    const world_2d_rec* target = nullptr;
    // q is p1 mapped through the vector's own world, t is p2 mapped through the target world. Both
    // are window points.
    Point q, t;
    double size = 4, mark = 40;
};

bool vector_ends(const D2con_copy_rec& vector, D2con_d2_viewport* vp, Vector_ends* e)
{
    e->world = d2con_world_record_of(vector.world);
    // A world2 that is named but has no record makes the function fail; it does not fall back to
    // the vector's own world.
    e->target = vector.world2 != nullptr ? d2con_world_record_of(vector.world2) : e->world;
    if (e->world == nullptr || e->target == nullptr)
        return false;
    // Output that does not go to a screen gets smaller symbols: 1 and 10 in place of 4 and 40.
    const bool small = (vp->output().flags & d2con_out_not_screen) != 0;
    e->size = small ? 1 : 4;
    e->mark = small ? 10 : 40;
    e->q = d2con_intern_to_screen(*e->world, vp, vector.p1.x, vector.p1.y);
    e->t = d2con_intern_to_screen(*e->target, vp, vector.p2.x, vector.p2.y);
    return true;
}

}  // namespace

// Starts from the box of the two ends and widens it for each mark the vector carries. It shares
// vector_ends with the drawing, so both use the same points and sizes; a new mark in
// d2con_draw_vector_rec needs its reach added here.
bool d2con_vector_window_box(const D2con_copy_rec& vector, D2con_d2_viewport* vp, Point* lo, Point* hi)
{
    Vector_ends e;
    if (!vector_ends(vector, vp, &e))
        return false;
    const Point q = e.q, t = e.t;
    const double mark = e.mark;
    const world_2d_rec* target = e.target;
    *lo = {std::min(q.x, t.x), std::min(q.y, t.y)};
    *hi = {std::max(q.x, t.x), std::max(q.y, t.y)};
    // Only ever widens the box, so the order of the calls does not matter. Around t = (100, 100)
    // with r = 40 it makes sure that 60 to 140 is covered both ways.
    auto around = [&](Point c, double r) {
        *lo = {std::min(lo->x, c.x - r), std::min(lo->y, c.y - r)};
        *hi = {std::max(hi->x, c.x + r), std::max(hi->y, c.y + r)};
    };
    // The rotation's arc of 3 view units, the mirror's arms.
    if (vector.has(copy_rec::rotation))
        around(t, 3.0 * d2con_pixel_scale(vp));
    if (vector.has(copy_rec::mirror_l) || vector.has(copy_rec::mirror_p))
        around(t, mark);
    // The lines of the point mirror start at m1, which may lie far from t. A radius of 0 adds just
    // that point.
    if (vector.has(copy_rec::mirror_p))
        around(d2con_intern_to_screen(*target, vp, vector.m1.x, vector.m1.y), 0);
    // A box with an infinite or undefined edge is reported as failure, although lo and hi have
    // been written by then.
    return std::isfinite(lo->x) && std::isfinite(lo->y) && std::isfinite(hi->x) && std::isfinite(hi->y);
}

// Places the axis by window distances from the origin, so its drawn length does not follow the
// world's scale. For size 4 and an unrotated x axis, the tail is 5 behind the origin, the end 73
// ahead and the label 80 ahead.
void d2con_world_axis_points(const world_2d_rec& world, const Zor_viewport_window* vp, double dx, double dy,
                             double size, Point* tail, Point* end, Point* label)
{
    double ox = 0, oy = 0;
    world.intern_to_view_xy(world.origin.x, world.origin.y, &ox, &oy);
    const Point o = d2con_view_to_screen(vp, ox, oy);
    double ux = 0, uy = 0;
    world.scale_rotate_vector(dx, dy, &ux, &uy);
    const double l = std::hypot(ux, uy);
    // A null direction stays null, and all three points then fall on the origin.
    if (l > 0) {
        ux /= l;
        uy /= l;
    }
    // View y points up and window y points down, so the direction is flipped once here and simply
    // added below.
    uy = -uy;
    *tail = {o.x - 1.25 * size * ux, o.y - 1.25 * size * uy};
    *end = {o.x + 18.25 * size * ux, o.y + 18.25 * size * uy};
    *label = {o.x + 20 * size * ux, o.y + 20 * size * uy};
}

bool d2con_draw_world_rec(const D2con_world_rec& world, const D2con_draw_request& r)
{
    D2con_d2_viewport* vp = r.viewport;
    double ox = 0, oy = 0;
    world.intern_to_view_xy(world.origin.x, world.origin.y, &ox, &oy);
    const Point o = d2con_view_to_screen(vp, ox, oy);
    // Only the origin is tested: once it leaves the window, both axes and the texts go with it.
    if (!vp->all_visible() && !vp->point_inside_world(o.x, o.y))
        return false;
    const double size = (vp->output().flags & d2con_out_not_screen) != 0 ? 1 : 4;
    static const D23bs_styletype_rec axis_style;
    if (d2con_set_object_pen(r, world.color, 1, &axis_style) == nullptr)
        return false;
    // The scale beside the origin, on the diagonal of the axes.
    double ddx = 0, ddy = 0;
    world.rotate_vector(1, 1, &ddx, &ddy);
    // Dividing by the length puts the text exactly size away from the origin. Unrotated and with
    // size 4, that is about 2.83 to the right and 2.83 up.
    const double dl = std::hypot(ddx, ddy);
    const std::string ratio = d2con_format_scale(world.scale, "");
    d2con_draw_window_text(vp, {o.x + size * ddx / dl, o.y - size * ddy / dl}, ratio.c_str());
    struct Axis {
        const char* label;
        double dx, dy, scale;
    };
    const Axis axes[2] = {{"X", 1, 0, world.scale_x}, {"Y", 0, 1, world.scale_y}};
    for (const Axis& axis : axes) {
        Point tail, end, at;
        d2con_world_axis_points(world, vp, axis.dx, axis.dy, size, &tail, &end, &at);
        d2con_draw_window_segment(vp, tail, end);
        (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), tail, end, true, size, false, false, 0.5);
        // A scale of 1 or -1, within 0.00001, leaves the bare letter. Otherwise the letter and a
        // space become the prefix of the formatted scale; that temporary string lives until the
        // whole expression is done, so its c_str() stays valid during the call.
        const std::string text = std::fabs(std::fabs(axis.scale) - 1) <= 0.00001
                                     ? std::string(axis.label)
                                     : d2con_format_scale(axis.scale, (std::string(axis.label) + " ").c_str());
        d2con_draw_window_text(vp, at, text.c_str());
    }
    return true;
}

bool d2con_draw_var_rec(const D2con_var_rec& variable, const D2con_draw_request& r)
{
    const world_2d_rec* w = d2con_world_record_of(variable.world);
    if (w == nullptr)
        return false;
    static const D23bs_styletype_rec text_style;
    if (d2con_set_object_pen(r, variable.color, 1, &text_style) == nullptr)
        return false;
    const Point at = d2con_intern_to_screen(*w, r.viewport, variable.position.x, variable.position.y);
    const std::string text = variable.var_name + " = " + variable.value_text();
    // During a clip run the text draws only while annotations do; its mask
    // then keeps what is drawn after it off the text.
    const clip_manager_D2con& m = globals_d2con_get_clip_manager();
    // Returning true counts the variable as dealt with. The test stands before the takeover below,
    // so a model clip with annotations off does not receive the variable either.
    if (m.is_active() && !m.get_annotations_enabled())
        return true;
    // A model clip takes the variable over into its new model.
    if (m.in_model_clip())
        (void)d2con_clip_create_variable(variable);
    // The mask must get the same point and string as the text, or it would cover a different area.
    d2con_add_window_text_mask(r.viewport, *w, at, text.c_str());
    d2con_draw_window_text(r.viewport, at, text.c_str());
    return true;
}

namespace {

// The window direction of the world's vector (dx, dy) at the point, of unit
// length; none for a null vector.
bool window_direction(const world_2d_rec& world, const D2con_d2_viewport* vp, const GDGVector& at, double dx,
                      double dy, Point* direction)
{
    // Mapping two points and taking their difference brings in the world's rotation and scale and
    // the flip of y without separate handling. A window step of (3, 4) becomes (0.6, 0.8).
    const Point a = d2con_intern_to_screen(world, vp, at.x, at.y);
    const Point b = d2con_intern_to_screen(world, vp, at.x + dx, at.y + dy);
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    // Too short a step would mean dividing by almost nothing; direction is then left unset and the
    // caller must skip its stroke.
    if (l < 1e-12)
        return false;
    *direction = {(b.x - a.x) / l, (b.y - a.y) / l};
    return true;
}

// Draws from one point to the two ends of an arm centred elsewhere. When from equals centre, the
// two strokes join into a straight line of twice the length; otherwise they open into a V.
void draw_cross_arm(grs_rec* driver, Point from, Point centre, Point direction, double length)
{
    const Point ahead{centre.x + length * direction.x, centre.y + length * direction.y};
    const Point behind{centre.x - length * direction.x, centre.y - length * direction.y};
    driver->line(&from, &ahead);
    driver->line(&from, &behind);
}

}  // namespace

// Draws the marks in two passes: translation and rotation with the plain pen, then the mirrors
// with the thin one. The order matters because the second pen replaces the first for all strokes
// that follow.
bool d2con_draw_vector_rec(const D2con_copy_rec& vector, const D2con_draw_request& r)
{
    D2con_d2_viewport* vp = r.viewport;
    Vector_ends e;
    if (!vector_ends(vector, vp, &e))
        return false;
    const world_2d_rec* world = e.world;
    const world_2d_rec* target = e.target;
    const double size = e.size, mark = e.mark;
    const Point q = e.q, t = e.t;
    if (!vp->all_visible() && !vp->box_inside_world(q.x, q.y, t.x, t.y))
        return false;
    static const D23bs_styletype_rec style;
    grs_rec* driver = d2con_set_object_pen(r, vector.color, 3, &style);
    if (driver == nullptr)
        return false;
    const D2con_arrow_output out = d2con_arrow_output_of(vp);
    if (vector.has(copy_rec::translation)) {
        driver->line(&q, &t);
        (void)d2con_draw_arrowhead(out, q, t, true, size, false, false, 0.5);
    }
    if (vector.has(copy_rec::rotation)) {
        // An arc of 3 view units about the centre from the world's x axis
        // over the angle, its arrowhead at the end.
        const double k = 3.0 / world->scale;
        const double rho = world->a;
        const double phi = vector.angle;
        const GDGVector& c = vector.p2;
        // u is the start of the arc and v its end, phi further round the same circle. With a world
        // scale of 0.5 the radius k is 6 world units.
        const Point u = d2con_intern_to_screen(*target, vp, c.x + k * std::cos(rho), c.y + k * std::sin(rho));
        const Point v =
            d2con_intern_to_screen(*target, vp, c.x + k * std::cos(rho + phi), c.y + k * std::sin(rho + phi));
        bool sense = false;
        // From half a turn up, the ends go to the driver in swapped order and sense tells the
        // arrowhead so. An angle of 4 passes v then u, an angle of 1 passes u then v.
        if (phi >= 3.141592653589793) {
            // After a full turn both ends fall on the same window point, and the arc call is left
            // out.
            if (std::hypot(u.x - v.x, u.y - v.y) > 1e-9)
                driver->arc_3p(&t, &v, &u);
            sense = true;
        } else if (phi > 0.00001) {
            driver->arc_3p(&t, &u, &v);
        }
        (void)d2con_draw_arc_arrowhead(out, v, t, sense, true, size, false);
    }
    // A rotation suppresses the mirror line but not the cross of the point mirror.
    const bool mirrors = (vector.has(copy_rec::mirror_l) && !vector.has(copy_rec::rotation)) ||
                         vector.has(copy_rec::mirror_p);
    if (!mirrors)
        return true;
    // The mirror line, or the cross of the point mirror, thin and dash-dotted.
    static const D23bs_styletype_rec thin = [] {
        D23bs_styletype_rec style;
        style.set_thickness(0.25);
        style.set_style(3);
        return style;
    }();
    // If this pen is refused the result is false, even though the translation and rotation may
    // already have been drawn.
    driver = d2con_set_object_pen(r, vector.color, 3, &thin);
    if (driver == nullptr)
        return false;
    Point direction;
    // The mirror line runs through t in the direction from m1 to m2 and reaches mark to either
    // side, 80 in all on a screen. If m1 and m2 coincide there is no direction and no line.
    if (vector.has(copy_rec::mirror_l) && !vector.has(copy_rec::rotation) &&
        window_direction(*target, vp, vector.p2, vector.m2.x - vector.m1.x, vector.m2.y - vector.m1.y, &direction))
        draw_cross_arm(driver, t, t, direction, mark);
    if (vector.has(copy_rec::mirror_p)) {
        const Point from = d2con_intern_to_screen(*target, vp, vector.m1.x, vector.m1.y);
        // One pass for each axis of the target world, each sending two lines from m1 to the arm's
        // ends around t. When m1 maps onto t, the four lines form a plain cross.
        for (const auto& [dx, dy] : {std::pair{1.0, 0.0}, std::pair{0.0, 1.0}}) {
            double ax = 0, ay = 0;
            target->scale_rotate_vector(dx, dy, &ax, &ay);
            if (window_direction(*target, vp, vector.p2, ax, ay, &direction))
                draw_cross_arm(driver, from, t, direction, mark);
        }
    }
    return true;
}
