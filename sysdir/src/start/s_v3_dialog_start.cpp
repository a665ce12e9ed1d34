// The dialog's start-up: options, display, applications, languages, the
// model, then the batch programs or the interactive loop.

#include "v3_basickex/v3_kex_register_all.h"
#include "v3_start/v3_start.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_dialog.h"
#include "v3_base/v3_fatal.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_user.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_kex/v3_kex.h"
#include "v3_kex/v3_kex_attributes.h"
#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_rsc/v3_file_names.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_xwin/v3_xwin.h"

#include <clocale>
#include <filesystem>
#include <vector>

namespace {

// Filled by dialog_start and read from outside through dialog_start_options; it stays valid after
// the start-up returns.
V3_start_options start_options;
std::string model_name;

// The converter sets this before it runs the V3 system for a conversion.
void set_window_options(const V3_start_options& o)
{
    // A reference, so the assignments go straight into the shared window options. dialog_start
    // fills them before it opens the display, and dialog_read_text_line later tests chinese there
    // on each key.
    V3_xwin_options& x = v3_xwin_options();
    x.synchronous = o.synchronous;
    x.x_crosshair = o.crosshair;
    x.iconic = o.iconic;
    x.cyrillic = o.cyrillic;
    x.chinese = o.chinese;
    x.monochrome = o.monochrome;
    x.multicolor = o.multicolor;
    x.width = o.width;
    x.height = o.height;
}

// Registers and loads the applications with their hook tables; false when
// the basic application could not be loaded.
bool load_applications()
{
    v3_reset_tables();
    v3_create_runtime_pools();
    v3_init_element_template();
    const V3_application_entry* entries[] = {v3_basic_entry()};
    v3_binding_init(entries);
    v3_load_registered_applications();
    dialog_reset_application_tables();
    dialog_register_application_table(dialog_basic_hook_table());
    // load_languages dereferences entry 0 without a test, so the start-up may go on only when slot
    // 0 holds the basic application.
    if (!v3_tables().application[0] || v3_entry(0) != v3_basic_entry())
        return false;
    // Binding goes by name: the hook table registered above took its name from the basic entry, so
    // the two match. An application without a table is reported and the start-up goes on; later
    // walks skip it through dialog_bound_table.
    for (int a = 0; a <= v3_tables().last_application; ++a) {
        const V3_application_entry* entry = v3_entry(a);
        if (entry && !dialog_bind_application_table(a, entry->name))
            mes_printf("application %d (%s) has no hook table\n", a, entry->name);
    }
    v3_find_special_types();
    return v3_build_type_lists();
}

// The languages of the first application; false after the message when
// there are none.
bool load_languages()
{
    const std::string application = v3_entry(0)->name;
    const std::string directory = v3_resolve_filename("#languages/" + application);
    bool any = false;
    // With the error code a missing or unreadable directory gives an empty walk instead of an
    // exception, and so ends in the message below.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(directory, ec))
        if (f.path().extension() == ".bin")
            any = true;
    if (!any) {
        mes_printf("No language files found.  #languages/%s/*.bin\n", application.c_str());
        return false;
    }
    language_reset();
    language_scan(application);
    // Static, so that the addresses handed to language_register stay valid after this function
    // returns.
    static const V3_text_table* prompts = nullptr;
    static const V3_text_table* errors = nullptr;
    language_register(application, &prompts, &errors);
    const std::string& wanted = language_configured();
    if (!wanted.empty())
        language_switch(wanted);
    return true;
}

// Calls f for the applications that have a bound hook table, in ascending order. The stop flag is
// cleared first and read again before each step, so a hook that sets it keeps the later
// applications from being called.
template <class F>
void for_each_bound_application(F f)
{
    dialog_selection_flags().stop = false;
    for (int a = 0; a <= v3_tables().last_application && !dialog_selection_flags().stop; ++a)
        if (dialog_bound_table(a))
            f(a);
}

void run_program(const std::string& file)
{
    std::string path = v3_is_logical_path(file.c_str()) ? v3_resolve_filename(file) : file;
    v3_kex_run_file(path.c_str(), 0, nullptr);
}

} // namespace

const std::string& dialog_model_name()
{
    return model_name;
}

const V3_start_options& dialog_start_options()
{
    return start_options;
}

