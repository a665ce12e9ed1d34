/*
 * Works out the box, in view coordinates, that an object's drawing covers in a viewport.
 * d2con_shown_place tries the object's own view box first, then a circle's corners, or for other
 * kinds the window box of a line, vector or curve taken back to view coordinates, and last the
 * corners the object answers itself. The result is boxed, nothing (no part of a line shows) or
 * anywhere (no box was found), and the box is meaningful only when boxed. With evaluate off, the
 * helpers here skip their evaluation check.
 */
#include "d2con_display/s_shown_place.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_curve_side.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_object_boxes.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_vector.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_object.h"

#include <algorithm>
#include <cmath>

namespace {

// How far beyond its geometry (view units) the drawing of the object
// reaches: the direction arrow of a highlighted element, a thick pen, the
// dots of points on its ends.
double reach_of(Zor_object* object, double pixels_per_unit)
{
    double thickness = 0;
    if (const auto* line = dynamic_cast<D2con_line*>(object))
        thickness = std::max(0.0, line->record()->get_style()->get_thickness());
    else if (const auto* circle = dynamic_cast<D2con_circle*>(object))
        thickness = std::max(0.0, circle->record()->get_style()->get_thickness());
    // The 16 is in pixels, so its share in view units grows as the view is zoomed out; the other
    // parts do not depend on the scale. At 4 pixels a unit and a thickness of 0.5 this gives 4 + 1
    // + 1.5 = 6.5.
    return 16.0 / pixels_per_unit + 1.0 + 3.0 * thickness;
}

bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The first point replaces whatever the box held, so callers need not clear it, but first must
// start true for each new box.
void take_in(D2con_index_box* box, bool* first, double x, double y)
{
    *box = *first ? D2con_index_box{x, y, x, y}
                  : D2con_index_box{std::min(box->lo_x, x), std::min(box->lo_y, y), std::max(box->hi_x, x),
                                    std::max(box->hi_y, y)};
    *first = false;
}

// A circle's box with its axes.
bool circle_box(D2con_circle* circle, D2con_index_box* box, bool evaluate)
{
    if (evaluate && !circle->is_evaluated_stable())
        return false;
    const world_2d_rec* world = d2con_world_record_of(circle->record()->world);
    GDGVector corners[2];
    if (world == nullptr || !circle->handle_node_event(&n_d2con_line_rec_box, corners))
        return false;
    // All four corners are needed in case the world is turned: at 45 degrees (0,0) and (1,1) land
    // on the same x, and those two alone would give a box of no width.
    bool first = true;
    for (const auto& [x, y] : {std::pair{corners[0].x, corners[0].y}, {corners[1].x, corners[0].y},
                               {corners[0].x, corners[1].y}, {corners[1].x, corners[1].y}}) {
        double vx = 0, vy = 0;
        world->intern_to_view_xy(x, y, &vx, &vy);
        if (!finite(vx, vy))
            return false;
        take_in(box, &first, vx, vy);
    }
    // The axes reach beyond the circle by the overshoot.
    const double overshoot = std::max(0.0, d2con_hook_midline_overshoot());
    *box = {box->lo_x - overshoot, box->lo_y - overshoot, box->hi_x + overshoot, box->hi_y + overshoot};
    return true;
}

// The box of an object of another module that answers the corners of
// what it draws (internal coordinates of its drawable part's world).
bool answered_box(Zor_object* object, D2con_index_box* box, bool evaluate)
{
    if (evaluate && !object->is_evaluated_stable())
        return false;
    const g2d_drawable* drawable = d2con_object_query_drawable(object);
    // An object without a drawable part has no world to convert its corners by, so it gets no box.
    const world_2d_rec* world = drawable != nullptr ? d2con_world_record_of(drawable->world) : nullptr;
    GDGVector corners[2];
    if (world == nullptr || !object->handle_node_event(&n_d2con_line_rec_box, corners))
        return false;
    bool first = true;
    for (const auto& [x, y] : {std::pair{corners[0].x, corners[0].y}, {corners[1].x, corners[0].y},
                               {corners[0].x, corners[1].y}, {corners[1].x, corners[1].y}}) {
        double vx = 0, vy = 0;
        world->intern_to_view_xy(x, y, &vx, &vy);
        if (!finite(vx, vy))
            return false;
        take_in(box, &first, vx, vy);
    }
    return true;
}

// The view box of a window box.
bool view_box_of(D2con_d2_viewport* vp, const Point& lo, const Point& hi, D2con_index_box* box)
{
    // The window's axes need not run along the view's, so each corner is taken back; only x and y
    // of the result are used.
    bool first = true;
    for (const auto& [sx, sy] : {std::pair{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}}) {
        double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
        vp->viewport_to_world(sx, sy, &x, &y, &z, &dx, &dy, &dz);
        if (!finite(x, y))
            return false;
        take_in(box, &first, x, y);
    }
    return true;
}

// What a kind shows in window coordinates: an endless line or a midline
// by the piece the window shows, a vector, an ellipse or a spline.
D2con_place window_place(Zor_object* object, D2con_d2_viewport* vp, Point* lo, Point* hi, bool evaluate)
{
    if (evaluate && !object->is_evaluated_stable())
        return D2con_place::anywhere;
    if (object->is_of_type(&n_d2con_line)) {
        const auto* line = dynamic_cast<D2con_line*>(object);
        if (line == nullptr)
            return D2con_place::anywhere;
        Point a, b;
        // No segment to display is a definite answer, nothing, and not the unknown extent that
        // anywhere stands for.
        if (!d2con_line_display_segment(*line->record(), vp, d2con_hook_midline_overshoot(), &a, &b))
            return D2con_place::nothing;
        *lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
        *hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
        return D2con_place::boxed;
    }
    if (object->is_of_type(&n_d2con_vector)) {
        const auto* vector = dynamic_cast<D2con_vector*>(object);
        return vector != nullptr && d2con_vector_window_box(*vector->record(), vp, lo, hi) ? D2con_place::boxed
                                                                                            : D2con_place::anywhere;
    }
    if (object->is_of_type(&n_d2con_ellips) || object->is_of_type(&n_d2con_spline))
        return d2con_curve_window_box(object, vp, lo, hi, evaluate) ? D2con_place::boxed : D2con_place::anywhere;
    return D2con_place::anywhere;
}

}  // namespace

