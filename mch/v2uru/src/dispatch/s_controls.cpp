// The control routines of the module's parameters and properties (see
// v2uru_dispatch/v2uru_dispatch.h). The construction module's dispatchers
// decide by the viewport of the request and find the handlers by the
// parameter's node; the routines here are the dialog's forms of them.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "d2con_dispatch/d2con_dispatch.h"
#include "v2uru_schema/v2uru_controls.h"

#include "dbm/zor_node.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"

#include <type_traits>

namespace {

void show_par(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
              const Dbm_reason* reason)
{
    (void)d2con_show_par_dispatch(par, action, remove, viewport, reason);
}
void show_prop(zor_node_rec* node, Zor_object* object, zor_boolean remove, Zor_viewport_window* viewport,
               const Dbm_reason* reason)
{
    (void)d2con_show_prop_dispatch(node, object, remove, viewport, reason);
}
void cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window, GC gc,
            zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
            zor_boolean start, const Dbm_reason* reason)
{
    (void)d2con_cursor_dispatch(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start,
                                reason);
}
void draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
               zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    (void)d2con_draft_par_dispatch(par, action, first, second, draft_nodes, ok);
}
void draft_prop(Zor_par* par, Zor_object* object, zor_viewport_coord* first, zor_viewport_coord* second,
                zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    (void)d2con_draft_prop_dispatch(par, object, first, second, draft_nodes, ok);
}

static_assert(std::is_same_v<decltype(&show_par), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&show_prop), dia_show_control_prop_fn>);
static_assert(std::is_same_v<decltype(&cursor), dia_par_cursor_fn>);
static_assert(std::is_same_v<decltype(&draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&draft_prop), dia_draft_control_prop_fn>);

template <class F>
zor_fref_par_control control(F f)
{
    return reinterpret_cast<zor_fref_par_control>(f);
}

}  // namespace

void v2uru_install_par_controls()
{
    for (const v2uru_par_control& entry : v2uru_par_controls) {
        Zor_par_node_spec* spec = dbm_par_spec(entry.node);
        if (spec == nullptr)
            continue;
        // A property's controls take the object, a parameter's the action.
        if ((entry.members & v2uru_control_property) != 0) {
            if ((entry.members & v2uru_control_show) != 0)
                spec->show_control_prop = control(&show_prop);
            if ((entry.members & v2uru_control_cursor) != 0)
                spec->cursor_control_prop = control(&cursor);
            if ((entry.members & v2uru_control_draft) != 0)
                spec->draft_control_prop = control(&draft_prop);
            continue;
        }
        if ((entry.members & v2uru_control_show) != 0)
            spec->show_control_par = control(&show_par);
        if ((entry.members & v2uru_control_cursor) != 0)
            spec->cursor_control_par = control(&cursor);
        if ((entry.members & v2uru_control_draft) != 0)
            spec->draft_control_par = control(&draft_par);
    }
}
