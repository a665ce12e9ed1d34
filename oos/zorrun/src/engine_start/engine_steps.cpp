// The start-up order of the interactive program: one table of named steps,
// each run once, in order. Adding a step is one line of the table.

#include "engine_start/engine_start.h"

#include "basic_connect/basic_connect.h"
#include "basic_core/basic_register.h"
#include "basic_display/basic_display.h"
#include "basic_records/s_color_schemes.h"
#include "basic_records/s_login.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_lockinfo.h"
#include "basic_records/v_sys_globals.h"
#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_core/d23bs_register.h"
#include "d2con_core/d2con_register.h"
#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "lavis_core/lavis_register.h"
#include "lavis_connect/lavis_connect.h"
#include "v2uru_core/v2uru_register.h"
#include "v2uru_connect/v2uru_connect.h"
#include "v2uru_script/v2uru_script.h"
#include "file_io/fil_userdefs.h"
#include "file_io/his_history.h"
#include "file_io/loc_type_locator.h"
#include "frame/col_engine.h"
#include "frame/ima_props.h"
#include "frame/win_startup.h"
#include "frame_main/dui_layout.h"
#include "frame_menu/dui_menu.h"
#include "dialog/dia_value.h"
#include "grs/cgm_text_generator.h"
#include "kex/kex_program.h"
#include "kex/psr.h"
#include "pcl/pcl.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// The command line as main got it, for the scan step.
struct Arguments {
    int argc = 0;
    char** argv = nullptr;
} arguments;

// The run-time settings that differ between the programs of the shared code.
void program_settings(Engine_state& state)
{
    engine_install_program_interface();
    // The program writes CGM plot files; without a generator none is made.
    cgm_install_text_generator("engine");
    zor_program_behaviour().engine = state.settings.interactive_program;
    win_startup.interactive = state.settings.interactive_program;
    my_strtod_set_decimal_comma(state.settings.interactive_program);
    dia_set_par_forms_fit_title(state.settings.interactive_program);
}

// A program that starts another program file does so through the object
// system.
void kex_file_runner(Engine_state&) { kex_set_kex_kex_function(dbm_execute_kex_file); }

void option_defaults(Engine_state& state)
{
    state.language_from_command_line = false;
    state.main_argv_storage.assign(1, arguments.argc > 0 && arguments.argv[0] != nullptr ? arguments.argv[0] : "");
    state.read_only_model.assign(1, false);
    fut_main_argc = 1;
    fut_main_argv[0] = state.main_argv_storage[0].data();
    fut_main_argv[1] = nullptr;
}

// The installation directory is where the running executable lies (a link
// to it, as in a bin folder of an installation, is followed).
void file_utilities(Engine_state&)
{
    fut_init();
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return;
    exe[n] = '\0';
    Zor_dynstring directory, base;
    if (fut_get_dirname_basename(Zor_dynstring(exe), &directory, &base))
        fut_set_install_dir(directory.content());
}

std::string joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts)
        all += t + " ";
    return all;
}

void option_scan(Engine_state& state)
{
    fut_set_command_line(arguments.argc, arguments.argv);
    state.line = engine_scan_command_line(arguments.argc, arguments.argv);
    if (state.line.lone_dash) {
        mes_print(engine_lone_dash_text);
        engine_print_usage(false);
        engine_fail(Engine_failure::command_line, "the option \"-\" is not allowed");
        engine_end(static_cast<int>(Engine_failure::command_line));
    }
    // Arguments after the tables' last entry are not read: say so rather
    // than do less than was asked.
    if (!state.line.not_read.empty()) {
        const std::string text = joined(state.line.not_read);
        mes_report_error(nullptr, 0, MES_ERROR,
                         "Only the first 19 start arguments are read; these are not :\n%s\n", text.c_str());
        engine_fail(Engine_failure::command_line, "more than 19 start arguments: " + text);
    }
    // The journal opens as its option is read, so that a journal that
    // cannot be written is known before anything else happens.
    if (state.line.protocol_given && !dbm_open_protocol_file(state.line.protocol.c_str()))
        engine_fail(Engine_failure::journal, "the journal " + state.line.protocol + " cannot be written");
}

void stack_probe(Engine_state&)
{
    if (fut_debug)
        engine_stack_probe(10);
}

