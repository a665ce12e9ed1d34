// The z level that inrect_changez gives, taken from the element under the
// cursor: the z object of the line, circle, ellipse, spline, plane or
// contour there, when it evaluates.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "s_command_routines.h"

#include "v2uru_schema/v2uru_nodes_actions_inrect.h"

#include "d23bs_core/o_length.h"
#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_dispatch/s_draft_controls.h"

#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

namespace {

void draft_changez_z(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord* at,
                     zor_node_list_rec** changed_nodes, zor_boolean* changed)
{
    if (v2uru_draft_begin(par, action, at, changed) == nullptr)
        return;
    // The current z object's value is opened and closed as it is.
    if (auto* z = dynamic_cast<D23bs_length*>(par->get_object())) {
        Zor_key key;
        (void)z->access_val(key);
        z->update_val(key, false);
    }
    *changed = d2con_take_z_at_cursor(par, *at, changed_nodes);
}

}  // namespace

void v2uru_install_changez_draft()
{
    D2con_par_handlers handlers = d2con_set_par_handlers(&n_v2uru_inrect_changez_z, D2con_par_handlers{});
    handlers.draft_par = draft_changez_z;
    d2con_set_par_handlers(&n_v2uru_inrect_changez_z, handlers);
}
