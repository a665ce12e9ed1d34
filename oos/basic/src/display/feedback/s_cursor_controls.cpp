// The pointer shapes and rubber bands of the view and viewport commands'
// picked parameters: what the dialog draws at the pointer and while the
// button is held when it asks a zoom rectangle, a pan distance, a new
// window's place, a move's target, a resize's drag or a snapshot's
// rectangle.

#include "basic_display/rubber.h"

#include "basic_core/s_view_commands.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dialog/dia_cursor.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"

namespace {
// The routines a control hands out: at the pointer and while dragging.
template <zor_fref_cursor_routine Move, zor_fref_cursor_routine Drag, bool only_at_start>
void control(Zor_par*, zor_boolean, Zor_action*, Zor_object*, Zor_window*, GC, zor_fref_cursor_routine* move,
             zor_fref_cursor_routine* drag, void** move_data, void** drag_data, zor_boolean start, const Dbm_reason*)
{
    if (only_at_start && !start)
        return;
    if (move != nullptr)
        *move = Move;
    if (drag != nullptr)
        *drag = Drag;
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
}

// The moved window's outline is as large as the viewport "vp" names.
void move_control(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window,
                  GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                  void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    if (!start)
        return;
    zor_boolean found = false;
    const auto* vp = action != nullptr
                         ? dynamic_cast<Basic_selection_rec*>(action->select_value_par(&n_basic_viewport_move_vp, found))
                         : nullptr;
    if (const Zor_viewport_window* moved = basic_press_viewport(vp)) {
        basic_placed_window_width = moved->get_width();
        basic_placed_window_height = moved->get_height();
    }
    control<basic_rubber_window_outline, win_cursor_crosshair, true>(par, is_par, action, object, window, gc, move,
                                                                     drag, move_data, drag_data, start, reason);
}

void set(zor_node_rec& par_node, dia_par_cursor_fn fn)
{
    if (Zor_par_node_spec* spec = dbm_par_spec(&par_node))
        spec->cursor_control_par = reinterpret_cast<zor_fref_par_control>(fn);
}
}  // namespace

void basic_install_cursor_controls()
{
    const dia_par_cursor_fn zoom_control = &control<win_cursor_lines_right_down, basic_rubber_zoom_rect, true>;
    set(n_basic_view_zoom_in_rect, zoom_control);
    set(n_basic_view_zoom_out_rect, zoom_control);
    set(n_basic_view_pan_dist, &control<win_cursor_cross_mark, win_cursor_rubber_line, false>);
    set(n_basic_viewport_window_pos, &control<basic_rubber_crosshair, basic_rubber_move_rect, true>);
    set(n_basic_viewport_move_position, &move_control);
    set(n_basic_viewport_resize_pos, &control<win_cursor_crosshair, basic_rubber_resize_rect, false>);
    set(n_basic_snapshot_rectangle, &control<win_cursor_lines_right_down, win_cursor_rubber_rectangle, true>);
}