// fut_main_argv points at the texts the start-up keeps.
void point_main_argv(Engine_state& state)
{
    fut_main_argc = static_cast<int>(state.main_argv_storage.size());
    for (int i = 0; i < fut_main_argc; ++i)
        fut_main_argv[i] = state.main_argv_storage[std::size_t(i)].data();
    fut_main_argv[fut_main_argc] = nullptr;
}

// fut_main_argv: the program path, then the model names and the unmatched
// arguments of the scan.
void argument_tables(Engine_state& state)
{
    for (std::size_t i = 0; i < state.line.model_names.size() && state.main_argv_storage.size() < fut_max_args; ++i) {
        state.main_argv_storage.push_back(state.line.model_names[i]);
        state.read_only_model.push_back(state.line.read_only_model[i]);
    }
    point_main_argv(state);
}

// The tables of the location table, the file history and the script
// bindings, and the object system's file side, before any program runs.
void script_tables(Engine_state&)
{
    glob_type_locator().init();
    his_register_functions();
    fil_connect_object_system();
    pcl_link_units();
}

// The basic module is the first application: its events get the first ids.
void basic_module(Engine_state&) { basic_module_register(); }
// The module of the base values, built on "basic".
void d23bs_module(Engine_state&) { d23bs_module_register(); }
// The structure view's schema, which the 2D construction hangs entries into.
void lavis_module(Engine_state&) { lavis_module_register(); }
// The 2D construction, built on "basic", "d23bs" and the structure view.
void d2con_module(Engine_state&) { d2con_module_register(); }
// The drawing module, built on the 2D construction.
void v2uru_module(Engine_state& state)
{
    if (state.settings.drawing_module) {
        v2uru_module_register();
        v2uru_register_functions();
    }
}

// Runs the program's own steps of one place, in their order. A step with
// nothing to run is a fault of the program that names it: said, not run.
void run_own_steps(const Engine_state& state, Engine_step_place place)
{
    for (const Engine_program_step& step : state.settings.own_steps) {
        if (step.place != place)
            continue;
        if (step.run == nullptr) {
            mes_report_error(nullptr, 0, MES_ERROR, "The start-up step  %s  has nothing to run\n",
                             step.name != nullptr ? step.name : "(unnamed)");
            continue;
        }
        step.run();
    }
}

void own_applications(Engine_state& state) { run_own_steps(state, Engine_step_place::applications); }

// Linking the applications completes the node records and the node cache
// at its end.
void applications(Engine_state&) { dbm_init_applications(); }

void application_init(Engine_state& state)
{
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i)
        if (apps[i] != nullptr)
            apps[i]->INIT();
    // A program that names itself keeps its name over the modules'.
    if (state.settings.application_title != nullptr)
        win_set_application_title(state.settings.application_title);
}

// The basic module's viewports, display strategy and display interfaces
// (the console runner connects the module without them).
void basic_display(Engine_state&) { basic_display_install(); }
// The basic module answers the lower libraries before the display opens:
// the main window is made with its settings.
void basic_connect(Engine_state&) { basic_connect_install(); }
void d23bs_connect(Engine_state&) { d23bs_connect_install(); }
// The structure windows, before the modules that build on them.
void lavis_connect(Engine_state&) { lavis_connect_install(); }
// The 2D viewport, the drawing of the 2D construction and the dispatchers
// of its parameters' controls.
void d2con_connect(Engine_state&) { d2con_connect_install(); }
// The drawing module's controls go through d2con's dispatchers.
void v2uru_connect(Engine_state& state)
{
    if (state.settings.drawing_module)
        v2uru_connect_install();
}

void help_and_version(Engine_state& state)
{
    const Engine_command_line& line = state.line;
    if (!line.version && !line.help && !line.help_undocumented)
        return;
    if (line.version)
        mes_printf("\n%s\n", win_get_application_title());
    if (line.help)
        engine_print_usage(false);
    if (line.help_undocumented) {
        mes_print(engine_undocumented_usage_text().c_str());
        mes_flush();
        engine_exit_handler();
        engine_end(0);
    }
    mes_flush();
    state.leave = true;
}

// The languages the installation has help for ("#/<application>/help/<code>/name").
void language_list(Engine_state&) { basic_language_table().fill_from_help(); }

