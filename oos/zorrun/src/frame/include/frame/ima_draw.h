#pragma once

// Drawing of a node's icon cell into a widget's window: a frame two pixels
// wide with shadows and, inside it, the icon of the cache scaled to the
// screen icon size, or the node's text when it has no icon. A highlighted
// cell has the highlight colour behind the icon and a sunken frame.

#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <cstdint>
#include <string>
#include <vector>

// The cells' colours of the drawing state, taken from a push button made
// (and destroyed again) on the widget: its foreground, background, arm colour
// (the highlight) and shadows. The session does it on the main window; a
// cell drawn on a display the session did not see does it on its widget.
void ima_take_cell_colours(Widget widget);

// Draws the cell at (x, y); false when nothing could be drawn (no window).
// A highlighted cell has the highlight colour behind its icon or its text;
// a text is laid out in whole words (ima_draw_cell_text).
// In the icon tool (tool_mode) the slot number goes above a plain cell.
zor_boolean ima_draw_node_icon(Widget widget, int x, int y, int applic_index, int bitmap_index, const char* text,
                               zor_boolean highlighted);
// The same for a cell whose inside is w x h (a cell wider than an icon,
// for names): the icon is centred in it, a text takes its left text_width
// pixels (-1: all of it).
zor_boolean ima_draw_node_cell(Widget widget, int x, int y, int w, int h, int applic_index, int bitmap_index,
                               const char* text, zor_boolean highlighted, int text_width = -1);

// One of the reference icons (cache 0) for picking: slot from 0; false for
// a slot the cache does not have. The icon tool shows the slot number.
zor_boolean ima_show_icon(Widget widget, int x, int y, int slot);

// The cell of a node's icon over a shadow icon (of another cache and slot):
// the shadow's black in the highlight colour as a silhouette on the
// background (highlighted: in the background colour on the highlight
// colour), the node's icon, or its text when it has none, on top. Without
// shadow, or with bw_only, the plain cell. The caches are not changed.
zor_boolean ima_draw_with_icon(Widget widget, int x, int y, int applic_index, int bitmap_index, const char* text,
                               int shadow_applic_index, int shadow_bitmap_index, const char* shadow_text,
                               zor_boolean highlighted);

// Paints the icon's pixels other than its background (index 0, or the
// index given), scaled to w x h, at (x, y); with `black_as` its black pixels
// take that pixel.
class Zor_bitmap;
void ima_paint_icon(Display* display, Window window, GC gc, const Zor_bitmap& bitmap, int x, int y, int w, int h,
                    const unsigned long* black_as, int background_index = 0);

// The colour indices of an icon of w x h scaled (nearest pixel) to tw x th.
std::vector<std::uint8_t> ima_scale_indices(const std::vector<std::uint8_t>& pixels, int w, int h, int tw, int th);

// Frees the icons' 1-bit pixmaps on a display that is being closed.
void ima_forget_icon_pixmaps(Display* display);
