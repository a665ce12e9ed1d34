#pragma once

// The frame's windows as the script bindings see them. Kept apart from the
// bindings' interface header, whose position records share their names with
// the frame's own: viewports travel here as opaque pointers.

#include "runtime/zor_types.h"

class Zor_event;
class Kex_symbol_rec;
class Zor_object;

namespace fsc {

// The display and the application shell exist.
bool screen_open();
// 0 map, 1 iconify, 2 raise, 3 lower the application shell's window.
void window_operation(int operation);
bool main_window_position(int* x, int* y);
// The next character key (wait) or a pending one; -1 when none.
int read_key(bool wait);
const char* program_title();
void set_main_title(const char* title);
void post_own_event(Zor_event* event);
void process_pending_events();
void synchronize(bool on);
void redraw_all();
void flush_all();
void update_viewport(int number);

// Viewports: the view object of entry n, of a window, the window of a view.
Zor_object* view_of_viewport(int number);
Zor_object* view_of_window(void* viewport);
void* viewport_of_view(Zor_object* view);
void viewport_to_world(void* viewport, double x, double y, double out[6]);
void world_to_viewport(void* viewport, const double in[3], double out[2]);
// The view of the viewport under the pointer and the pointer's last pixel
// position in it.
bool current_viewport_cursor(Zor_object** view, double* x, double* y);

// The six icon colours {foreground, background, top shadow, bottom shadow,
// highlight, default highlight}, each {red, green, blue}; false without a
// display.
bool icon_colors(Kex_symbol_rec* result);

} // namespace fsc