// "-language" takes a language's name as the installation gives it; any
// other text is reported with the invalid start options.
void language(Engine_state& state)
{
    state.language_from_command_line = state.line.language_given;
    dbm_keep_language = false;
    if (!state.line.language_given || state.line.language.empty())
        return;
    const Basic_language_table& languages = basic_language_table();
    if (languages.contains(state.line.language.c_str(), false)) {
        const Zor_dynstring code = languages.code_of_name(state.line.language.c_str());
        glob_system_globals().set_language(code.content(), false);
        // New models keep it over the language of the configuration files.
        dbm_keep_language = true;
        return;
    }
    state.language_from_command_line = false;
    for (const char* text : {"-language", state.line.language.c_str()}) {
        if (state.main_argv_storage.size() >= fut_max_args)
            break;
        state.main_argv_storage.emplace_back(text);
        state.read_only_model.push_back(false);
    }
    point_main_argv(state);
}

void argument_lists(Engine_state& state)
{
    if (!fut_debug)
        return;
    for (int i = 0; i < fut_main_argc; ++i)
        mes_printf("fut_main_argv[%d] = %s\n", i, fut_main_argv[i]);
    for (std::size_t i = 0; i < state.read_only_model.size(); ++i)
        mes_printf("read_only_model[%d] = %s\n", static_cast<int>(i), state.read_only_model[i] ? "true" : "false");
    for (int i = 0; i < state.line.run_main_argc && i < static_cast<int>(state.line.run_main_argv.size()); ++i)
        mes_printf("run_main_argv[%d] = %s\n", i, state.line.run_main_argv[std::size_t(i)].c_str());
    mes_flush();
}

void location_table(Engine_state& state)
{
    glob_type_locator().load();
    state.location_table_read = true;
    if (state.line.locator_info)
        glob_type_locator().print(nullptr);
}

// The user's locator table, then the system's.
void locator_tables(Engine_state&)
{
    user_loc_table().load(false);
    system_loc_table().load(false);
}

// The login that reservations carry is the account's, or ZOR_LOGIN's when
// it is set (a site whose users share an account; tests of two users).
void lock_information(Engine_state&)
{
    if (const char* login = std::getenv("ZOR_LOGIN"); login != nullptr && login[0] != 0)
        basic_set_login_name(login);
    basic_lockinfo().load();
}

// The main window's place and size of the last run, unless "-geometry"
// gave them.
void stored_geometry(Engine_state&)
{
    if (win_startup.geometry_given)
        return;
    glob_system_globals().read_geometry();
    // The display side may take it over itself; the base keeps it.
    const Zor_dynstring& stored = basic_value_display().startup_geometry();
    if (!win_startup.geometry_given && !stored.is_empty()) {
        win_startup.geometry_given = true;
        win_startup.geometry = stored.content();
    }
}

// The hidden model of the optionals is never journalled.
void optionals_model(Engine_state&)
{
    const zor_boolean on = dbm_protocol_on();
    dbm_toggle_protocol(false);
    dbm_create_optionals_model();
    dbm_toggle_protocol(on);
}

void start_up_model(Engine_state& state)
{
    state.std_model = dbm_new_model("std", "", true, true, nullptr, dbm_blob_kind("model"));
}

// LANG follows the language of the settings.
const char* settings_language() { return glob_system_globals().get_language().content(); }

void message_catalogues(Engine_state&)
{
    mes_set_language_function(settings_language);
    mes_set_environment();
}

void icon_size(Engine_state& state)
{
    if (!state.line.icon_size_accepted)
        return;
    ima_props.set_icon_width(state.line.icon_size);
    ima_props.set_icon_height(state.line.icon_size);
}

void status_window_place(Engine_state& state)
{
    if (state.line.oldstyle)
        Basic_sys_globals::set_status_win_at_bottom(false);
}

void active_model(Engine_state& state)
{
    if (state.std_model != nullptr)
        dbm_set_active_basket(state.std_model->get_user_rec());
}

// A program's own interfaces take the place of the modules' before the
// main window is made with them.
void own_interfaces(Engine_state& state) { run_own_steps(state, Engine_step_place::interfaces); }

void crash_hook(Engine_state&);

void command_line_models(Engine_state& state) { engine_load_command_line_models(state); }

// The start-up model goes when a model of the command line took its place.
void start_up_model_kept_or_discarded(Engine_state& state)
{
    if (state.std_model == nullptr)
        return;
    if (state.model_in_place)
        state.std_model->set_deleted();
    else if (Zor_basket_rec* basket = state.std_model->get_user_rec())
        basket->read_only = false;
}

void model_listing(Engine_state&)
{
    if (!fil_list_model)
        return;
    dbm_print_model_analysis(false);
    dbm_print_model_analysis(true);
}

