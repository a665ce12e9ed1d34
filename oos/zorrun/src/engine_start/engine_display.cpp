// The display of the interactive program: opened by the start-up, or in a
// batch run when its program first needs it.

#include "engine_start/engine_start.h"

#include "basic_connect/basic_connect.h"
#include "d23bs_connect/d23bs_connect.h"
#include "dialog/dia_status_echo.h"
#include "dialog_run/dia_run.h"
#include "frame_connect/frame_connect.h"
#include "frame_wire/frame_session.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"

#include <Xm/Xm.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The toolkit's options of the command line that a deferred opening
// gives the toolkit then.
std::vector<std::string>& deferred_options()
{
    static std::vector<std::string> options;
    return options;
}

// The toolkit takes its own options out of fut_main_argv; each remaining
// entry keeps its read-only flag.
void keep_read_only_flags(Engine_state& state, const std::vector<char*>& before)
{
    std::vector<bool> flags;
    for (int i = 0; i < fut_main_argc; ++i) {
        bool flag = false;
        for (std::size_t j = 0; j < before.size() && j < state.read_only_model.size(); ++j)
            if (before[j] == fut_main_argv[i])
                flag = state.read_only_model[j];
        flags.push_back(flag);
    }
    state.read_only_model = flags;
}

void open_display(Engine_state& state)
{
    state.display = win_open_display_and_main_window(state.settings.menu_bar, state.settings.areas,
                                                     state.settings.fallbacks);
    if (!state.display)
        return;
    // The window manager's close goes to the close callback alone: Motif's
    // own response would destroy the shell and end the process on the spot,
    // past the quit dialog, the exit operations and the reservations.
    XtVaSetValues(glob_app_shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    state.display = frame_connect_session();
    // What the program prints for its user is seen where the user works.
    if (state.display)
        dia_echo_prints_in_status();
}

// The late opening: the toolkit sees the program path and its options
// alone (the command line's other entries were dealt with long ago and
// stay as they are), then the steps after the start-up's opening and the
// graphical start of the run follow.
void open_deferred_display()
{
    Engine_state& state = engine_state();
    const int argc = fut_main_argc;
    const std::vector<char*> argv(fut_main_argv, fut_main_argv + fut_max_args + 1);
    std::vector<std::string>& options = deferred_options();
    fut_main_argc = 1;
    for (std::string& option : options)
        if (fut_main_argc < fut_max_args)
            fut_main_argv[fut_main_argc++] = option.data();
    fut_main_argv[fut_main_argc] = nullptr;
    open_display(state);
    fut_main_argc = argc;
    std::copy(argv.begin(), argv.end(), fut_main_argv);
    // Names nothing knows are no longer the display's to answer.
    kex_install_table_provider(nullptr, nullptr);
    if (!state.display)
        return;
    engine_display_font_path(state);
    engine_display_connection(state);
    state.display = dia_start_graphics();
}

// The display's tables are registered as it opens.
class Display_tables : public Kex_table_provider_interface {
public:
    void provide() override { win_need_display(); }
};

class Deferred_display : public Frame_deferred_display_interface {
public:
    void open() override { open_deferred_display(); }
};

// A display is named: the environment's or "-display".
bool display_named() { return win_startup.display_given || std::getenv("DISPLAY") != nullptr; }

} // namespace

void engine_display_and_main_window(Engine_state& state)
{
    frame_connect_model();
    if (!state.settings.open_display)
        return;
    const std::vector<char*> before(fut_main_argv, fut_main_argv + fut_main_argc);
    if (fut_batch && display_named()) {
        // The display is opened now, the toolkit and the main window only
        // when the program needs the screen. A server that does not answer
        // now is asked again then, as the opening always asks.
        win_connect_batch_display(win_startup.display_given ? win_startup.display_name.c_str() : nullptr);
        deferred_options() = win_take_toolkit_options(&fut_main_argc, fut_main_argv);
        fut_main_argv[fut_main_argc] = nullptr;
        keep_read_only_flags(state, before);
        static Deferred_display deferred;
        win_defer_display(&deferred, "engine");
        static Display_tables tables;
        kex_install_table_provider(&tables, "engine");
        return;
    }
    open_display(state);
    keep_read_only_flags(state, before);
}

// The module font folders go on the display's font path once the main
// window exists.
void engine_display_font_path(Engine_state& state)
{
    if (state.display)
        d23bs_set_font_path(false);
}

// The module's popups reach the column windows through the dialog
// manager's answer, which the display's connection installs.
void engine_display_connection(Engine_state& state)
{
    if (state.display)
        basic_connect_install_display();
}
