#pragma once

// The start-up settings of the X display and the main window.

#include "frame/zor_shell_window.h"

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

// The X start-up: opens the display, builds the application shell (class
// "Zor") with the Motif main window "main_widget" and its work area
// "win_gw", the colour table, the message receiver and the top-level shell
// window. An 8-bit PseudoColor visual is preferred; the interactive program
// falls back to TrueColor with the colour tables in true-colour mode.

struct Win_startup_settings {
    zor_boolean display_given = false;
    std::string display_name;
    zor_boolean geometry_given = false;
    std::string geometry; // "1024x768": width, one separator, height
    zor_boolean start_iconic = false;
    zor_boolean private_colormap = false;
    zor_boolean synchronous = false;
    // The interactive program: TrueColor fallback, no backing-store warning.
    zor_boolean interactive = true;
};
extern Win_startup_settings win_startup;

using win_menu_bar_builder = Widget (*)(Widget main_window);
using win_post_realize_hook = void (*)(Zor_top_level_shell_window* shell);
using win_app_context_hook = void (*)(XtAppContext context);

zor_boolean win_open_display_and_main_window(win_menu_bar_builder menu_bar, win_post_realize_hook post_realize,
                                             win_app_context_hook app_context);

// A batch run on a display opens it, with the main window, only when its
// program first needs the screen: until then it runs as without one. The
// program installs the opening, which opens the display and the main
// window and connects what depends on them; win_need_display runs it once,
// from the places where a script asks for a window, a widget or the screen.
// A program that opens its display at once installs none.
class Frame_deferred_display_interface {
public:
    static constexpr const char* interface_name = "frame deferred display";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Frame_deferred_display_interface() = default;
    virtual void open() {}
};
// Null: no display waits any more.
void win_defer_display(Frame_deferred_display_interface* opening, const char* owner);
// Opens a deferred display now. True when a display is open.
zor_boolean win_need_display();
// True while a display waits to be opened.
zor_boolean win_display_deferred();
// A batch run on a display connects to it at start-up (name null: the
// environment's display) without the toolkit: true when the server took
// the connection. The toolkit opens a connection of its own when the
// program needs the screen, and the start-up's is closed then.
zor_boolean win_connect_batch_display(const char* name);
void win_close_batch_connection();
// Takes the toolkit's standard options (and their values) out of argv, as
// opening the display would; answers them in their order, for the opening.
std::vector<std::string> win_take_toolkit_options(int* argc, char** argv);

void win_set_synchronize(zor_boolean on);
void win_set_main_title(const char* model_name);
const char* win_get_application_title();
void win_set_application_title(const char* title);
const char* win_get_icon_name();
void win_set_icon_name(const char* name);
// Replaces the shell's icon bitmap (bits stay owned by the caller).
void win_set_icon_bitmap(const unsigned char* bits, int width, int height);

// The initial size from a geometry text: width, any one character, height;
// a value <= 0 (or missing) keeps the screen's.
void win_parse_geometry(const char* geometry, int* width, int* height);
// The geometry text for the shell's resource: its size part replaced by the
// size the start-up settled on (a width or height of 0 is the screen's),
// the rest (the position) kept; a text without a size part is kept whole.
std::string win_shell_geometry(const char* geometry, int width, int height);
// The main title of a model, as win_set_main_title sets it, cut to fit 259
// characters.
std::string win_main_title_text(const char* application_title, const char* model_name);

extern XtAppContext glob_app_context;
extern Display* glob_display;
extern Widget glob_app_shell;
extern Widget glob_main_widget;
extern Widget glob_menu_bar;
extern GC glob_frame_gc;
extern Zor_top_level_shell_window* glob_win_gw;

// The window manager's close of the application shell.
void win_wm_close_callback(Widget, XtPointer, XtPointer);

// Installs the X error and X I/O error handlers: an X error (while
// reporting is on) or a lost connection is reported and ends the program
// through the fatal path, which releases the models' write reservations.
void win_install_x_error_handlers();
