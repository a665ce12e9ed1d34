// The command icons of the first ruler, in creation order.
#include "frame_main/dui_layout.h"

// Describes each icon of the first ruler by its names, its event, the conditions for showing it,
// whether it joins the radio group and the gap before it. dui_compute_ruler_row walks the rows in
// this order to place the icons, while the binding code finds them by icon node name, so those
// names must be unique. A gap of 1 always adds 0.2 of an index step, and a gap of 2 does so only
// with small icons and 3D active.
const Dui_ruler_icon_def dui_ruler_icon_defs[] = {
    {"win_new", "new", "new_event", false, false, true, 0},
    {"win_open", "open", "open_event", false, false, true, 0},
    {"win_save", "save", "save_event", false, false, true, 0},
    {"win_print", "print", "print_event", false, false, true, 0},
    {"win_te", "temp", "temp_event", false, false, false, 0},
    {"win_cr", "create", "create_event", false, false, false, 0},
    {"win_ed", "edit", "edit_event", false, false, false, 0},
    {"win_de", "delete", "delete_event", false, false, false, 0},
    {"win_redraw", "redraw", "redraw_event", false, false, false, 0},
    {"win_stop", "stop", "stop_icon_event", false, false, false, 0},
    {"win_ho", "hold", "hold_event", false, false, false, 0},
    {"win_br", "browse", "quit_browse", false, false, false, 0},
    {"win_cut", "cut", "cut_event", false, false, true, 0},
    {"win_copy", "copy", "copy_event", false, false, true, 0},
    {"win_paste", "paste", "paste_event", false, false, true, 0},
    {"win_viewrotate", "viewrotate", "viewrotate_event", true, true, true, 1},
    {"win_pan", "pan", "pan_event", true, false, true, 0},
    {"win_zoomall", "zoomall", "zoomall_event", false, false, true, 0},
    {"win_zoomin", "zoomin", "zoomin_event", false, false, true, 0},
    {"win_zoomout", "zoomout", "zoomout_event", false, false, true, 0},
    {"win_dynzoom", "dynzoom", "dynzoom_event", true, true, true, 0},
    {"win_viewske", "viewske", "viewske_event", true, true, true, 0},
    {"win_zoomobject", "zoomobject", "zoomobject_event", true, true, true, 0},
    {"win_zoomundo", "zoomundo", "zoomundo_event", false, false, true, 0},
    {"win_viewface", "viewface", "viewface_event", true, true, true, 0},
    {"win_wire", "wire", "wire_event", true, true, true, 2},
    {"win_hidden", "hidden", "hidden_event", true, true, true, 0},
    {"win_shaded", "shaded", "shaded_event", true, true, true, 0},
    {"win_winhori", "winhori", "winhori_event", false, false, true, 1},
    {"win_winvert", "winvert", "winvert_event", false, false, true, 0},
    {"win_winoverlap", "winoverlap", "winoverlap_event", false, false, true, 0},
    {"win_winstandard", "winstandard", "winstandard_event", true, true, true, 0},
    {"win_logo", "logo", "logo_event", false, false, true, 1},
};
// Currently 33. The other files loop up to this count over arrays that run parallel to the table,
// so a new row also needs its place in those.
const int dui_ruler_icon_count = static_cast<int>(sizeof dui_ruler_icon_defs / sizeof dui_ruler_icon_defs[0]);
// Position of the "stop" row counted from zero. Nothing ties the number to the row: inserting or
// removing a row above it requires changing it here, or the wrong icon is left out of the general
// binding and bound as the stop icon.
const int dui_stop_icon_index = 9;
// The row and the handles are kept in arrays of 40.
static_assert(sizeof dui_ruler_icon_defs / sizeof dui_ruler_icon_defs[0] <= 40);

// The order in which the icons are bound: the ungrouped ones first, then
// the grouped ones; the stop icon comes last, on its own.
const char* const dui_ruler_binding_order[] = {
    "temp", "create", "edit", "delete", "redraw", "hold", "browse",
    "new", "open", "save", "print", "cut", "copy", "paste", "viewrotate", "zoomall", "zoomin", "zoomout",
    "pan", "dynzoom", "zoomobject", "zoomundo", "viewface", "viewske", "wire", "hidden", "shaded",
    "winhori", "winvert", "winoverlap", "winstandard", "logo",
};
// 32 names for 33 rows, the stop icon being the difference. A name that matches no row is skipped
// silently, and a row not named here stays unbound by dui_set_icon_data.
const int dui_ruler_binding_count =
    static_cast<int>(sizeof dui_ruler_binding_order / sizeof dui_ruler_binding_order[0]);
