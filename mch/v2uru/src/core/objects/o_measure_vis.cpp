// The display methods of dimensions: "normal" draws, highlights and picks
// a dimension that shows; "zero_none" does the same only for dimensions
// whose value does not show as zero, and never highlights. The viewport
// half (the output of a 2D viewport, the marks, the pick loop) is the
// display side's (v2uru_core/s_measure_display.h).

#include "v2uru_core/s_measure_display.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_avoid_mult_plotting.h"
#include "v2uru_core/s_clip_copies.h"
#include "v2uru_core/s_draw_measure.h"
#include "v2uru_core/s_measure_geometry.h"
#include "v2uru_core/s_measure_services_impl.h"
#include "v2uru_core/v2uru_classes_vis.h"

#include "d2con_core/s_drawable_state.h"
#include "d2con_values/s_world_2d_rec.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Larger than real pick distances, so an object that must not be picked loses against one that can
// be.
constexpr double no_pick = 1e300;

// The slot is created on the first call, which lets v2uru_install_measure_display run before other
// code of this file has been used. Installing and reading go through this one slot.
Zor_interface_slot<V2uru_measure_display>& display_slot()
{
    static Zor_interface_slot<V2uru_measure_display> slot;
    return slot;
}

// Null for a null object and for one that is not a dimension; the callers treat both as nothing to
// show.
const V2uru_measure_rec* record_of(Zor_object* object)
{
    auto* measure = dynamic_cast<V2uru_measure*>(object);
    return measure != nullptr ? measure->record() : nullptr;
}

// Shared by drawing, highlighting and erasing. It checks visibility, gets an output for the
// viewport, draws into it and reports the outcome to the display side. The clip copy is taken
// before the output is requested, so it does not depend on the viewport having one.
void draw(Zor_object* object, bool highlight, bool erase, Zor_viewport_window* viewport, void** data)
{
    const V2uru_measure_rec* record = record_of(object);
    if (record == nullptr || !v2uru_measure_shown(object, *record, highlight))
        return;
    // A model clip's pass takes a copy of every dimension it draws.
    if (!highlight && !erase)
        v2uru_copy_measure_to_clip_model(object);
    V2uru_measure_display& display = v2uru_measure_display();
    std::unique_ptr<V2uru_output> out = display.output_of(viewport, object, highlight, erase, data);
    // No output means there is nothing to draw on, and neither drawn nor not_drawn is reported.
    if (out == nullptr)
        return;
    if (!v2uru_draw_measure(object, *record, *out))
        display.not_drawn(viewport, object);
    else
        display.drawn(viewport, object);
}

// Passes highlighting as false, so a dimension in a hidden world cannot be picked.
double distance(Zor_object* object, const zor_pick_coord& at)
{
    const V2uru_measure_rec* record = record_of(object);
    if (record == nullptr || !v2uru_measure_shown(object, *record, false))
        return no_pick;
    return v2uru_measure_pick_distance(object, *record, at.pick_pos[0], at.pick_pos[1]);
}

// Tests the end points of the dimension line in view coordinates. Both must lie within the
// rectangle, borders included; the text has no say.
bool in_rectangle(Zor_object* object, const zor_pick_coord& first, const zor_pick_coord& second)
{
    const V2uru_measure_rec* record = record_of(object);
    if (record == nullptr || !v2uru_measure_shown(object, *record, false))
        return false;
    const world_2d_rec& w = v2uru_measure_world(*record);
    // For radiusofsect p4 alone counts, and using it twice keeps the test below the same for all
    // kinds.
    GDGVector a = record->p4, b = record->kind == measure_kind::radiusofsect ? record->p4 : record->p5;
    w.intern_to_view(&a);
    w.intern_to_view(&b);
    // The corners may come in any order: (10,8) and (2,3) give x from 2 to 10 and y from 3 to 8. A
    // line from (3,4) to (9,7) is inside, one ending at (11,7) is not.
    const double x0 = std::min(first.pick_pos[0], second.pick_pos[0]), x1 = std::max(first.pick_pos[0], second.pick_pos[0]);
    const double y0 = std::min(first.pick_pos[1], second.pick_pos[1]), y1 = std::max(first.pick_pos[1], second.pick_pos[1]);
    return std::min(a.x, b.x) >= x0 && std::max(a.x, b.x) <= x1 && std::min(a.y, b.y) >= y0 &&
           std::max(a.y, b.y) <= y1;
}

// The evaluation state is asked before the value, since the norm means something only for an
// evaluated dimension.
bool zero_shown(Zor_object* object)
{
    const V2uru_measure_rec* record = record_of(object);
    return record != nullptr && object->is_evaluated_stable() && v2uru_measure_value_shows(*record);
}

}  // namespace

V2uru_measure_display& v2uru_measure_display() { return display_slot().get(); }

V2uru_measure_display* v2uru_install_measure_display(V2uru_measure_display* display, const char* owner)
{
    return display_slot().install(display, owner);
}

// A dimension needs a stable evaluation and a world. Highlighting passes over the hidden test, so
// a hidden dimension can still be highlighted.
bool v2uru_measure_shown(Zor_object* object, const V2uru_measure_rec& record, bool highlighting)
{
    if (object == nullptr || !object->is_evaluated_stable())
        return false;
    if (record.world == nullptr)
        return false;
    return highlighting || !d2con_world_hidden(object, &record);
}

