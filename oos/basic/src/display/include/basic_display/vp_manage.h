#pragma once

// Making, arranging, splitting and rebuilding the viewports of the module,
// and the standard layouts (viewport schemes). At most ten viewports exist;
// every operation that makes one refuses when all ten are taken, before a
// window is made.

#include "dbm/dbm_defs.h"
#include "runtime/zor_types.h"

#include <X11/Xlib.h>

class Zor_shell_window;
class Zor_viewport_window;

// One coordinate of a window's geometry: relative (a fraction of the parent)
// or in pixels.
struct Basic_geometry_pair {
    zor_boolean relative = true;
    double value = 0;
};

// A new view object in the user object's basket (none: the owner of the
// active basket's model) of the viewport type (none: the default type).
Zor_object* basic_create_view(Zor_object* user, zor_node_rec* vptype);
// A view made by the action that is its template (the view of that number),
// else a new one in the user object's basket, named when a name is given;
// none when none could be made.
Zor_object* basic_create_named_view(Zor_object* user, zor_node_rec* vptype, const char* name, Zor_action* owner,
                                    int16_t number);
// A viewport for the view in the parent; false with a message when the view
// has no viewport type or ten viewports exist.
zor_boolean basic_create_viewport(Zor_object* view, Zor_shell_window* parent, zor_boolean placed,
                                  Basic_geometry_pair x, Basic_geometry_pair y, Basic_geometry_pair w,
                                  Basic_geometry_pair h, Zor_viewport_window** out, zor_boolean raise);
// A view and its viewport in the work window, at fractions of it.
Zor_viewport_window* basic_create_viewport_in_rect(Zor_object* user, zor_node_rec* vptype, double left, double top,
                                                   double right, double bottom);
// The viewports of a scheme (a field of the enumeration "vp_scheme", none:
// the default); true only when every one was made.
zor_boolean basic_create_viewport_scheme(Zor_object* user, zor_node_rec* scheme);
zor_boolean voi_vp_scheme_is_allowed(zor_node_rec* scheme, zor_boolean with_message);
// Builds the viewport again (a new look of the work window).
void basic_rebuild_viewport(Zor_viewport_window* viewport);
// The viewport keeps the left (upper) part up to the position; the view gets
// a new viewport in the rest, and the applications hear of it.
zor_boolean basic_split_viewport_vertical(double position, Zor_object* view, Zor_viewport_window* viewport,
                                          Zor_viewport_window** out);
zor_boolean basic_split_viewport_horizontal(double position, Zor_object* view, Zor_viewport_window* viewport,
                                            Zor_viewport_window** out);
// Places the viewport at fractions of the work window.
void basic_redefine_viewport_propor(Zor_viewport_window* viewport, double left, double top, double width,
                                    double height);
// A viewport whose corners are a point in one window and one in another.
zor_boolean basic_create_viewport_between(double x1, double y1, Zor_viewport_window* first, double x2, double y2,
                                          Zor_viewport_window* second, Zor_object* view, Zor_viewport_window** out);
// The viewport type of the view and its factory call, with the view's user
// object as the window layer's user meanwhile; none when nothing was made.
Zor_viewport_window* basic_make_viewport_of_view(Zor_object* view, Zor_shell_window* parent, zor_boolean placed,
                                                 Basic_geometry_pair x, Basic_geometry_pair y, Basic_geometry_pair w,
                                                 Basic_geometry_pair h);

// A viewport of the view on another X display, in a window of its own that
// fills the display's screen; false when ten viewports are open or the
// display cannot be opened (then without a message).
zor_boolean basic_open_display_window(const char* display_name, Zor_object* view);
// Closes every viewport on the display, the window made there, the
// display's colour table and the display; the program's main display is
// never closed.
void basic_close_display(Display* display);
// The same for the display of the viewport; false for the main display.
zor_boolean basic_close_display_of(Zor_viewport_window* viewport);