const Engine_step steps[] = {
    {"KEX file runner", kex_file_runner},
    {"program settings", program_settings},
    {"option defaults", option_defaults},
    {"file utilities", file_utilities},
    {"option scan", option_scan},
    {"stack probe", stack_probe},
    {"argument tables", argument_tables},
    {"script tables", script_tables},
    {"basic module", basic_module},
    {"d23bs module", d23bs_module},
    {"lavis module", lavis_module},
    {"d2con module", d2con_module},
    {"v2uru module", v2uru_module},
    {"program's own applications", own_applications},
    {"applications", applications},
    {"application init", application_init},
    {"basic display", basic_display},
    {"basic connect", basic_connect},
    {"d23bs connect", d23bs_connect},
    {"lavis connect", lavis_connect},
    {"d2con connect", d2con_connect},
    {"v2uru connect", v2uru_connect},
    {"help and version", help_and_version},
    {"language list", language_list},
    {"language", language},
    {"argument lists", argument_lists},
    {"location table", location_table},
    {"locator tables", locator_tables},
    {"optionals model", optionals_model},
    {"locator tables again", locator_tables},
    {"lock information", lock_information},
    {"stored geometry", stored_geometry},
    {"start-up model", start_up_model},
    {"message catalogues", message_catalogues},
    {"icon size", icon_size},
    {"status window place", status_window_place},
    {"active model", active_model},
    {"program's own interfaces", own_interfaces},
    {"display and main window", engine_display_and_main_window},
    {"d23bs font path", engine_display_font_path},
    {"basic connect display", engine_display_connection},
    {"crash hook", crash_hook},
    {"command-line models", command_line_models},
    {"start-up model kept or discarded", start_up_model_kept_or_discarded},
    {"model listing", model_listing},
};

// The applications' crash handlers and the reservations before the
// fault handler's own handling; the object system's journal closing comes
// last, as it did before.
class Engine_crash : public Fau_crash_interface {
public:
    void on_signal(int signal_number) override
    {
        signal_ = signal_number;
        if (previous_ != nullptr)
            previous_->on_signal(signal_number);
    }
    void crash_action() override
    {
        engine_crash_hook(signal_);
        if (previous_ != nullptr)
            previous_->crash_action();
    }
    Fau_crash_interface* previous_ = nullptr;
    int signal_ = 0;
};

void crash_hook(Engine_state&)
{
    static Engine_crash crash;
    crash.previous_ = fau_install_crash(&crash, "engine");
    fau_arm_signal_handlers();
    // A write past the file-size limit fails (EFBIG) and is reported like a
    // full disk; by default the signal would end the program mid-save,
    // without giving back its reservations or running the exit operations.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

Engine_state& engine_state()
{
    static Engine_state state;
    return state;
}

std::span<const Engine_step> engine_start_steps() { return steps; }

std::vector<std::string> engine_start_order(const Engine_program_settings& settings)
{
    std::vector<std::string> order;
    for (const Engine_step& step : steps) {
        order.emplace_back(step.name);
        const bool own_place = step.run == own_applications || step.run == own_interfaces;
        const Engine_step_place place =
            step.run == own_applications ? Engine_step_place::applications : Engine_step_place::interfaces;
        for (const Engine_program_step& own : settings.own_steps)
            if (own_place && own.place == place)
                order.emplace_back(std::string("  ") + (own.name != nullptr ? own.name : "(unnamed)"));
    }
    return order;
}

bool engine_start_up(int argc, char** argv, const Engine_program_settings& settings)
{
    arguments = {argc, argv};
    Engine_state& state = engine_state();
    state.settings = settings;
    for (const Engine_step& step : steps) {
        step.run(state);
        if (state.leave)
            return false;
    }
    return true;
}

Engine_program_settings engine_interactive_settings()
{
    Engine_program_settings settings;
    settings.menu_bar = dui_create_menu_bar;
    settings.areas = dui_create_areas;
    settings.fallbacks = dui_create_fallbacks;
    return settings;
}

void engine_stack_probe(int depth)
{
    if (depth <= 0)
        return;
    volatile unsigned int words[2000];
    for (int i = 1; i < 2000; ++i)
        words[i] = 0x65656565u;
    engine_stack_probe(depth - 1);
    mes_print(words[1999] == 0x65656565u ? "+" : "-");
    mes_flush();
}
