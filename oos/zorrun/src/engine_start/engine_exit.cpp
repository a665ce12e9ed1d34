// The ways out of the interactive program: the normal end after the
// interactive run, the early ends, the crash hook, the main window's close,
// and the exit status with its one-line reason.

#include "engine_start/engine_start.h"

#include "basic_records/s_value_display.h"
#include "basic_records/v_sys_globals.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_application.h"
#include "dialog/dia_state.h"
#include "dialog_run/dia_run.h"
#include "file_io/loc_type_locator.h"
#include "frame/frame_hooks.h"
#include "frame/win_startup.h"
#include "frame_menu/quit_hooks.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <X11/StringDefs.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool exit_handler_done = false;
bool state_saved = false;
bool crash_done = false;

void release_reservations()
{
    const Zor_dynstring user = fut_getlogin();
    glob_type_locator().release_all_reservations(user.content());
}

// The window manager's close of the main window asks about the models in
// the quit dialog; its OK or Exit ends the main loop, after which the
// program ends the normal way. Outside the main loop the close ends the
// program at once.
class Engine_program : public Frame_program_interface {
public:
    void save_changed_models_question() override
    {
        if (!dia_main_loop_started())
            return;
        Kex_symbol_rec result;
        kex_quit_application(nullptr, nullptr, 0, &result);
    }
    void shutdown() override
    {
        if (dia_main_loop_started())
            return;
        engine_end(engine_exit_status());
    }
};

// A batch run makes its main window unmapped and never shows it: it has no
// place on the screen to keep, and storing one would cost a durable write
// at the end of every batch run.
bool main_window_never_shown()
{
    if (!fut_batch || glob_app_shell == nullptr)
        return false;
    Boolean mapped = True;
    XtVaGetValues(glob_app_shell, XtNmappedWhenManaged, &mapped, nullptr);
    return !mapped;
}
} // namespace

void engine_install_program_interface()
{
    static Engine_program program;
    frame_install_program(&program, "engine");
}

void engine_fail(Engine_failure failure, const std::string& reason)
{
    Engine_state& state = engine_state();
    if (state.failure != Engine_failure::none || failure == Engine_failure::none)
        return;
    state.failure = failure;
    state.failure_reason = reason;
}

int engine_exit_status()
{
    const Engine_state& state = engine_state();
    // Without a display, or without what its display needs, an interactive
    // run could not happen at all.
    if (state.failure == Engine_failure::display || state.failure == Engine_failure::interfaces ||
        (fut_batch && state.failure != Engine_failure::none))
        return static_cast<int>(state.failure);
    return 0;
}

void engine_exit_handler()
{
    if (exit_handler_done)
        return;
    exit_handler_done = true;
    if (fil_list_model) {
        dbm_print_model_analysis(true);
        dbm_print_model_analysis(false);
    }
    Zor_applic_array& apps = glob_applic_array();
    for (int i = apps.count() - 1; i >= 0; --i)
        if (apps[i] != nullptr)
            apps[i]->EXIT();
    fut_exit = true;
}

void engine_save_state()
{
    // Nothing was read that could be stored, nor reserved, before the
    // location table was there.
    if (state_saved || !engine_state().location_table_read)
        return;
    state_saved = true;
    // Only a main window on the screen has a geometry to keep.
    if (engine_state().display && basic_value_display().main_window() != nullptr && !main_window_never_shown())
        glob_system_globals().store_geometry();
    glob_type_locator().write_filename_memory();
    release_reservations();
}

void engine_shutdown()
{
    engine_save_state();
    engine_exit_handler();
}

void engine_end(int status)
{
    // A termination or an interrupt that comes meanwhile lets the way out
    // give back the reservations and close the journal, then ends the
    // program by its signal.
    fau_begin_way_out();
    engine_shutdown();
    if (!dbm_close_protocol() && fut_batch) {
        engine_fail(Engine_failure::journal, "the journal could not be written to its end");
        if (status == 0)
            status = static_cast<int>(Engine_failure::journal);
    }
    const Engine_state& state = engine_state();
    if (status != 0 && !state.failure_reason.empty())
        mes_error_printf("engine: %s\n", state.failure_reason.c_str());
    mes_flush();
    std::fflush(nullptr);
    fau_way_out_done();
    std::exit(status);
}

void engine_crash_hook(int)
{
    if (crash_done)
        return;
    crash_done = true;
    Zor_applic_array& apps = glob_applic_array();
    for (int i = apps.count() - 1; i >= 0; --i)
        if (apps[i] != nullptr)
            apps[i]->CRASH_HANDLER();
    release_reservations();
}

int engine_run()
{
    Engine_state& state = engine_state();
    if (!fut_batch && !state.display)
        engine_fail(Engine_failure::display, "no display: the main window cannot be shown (try -batch)");
    int program_status = 0;
    // The program's start-up installs every interface of its libraries:
    // one that is missing is a fault of it, and the run ends at once.
    const int written = dia_run(state.line.start_given ? state.line.start_program.c_str() : nullptr,
                                state.line.stop_given ? state.line.stop_program.c_str() : nullptr, state.display,
                                &program_status, true);
    if (written == dia_run_interfaces_missing) {
        const std::vector<std::string> missing = zor_missing_interfaces();
        std::string names;
        for (const std::string& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        engine_fail(Engine_failure::interfaces, "the start-up did not install the interfaces: " + names);
        engine_end(static_cast<int>(Engine_failure::interfaces));
    }
    if (program_status != 0)
        engine_fail(Engine_failure::program, "the program " +
                                                 (state.line.start_given ? state.line.start_program
                                                                         : state.line.stop_program) +
                                                 " failed (status " + std::to_string(program_status) + ")");
    if (written != 0)
        engine_fail(Engine_failure::write_back, "not every model was written back");
    if (dbm_protocol_failed())
        engine_fail(Engine_failure::journal, "the journal " + state.line.protocol + " could not be written");
    engine_end(engine_exit_status());
}

int engine_main(int argc, char** argv, const Engine_program_settings& settings)
{
    if (!engine_start_up(argc, argv, settings))
        engine_end(engine_exit_status());
    return engine_run();
}
