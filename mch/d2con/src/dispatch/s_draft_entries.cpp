// The drafts that the sketch input asks with a viewport position (see
// s_draft_entries.h).

#include "d2con_dispatch/s_draft_entries.h"

#include "d2con_core/s_draft_entries.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_dispatch/d2con_dispatch.h"

#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

namespace {

// The position in the model's coordinates, on the grid; false outside the
// module's 2D viewport.
bool model_point(const zor_viewport_coord* position, double at[2])
{
    // A missing position and one without a viewport both end as a null viewport, which the type
    // test below refuses. The caller's coordinates then stay as they were.
    auto* viewport = position != nullptr ? static_cast<Zor_viewport_window*>(position->viewport) : nullptr;
    if (!d2con_is_2d_viewport(viewport))
        return false;
    double z = 0, dx = 0, dy = 0, dz = 0;
    // The raw model position goes into at first and is then moved in place, so the conversion has
    // to come before the snapping. Unlike d2con_draft_control, no node is asked whether it wants
    // the grid.
    viewport->viewport_to_world(position->x, position->y, &at[0], &at[1], &z, &dx, &dy, &dz);
    d2con_snap_to_grid(viewport, at);
    return true;
}

// Runs the draft at the position and sets `done` by its answer.
template <class Draft>
void at_position(const zor_viewport_coord* position, zor_boolean* done, Draft draft)
{
    *done = false;
    // done has already been cleared without a null test, so callers must pass a real flag. The
    // draft runs only when the position converts; outside the module's 2D viewport it is not
    // called, and the caller's results keep their old values.
    double at[2] = {0, 0};
    if (model_point(position, at))
        *done = draft(at[0], at[1]);
}

}  // namespace

bool d2con_is_2d_viewport(const Zor_viewport_window* viewport)
{
    // Null answers false, which model_point relies on when it passes on a position's missing
    // viewport.
    return viewport != nullptr && viewport->is_a("D2con_d2_viewport");
}

void d2con_draft_centre_radius(Zor_object* centre, zor_node_list_rec** changed, zor_viewport_coord* first,
                               zor_viewport_coord* second, double* radius, zor_boolean* done)
{
    (void)changed;
    (void)first;
    // The second position decides, and the first is ignored. changed is not extended here; the
    // radius reaches the caller through its pointer alone.
    at_position(second, done, [&](double x, double y) { return d2con_draft_centre_radius_at(centre, x, y, radius); });
}

void d2con_draft_perpendicular_length(Zor_action* action, Zor_object* point, Zor_object* line,
                                      zor_node_list_rec** changed, zor_viewport_coord* first,
                                      zor_viewport_coord* second, double* length, zor_node_rec** field,
                                      zor_boolean* done)
{
    (void)first;
    at_position(second, done, [&](double x, double y) {
        // changed, length and field are handed on unchecked, so
        // d2con_draft_perpendicular_length_at sets the rules for them.
        return d2con_draft_perpendicular_length_at(action, point, line, x, y, changed, length, field);
    });
}

void d2con_draft_parallel_length(Zor_action* action, Zor_object* line, zor_node_list_rec** changed,
                                 zor_viewport_coord* position, double* length, zor_node_rec** field,
                                 zor_boolean* done)
{
    at_position(position, done, [&](double x, double y) {
        return d2con_draft_parallel_length_at(action, line, x, y, changed, length, field);
    });
}

double d2con_draft_point_of_circle(Zor_object* circle, bool absolute, zor_viewport_coord* position,
                                   zor_boolean* done)
{
    double proportion = 0.0;
    at_position(position, done, [&](double x, double y) {
        return d2con_draft_point_of_circle_at(circle, absolute, x, y, &proportion);
    });
    // The draft may have written a proportion and still answered false, so done is tested before
    // the value is used. A returned 0 is ambiguous by itself: the caller needs done to tell a
    // drafted 0 from no draft.
    return *done ? proportion : 0.0;
}

void d2con_draft_round_radius(Zor_object* l1, Zor_object* l2, bool first, bool second, zor_viewport_coord* position,
                              double* radius, zor_boolean* done)
{
    // Here first and second are flags for the computation, not cursor positions as in
    // d2con_draft_centre_radius; the cursor is given by position alone.
    at_position(position, done,
                [&](double x, double y) { return d2con_draft_round_radius_at(l1, l2, first, second, x, y, radius); });
}

void d2con_draft_fase_leg(Zor_object* l1, Zor_object* l2, bool first, bool second, zor_viewport_coord* position,
                          double* leg, zor_boolean* done)
{
    // Takes the same path as the rounding radius, with leg as the result; read leg only when done
    // is set.
    at_position(position, done,
                [&](double x, double y) { return d2con_draft_fase_leg_at(l1, l2, first, second, x, y, leg); });
}

void d2con_draft_chamfer_leg(Zor_object* drafted, Zor_action* action, zor_viewport_coord* position, double* value,
                             zor_boolean* done)
{
    // The computation chooses the kind of size from the objects it is given, so the caller has to
    // know which kind value then holds.
    at_position(position, done,
                [&](double x, double y) { return d2con_draft_chamfer_leg_at(drafted, action, x, y, value); });
}
