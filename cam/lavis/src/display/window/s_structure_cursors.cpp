// The pointer feedback of the viewport commands in structure windows. The
// basic module's routine of each parameter is asked first; where it sets
// no pointer drawing in a structure window, the crosshair and the drag
// line serve. The detail command's box is drawn from its upper left
// corner, with the proportions of the detail window, in the basic module's
// 2D and 3D viewports and in structure windows.

#include "lavis_display/s_cursors.h"

#include "lavis_display/o_structure.h"

#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_actions_window.h"
#include "lavis_schema/lavis_nodes_actions_lavis.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "dbm/zor_node.h"
#include "dialog/dia_cursor.h"
#include "frame/win_events.h"
#include "frame/zor_viewport_window.h"

#include <array>

namespace {

// Installs pointer routines in the parameter specs of viewport commands and supplies those
// routines. The installer does its work once: it saves the present routine of each wrapped spec in
// a shared table and puts a numbered wrapper in its place. The wrapper calls the saved routine and
// sets its own pair only where no move routine came back for a structure window. The spec of the
// detail rectangle gets a routine that replaces the earlier one outright and acts in three
// viewport types.
constexpr int32_t x_2d_viewport_number = 16565;
constexpr int32_t x_3d_viewport_number = 16567;

int32_t type_number(Zor_window* window)
{
    // A null window, a window of another class and a viewport without a type all end as 0, so the
    // caller needs no checks of its own.
    auto* viewport = dynamic_cast<Zor_viewport_window*>(window);
    const zor_node_rec* type = viewport != nullptr ? viewport->get_vptype_node() : nullptr;
    return type != nullptr ? type->number : 0;
}

void set_pair(zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
              zor_fref_cursor_routine first, zor_fref_cursor_routine second)
{
    // Each result is optional and is written only where an address was given. The data pointers
    // are cleared along with the routines, so data left by an earlier routine is not paired with
    // the new ones.
    if (move != nullptr)
        *move = first;
    if (drag != nullptr)
        *drag = second;
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
}

void overview_rect(Zor_par*, zor_boolean, Zor_action*, Zor_object*, Zor_window* window, GC,
                   zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                   zor_boolean, const Dbm_reason*)
{
    const int32_t number = type_number(window);
    if (number == x_2d_viewport_number || number == x_3d_viewport_number || number == n_lavis_structure.number)
        set_pair(move, drag, move_data, drag_data, &win_cursor_lines_right_down,
                 &win_cursor_rubber_rectangle_proportional);
}

// The basic parameters and the routines their specs held before.
struct Wrapped {
    zor_node_rec* node;
    dia_par_cursor_fn basic = nullptr;
};
// Entry i belongs to structure_routine<i>, which finds its saved routine by this index alone. The
// saved pointer stays null where the parameter has no spec or its spec held no routine.
std::array<Wrapped, 7> wrapped = {{{&n_basic_viewport_window_pos},
                                   {&n_basic_viewport_move_position},
                                   {&n_basic_viewport_resize_pos},
                                   {&n_basic_view_zoom_in_rect},
                                   {&n_basic_view_zoom_out_rect},
                                   {&n_basic_view_pan_dist},
                                   {&n_basic_snapshot_rectangle}}};

// A plain function pointer carries no state, so the table index is a template argument and each
// parameter gets a function of its own.
template <std::size_t index>
void structure_routine(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window,
                       GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                       void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    const dia_par_cursor_fn basic = wrapped[index].basic;
    if (basic != nullptr)
        basic(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start, reason);
    // The move routine alone decides: a basic routine that sets just the drag routine counts as no
    // answer, and its drag routine is overwritten in a structure window. Without a saved routine
    // *move is read as the caller left it, so it must hold a defined value on entry.
    const bool handled = move != nullptr && *move != nullptr;
    if (handled || lavis_structure_of(window) == nullptr)
        return;
    set_pair(move, drag, move_data, drag_data, &win_cursor_crosshair, &win_cursor_rubber_line);
}

template <std::size_t... I>
constexpr std::array<dia_par_cursor_fn, sizeof...(I)> routines(std::index_sequence<I...>)
{
    return {&structure_routine<I>...};
}

}  // namespace

void lavis_install_cursor_routines()
{
    // A second pass would save the wrappers as the basic routines, and each would then call itself
    // without end. The flag is set before the specs are looked up, so a spec absent at the first
    // call is not tried again.
    static bool done = false;
    if (done)
        return;
    done = true;
    if (Zor_par_node_spec* spec = dbm_par_spec(&n_lavis_viewport_detailstr_overview_vp_rect))
        spec->cursor_control_par = reinterpret_cast<zor_fref_par_control>(&overview_rect);
    // The 7 has to equal the size of wrapped, because the loop below indexes both arrays with the
    // same i.
    constexpr auto own = routines(std::make_index_sequence<7>{});
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        if (Zor_par_node_spec* spec = dbm_par_spec(wrapped[i].node)) {
            // The old routine has to be saved before the next line overwrites it. The cast
            // restores the type through which the wrapper calls it.
            wrapped[i].basic = reinterpret_cast<dia_par_cursor_fn>(spec->cursor_control_par);
            spec->cursor_control_par = reinterpret_cast<zor_fref_par_control>(own[i]);
        }
}
