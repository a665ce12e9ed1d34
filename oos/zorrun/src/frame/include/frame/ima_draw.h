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

// Draws the cell at (x, y); false when nothing could be drawn (no window).
zor_boolean ima_draw_node_icon(Widget widget, int x, int y, int applic_index, int bitmap_index, const char* text,
                               zor_boolean highlighted);

// The colour indices of an icon of w x h scaled (nearest pixel) to tw x th.
std::vector<std::uint8_t> ima_scale_indices(const std::vector<std::uint8_t>& pixels, int w, int h, int tw, int th);
