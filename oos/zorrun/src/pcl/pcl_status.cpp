// Messages, models and status from scripts: catalogue texts, editing a
// file, loading group files, the location tables, the active model, and
// the status, comment line and display of the dialog.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/dbm_services.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>

// Script calls for messages, group loading, the active model and the dialog are served here. A
// typical function reads its argument cells, reports a bad call through pcl_error, pcl_error_arg
// or kex_command_error and returns early, and otherwise hands the work to the catalogue, the file
// helpers, the model or the frame. Functions with an unnamed result parameter work by side effect
// alone. Output takes the window path when the dialog is ready and falls back to printed text for
// status and comments. The first function takes a group of four elements and, optionally, one
// argument for the text.
void pcl_translate_message(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    auto invalid = [] { pcl_error_arg(192, MES_ERROR, "Invalid argument to function 'translate_message'", nullptr); };
    if (arg_count < 1 || arg_count > 2 || kex_group_length(args[0].deref()) != 4) {
        invalid();
        return;
    }
    const char* application_name = nullptr;
    int32_t number = 0;
    int32_t message_class = 0;
    const char* text = nullptr;
    element_pointer at = nullptr;
    // The elements are read in the order application name, number, message class, text. The cursor
    // moves on after a failed read too; ok remembers the failure, so one check behind the reads
    // covers them all.
    kex_group_get_first(args[0].deref(), &at);
    application_name = kex_get_string_readonly(at);
    kex_group_next(&at);
    bool ok = application_name != nullptr && kex_read_integer(at, number);
    kex_group_next(&at);
    ok = ok && kex_read_integer(at, message_class);
    kex_group_next(&at);
    text = kex_get_string_readonly(at);
    const char* argument = nullptr;
    if (arg_count == 2)
        argument = kex_get_string_readonly(&args[1]);
    if (!ok || text == nullptr || (arg_count == 2 && argument == nullptr)) {
        invalid();
        return;
    }
    // For "zorrun" the application stays null and no lookup is made, the same null that
    // pcl_event_interpreter passes for the program's own messages.
    Zor_application* application = nullptr;
    if (std::strcmp(application_name, "zorrun") != 0)
        application = dbm_find_application(application_name);
    const char* translated = mes_translate_message(application, number, message_class, text, argument);
    // Without a translation the script gets back the text it passed in.
    kex_return_string(result, translated != nullptr ? translated : text);
}

void pcl_file_edit(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    static const char syntax[] = "\n       Syntax: file_edit ( string filename ).";
    const char* name = arg_count == 1 ? kex_get_string_readonly(&args[0]) : nullptr;
    // Set invalid before the first check, so that every early return, and a file that is empty or
    // cannot be read, leaves an invalid result.
    result->set_invalid();
    if (name == nullptr || *name == 0) {
        kex_command_error((std::string("ERROR: KEX function 'file_edit' - no filename specified.") + syntax).c_str(), 999);
        return;
    }
    if (!fut_edit_file(name)) {
        kex_command_error((std::string("ERROR: KEX function 'file_edit' - executing kex file '#basic/kex/edit.inc' returned error code -3.") +
                           syntax).c_str(), 999);
        return;
    }
    // The name is expanded in a copy, since the script's string is read-only. The file is read
    // after the edit call has returned, so the answer is its content from then on.
    Zor_dynstring expanded(name);
    fut_extend_filename(expanded);
    char* content = nullptr;
    int32_t length = 0;
    if (fut_read_file(expanded.content(), &content, &length) && content != nullptr && length > 0)
        kex_return_string(result, content);
    // content starts as null and delete[] accepts null, so this one release serves the failed read
    // as well as the successful one.
    delete[] content;
}

namespace {
// Shared body of the three loading functions below; each brings its own error number, text and
// loader. The node that the loader returns is dropped, because the script asks for the loading and
// not for an answer.
void load_group(Kex_symbol_rec* args, int arg_count, int number, const char* text,
                zor_node_rec* (*load)(zor_node_rec*))
{
    zor_node_rec* node = arg_count == 1 ? pcl_read_node(&args[0]) : nullptr;
    if (node == nullptr) {
        pcl_error(number, text);
        return;
    }
    load(node);
}
}  // namespace

void pcl_load_objects_of_og(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    load_group(args, arg_count, 182, "load_objects_of_og : argument error : 'node' expected",
               dbm_get_or_load_ref_objects_of_objectgroup);
}

void pcl_load_actions_of_ag(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    load_group(args, arg_count, 181, "load_actions_of_ag : argument error : 'node' expected",
               dbm_get_or_load_ref_actions_of_actiongroup);
}

void pcl_load_ag_of_menu(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    load_group(args, arg_count, 180, "load_ag_of_menu : argument error : 'node' expected",
               dbm_get_or_load_ref_actiongroups_of_menu);
}

