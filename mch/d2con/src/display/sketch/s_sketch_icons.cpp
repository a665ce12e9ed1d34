// The icons at the sketch cursor (see s_sketch_icons.h).

#include "d2con_display/s_sketch_icons.h"

#include "d2con_schema/d2con_nodes_enums.h"

#include "dbm/zor_node.h"
#include "dialog/dia_sel_cursor.h"
#include "frame/ima_cells.h"
#include "frame/ima_props.h"

// Icons around the sketch cursor are laid out first as nodes with absolute positions, then drawn
// in list order. Layout touches no display, so it can run with any cell size; the shorter overload
// takes the bordered size from ima_props. Without an action node the list stays empty and nothing
// is drawn.
std::vector<ske_placed_icon> ske_cursor_icons(const ske_icon_request& request, int x, int y, int width, int height)
{
    std::vector<ske_placed_icon> icons;
    if (request.action == nullptr)
        return icons;
    // With x 100 and width 20, a shifted request puts the action at 120 and the parameter at 140.
    const int left = request.shifted ? x + width : x;
    icons.push_back({request.action, left, y - height});
    if (request.keep)
        icons.push_back({&n_d2con_d2_multi_purpose_ske_keep, left, y});
    if (request.parameter_icon && request.parameter != nullptr)
        icons.push_back({request.parameter, left + width, y - height});
    // Measured from x, not left, so this icon stays put when the others shift.
    if (request.too_many)
        icons.push_back({&n_d2con_d2_multi_purpose_ske_max_obj, x - width, y});
    return icons;
}

std::vector<ske_placed_icon> ske_cursor_icons(const ske_icon_request& request, int x, int y)
{
    return ske_cursor_icons(request, x, y, ima_props.get_icon_width_with_border(),
                            ima_props.get_icon_height_with_border());
}

void ske_draw_node_icon(Display* display, Window window, GC gc, const zor_node_rec* node, int x, int y)
{
    XGCValues values;
    // The null test on display must precede the calls that use it.
    if (display == nullptr || node == nullptr || !is_ima_cursor_icon_allowed(display) ||
        XGetGCValues(display, gc, GCForeground, &values) == 0)
        return;
    // If the node's own indices give no icon, a second try uses 0, 0 with the same name.
    if (!ima_cursor_icon(display, window, x, y, node->applic_index, node->bitmap_index, node->name, values.foreground))
        ima_cursor_icon(display, window, x, y, 0, 0, node->name, values.foreground);
}

void ske_draw_cursor_icons(Display* display, Window window, GC gc, const std::vector<ske_placed_icon>& icons)
{
    for (const ske_placed_icon& icon : icons)
        ske_draw_node_icon(display, window, gc, icon.node, icon.x, icon.y);
}
