// The draft routine of the construction parameters (see s_draft_controls.h).

#include "d2con_dispatch/s_draft_controls.h"

#include "d2con_core/s_draft_members.h"
#include "d2con_core/s_draft_show.h"
#include "d2con_core/s_draft_worlds.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_display/s_pick_at.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_object.h"

#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>

// Both routines are stored in the draft_par member of D2con_par_handlers, so their signatures must
// stay exactly those of the dialog's function type.
static_assert(std::is_same_v<decltype(&d2con_draft_control), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&d2con_draft_flute_z), dia_draft_control_par_fn>);

namespace {
// The 2D viewport of the module the second position lies in, with ok
// cleared; none (nothing to draft) in any other window.
Zor_viewport_window* served_viewport(Zor_par* par, Zor_action* action, zor_viewport_coord* second, zor_boolean* ok)
{
    // Without ok there is nowhere to answer, so nothing is drafted. Otherwise ok is cleared before
    // the remaining checks, and each early return of the callers then leaves it false.
    if (ok == nullptr)
        return nullptr;
    *ok = false;
    auto* viewport = second != nullptr ? static_cast<Zor_viewport_window*>(second->viewport) : nullptr;
    if (par == nullptr || action == nullptr || viewport == nullptr || !viewport->is_a("D2con_d2_viewport"))
        return nullptr;
    return viewport;
}
}  // namespace

void d2con_draft_control(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
                         zor_node_list_rec** changed, zor_boolean* ok)
{
    (void)first;
    Zor_viewport_window* viewport = served_viewport(par, action, second, ok);
    if (viewport == nullptr)
        return;
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, dz = 0;
    // Only x and y of the converted position are used; the draft works in the plane and drops the
    // depth and the direction.
    viewport->viewport_to_world(second->x, second->y, &x, &y, &z, &dx, &dy, &dz);
    double at[2] = {x, y};
    // Snapping is decided by node: a parameter for which this answers false gets the exact cursor
    // position.
    if (d2con_draft_snaps_to_grid(par->get_node()))
        d2con_snap_to_grid(viewport, at);
    *ok = d2con_draft_member_at(action, par->get_node(), at[0], at[1], changed, viewport);
}

bool d2con_take_z_at_cursor(Zor_par* par, const zor_viewport_coord& at, zor_node_list_rec** changed)
{
    bool evaluates = false;
    Zor_object* z = d2con_z_of_object_at_cursor(at, &evaluates);
    // The object is set only once it is known to evaluate, and the node is listed as changed only
    // after set_object accepted it, so a refused pick adds nothing to the list. par is used
    // unchecked; d2con_draft_flute_z has tested it through served_viewport.
    if (z == nullptr || !evaluates || !par->set_object(z))
        return false;
    if (changed != nullptr)
        dbm_append_to_nodelist(changed, par->get_node(), true);
    return true;
}

void d2con_draft_flute_z(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
                         zor_node_list_rec** changed, zor_boolean* ok)
{
    (void)first;
    if (served_viewport(par, action, second, ok) != nullptr)
        *ok = d2con_take_z_at_cursor(par, *second, changed);
}

void d2con_draft_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (zor_node_rec* node : d2con_draft_member_nodes()) {
        // d2con_set_par_handlers replaces the whole set and answers the old one. Putting in an
        // empty set therefore reads the present handlers; one member is changed and the set is put
        // back. Between the two calls the node has no handlers, and leaving out the second call
        // would lose them all.
        D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
        handlers.draft_par = d2con_draft_control;
        d2con_set_par_handlers(node, handlers);
    }
    {
        D2con_par_handlers handlers = d2con_set_par_handlers(&n_d2con_macro_flute_z, D2con_par_handlers{});
        handlers.draft_par = d2con_draft_flute_z;
        d2con_set_par_handlers(&n_d2con_macro_flute_z, handlers);
    }
    // This loop reads back what the loops above stored, so a node that is in both lists keeps its
    // draft_par and gains show_par.
    for (zor_node_rec* node : d2con_draft_show_nodes()) {
        D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
        handlers.show_par = d2con_draft_show;
        d2con_set_par_handlers(node, handlers);
    }
}

void d2con_draft_add_cursor(zor_node_rec* node, dia_par_cursor_fn cursor)
{
    // The same exchange as in d2con_draft_install: an earlier cursor routine is replaced, while
    // the show and draft handlers are carried over.
    D2con_par_handlers handlers = d2con_set_par_handlers(node, D2con_par_handlers{});
    handlers.cursor = cursor;
    d2con_set_par_handlers(node, handlers);
}