D2con_place d2con_shown_place(Zor_object* object, D2con_d2_viewport* vp, D2con_index_box* box, bool evaluate)
{
    const double pixels_per_unit = d2con_pixel_scale(vp);
    // The negated test refuses a scale of NaN along with zero and negative ones; reach_of divides
    // by it.
    if (object == nullptr || vp == nullptr || !(pixels_per_unit > 0))
        return D2con_place::anywhere;
    D2con_place place = D2con_place::anywhere;
    if (evaluate ? d2con_view_box(object, box) : d2con_record_view_box(object, box)) {
        place = D2con_place::boxed;
    } else if (auto* circle = dynamic_cast<D2con_circle*>(object)) {
        place = circle_box(circle, box, evaluate) ? D2con_place::boxed : D2con_place::anywhere;
    } else {
        Point lo, hi;
        place = window_place(object, vp, &lo, &hi, evaluate);
        if (place == D2con_place::boxed && !view_box_of(vp, lo, hi, box))
            place = D2con_place::anywhere;
        // Only anywhere falls through to the corners the object answers; nothing is kept, so a
        // line that does not show is not given a box after all.
        if (place == D2con_place::anywhere && answered_box(object, box, evaluate))
            place = D2con_place::boxed;
    }
    if (place != D2con_place::boxed)
        return place;
    // The reach is added once here, whichever path found the box, so the helpers must leave it
    // out. A box from 10 to 20 with a reach of 6.5 becomes 3.5 to 26.5.
    const double r = reach_of(object, pixels_per_unit);
    *box = {box->lo_x - r, box->lo_y - r, box->hi_x + r, box->hi_y + r};
    return place;
}
