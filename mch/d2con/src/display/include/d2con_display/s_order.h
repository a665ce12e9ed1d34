#pragma once

// The ordered redraw of 2D viewports. Elements with a drawing level (the
// length object they name as "z") are drawn level by level, areas before
// curves on each level; the other drawable objects get their own pass and
// highlighted objects come last, over the others. The descending order
// (output flag 0x2, the plotters' order) reverses it: coordinate systems
// and the objects without a level first, then the levels from the highest
// down, curves before areas. The redraw polls STOP between objects.

#include <vector>

class Zor_object;
class Zor_viewport_window;

// The objects of one viewport in the order they are drawn; the marked
// (highlighted) ones are drawn highlighted. `objects` are the drawable
// objects in model order.
struct D2con_draw_item {
    Zor_object* object = nullptr;
    bool highlighted = false;
};
std::vector<D2con_draw_item> d2con_drawing_order(const std::vector<Zor_object*>& objects, bool descending);

// Redraws the viewports (empty entries skipped).
void d2con_redraw_viewports(Zor_viewport_window** viewports, int count);