void pcl_get_locator_table(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    const char* which = arg_count == 1 ? kex_get_string_readonly(&args[0]) : nullptr;
    // Any string argument clears the result, even one that is refused next; without a string the
    // result cell stays as it came.
    if (which != nullptr)
        result->set_invalid();
    if (which == nullptr || (std::strcmp(which, "user") != 0 && std::strcmp(which, "system") != 0)) {
        pcl_error(229, "get_locator_table() : argument error : must be a string - either 'user' or 'system'");
        return;
    }
    pcl_basic().locator_table(which, result);
}

void pcl_set_active_model(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count < 1 || arg_count > 2) {
        pcl_error(104, "set_active_model : invalid number of arguments : UDO or 'string' expected");
        return;
    }
    Zor_object* object = nullptr;
    // The first argument is a name, looked up in the global basket, or an object handle. An empty
    // name skips the lookup and ends as "not found".
    if (const char* name = kex_get_string_readonly(&args[0])) {
        object = *name != 0 ? dbm_global_basket()->find_object_by_name(name) : nullptr;
        if (object == nullptr) {
            pcl_error(102, "set_active_model : model with specified name not found");
            return;
        }
    } else if (!kex_read_object(&args[0], &object, &kex_zor_object_type)) {
        pcl_error(103, "set_active_model : invalid first argument : UDO or 'string' expected");
        return;
    }
    bool restore_layer = false;
    if (arg_count == 2 && !kex_read_boolean(&args[1], &restore_layer)) {
        kex_command_error("ERROR: KEX-function set_active_model - second argument (optional) must be a boolean ('restore_active_layer').\n",
                          999);
        return;
    }
    // Both ways of naming the object meet here: without flag_user_type it is refused, before its
    // user record is taken as the layer to activate.
    if (!object->get_flag(flag_user_type)) {
        pcl_error(103, "set_active_model : invalid first argument : UDO or 'string' expected");
        return;
    }
    Zor_basket_rec* basket = object->get_user_rec();
    // The remembered layer counts just for an object that lies directly in the global basket. If
    // none is remembered, the object's own basket is used, and either one must have an owner.
    if (restore_layer && object->get_basket() == dbm_global_basket()) {
        Zor_basket_rec* layer = pcl_basic().model_active_layer(object);
        basket = layer != nullptr ? layer : object->get_user_rec();
        if (basket == nullptr || basket->get_owner() == nullptr) {
            kex_command_error("ERROR: KEX-function set_active_model - failed to get active layer.\n", 999);
            return;
        }
    }
    // Still reachable when no layer was to be restored and the object has no user record.
    if (basket == nullptr) {
        kex_command_error("ERROR: KEX-function set_active_model - failed to get active layer - please check your arguments.\n",
                          999);
        return;
    }
    pcl_set_active_layer(basket);
}

void pcl_show_status_percent(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    int32_t percent = 0;
    if (arg_count != 1 || !kex_read_integer(&args[0], percent)) {
        pcl_error(145, "show_status_percent : invalid argument : integer expected");
        return;
    }
    // The range of the number is not checked here. Without the windows, 40 is printed as "40 %".
    if (pcl_gui_ready()) {
        pcl_frame().status_percent(percent);
        return;
    }
    mes_printf("%d %%\n", int(percent));
    mes_flush();
}

void pcl_prompt_comment(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    const char* text = arg_count == 1 ? kex_get_string_readonly(&args[0]) : nullptr;
    if (text == nullptr) {
        pcl_error(165, "prompt_comment : argument error : string expected");
        return;
    }
    // Without the dialog windows the line is printed, whatever
    // dialog is installed.
    Pcl_dialog_interface& dialog = pcl_dialog();
    // The qualified name in the else branch turns off virtual dispatch, so the base class body
    // runs even if the installed dialog overrides it.
    if (dialog.gui_ready())
        dialog.comment_line(text);
    else
        dialog.Pcl_dialog_interface::comment_line(text);
}

void pcl_update_mode(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    bool on = false;
    if (arg_count != 1 || !kex_read_boolean(&args[0], &on)) {
        pcl_error(111, "update_mode : argument error : 'boolean' expected");
        return;
    }
    Pcl_frame_interface& frame = pcl_frame();
    // The mode is set before the pending events are handled, so they already run under the new
    // mode.
    frame.set_update_mode(on);
    frame.process_pending_events();
    // Switching on repaints viewports 0 to pcl_viewport_count - 1; switching off, or a batch run,
    // repaints none.
    if (on && !fut_batch)
        for (int nr = 0; nr < pcl_viewport_count; ++nr)
            frame.update_viewport(nr);
}

void pcl_update_graphics(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*)
{
    pcl_frame().process_pending_events();
}

void pcl_redraw_param_column(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 0) {
        pcl_error_arg(144, MES_ERROR, "%s argument error : no argument expected", "redraw_param_column : ");
        return;
    }
    // The argument check stands before the batch test, so a wrong call gives the same error in
    // both kinds of run.
    if (!fut_batch)
        pcl_dialog().refresh_param_column();
}