bool dialog_start()
{
    // The "C" locale fixes the decimal point, so that library calls read and write 1.5 the same
    // way whatever the user's environment says.
    std::setlocale(LC_ALL, "C");
    // Cleared here so that the test after v3_open_model tells whether this start opened a model.
    v3_top_layer = nullptr;
    dialog_reset_application_tables();
    const V3_argument_store& store = v3_argument_store();
    std::vector<std::string> args;
    // A null argument becomes an empty string, which keeps the positions of those after it.
    for (int i = 0; i < store.count; ++i)
        args.emplace_back(store.args[i] ? store.args[i] : "");
    V3_dialog_arguments parsed;
    start_options = dialog_options_from(args, v3_converter_batch, &parsed);
    // An alias of start_options, not a copy: a later change to the one shows in the other.
    const V3_start_options& o = start_options;
    dialog_set_startup_flags(o);
    set_window_options(o);

    if (!xwin_open_display())
        return false;
    xwin_set_main_loop_step(dialog_main_loop_step);
    if (!o.batch && !o.no_interaction)
        dialog_install_interactive();
    // The interpreter's tables and the basic application's script side come
    // before the applications start, which hand their hooks to it.
    v3_kex_register_all();
    if (!load_applications())
        return false;
    if (!load_languages())
        return false;
    // The file questions use the form when its resource file is installed,
    // else the text line.
    if (!o.batch && !o.no_interaction)
        dialog_load_file_form();
    v3_create_value_pools();
    v3_load_user_program_option();
    for_each_bound_application([](int a) { dialog_hook_start(a); });
    v3_kex_install_runner();
    v3_kex_install_attribute_evaluator();
    if (!o.batch)
        v3_kex_install_dialog_callbacks();
    if (!o.batch && !o.linked_cad)
        xwin_display_logo();
    if (o.linked_manager || o.linked_cad)
        for_each_bound_application([](int a) { dialog_hook_data_manager(a); });

    if (o.refused_option()) {
        v3_show_error_text(94);
        // Cleared in the kept options, so dialog_start_options no longer reports these modes after
        // the refusal.
        start_options.filename_parameter = start_options.linked_manager = start_options.linked_cad = false;
        return false;
    }

    // A batch run takes this name as it stands; the check and the question below are skipped.
    std::string name = parsed.model_name;
    if (!o.batch) {
        // Ask until the name passes the check and names a new model or a
        // file that may be read.
        for (;;) {
            // The resolved path serves only the file test. The name itself stays unresolved and
            // without ".top", and goes to v3_open_model in that form.
            std::string path = v3_is_logical_path(name.c_str()) ? v3_resolve_filename(name) : name;
            path += ".top";
            int mode = v3_mode_read;
            // The name check comes first. A name without a file passes as a new model; an existing
            // file must also pass the read check.
            if (v3_dialog().name_is_acceptable(name) &&
                (!std::filesystem::exists(path) || rsc_basic_check_file(path, &mode)))
                break;
            // An empty answer, as from a cancelled question, ends the start-up without a model.
            std::string answer = v3_dialog().ask_file_name("model = ", 'r');
            if (answer.empty())
                return false;
            // The loop adds ".top" itself, so "gear.top" is cut to "gear" and tested as
            // "gear.top", not "gear.top.top".
            if (answer.size() > 5 && answer.compare(answer.size() - 4, 4, ".top") == 0)
                answer.resize(answer.size() - 4);
            name = answer;
        }
    }
    v3_install_model_end_hooks();
    v3_open_model(name);
    // Set before any program or the loop runs, since the status window and the save question read
    // it through dialog_model_name.
    model_name = name;
    if (!v3_top_layer)
        return false;
    if (!o.startup_program.empty())
        run_program(o.startup_program);
    // Batch programs run in the order given, after the start-up program, and control returns to
    // the caller without the loop or the save question.
    if (o.batch) {
        for (const std::string& program : o.programs)
            run_program(program);
        return true;
    }
    if (!o.no_interaction)
        dialog_interactive_loop();
    // A graphic conversion also returns to its caller, after the loop if there was one, instead of
    // ending the process.
    if (v3_converter_graphic_mode)
        return true;
    if (!o.no_interaction && !v3_flags().read_only)
        dialog_save_at_exit();
    // Interactive runs and runs without interaction both end here. The call must not return,
    // because no value is returned after it.
    v3_fatal_exit(0);
}
