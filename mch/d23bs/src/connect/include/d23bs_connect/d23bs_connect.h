#pragma once

// The display side of the module "d23bs": the X font path of the
// program's display and the links through which the dialog reaches the
// module's parameter controls.

#include "dbm/dbm_defs.h"
#include "frame/win_events.h"
#include "runtime/zor_interfaces.h"

#include <X11/Xlib.h>

#include <span>
#include <string>
#include <vector>

class Zor_viewport_window;
class Zor_window;

// Installs the display side once: the dialog's answers to the module's
// objects and records (d23bs_core/s_core_interfaces.h,
// d23bs_values/s_values_interfaces.h; INIT_GRAPHICS then sets the font
// path), and the parameters with show or cursor controls get their links.
// It declares the interfaces of the module's libraries for the start-up's
// check (the lists below).
void d23bs_connect_install();
std::span<const std::span<const Zor_interface_declaration>> d23bs_connect_interface_lists();

// Adds the module font folders to the font path of the program's display
// (nothing in batch mode or without a display). The frame calls it with
// false once the main window exists, INIT_GRAPHICS with true.
void d23bs_set_font_path(bool special_font);
// Clears the font path flag when the display refuses a font path (BadValue);
// other errors are ignored while it is installed. Always 0.
int d23bs_font_path_error_handler(Display* display, XErrorEvent* event);
// False once the display refused the module's font path.
bool d23bs_font_path_accepted();

// The font path with the candidate folders that it lacks and that can be
// opened and hold an entry besides "." and "..", in order. The folder of
// "Tarsel_XFontDir" when that is set (`xfont_dir`), otherwise "#/" + m +
// "/xfonts/" of every application m (`module_dirs`, expanded).
std::vector<std::string> d23bs_font_path_with(const std::vector<std::string>& path, const char* xfont_dir,
                                              const std::vector<std::string>& module_dirs);

// ---- the links of the parameter controls ----------------------------------
// A link handles the call only in the basic module's viewports
// "x_2d_viewport" and "x_3d_viewport": there it runs the module's handler
// and answers true; in any other viewport (or without a handler) it does
// nothing and answers false. A module above calls these first.
zor_boolean d23bs_show_link(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                            const Dbm_reason* reason);
zor_boolean d23bs_cursor_link(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                              Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                              void** drag_data, zor_boolean start, const Dbm_reason* reason);
// Fills the show and cursor controls of the marked parameters (part of
// d23bs_connect_install; the registration must have run).
void d23bs_install_par_controls();
// Whether the viewport is one of the basic module's two X viewport types.
bool d23bs_is_basic_viewport(const Zor_viewport_window* viewport);

// The module's cursor routines of the parameters picked with a rubber band
// (s_par_cursors.cpp): for plotscaled "leftup" the paper rectangle from a
// set "rightbottom" (else the corner lines) and a dragged rectangle;
// "rightbottom" the rectangle from a set "leftup"; plotformatt "window" the
// sheet as the plot places it, centred at the cursor; the Windows
// placeholder's "sel" the crosshair and a rubber line; the view centre
// "c" the crosshair and its centred frame. Its corners leave the outputs
// alone. The sheet's size goes to the plot frame (d23bs_set_plot_frame).
void d23bs_par_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window,
                      GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data,
                      void** drag_data, zor_boolean start, const Dbm_reason* reason);
// The routine the links call: the module's, or a stand-in of a test (null
// gives the module's back); the one before is answered.
using D23bs_cursor_handler = void (*)(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                      Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                                      void** move_data, void** drag_data, zor_boolean start,
                                      const Dbm_reason* reason);
D23bs_cursor_handler d23bs_set_cursor_handler(D23bs_cursor_handler handler);
// The routine in force, never null.
D23bs_cursor_handler d23bs_get_cursor_handler();

// A search for the objects that move an iteration's target, which can take
// long, can be cancelled in its wait window (the offer itself goes to the
// dialog's queue).
void d23bs_install_influence_selection();

// The table locator's question for a missing table file shows the dialog
// manager's busy state and gives the STOP button of a load back at its end
// unless the user stopped the search.
void d23bs_install_locator_busy();

// The settings of the model (d23bs_core/s_model_settings.h) with the texts
// of the records on the frame's status line (nothing before the main
// window is there).
void d23bs_install_status_settings();

// Parameter icons given as text by the former generation's programs are
// stored in the frame's user icon caches.
void d23bs_install_user_icon_store();
