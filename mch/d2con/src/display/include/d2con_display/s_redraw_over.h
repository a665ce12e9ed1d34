#pragma once

// What an object's place in a 2D viewport shows after its highlight is
// taken off: the highlighted drawing is erased and the plain one drawn,
// which takes off what lay under the highlighted drawing and covers what a
// redraw draws after the object (the dots of a line's end points, a
// vector across it). The objects a redraw draws over that place are drawn
// again, in the redraw's order, so that the place looks as after a redraw.

class Zor_object;
class Zor_viewport_window;

// `marked` is the highlight the object has now (its graphic state may not
// say so yet). Nothing is drawn outside a 2D viewport, during a redraw or
// a plot, or while the viewport may not draw.
void d2con_redraw_over(Zor_object* object, bool marked, Zor_viewport_window* viewport, void** data);

// After an object's drawing was erased (it was deleted, hidden or left
// the viewport): the erase took off what lay under it; the objects around
// its place are drawn again, and the grid there. An object that no longer
// evaluates erased nothing: the place of its last values is cleared and
// drawn again. An object whose place is not known is left as the erase
// left it.
void d2con_redraw_after_erase(Zor_object* object, Zor_viewport_window* viewport, void** data);

// While a group of changes is open in the viewport (from the first to the
// second), the places its erased objects leave are kept and drawn again
// together when it ends, in one pass where they lie close together:
// drawn at each erase, they would draw again neighbours the group erases
// next, and find the viewport's order out of date after the first.
void d2con_hold_repairs(Zor_viewport_window* viewport);
void d2con_repair_held(Zor_viewport_window* viewport);

// The helpers the dialog shows for the cursor are drawn by exclusive-or:
// drawn again over themselves they go. They are taken off the viewport
// for the life of this, while an object's drawing is erased and its place
// drawn again, and put back over the result, as a redraw draws them over
// the objects.
class D2con_cursor_shows_off {
public:
    explicit D2con_cursor_shows_off(Zor_viewport_window* viewport);
    ~D2con_cursor_shows_off();
    D2con_cursor_shows_off(const D2con_cursor_shows_off&) = delete;
    D2con_cursor_shows_off& operator=(const D2con_cursor_shows_off&) = delete;

private:
    Zor_viewport_window* viewport_;
};
