#pragma once

// The icons a sketch shows at the cursor: the construction a click would
// make above it (one icon width to the right when the click makes a new
// construction beside the sketch's own), the keep icon at the cursor
// while the state is kept with the parameter the pointer sets beside the
// construction's icon, and the icon of too many objects to its left.
// Drawn by exclusive-or, so that drawing the same icons again erases them.

#include <X11/Xlib.h>

#include <vector>

struct zor_node_rec;

struct ske_icon_request {
    const zor_node_rec* action = nullptr;
    const zor_node_rec* parameter = nullptr;
    bool keep = false;
    bool shifted = false;
    bool parameter_icon = false;
    // The pickables hold more objects than the sketch properties allow.
    bool too_many = false;
};

struct ske_placed_icon {
    const zor_node_rec* node = nullptr;
    int x = 0, y = 0;
};

// Where the icons go for a cursor at x, y with icons of the given size
// (with border); nothing without a construction.
std::vector<ske_placed_icon> ske_cursor_icons(const ske_icon_request& request, int x, int y, int width, int height);
// The icons of the installation's icon size at the cursor.
std::vector<ske_placed_icon> ske_cursor_icons(const ske_icon_request& request, int x, int y);

// A node's icon by exclusive-or in the context's foreground at x, y (its
// top left); its name where the installation has no picture for it.
void ske_draw_node_icon(Display* display, Window window, GC gc, const zor_node_rec* node, int x, int y);
void ske_draw_cursor_icons(Display* display, Window window, GC gc, const std::vector<ske_placed_icon>& icons);
