// The interactive run: graphics of every application, the start file, the
// main loop, the write-back of the layers, the stop file and the help
// viewer's stop.

#include "dialog_run/dia_run.h"

#include "dialog/dia_cursor.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_layer.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "frame/col_engine.h"
#include "frame_main/dui_layout.h"
#include "frame/g_strategy.h"
#include "frame/vp_positions.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_window.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/id_own_sessions.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <memory>
#include <span>
#include <vector>

namespace {

// The user objects of the root basket (the loaded models and layers),
// collected first: drawing and writing may run code that changes the
// basket's chain.
std::vector<Zor_object*> top_layers()
{
    std::vector<Zor_object*> layers;
    if (Zor_basket_rec* top = dbm_global_basket())
        for (Zor_object* o = top->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (o->get_user_rec() != nullptr && !o->deleted_on())
                layers.push_back(o);
    return layers;
}

void start_graphics()
{
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i)
        if (Zor_application* application = applications[i])
            application->INIT_GRAPHICS();
    fau_graphic_available = true;
    dia_set_gui_ready(true);
    for (Zor_object* layer : top_layers())
        dia_draw_layer_contents(layer);
    if (fut_batch) {
        dia_set_gui_ready(false);
        fau_graphic_available = false;
    }
    gra_active_strategy().strategy->INIT_GX();
    // The active model's windows open with the resize switch on, which
    // keeps the tooltips hidden meanwhile. A batch run shows nothing and
    // leaves its models without new views.
    Zor_window::set_global_resize_is_active(true);
    Zor_basket_rec* active = dbm_get_active_basket();
    if (!fut_batch && active != nullptr && active->get_model() != nullptr && glob_win_ww != nullptr)
        loaded_view_positions().open_windows(glob_win_ww);
    Zor_window::set_global_resize_is_active(false);
    if (!fut_batch) {
        if (glob_display != nullptr)
            glob_cursor_controller.set_init_cursor_routine(glob_display, &dia_par_cursor_control);
        dia_install_kex_host(true);
    }
}

} // namespace

std::vector<std::string> dia_run_arguments(const char* path, int argc, char* const* argv)
{
    std::vector<std::string> arguments{path != nullptr ? path : ""};
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr &&
                    static_cast<int>(arguments.size()) < dia_max_run_arguments;
         ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

int dia_run_kex_file(const char* path)
{
    mes_report_error(nullptr, 2, MES_INFO, "Processing KEX file");
    std::unique_ptr<char[]> expanded(fut_extend_filename(path));
    std::vector<std::string> arguments = dia_run_arguments(path, fut_main_argc, fut_main_argv);
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = fut_kex_kex(expanded ? expanded.get() : path, static_cast<int>(arguments.size()), argv.data());
    if (status == -3)
        mes_report_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", path);
    return status;
}

void dia_draw_layer_contents(Zor_object* layer)
{
    Zor_basket_rec* basket = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (basket == nullptr)
        return;
    // A copy: drawing may enter objects into the basket.
    const std::span<Zor_object* const> in_order = basket->objects_in_order();
    const std::vector<Zor_object*> objects(in_order.begin(), in_order.end());
    for (Zor_object* o : objects) {
        dia_draw_object_first_time(o);
        if (fut_batch && o->get_user_rec() != nullptr)
            dia_draw_layer_contents(o);
    }
}

void dia_notify_file_node()
{
    if (!fut_3d_is_active)
        return;
    zor_node_rec* file = dbm_find_node_by_name(appl_objects_of_application, "file");
    if (file == nullptr)
        file = dbm_find_node_by_name(appl_values_of_application, "file");
    Zor_applic_array& applications = glob_applic_array();
    for (int i = 0; i < applications.count(); ++i)
        if (Zor_application* application = applications[i])
            application->handle_node_event(file, nullptr);
}

zor_boolean dia_start_graphics()
{
    static bool started = false;
    static zor_boolean graphics = false;
    if (started)
        return graphics;
    started = true;
    graphics = true;
    dia_install_event_translation();
    dui_prepare_gui(&graphics);
    if (graphics)
        start_graphics();
    return graphics;
}

int dia_run(const char* start_file, const char* stop_file, zor_boolean graphics, int* program_status,
            zor_boolean interfaces_required)
{
    // Only the interactive run stops the help viewer at its end: a batch run
    // does not read the help program at all.
    std::unique_ptr<Kex_program_area> help;
    if (!fut_batch)
        help = std::make_unique<Kex_program_area>("#/zorrun/kex/call_help.kex");
    Kex_symbol_rec help_result;
    int status = 0;
    if (program_status != nullptr)
        *program_status = 0;
    // The first failing program's status is the run's.
    auto run_program = [program_status](const char* file) {
        const int ran = dia_run_kex_file(file);
        if (program_status != nullptr && *program_status == 0)
            *program_status = ran;
    };
    if (graphics)
        graphics = dia_start_graphics();
    // Without a display only a batch run goes on: its programs run on the
    // models as they do with one.
    if (!graphics && !fut_batch)
        return status;
    // What comes next is the run's own work: a journal run after some of
    // it finds its numbers moved (from the screen no program runs around it
    // that would tell).
    id_own_start_up_done();
    if (start_file != nullptr)
        run_program(start_file);
    dia_notify_file_node();
    if (!fut_batch) {
        // Everything is installed now: say what an interactive program
        // still lacks. The program's own start-up lacking one cannot
        // show the user what that interface serves: it ends here.
        if (dia_report_missing_interfaces(interfaces_required) > 0 && interfaces_required) {
            mes_printf("ERROR: the program cannot run without the interfaces above - its start-up did not install "
                       "them\n");
            mes_flush();
            return dia_run_interfaces_missing;
        }
        dia_main_loop();
        // The converter goes on with the model itself.
        if (!zor_program_behaviour().engine)
            return status;
        dia_set_gui_ready(false);
    }
    if (fut_writeback)
        for (Zor_object* layer : top_layers()) {
            // A request to end (a termination, Ctrl-C) stops the save under
            // way, which leaves its file as it was; the program then ends by
            // it here, its reservations given back, before the next layer.
            fau_end_on_request();
            if (!dia_write_back_layer(layer))
                status = 1;
            fau_end_on_request();
        }
    if (stop_file != nullptr)
        run_program(stop_file);
    if (help != nullptr && help->is_loaded())
        help->kex_evaluate_expression("StopViewer ()", &help_result);
    return status;
}
