// The links of the module's parameter controls: the dialog calls them for
// the parameters that the schema marks (control=show, control=cursor); in
// the basic module's 2D and 3D viewports they hand the call to the module's
// handler, elsewhere they leave it to the modules above.

#include "d23bs_connect/d23bs_connect.h"

#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_core/s_par_feedback.h"
#include "d23bs_schema/d23bs_nodes_lists.h"
#include "dbm/zor_node.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"

#include <type_traits>

namespace {

// The dialog's signatures answer nothing: the links' answers are for the
// modules above, which call d23bs_show_link and d23bs_cursor_link.
void show_control(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                  const Dbm_reason* reason)
{
    (void)d23bs_show_link(par, action, remove, viewport, reason);
}

void cursor_control(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window,
                    GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                    void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    (void)d23bs_cursor_link(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start,
                            reason);
}

static_assert(std::is_same_v<decltype(&show_control), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&cursor_control), dia_par_cursor_fn>);

}  // namespace

bool d23bs_is_basic_viewport(const Zor_viewport_window* viewport)
{
    const zor_node_rec* type = viewport != nullptr ? viewport->get_vptype_node() : nullptr;
    return type != nullptr &&
           (type->number == n_basic_x_2d_viewport.number || type->number == n_basic_x_3d_viewport.number);
}

zor_boolean d23bs_show_link(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                            const Dbm_reason* reason)
{
    if (!d23bs_is_basic_viewport(viewport))
        return false;
    d23bs_par_feedback()(par, action, remove, viewport, reason);
    return true;
}

zor_boolean d23bs_cursor_link(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                              Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                              zor_fref_cursor_routine* drag, void** move_data, void** drag_data, zor_boolean start,
                              const Dbm_reason* reason)
{
    if (!d23bs_is_basic_viewport(dynamic_cast<Zor_viewport_window*>(window)))
        return false;
    d23bs_get_cursor_handler()(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start, reason);
    return true;
}

void d23bs_install_par_controls()
{
    for (zor_node_rec* node : d23bs_show_control_nodes)
        if (Zor_par_node_spec* spec = dbm_par_spec(node))
            spec->show_control_par = reinterpret_cast<zor_fref_par_control>(&show_control);
    for (zor_node_rec* node : d23bs_cursor_control_nodes)
        if (Zor_par_node_spec* spec = dbm_par_spec(node))
            spec->cursor_control_par = reinterpret_cast<zor_fref_par_control>(&cursor_control);
}
