// The script bindings' questions to the basic module: function keys of the
// system settings, the location tables and colour values as script values,
// the rectangle of a viewport as a selection, the records of user objects
// (s_connect_pcl_users.cpp), the type a script gives a user object;
// and the file-name and language values that the file, colour and
// language popups fill.

#include "s_connect.h"
#include "s_connect_pcl_users.h"

#include "basic_core/o_user.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/a_user_type.h"
#include "basic_records/s_color_schemes.h"
#include "basic_records/v_color.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_records/v_loc_table.h"
#include "basic_records/v_selection_rec.h"
#include "basic_records/v_sys_globals.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_value.h"
#include "frame/zor_viewport_window.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "pcl/pcl_popup_values.h"

#include <cstring>

namespace {

// Answers the script bindings and their popups by handing each call on to the basic module's own
// values, tables and user records. Two adapters without state of their own do this, one for
// actions, keys, objects and colours, the other for file-name and language values. What they
// change lives elsewhere: in the global settings, in the context of user-defined actions, or in
// the value or object passed in. The function at the end installs both adapters under one owner,
// and until it has run no call can arrive here.
class Connect_pcl : public Pcl_basic_interface {
public:
    zor_boolean connected() override { return true; }
    // A user-defined action with a program is the closing one while the
    // bindings complete it; its program goes when they are done with it.
    zor_boolean uda_runs_script(Zor_action* action, zor_boolean flag) override
    {
        return basic_uda_has_program(action, flag);
    }
    Zor_action* running_uda() override { return basic_uda_context().closing_action; }
    // Swaps the closing action and returns the one it replaces, so that a caller can put the old
    // one back after a nested action. Null is stored like any other value and leaves no action
    // running.
    Zor_action* set_running_uda(Zor_action* action) override
    {
        Zor_action* previous = basic_uda_context().closing_action;
        basic_uda_context().closing_action = action;
        return previous;
    }
    void uda_release_script(Zor_action* action) override { basic_uda_release_program(action); }
    void post_edit(Zor_object* object) override { basic_post_edit_notify(post_edit_signal, object); }
    zor_boolean set_user_type(Zor_object* user, zor_node_rec* type, Zor_object* values) override
    {
        return basic_user_take_type(user, type, values);
    }
    // Empties the same definitions that define_user_fun_key fills; the hard-coded keys come from
    // another getter and are not asked for here.
    void reset_user_fun_keys() override
    {
        if (Basic_fun_key_defs_val* keys = glob_system_globals().get_glob_fun_key_defs())
            keys->clear();
    }
    // If the settings hold no definitions, the key is dropped without a sign to the caller, since
    // nothing is returned.
    void define_user_fun_key(int key, int modifier, zor_node_rec* action) override
    {
        if (Basic_fun_key_defs_val* keys = glob_system_globals().get_glob_fun_key_defs())
            keys->define_node(key, modifier, action);
    }
    zor_boolean system_fun_key_defined(int key, int modifier) override
    {
        // Only the hard-coded set is asked, so this is no test for keys that a script has defined
        // through define_user_fun_key.
        Basic_fun_key_defs_val* keys = glob_system_globals().get_hard_coded_fun_keys();
        return keys != nullptr && keys->is_defined(key, modifier);
    }
    zor_boolean locator_table(const char* which, Kex_symbol_rec* result) override
    {
        // The names are compared exactly, case included: "user" and "system" are known, while
        // "User" gives false and leaves the result cell untouched.
        if (which == nullptr || result == nullptr)
            return false;
        // The table's entries as {path, recursive} pairs, as the value
        // writes itself into a cell.
        if (std::strcmp(which, "user") == 0)
            user_loc_table().WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
        else if (std::strcmp(which, "system") == 0)
            system_loc_table().WRITE_TO_SYMBOL(result, &dbm_read_write_for_kex);
        else
            return false;
        return true;
    }
    // The rectangle of the view functions, pressed and released in the
    // viewport; none for a viewport that is not open.
    Zor_value* make_selection_value(int viewport_nr, int x1, int y1, int x2, int y2) override
    {
        // The order of the tests matters: the number must lie between 0 and c_max_viewports - 1
        // before it may index the array, so the array is read last.
        if (viewport_nr < 0 || viewport_nr >= c_max_viewports || glob_viewport_arr[viewport_nr] == nullptr)
            return nullptr;
        // The node decides which class is made; the cast is needed to reach press and release,
        // which a plain Zor_value does not offer.
        auto* selection = dynamic_cast<Basic_selection_rec*>(dbm_new_value(&n_basic_selection_rec));
        if (selection == nullptr)
            return nullptr;
        // The corners are kept in the order given and not sorted: x1 = 200 with x2 = 50 leaves the
        // press at 200.0, right of the release at 50.0. Code that needs a minimum and a maximum
        // must work them out itself.
        selection->press = {static_cast<double>(x1), static_cast<double>(y1), glob_viewport_arr[viewport_nr]};
        selection->release = {static_cast<double>(x2), static_cast<double>(y2), glob_viewport_arr[viewport_nr]};
        return selection;
    }
    zor_boolean color_of_value(Kex_symbol_rec* cell, uint32_t* color) override
    {
        // A dynamic_cast of null yields null, so the one test below covers both a cell without a
        // value and a value of another class. The output colour is written only when true is
        // returned.
        const auto* value = dynamic_cast<const Basic_color*>(pcl_read_value(cell));
        if (value == nullptr || color == nullptr)
            return false;
        *color = value->data;
        return true;
    }
    Zor_basket_rec* model_active_layer(Zor_object* model) override { return basic_pcl_model_active_layer(model); }
    zor_boolean user_color(Zor_object* object, uint32_t* color) override
    {
        return basic_pcl_user_color(object, color);
    }
    void set_user_color(Zor_object* object, uint32_t color) override { basic_pcl_set_user_color(object, color); }
    void set_user_locked(Zor_object* object, zor_boolean locked) override
    {
        basic_pcl_set_user_locked(object, locked);
    }
    zor_boolean checkout_layer_file(Zor_object* layer, zor_boolean to_write) override
    {
        return basic_pcl_checkout_layer_file(layer, to_write);
    }
};

// Guards the file-name methods below: null or a value of another class comes back as null, which
// turns their setters into no-ops and lets their getters answer with an empty string.
Basic_filename* filename(Zor_value* value) { return dynamic_cast<Basic_filename*>(value); }

class Connect_popup_values : public Pcl_popup_values_interface {
public:
    zor_boolean available() override { return true; }
    void filename_set_defaults(Zor_value* value) override
    {
        if (Basic_filename* f = filename(value))
            f->set_defaults();
    }
    // A null reason clears the stored one; the directory, extension and name filter setters treat
    // null the same way.
    void filename_set_io_reason(Zor_value* value, const char* reason) override
    {
        if (Basic_filename* f = filename(value))
            f->io_reason() = reason != nullptr ? reason : "";
    }
    void filename_set_path(Zor_value* value, const char* path) override
    {
        // Unlike the other setters, null does not clear anything here: the value keeps the path it
        // has.
        if (Basic_filename* f = filename(value); f != nullptr && path != nullptr)
            f->set_path(path);
    }
    void filename_set_directory(Zor_value* value, const char* directory) override
    {
        if (Basic_filename* f = filename(value))
            f->dir_name() = directory != nullptr ? directory : "";
    }
    Zor_dynstring filename_extension(Zor_value* value) override
    {
        // An empty answer can mean a file name without an extension or a value that is no file
        // name at all; the caller cannot tell the two apart.
        Basic_filename* f = filename(value);
        return f != nullptr ? f->file_ext() : Zor_dynstring();
    }
    void filename_set_extension(Zor_value* value, const char* extension) override
    {
        if (Basic_filename* f = filename(value))
            f->file_ext() = extension != nullptr ? extension : "";
    }
    void filename_set_name_filter(Zor_value* value, const char* filter) override
    {
        if (Basic_filename* f = filename(value))
            f->file_filter = filter != nullptr ? filter : "";
    }
    Zor_dynstring filename_get_full_name(Zor_value* value) override
    {
        Basic_filename* f = filename(value);
        return f != nullptr ? f->full_path() : Zor_dynstring();
    }
    Zor_dynstring language_code_of_name(const char* name) override
    {
        // A null name is answered here with an empty string and never reaches the language table.
        return name != nullptr ? basic_language_table().code_of_name(name) : Zor_dynstring();
    }
};

} // namespace

void basic_connect_pcl()
{
    // Both objects are static because their addresses are handed out below and must stay valid
    // after this function returns.
    static Connect_pcl basic;
    static Connect_popup_values values;
    pcl_install_basic(&basic, basic_connect_owner);
    pcl_install_popup_values(&values, basic_connect_owner);
}
