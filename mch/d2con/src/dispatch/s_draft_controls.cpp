// The draft routine of the construction parameters (see s_draft_controls.h).

#include "d2con_dispatch/s_draft_controls.h"

#include "d2con_core/s_draft_members.h"
#include "d2con_core/s_draft_show.h"
#include "d2con_core/s_draft_worlds.h"
#include "d2con_dispatch/d2con_dispatch.h"

#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&d2con_draft_control), dia_draft_control_par_fn>);

void d2con_draft_control(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
                         zor_node_list_rec** changed, zor_boolean* ok)
{
    (void)first;
    if (ok == nullptr)
        return;
    *ok = false;
    auto* viewport = second != nullptr ? static_cast<Zor_viewport_window*>(second->viewport) : nullptr;
    if (par == nullptr || action == nullptr || viewport == nullptr || !viewport->is_a("D2con_d2_viewport"))
        return;
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    viewport->viewport_to_world(second->x, second->y, &x, &y, &z, &dx, &dy, &dz);
    double at[2] = {x, y};
    if (d2con_draft_snaps_to_grid(par->get_node()))
        d2con_snap_to_grid(viewport, at);
    *ok = d2con_draft_member_at(action, par->get_node(), at[0], at[1], changed, viewport);
}

void d2con_draft_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (zor_node_rec* node : d2con_draft_member_nodes()) {
        D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
        handlers.draft_par = d2con_draft_control;
        d2con_set_par_handlers(node, handlers);
    }
    for (zor_node_rec* node : d2con_draft_show_nodes()) {
        D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
        handlers.show_par = d2con_draft_show;
        d2con_set_par_handlers(node, handlers);
    }
}

void d2con_draft_add_cursor(zor_node_rec* node, dia_par_cursor_fn cursor)
{
    D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
    handlers.cursor = cursor;
    d2con_set_par_handlers(node, handlers);
}
