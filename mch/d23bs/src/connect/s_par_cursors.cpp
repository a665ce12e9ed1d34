// The cursor routines of the parameters picked in a viewport: the plot
// commands' corners and sheet, the Windows placeholders' selection and the
// view centre. Each hands the cursor controller its first and its drag
// routine and the anchor they draw from; the bands themselves are
// s_plot_bands.cpp's.

#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_connect/s_plot_bands.h"

#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"
#include "d23bs_core/s_view_fit.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_schema/d23bs_nodes_actions_viewing.h"
#include "d23bs_values/v_size_rec.h"

#include "basic_records/v_selection_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_window.h"

namespace {

D23bs_cursor_handler handler = d23bs_par_cursor;

// The press position of a selection parameter of the action that is set.
bool press_of(Zor_action* action, zor_node_rec* node, D23bs_pixel_point* at)
{
    Zor_par* par = action != nullptr ? action->find_par(node) : nullptr;
    if (par == nullptr || !par->is_set())
        return false;
    zor_boolean found = false;
    const auto* selection = dynamic_cast<const Basic_selection_rec*>(action->select_value_par(node, found));
    if (selection == nullptr)
        return false;
    *at = {selection->press.x, selection->press.y};
    return true;
}

// The sheet of the plot's "size", width and height (the record's default
// without one).
struct Paper {
    double width;
    double height;
};
Paper paper_of(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* size = action != nullptr ? dynamic_cast<const D23bs_size_rec*>(action->select_value_par(node, found))
                                         : nullptr;
    if (size != nullptr)
        return {size->get_width(), size->get_height()};
    const D23bs_size_rec fallback;
    return {fallback.get_width(), fallback.get_height()};
}

// The anchors the routines draw from live as long as the cursor does.
D23bs_pixel_point& anchor()
{
    static D23bs_pixel_point point{0, 0};
    return point;
}

struct Routines {
    zor_fref_cursor_routine move = nullptr;
    zor_fref_cursor_routine drag = nullptr;
    void* move_data = nullptr;
    void* drag_data = nullptr;
};

void give(const Routines& r, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
          void** drag_data)
{
    if (move != nullptr)
        *move = r.move;
    if (drag != nullptr)
        *drag = r.drag;
    if (move_data != nullptr)
        *move_data = r.move_data;
    if (drag_data != nullptr)
        *drag_data = r.drag_data;
}

// plotscaled "leftup": the paper's proportions for the bands; from the
// set "rightbottom" the rectangle, else the corner lines; a drag spans the
// rectangle from its own press.
Routines scaled_leftup(Zor_action* action)
{
    const Paper paper = paper_of(action, &n_d23bs_output_plotscaled_size);
    d23bs_set_plot_frame(paper.width, paper.height);
    Routines r;
    r.drag = &d23bs_plot_corner_drag_band;
    if (press_of(action, &n_d23bs_output_plotscaled_rightbottom, &anchor())) {
        r.move = &d23bs_plot_corner_band;
        r.move_data = &anchor();
    } else {
        r.move = &win_cursor_lines_right_down;
    }
    return r;
}

// plotscaled "rightbottom": the rectangle from the set "leftup" (else the
// marker alone), and a drag only from there.
Routines scaled_rightbottom(Zor_action* action)
{
    Routines r;
    r.move = &d23bs_plot_corner_band;
    r.drag = &win_cursor_none;
    if (press_of(action, &n_d23bs_output_plotscaled_leftup, &anchor())) {
        r.move_data = r.drag_data = &anchor();
        r.drag = &d23bs_plot_corner_band;
    }
    return r;
}

// plotformatt "window": the sheet as the plot will place it in the window
// under the cursor, centred at the cursor.
Routines formatted_window(Zor_action* action, Zor_window* window)
{
    const Paper paper = paper_of(action, &n_d23bs_output_plotformatt_size);
    double width = paper.width, height = paper.height;
    if (auto* viewport = dynamic_cast<Zor_viewport_window*>(window))
        d23bs_formatted_plot_frame(viewport, paper.width, paper.height, &width, &height);
    d23bs_set_plot_frame(width, height);
    Routines r;
    r.move = &d23bs_plot_frame_band;
    r.drag = &win_cursor_none;
    return r;
}

}  // namespace

void d23bs_par_cursor(Zor_par* par, zor_boolean, Zor_action* action, Zor_object*, Zor_window* window, GC,
                      zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                      void** drag_data, zor_boolean, const Dbm_reason*)
{
    const zor_node_rec* node = par != nullptr ? par->get_node() : nullptr;
    if (node == &n_d23bs_output_plotscaled_leftup)
        give(scaled_leftup(action), move, drag, move_data, drag_data);
    else if (node == &n_d23bs_output_plotscaled_rightbottom)
        give(scaled_rightbottom(action), move, drag, move_data, drag_data);
    else if (node == &n_d23bs_output_plotformatt_window)
        give(formatted_window(action, window), move, drag, move_data, drag_data);
    else if (node == &n_d23bs_output_formated_NT_sel)
        give({&win_cursor_crosshair, &win_cursor_rubber_line}, move, drag, move_data, drag_data);
    else if (node == &n_d23bs_view_center_c)
        give({&win_cursor_crosshair, &d23bs_view_centre_band}, move, drag, move_data, drag_data);
    // The Windows placeholders' corners leave the outputs as they are.
}

D23bs_cursor_handler d23bs_set_cursor_handler(D23bs_cursor_handler next)
{
    const D23bs_cursor_handler previous = handler;
    handler = next != nullptr ? next : d23bs_par_cursor;
    return previous;
}

D23bs_cursor_handler d23bs_get_cursor_handler() { return handler; }
