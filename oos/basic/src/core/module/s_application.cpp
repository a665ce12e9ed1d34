// The application object's answers to the framework's requests: the type
// locator's table of shipped files, the file types of the file dialogs,
// opening and saving a file of a chosen type, and the main window's icons
// (the model commands' dialogs, the viewport arrangements and "about").

#include "basic_core/s_application.h"
#include "basic_core/s_event_dialog.h"

#include "basic_records/v_filename.h"
#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "basic_schema/basic_nodes_events.h"

#include "basic_records/v_sys_globals.h"

#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_script_interface.h"

#include <cstring>

namespace {

// One row of a file dialog's type list. The text is what the translation call gets along with the
// message number, and the action may be null, as for "udo", "uda" and "top".
struct File_description {
    zor_boolean for_open;
    int number;
    const char* text;
    const char* extension;
    zor_node_rec* action;
};

// Rows are offered in table order, filtered by for_open: five for opening and six for saving. The
// same extension may appear once in each direction, as "mod" and "kex" do, with its own action.
const File_description descriptions[] = {
    {true, 282, "TARSEL model          (*.mod) ", "mod", &n_basic_model_load},
    {true, 287, "TARSEL user object    (*.udo) ", "udo", nullptr},
    {true, 288, "TARSEL user action    (*.uda) ", "uda", nullptr},
    {true, 291, "TARSEL KEX program    (*.kex) ", "kex", &n_basic_kex_outkex},
    {true, 292, "Quillon Tarsel model  (*.top) ", "top", nullptr},
    {false, 282, "TARSEL model          (*.mod) ", "mod", &n_basic_model_save_as},
    {false, 306, "TIFF bitmap           (*.tif) ", "tif", &n_basic_snapshot},
    {false, 284, "GIF bitmap            (*.gif) ", "gif", &n_basic_snapshot},
    {false, 300, "Windows Bitmap file   (*.bmp) ", "bmp", &n_basic_snapshot},
    {false, 285, "X11 bitmap            (*.xbm) ", "xbm", &n_basic_snapshot},
    {false, 291, "TARSEL KEX program    (*.kex) ", "kex", &n_basic_snapshot},
};

// The icons whose command is a nested create dialog.
struct Icon_action {
    zor_node_rec* event;
    zor_node_rec* action;
};

const Icon_action icon_actions[] = {
    {&n_basic_new_event, &n_basic_model_create},   {&n_basic_open_event, &n_basic_model_load},
    {&n_basic_save_event, &n_basic_model_save},    {&n_basic_zoomin_event, &n_basic_view_zoom_in},
    {&n_basic_zoomout_event, &n_basic_view_zoom_out}, {&n_basic_pan_event, &n_basic_view_pan},
};

// Icons whose script runs without arguments. The standard arrangement is not listed because its
// script takes one, so handle_node_event treats it separately.
struct Icon_script {
    zor_node_rec* event;
    const char* path;
};

const Icon_script icon_scripts[] = {
    {&n_basic_winhori_event, "#/basic/kex/viewports_horizontal.kex"},
    {&n_basic_winvert_event, "#/basic/kex/viewports_vertical.kex"},
    {&n_basic_winoverlap_event, "#/basic/kex/viewports_overlapping.kex"},
    {&n_basic_logo_event, "#/basic/kex/about.kex"},
};

// The script reports its own failures; the request counts as handled.
void run_script(const char* path, int argc, char** argv) { zor_script().run_file(path, argc, argv); }

} // namespace

Basic_application::~Basic_application() = default;

// Declines every conversion without looking at its arguments.
zor_boolean Basic_application::CONVERT_FILE(const char*, char*, zor_boolean)
{
    return false;
}

// Adds the rows for one direction to the file name value. The cast also yields null for a null
// value, so that case gets the same message and a false result as a value of another class.
zor_boolean basic_gen_set_file_descriptions(Zor_value* file_name, zor_boolean for_open)
{
    auto* name = dynamic_cast<Basic_filename*>(file_name);
    if (name == nullptr) {
        mes_print("ERROR: wrong call of basic_gen_set_file_descriptions.\n");
        return false;
    }
    for (const File_description& d : descriptions)
        if (d.for_open == for_open)
            name->add_file_type(mes_translate_message(basic_application(), d.number, MES_LABEL, d.text), d.extension,
                                d.action, nullptr);
    return true;
}

// Compares the node by address with the known requests, one group after another, and answers
// whether it was handled. Only the file requests use the data; the icon events ignore it. A null
// or unknown node gives false.
zor_boolean Basic_application::handle_node_event(zor_node_rec* node, void* data)
{
    if (node == nullptr)
        return false;
    // "table" is a stored-file kind that another module adds to this
    // module's enumeration, so it is known by its name only.
    if (node->name != nullptr && std::strcmp(node->name, "table") == 0 && node->typ == appl_enum_fields_of_enum) {
        basic_register_locator_table();
        return true;
    }
    // The cast from void* does no checking, so the sender must have passed a Zor_value pointer,
    // not a pointer to a derived class with a different address. The class itself is tested later
    // by dynamic_cast.
    auto* value = static_cast<Zor_value*>(data);
    if (node == &n_basic_basic_multi_purpos_file_desc_open)
        return basic_gen_set_file_descriptions(value, true);
    if (node == &n_basic_basic_multi_purpos_file_desc_save)
        return basic_gen_set_file_descriptions(value, false);
    if (node == &n_basic_basic_multi_purpos_open_file || node == &n_basic_basic_multi_purpos_save_file) {
        auto* name = dynamic_cast<Basic_filename*>(value);
        if (name == nullptr)
            return false;
        // The outcome of the open or save becomes the answer, so a false result here reads the
        // same as an unhandled request. The icon branches below return true whatever their command
        // does.
        return node == &n_basic_basic_multi_purpos_open_file ? name->open_with_file_type()
                                                             : name->save_with_file_type();
    }
    // At most one entry runs, since the loop returns on the first match; an event not in the table
    // falls through to the zoom undo and script checks.
    for (const Icon_action& icon : icon_actions)
        if (node == icon.event) {
            basic_event_dialog().sub_create_action(icon.action);
            return true;
        }
    if (node == &n_basic_zoomundo_event) {
        basic_event_dialog().zoom_undo();
        return true;
    }
    for (const Icon_script& icon : icon_scripts)
        if (node == icon.event) {
            run_script(icon.path, 0, nullptr);
            return true;
        }
    if (node == &n_basic_winstandard_event) {
        // run_file takes a char**, which string literals cannot fill, hence the writable arrays.
        // The path itself is the first argument, so the count is 2, with "in_layers" second and a
        // null pointer closing the list.
        static char path[] = "#/basic/kex/viewports_mixed.kex";
        static char layers[] = "in_layers";
        char* argv[] = {path, layers, nullptr};
        run_script(path, 2, argv);
        return true;
    }
    return false;
}
