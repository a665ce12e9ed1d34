// The drafts of chains and baselines: while the pointer moves, the shared
// dimension line goes through it, its direction by the angle (horizontal,
// vertical or aligned for the automatic one); in a row already made, the
// text of one single dimension follows it.

#include "s_command_routines.h"

#include "v2uru_core/o_position_objects.h"
#include "d23bs_core/o_wcoord.h"
#include "v2uru_core/s_measure_chains.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>

void measure_row_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                               zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    Zor_viewport_window* viewport = v2uru_draft_begin(par, action, second, changed);
    if (viewport == nullptr)
        return;
    auto* position = dynamic_cast<V2uru_posmeas*>(par->get_object());
    double distance = 0.0, angle = 0.0;
    if (position == nullptr ||
        !v2uru_row_position_at(action, v2uru_draft_view_point(viewport, *second),
                               v2uru_draft_pick_tolerance(viewport, *second), &distance, &angle))
        return;
    Zor_key key;
    V2uru_posmeas_rec* p = position->access_val(key);
    p->set_distance(distance);
    p->set_angle(angle);
    position->update_val(key, false);
    v2uru_draft_changed(par, changed_nodes, changed);
}

void measure_row_dm_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* second,
                              zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    Zor_viewport_window* viewport = v2uru_draft_begin(par, action, second, changed);
    if (viewport == nullptr || action->first_exec_on())
        return;
    auto* coordinate = dynamic_cast<D23bs_wcoord*>(par->get_object());
    GDGVector local;
    if (coordinate == nullptr ||
        !v2uru_row_text_at(action, coordinate, v2uru_draft_view_point(viewport, *second), &local))
        return;
    Zor_key key;
    coordinate->access_val(key)->set_coord(local);
    coordinate->update_val(key, false);
    v2uru_draft_changed(par, changed_nodes, changed);
}

static_assert(std::is_same_v<decltype(&measure_row_pos_draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&measure_row_dm_draft_par), dia_draft_control_par_fn>);