// Formats the value and looks for a digit other than 0, so rounding decides as it does in print:
// with 2 digits 0.006 shows and 0.004 does not, with 0 digits 0.6 shows and 0.4 does not.
bool v2uru_measure_value_shows(const V2uru_measure_rec& record)
{
    // The value as its text shows it: "0.01" shows, "0.00" does not.
    const int digits = std::max<int>(0, record.control.digits);
    char text[64];
    // The digits are limited to 20. A huge value is cut at the end of the buffer, but its leading
    // digit survives, and that is enough for the scan.
    std::snprintf(text, sizeof text, "%.*f", std::min(digits, 20), std::fabs(record.norm));
    for (const char* p = text; *p != 0; ++p)
        if (*p >= '1' && *p <= '9')
            return true;
    return false;
}

// The smaller of the distances to the dimension line and to the text point. Both are measured in
// the record's internal coordinates and scaled to the view at the end: 4 and 1.5 at scale 2 give
// 3.
double v2uru_measure_pick_distance(Zor_object*, const V2uru_measure_rec& m, double vx, double vy)
{
    const world_2d_rec& w = v2uru_measure_world(m);
    GDGVector p(vx, vy, 0.0);
    w.view_to_intern(&p);
    double d1;
    // With equal ends there is no direction to build a line from, so the distance to the point is
    // used.
    if (m.p4 == m.p5 || m.kind == measure_kind::radiusofsect) {
        d1 = std::hypot(p.x - m.p4.x, p.y - m.p4.y);
    } else {
        const GDGLine l(m.p4, m.p5);
        d1 = l.distance_to_point(p, true);
    }
    // Returns before the layout, so the line alone can be picked for this kind.
    if (m.kind == measure_kind::cotab)
        return d1 * w.scale;
    double a = m.a;
    if (m.kind == measure_kind::relative0)
        a += std::numbers::pi / 2.0;
    // An angle in the left half is turned by half a turn before the layout: relative0 at 60
    // degrees becomes 150 and then 330.
    if (v2uru_angle_in_sector(a, std::numbers::pi / 2.0, 3.0 * std::numbers::pi / 2.0))
        a += std::numbers::pi;
    const V2uru_measure_layout l = v2uru_measure_layout(m, w, v2uru_measure_text_metrics(m), a);
    const double d2 = std::hypot(p.x - l.text_point.x, p.y - l.text_point.y);
    return std::min(d1, d2) * w.scale;
}

// ---- the two methods ------------------------------------------------------------------------------

void V2uru_measure_normal::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                       Zor_viewport_window* viewport, void** data)
{
    draw(object, highlight != 0, erase != 0, viewport, data);
}

void V2uru_measure_normal::HIGHLIGHT_DIRECT(Zor_object* object, zor_boolean erase, Zor_viewport_window* viewport,
                                            void** data)
{
    // Highlight is fixed to true here, which skips both the hidden test and the clip copy in draw.
    draw(object, true, erase != 0, viewport, data);
}

double V2uru_measure_normal::DISTANCE(Zor_object* object, const zor_pick_coord& at, double, void**)
{
    return distance(object, at);
}

zor_boolean V2uru_measure_normal::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                                  const zor_pick_coord& second, void**)
{
    return in_rectangle(object, first, second);
}

void V2uru_measure_normal::PICK_COMPLEX(const zor_pick_coord& at, Zor_group_rec* result, Zor_object* user, void**)
{
    // Null in place of a second corner marks a pick at a point; the rectangle variant passes the
    // address of its second corner.
    v2uru_measure_display().pick(at, nullptr, result, user);
}

void V2uru_measure_normal::PICK_COMPLEX_IN_RECTANGLE(const zor_pick_coord& first, const zor_pick_coord& second,
                                                     Zor_group_rec* result, Zor_object* user, void**)
{
    v2uru_measure_display().pick(first, &second, result, user);
}

void V2uru_measure_zero_none::DRAW_DIRECT(Zor_object* object, zor_boolean highlight, zor_boolean erase,
                                          Zor_viewport_window* viewport, void** data)
{
    // Tested ahead of draw, so a dimension reading 0.00 is neither drawn nor copied to a clip
    // model.
    if (zero_shown(object))
        draw(object, highlight != 0, erase != 0, viewport, data);
}

void V2uru_measure_zero_none::HIGHLIGHT_DIRECT(Zor_object*, zor_boolean, Zor_viewport_window*, void**) {}

double V2uru_measure_zero_none::DISTANCE(Zor_object* object, const zor_pick_coord& at, double, void**)
{
    // The same condition as for drawing, so what is left out on screen cannot be picked either.
    return zero_shown(object) ? distance(object, at) : no_pick;
}

zor_boolean V2uru_measure_zero_none::IS_IN_RECTANGLE(Zor_object* object, const zor_pick_coord& first,
                                                     const zor_pick_coord& second, void**)
{
    return zero_shown(object) && in_rectangle(object, first, second);
}

void V2uru_measure_zero_none::PICK_COMPLEX(const zor_pick_coord& at, Zor_group_rec* result, Zor_object* user,
                                           void**)
{
    // The call is the same as in the normal method; the zero test sits in DISTANCE and
    // IS_IN_RECTANGLE.
    v2uru_measure_display().pick(at, nullptr, result, user);
}

void V2uru_measure_zero_none::PICK_COMPLEX_IN_RECTANGLE(const zor_pick_coord& first, const zor_pick_coord& second,
                                                        Zor_group_rec* result, Zor_object* user, void**)
{
    v2uru_measure_display().pick(first, &second, result, user);
}
