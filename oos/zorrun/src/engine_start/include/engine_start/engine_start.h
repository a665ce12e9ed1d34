#pragma once

// The start-up and the ways out of the interactive program, in one library
// so that the program, its demos and the tests start through the same call.
//
//   engine_start_up   the start-up order (engine_start_steps, one table of
//                     named steps run once each, in order): options, the
//                     applications (the basic module first), the location
//                     table, the start-up model, the catalogues, the
//                     display and the main window, the crash hook, the
//                     models of the command line;
//   engine_run        the interactive run (the dialog manager's), then the
//                     saving of the state and the exit handler;
//   engine_main       both, the program's whole life: the exit status.
//
// Every way out releases the program's write reservations and runs the
// applications' exit operations once: the normal end (engine_run), the
// early ends (help, the lone "-", "Stop program" in a popup: engine_end),
// a fatal error or signal and a lost display (the crash hook, through the
// fault handler). A batch run that fails (an invalid option, a model that
// is not loaded, a program that fails, a journal that cannot be written, a
// model that is not written back) ends with a non-zero status and says why
// in one line on standard error; the messages themselves stay on standard
// output.

#include "frame/win_startup.h"
#include "runtime/zor_types.h"

#include "engine_start/engine_options.h"

#include <span>
#include <string>
#include <vector>

class Zor_object;

// Where a program's own start-up step runs.
enum class Engine_step_place {
    // The applications it adds, registered after the basic module (and so
    // numbered after it), before the applications are completed and
    // initialised.
    applications,
    // The interfaces the main window is made with (its settings, events,
    // views): installed after the modules installed theirs, just before the
    // display opens.
    interfaces,
};
// One start-up step of a program's own.
struct Engine_program_step {
    const char* name;
    Engine_step_place place;
    void (*run)();
};

// What differs between the programs that start through here, set once by
// each main before the start-up.
struct Engine_program_settings {
    // The application title (the main window's, "-version"'s) of a program
    // that names itself; none takes the title the modules' INIT set.
    const char* application_title = nullptr;
    // The interactive program's behaviour of the shared code (TrueColor
    // fallback, colour translation of the widgets, layout of the dialogs);
    // the converter sets false.
    bool interactive_program = true;
    // The main window's builders of the X start-up.
    win_menu_bar_builder menu_bar = nullptr;
    win_post_realize_hook areas = nullptr;
    win_app_context_hook fallbacks = nullptr;
    // Whether the start-up opens the display at all (a program that only
    // runs scripts does not).
    bool open_display = true;
    // The program's own start-up steps, run in this order each at its
    // place of the table; none for the real program.
    std::vector<Engine_program_step> own_steps;
    // Whether the drawing module "v2uru" is registered and connected (the
    // benchmark's program without it sets false).
    bool drawing_module = true;
};
// The interactive program's settings: the menu bar, areas and fallback
// resources of the main window.
Engine_program_settings engine_interactive_settings();

// Exit statuses of a failed run.
enum class Engine_failure : int {
    none = 0,
    command_line = 2,  // an invalid option, a missing argument, too many arguments
    model = 3,         // a model of the command line was not loaded
    program = 4,       // the "-start" or "-stop" program failed
    journal = 5,       // the journal ("-protocol") could not be written
    write_back = 6,    // "-writeback" did not write every model
    display = 7,       // an interactive run without a display
    interfaces = 8,    // an interface the interactive program needs is not installed
};

// The process-wide start-up state (set by the start-up, read by the steps).
struct Engine_state {
    Engine_program_settings settings;
    Engine_command_line line;
    // What fut_main_argv points at, and one read-only flag per entry.
    std::vector<std::string> main_argv_storage;
    std::vector<bool> read_only_model;
    zor_boolean language_from_command_line = false;
    zor_boolean display = false;
    Zor_object* std_model = nullptr;
    // Set by the model loop: its last load succeeded, or it made a model.
    bool model_in_place = false;
    // Set once the location table is read: from then on the end stores the
    // state and releases the reservations.
    bool location_table_read = false;
    // Set by a step that ends the start-up early (help, version).
    bool leave = false;
    Engine_failure failure = Engine_failure::none;
    std::string failure_reason;
};
Engine_state& engine_state();

// One step of the start-up.
struct Engine_step {
    const char* name;
    void (*run)(Engine_state& state);
};
// The start-up order.
std::span<const Engine_step> engine_start_steps();
// The names of the steps a start-up with these settings runs, in order:
// the table's, with the program's own steps at their places.
std::vector<std::string> engine_start_order(const Engine_program_settings& settings);

// Runs the start-up steps in order; false when a step ended the start-up
// early (help, version), after which only the exit handler runs.
bool engine_start_up(int argc, char** argv, const Engine_program_settings& settings);
// The interactive run, the state saving and the exit handler; the exit status.
int engine_run();
// engine_start_up and engine_run (or only the exit handler): the exit status.
int engine_main(int argc, char** argv, const Engine_program_settings& settings);

// Records a failure of the run (the first one counts): a batch run ends with
// its status and the reason on standard error.
void engine_fail(Engine_failure failure, const std::string& reason);
// The status the run ends with now: 0, or the recorded failure's in batch.
int engine_exit_status();

// The exit handler: the listing of "-list_model", the EXIT of every
// application from the last registered to the first, then fut_exit. Runs
// once; later calls do nothing.
void engine_exit_handler();
// Stores what the next run starts from (the window geometry, the file-name
// memory) and releases the program's write reservations; nothing before the
// location table was read (the help and version paths).
void engine_save_state();
// engine_save_state, then engine_exit_handler.
void engine_shutdown();
// An early way out: engine_shutdown (engine_exit_handler alone before the
// applications were started), the reason of a failure on standard error,
// then the end of the process with that status.
[[noreturn]] void engine_end(int status);
// The crash hook, run by the fault handler's crash routines on a fatal
// error (signal 0), a fatal signal or a lost display: CRASH_HANDLER of every
// application from the last to the first, then the write reservations
// released. Runs once; the fault handler then ends the program.
void engine_crash_hook(int signal_number);
// The main window's close and the program's shutdown as the frame asks for
// them: the close asks about the models through the quit dialog, whose
// answer ends the main loop; the program then ends the normal way.
void engine_install_program_interface();
// Touches about 8 KB of stack per level and prints one "+" per level.
void engine_stack_probe(int depth);

// The model loop of the start-up over the names of the command line.
void engine_load_command_line_models(Engine_state& state);
// The path of a model named without a directory that the working directory
// lacks, found in the directories of the location tables; empty when none.
std::string engine_find_in_location_tables(const std::string& text);
// The name a new model gets for a command-line name: trailing "/" removed,
// then the directories and the extension (a "." that is the first
// character stays).
std::string engine_model_base_name(const std::string& text);

// The display and the main window (start-up step "display and main
// window"): opened at once, except in a batch run on a display, which
// connects to the display, takes the toolkit's options out of the command
// line as the opening would and opens the toolkit's display and the main
// window only when its program first needs the screen (win_need_display,
// or a script name that only the display's tables know). The late opening does what the start-up and the run would
// have done with the display: the main window, its connections, the
// display's script tables and the graphical start of the run.
void engine_display_and_main_window(Engine_state& state);
// The steps after it that need the display: the module font folders on
// the display's font path, the basic module's popups on the dialog
// manager.
void engine_display_font_path(Engine_state& state);
void engine_display_connection(Engine_state& state);
