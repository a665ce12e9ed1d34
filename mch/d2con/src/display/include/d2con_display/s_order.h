#pragma once

// The ordered redraw of 2D viewports. Elements with a drawing level (the
// length object they name as "z") are drawn level by level, areas before
// curves on each level; the other drawable objects get their own pass and
// highlighted objects come last, over the others. The descending order
// (output flag 0x2, the plotters' order) reverses it: coordinate systems
// and the objects without a level first, then the levels from the highest
// down, curves before areas. The redraw polls STOP between objects.

#include <cstdint>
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
// The same order before the highlighted objects are put last, all items
// unmarked: it depends on the objects and their levels only, not on their
// graphic state. The drawing order is its unmarked items followed by its
// marked ones (ascending) or the whole of it with the marks (descending).
std::vector<D2con_draw_item> d2con_base_drawing_order(const std::vector<Zor_object*>& objects, bool descending);
// Whether the object belongs in a kept base order of the viewport: what
// d2con_drawable_in asks except the visible mark, which a redraw takes off
// the objects outside the window (and the highlight, see above).
bool d2con_order_candidate(Zor_object* o, Zor_viewport_window* vp);
// The part of that question the graphic-state word answers.
bool d2con_order_state(uint32_t state, Zor_viewport_window* vp);
// The bits of the graphic-state word that answer it.
uint32_t d2con_order_state_bits(Zor_viewport_window* vp);

// Whether the object is drawn in the viewport's redraw: a kept, undeleted
// object present, visible (d2con_visible_in) and shown there (in batch:
// visible).
bool d2con_drawable_in(Zor_object* o, Zor_viewport_window* vp);
// The same as the graphic-state word alone answers it.
bool d2con_drawable_state_in(Zor_object* o, Zor_viewport_window* vp);
// Whether the object is visible in the viewport: its visible mark, unless
// the last redraw of a 2D viewport's display list left it out as lying
// outside its window (D2con_display_list::left_out_by_window), which takes
// no mark off.
bool d2con_visible_in(Zor_object* o, Zor_viewport_window* vp);
// Whether the STOP button asks the redraw to end.
bool d2con_draw_stop_requested();

// Redraws the viewports (empty entries skipped); the objects of each come
// from its display list (s_display_list.h).
void d2con_redraw_viewports(Zor_viewport_window** viewports, int count);
