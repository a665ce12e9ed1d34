#include "d2con_core/s_application.h"

#include "d2con_core/s_color_schemes.h"
#include "d2con_core/s_title.h"

#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "lavis_schema/lavis_nodes_viewports.h"
#include "dbm/zor_node.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/fut.h"
#include "runtime/zor_heap.h"
#include "runtime/zor_out_of_memory.h"

#include <string>

Zor_application* d2con_application()
{
    return dbm_find_application(d2con_application_number);
}

void d2con_init_module_settings()
{
    // A model that cannot grow ends through the fatal error, which offers to
    // save, never in an exception nobody catches.
    zor_install_new_handler();
    dbm_node_set_attribute(&n_basic_group, att_object_abs_not_allowed, true);
    gdg_set_precision(d2con_geometry_digits);
}

void d2con_init_program_settings()
{
    // The store's keys are addresses: those of the title's text as the
    // frame holds it, which the program's name is asked for by. A start-up
    // run again leaves no entry under an address that is free now.
    static const char* keyed = nullptr;
    if (keyed != nullptr)
        glob_zor_heap.remove_data(keyed, keyed, keyed);
    fut_application_title = d2con_build_title().c_str();
    fut_icon_name = d2con_application_name;
    static const char name[] = "VORLIN Tarsel";
    keyed = fut_application_title.content();
    glob_zor_heap.put_data(const_cast<char*>(name), keyed, keyed, keyed);

    Basic_sys_globals& settings = glob_system_globals();
    d2con_install_color_schemes(settings.options);
    settings.set_config_dir_name(d2con_config_dir_name);
    settings.set_config_file_name(d2con_config_file_name);
    settings.set_model_ext("mod");
    // The viewport schemes open the module's own 2D viewport, and the
    // structure view beside it; the module draws nothing in 3D.
    Basic_sys_globals::set_viewport_types(&n_d2con_d2_viewport, &n_lavis_structure, nullptr, nullptr);
}
