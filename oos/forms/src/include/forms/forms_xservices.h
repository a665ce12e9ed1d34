#pragma once

// Geometry, coordinates, children, event windows and pending events of
// widgets; the X server's vendor; an image grab; debugging prints. Sizes
// and positions are doubles here and whole pixels in the widget (nearest
// integer, halves away from zero). Coordinate conversions use the default
// display and the root window of its default screen.

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void frm_get_widget_size(Widget w, double* width, double* height);
void frm_get_widget_position(Widget w, double* x, double* y);
bool frm_has_size(Widget w, double width, double height);
bool frm_has_position(Widget w, double x, double y);
void frm_set_size(Widget w, double width, double height);
void frm_set_position(Widget w, double x, double y);
void for_get_display_width_and_height(Display* display, int* width, int* height);
// The offsets of the window manager's decoration around the widget's
// application shell (0, 0 without one).
void frm_get_shell_position(Widget w, int* x, int* y);
// Dispatches events until the widget's shell is viewable (or its top-level
// shell is not); runs callbacks meanwhile.
void frm_wait_until_viewable(Widget w);
Widget frm_find_ancestor(Widget w, WidgetClass widget_class);
Widget frm_get_parent(Widget w);
const char* frm_get_class_name(Widget w);
const char* frm_get_widget_name(Widget w);
// A new string (free with XtFree), or null.
char* frm_get_label_text(Widget w);

bool frm_translate_position(Window from, Window to, int x, int y, int* to_x, int* to_y);
bool frm_translate_to_widget(Widget from, Widget to, int x, int y, int* to_x, int* to_y);
void for_get_absolute_position(Widget w, int* x, int* y);
bool for_rel_to_abs_pos(Window window, int x, int y, int* abs_x, int* abs_y);
bool for_rel_to_abs_pos(Widget w, int x, int y, int* abs_x, int* abs_y);
bool for_abs_to_rel_pos(Window window, int x, int y, int* rel_x, int* rel_y);
bool for_abs_to_rel_pos(Widget w, int x, int y, int* rel_x, int* rel_y);
// How far the point lies outside the widget's rectangle (0 inside and on
// its border), -1 for no widget or one not managed.
int for_distance_from_rel_pos(Widget w, int x, int y);
int for_distance_from_abs_pos(Widget w, int x, int y);

// The widgets of the child windows (with `recursive` their children too),
// the last visited first, in an array to free with XtFree.
bool for_get_children(Widget w, Widget** children, int* count, bool recursive);
Window frm_get_event_window(const XEvent* event);
const char* frm_window_widget_name(Window window);
const char* frm_window_class_name(Window window);
bool frm_is_gl_area(Window window);
bool frm_is_gl_area(Widget w);
// Drops pending events of a type (-1: every type) for a window (0: every
// window), keeping the newest of them when asked; the rest keep their
// order.
void frm_remove_pending_events(Display* display, int type, Window window, bool keep_newest);
bool frm_is_event_pending(Display* display, Window window, int type);
inline constexpr int frm_max_checked_events = 300;

const char* for_get_xserver(Display* display);
bool for_is_exceed(Display* display);
bool for_is_exceed5(Display* display);
bool for_is_exceed6(Display* display);
// XOR drawing: on the servers this program runs on, plain Xlib.
void frm_xor_fix(Display* display, Drawable drawable, GC gc, bool begin);
void frm_draw_xor_lines(Display* display, Drawable drawable, GC gc, XPoint* points, int count, int mode);
// XGetImage with X error reports switched off around it.
XImage* frm_get_image(Display* display, Drawable drawable, int x, int y, unsigned width, unsigned height,
                      unsigned long plane_mask, int format, bool hide);

void for_print_widget(Widget w, const char* label = nullptr);
void for_print_window(Window window, const char* label = nullptr);
void for_print_gc(GC gc, Window window, const char* label = nullptr);
const char* frm_gc_function_name(int function);
