// The show routines of the angles of a circle cut on angles and of an arc
// made on a circle by angles (see s_cut_angles_show.h).

#include "d2con_core/s_cut_angles_show.h"

#include "d2con_core/s_show_find.h"
#include "d2con_core/s_show_info.h"
#include "d2con_core/s_show_status.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"

#include "d23bs_core/o_angle.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

// The cut keeps the new arc's start and end points as its points 1 and 3.
constexpr int16_t start_point_nr = 1;
constexpr int16_t end_point_nr = 3;

Zor_object* shown_effect(Zor_action* action, int16_t number)
{
    Zor_object* effect = action->find_effect_v(false, number, 0, nullptr);
    return effect != nullptr && effect->eval() && !effect->get_flag(flag_hidden_effect) ? effect : nullptr;
}

// The angle on the circle from its axis to the end, drawn by exclusive-or.
void draw_angle_on_circle(Zor_object* end, Zor_object* circle, zor_boolean remove, Zor_viewport_window* viewport,
                          const Dbm_reason* reason)
{
    show_info_rec helper;
    helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
    helper.set(remove ? 1 : 0, viewport, 15, end, nullptr, 0.0, circle, nullptr);
    helper.call_angle();
}

// A clockwise arc from `start` to `sector` is kept as the anticlockwise one
// from `sector` to `start`: its stored start lies at the `sector` angle.
// Each angle's helper runs to the end at that angle, matching the value
// shown.
bool at_stored_start(Zor_action* action, zor_node_rec* counter, bool start)
{
    const bool clockwise = action->select_enum_par(counter) == &n_d2con_counter_clockwise;
    return start != clockwise;
}

void show_angle_status(Zor_par* par, zor_boolean remove, const Dbm_reason* reason)
{
    if (remove || !d2con_show_status_allowed(reason))
        return;
    Zor_object* value = par->get_object();
    if (const D23bs_an_rec* a = value != nullptr && value->eval() ? zor_record_of<D23bs_angle>(value) : nullptr)
        a->show_value(true, nullptr);
}

}  // namespace

void d2con_cut_angles_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                           const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    const bool start = par->get_node() == &n_d2con_circle_cutonangles_start;
    if (!start && par->get_node() != &n_d2con_circle_cutonangles_sector)
        return;
    Zor_object* circle = action->select_obj_par(&n_d2con_circle_cutonangles_c);
    const bool first = at_stored_start(action, &n_d2con_circle_cutonangles_counter, start);
    Zor_object* end = shown_effect(action, first ? start_point_nr : end_point_nr);
    if (circle != nullptr && circle->eval() && end != nullptr)
        draw_angle_on_circle(end, circle, remove, viewport, reason);
    show_angle_status(par, remove, reason);
}

void d2con_arc_on_circle_angles_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                     Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    const bool start = par->get_node() == &n_d2con_circle_arconcirang_start;
    if (!start && par->get_node() != &n_d2con_circle_arconcirang_sector)
        return;
    Zor_object* circle = action->select_obj_par(&n_d2con_circle_arconcirang_c);
    Zor_object* first = nullptr;
    Zor_object* second = nullptr;
    Zor_object* result = action->select_result();
    if (circle != nullptr && circle->eval() && result != nullptr &&
        d2con_show_find_objects(result, &first, &second, true, true, true, true, nullptr)) {
        if (Zor_object* end = at_stored_start(action, &n_d2con_circle_arconcirang_counter, start) ? first : second)
            draw_angle_on_circle(end, circle, remove, viewport, reason);
    }
    show_angle_status(par, remove, reason);
}
