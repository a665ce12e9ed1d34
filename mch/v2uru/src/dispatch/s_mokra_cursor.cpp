// The cursor of the linked-mode modify command's pick: the crosshair while
// the pointer moves, a rubber line from the press while it drags; at the
// release the pick is taken and its dimensions highlighted.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/s_linked_mode.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d2con_dispatch/d2con_dispatch.h"
#include "frame/win_events.h"

namespace {

void cursor_meas(Zor_par*, zor_boolean, Zor_action*, Zor_object*, Zor_window*, GC, zor_fref_cursor_routine* move,
                 zor_fref_cursor_routine* drag, void** move_data, void** drag_data, zor_boolean, const Dbm_reason*)
{
    if (move != nullptr)
        *move = &win_cursor_crosshair;
    if (drag != nullptr)
        *drag = &win_cursor_rubber_line;
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
}

// The release: the press and release become the pick, and what they pick
// is highlighted.
void draft_meas(Zor_par* par, Zor_action*, zor_viewport_coord* first, zor_viewport_coord* second,
                zor_node_list_rec**, zor_boolean* ok)
{
    const bool changed = first != nullptr && second != nullptr && v2uru_mokra_modify_draft_meas(par, *first, *second);
    if (ok != nullptr)
        *ok = changed;
}

}  // namespace

void v2uru_install_mokra_cursor()
{
    D2con_par_handlers handlers = d2con_par_handlers_of(&n_v2uru_mokra_modify_meas);
    handlers.cursor = cursor_meas;
    handlers.draft_par = draft_meas;
    d2con_set_par_handlers(&n_v2uru_mokra_modify_meas, handlers);
}
