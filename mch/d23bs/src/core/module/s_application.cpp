/*
 * Ties the module to the host program: the callbacks of D23bs_application are where the system
 * hands control to it. INIT does nearly all the work, installing the table, iterate and settings
 * services, extending the bitmap search path, then registering fonts, settings and declarations.
 * Later callbacks touch single services: INIT_GRAPHICS starts the dialog's graphics, LOAD_FILE
 * restarts the table search and EXIT closes the pipes. The others do nothing or answer false.
 */
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_core_interfaces.h"
#include "d23bs_core/s_iterate.h"
#include "d23bs_core/s_model_settings.h"
#include "d23bs_core/s_table_locator.h"
#include "d23bs_core/s_compat_functions.h"
#include "d23bs_core/s_draw_attributes.h"


#include "basic_records/v_sys_globals.h"
#include "d23bs_core/s_ipc_config.h"
#include "d23bs_core/s_module_fonts.h"
#include "d23bs_core/s_pipe_link.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_tree.h"
#include "dbm/zor_basket.h"
#include "runtime/fut.h"
#include "runtime/zor_version.h"

#include <cstdlib>
#include <cstring>

D23bs_application::~D23bs_application() = default;

Zor_application* d23bs_application()
{
    // The bits above the lowest 14 of a node number select the application: a number of 5 x 16384
    // + 7 would look up application 5.
    return dbm_find_application(n_d23bs.number >> 14);
}

// The old path stays in front: "/a" and the folder "/b" give "XBMLANGPATH=/a:/b/%B". Without an
// old value no colon is written, so no empty entry leads the path. The X toolkit puts the bitmap's
// name in place of %B.
std::string d23bs_bitmap_path_entry(const char* old_value, const char* folder)
{
    std::string entry = "XBMLANGPATH=";
    if (old_value != nullptr) {
        entry += old_value;
        entry += ':';
    }
    entry += folder;
    entry += "/%B";
    return entry;
}

void D23bs_application::INIT()
{
    static const Zor_version stamp("mch/d23bs/src/d23bs.link", __DATE__, __TIME__);
    // The file location service serves table files through the module first.
    d23bs_install_table_services();
    d23bs_install_iterate_routines();
    // Lengths and numbers read and show the unit and digits of the model.
    d23bs_install_model_settings();
    glob_system_globals().set_save_unevaluated(true);
    // putenv keeps the text itself: it stays for the whole process.
    char* folder = fut_extend_filename("#/d23bs/bitmaps");
    static std::string entry;
    entry = d23bs_bitmap_path_entry(std::getenv("XBMLANGPATH"), folder != nullptr ? folder : "");
    delete[] folder;
    ::putenv(entry.data());
    d23bs_register_module_fonts();
    d23bs_load_ipc_settings();
    d23bs_declare_draw_attributes();
    d23bs_declare_compat_functions();
}

void D23bs_application::INIT_GRAPHICS()
{
    d23bs_dialog().start_graphics();
}

// None of the arguments is looked at, so any load restarts the search.
void D23bs_application::LOAD_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t)
{
    d23bs_table_search_restart();
}
void D23bs_application::SAVE_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t) {}
zor_boolean D23bs_application::CONVERT_FILE(const char*, char*, zor_boolean)
{
    return false;
}
void D23bs_application::CHANGE_BASKET(Zor_basket_rec*) {}
void D23bs_application::EXIT()
{
    // A partner still linked sees the end of its pipes and is reaped.
    d23bs_pipe_close_all();
}
void D23bs_application::CONSISTENCY_CHECK() {}
void D23bs_application::CRASH_HANDLER() {}
void D23bs_application::CHANGE_USER_INTERFACE() {}
zor_boolean D23bs_application::handle_node_event(zor_node_rec*, void*)
{
    return false;
}
