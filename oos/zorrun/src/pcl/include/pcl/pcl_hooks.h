#pragma once

// What the script bindings need of the layers above them: the application
// frame (windows, viewports, graphics, colours, keys), the dialog manager
// (parameter input, selections, deleting and moving objects with their
// graphics) and the basic module (function keys, location tables, user
// definitions, views). Those layers install their routines at start-up.
//
// Without them the bindings run as in batch mode: model operations work,
// drawing is skipped, and functions that need the screen, the keyboard or a
// popup refuse with message 224. Routines marked "default" below have a
// model-only version in the bindings that is used while none is installed.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

class Kex_symbol_rec;
struct zor_node_list_rec;

// A position in a viewport window: pixels (x, y) and the window.
struct zor_viewport_coord {
    double x = 0;
    double y = 0;
    void* viewport = nullptr;
};

// Where an object was picked: the viewport position, the world position and
// the pick direction.
struct zor_pick_coord {
    zor_viewport_coord pick_vpc;
    double pick_pos[3] = {0, 0, 0};
    double pick_dir[3] = {0, 0, 0};
};

// The number of viewports of the viewport table.
constexpr int pcl_viewport_count = 10;

struct Pcl_dialog_hooks {
    // The dialog windows exist (dia_is_gui_ready).
    zor_boolean (*gui_ready)() = nullptr;
    // Asks the user for one parameter of an action (or property of an
    // object) and copies what was entered into `par`; true when confirmed.
    zor_boolean (*ask_parameter)(Zor_par* par, zor_node_rec* node, Zor_action* action,
                                 Zor_object* object) = nullptr;
    // The pick position the dialog stored for an object parameter.
    zor_boolean (*search_par_pick_pos)(Zor_par* par, zor_pick_coord* coord) = nullptr;
    // The value dialog on a value of a node (dia_sub_select_simple_value);
    // true when confirmed.
    zor_boolean (*select_simple_value)(zor_node_rec* node, Zor_value* value, const char* title,
                                       zor_boolean title_given) = nullptr;
    // The dialog's current action, and setting it (answers the previous).
    Zor_action* (*current_action)() = nullptr;
    Zor_action* (*set_zor_action)(Zor_action* action) = nullptr;
    // Consumes a pending event of the basic module's node of that name
    // ("cancel_event", "up_event"); true when one was pending.
    zor_boolean (*consume_pending_event)(const char* event_name) = nullptr;

    // default: model-only versions (checks, deletion marks, journal).
    void (*delete_object)(Zor_object* object) = nullptr;
    void (*undo_delete_object)(Zor_object* object) = nullptr;
    void (*move_object_to_layer)(Zor_object* object, Zor_object* layer, zor_boolean journal) = nullptr;
    void (*remove_action)(Zor_action* action) = nullptr;
    // default: the active basket; answers what dia_show_active_layer answers.
    int (*set_active_layer)(Zor_basket_rec* basket) = nullptr;
    // default: close the object.
    void (*close_and_draw_object)(Zor_object* object) = nullptr;
    // default: un-evaluate in the model.
    void (*uneval_object_graphics)(Zor_object* object, zor_boolean full) = nullptr;
    // default: evaluate the action's products.
    void (*redraw_action_family)(Zor_action* action) = nullptr;

    // Display words of the dialog: nothing happens without them.
    void (*draw_object_first_time)(Zor_object* object) = nullptr;
    void (*highlight_object)(Zor_object* object) = nullptr;
    void (*show_object_after_change)(Zor_object* object) = nullptr;
    void (*comment_line)(const char* text) = nullptr;
    void (*refresh_param_column)() = nullptr;

    // Interactive editing of one object (saved dialog state, "stop_edit").
    void (*edit_object_dialog)(Zor_object* object) = nullptr;

    // Selections (picking). Each answers false when nothing was selected.
    // Single object, interactively or at a position (corners given).
    zor_boolean (*select_single)(zor_node_list_rec* types, const zor_viewport_coord* at,
                                 Zor_object** picked, zor_pick_coord* coord) = nullptr;
    // Objects in a rectangle (two corners) or interactively (none), into
    // the group; the layer restricts a rectangle selection.
    zor_boolean (*select_group)(zor_node_list_rec* types, const zor_viewport_coord* corners,
                                Zor_object* layer, Zor_group_rec* group, zor_pick_coord* coord) = nullptr;
    // Multiple selection from a starting group for a node and type list;
    // answers whether it ended with a confirmation.
    zor_boolean (*select_multiple)(zor_node_rec* node, zor_node_list_rec* types,
                                   Zor_group_rec* group) = nullptr;
    // A click in a viewport (x, y in pixels, the view of its viewport).
    zor_boolean (*pick_mouse)(int* x, int* y, Zor_object** view) = nullptr;
    // The last pointer position in the current viewport and its view.
    zor_boolean (*peek_cursor)(int* x, int* y, Zor_object** view) = nullptr;
    // Selection by name of objects of a type in the first viewport of the
    // active model (the selection events taken out of the input mask);
    // false when the user did not confirm.
    zor_boolean (*select_by_name)(zor_node_rec* type, Zor_group_rec* group) = nullptr;
    // The position read from a position argument (basic module's reader).
    zor_boolean (*read_viewport_coord)(Kex_symbol_rec* cell, zor_viewport_coord* coord) = nullptr;
};

struct Pcl_frame_hooks {
    // Graphics of one object.
    void (*reeval_object_if_drawable_and_not_deleted)(Zor_object* object) = nullptr;
    void (*draw_object_first_time_if_drawable)(Zor_object* object) = nullptr;
    void (*erase_object_if_drawable)(Zor_object* object) = nullptr;
    zor_boolean (*is_drawn_in_viewport)(Zor_object* object, Zor_object* view) = nullptr;
    void (*update_display)() = nullptr;
    void (*redraw_all)() = nullptr;
    void (*flush_all)() = nullptr;
    void (*synchronize)(zor_boolean on) = nullptr;
    void (*process_pending_events)() = nullptr;
    void (*set_update_mode)(zor_boolean on) = nullptr;
    void (*update_viewport)(int viewport_nr) = nullptr;
    // Main window: 0 map, 1 iconify, 2 raise, 3 lower.
    void (*window_operation)(int operation) = nullptr;
    zor_boolean (*main_window_position)(int* x, int* y) = nullptr;
    void (*set_main_title)(const char* text) = nullptr;
    // Posts a framework event to the program's own window (takes it over).
    void (*post_own_event)(Zor_event* event) = nullptr;
    const char* (*program_title)() = nullptr;
    // The next key that yields a character; -1 when none (peek: none pending).
    int (*read_key)(zor_boolean wait) = nullptr;
    // The choice popup: text with the choices in brackets; the answer.
    int (*choice_popup)(const char* text, int flag1, int flag2, int default_index, int last) = nullptr;
    // Shows a percentage in the status window; false when it does not exist.
    zor_boolean (*status_percent)(int percent) = nullptr;
    // Colours: the table's colour for red, green, blue; colour number n.
    uint32_t (*make_color)(int red, int green, int blue) = nullptr;
    zor_boolean (*color_by_number)(int number, uint32_t* color) = nullptr;
    // Viewports: the view shown in viewport n (none when it is not open),
    // the viewport of a view, conversions, the current viewport.
    Zor_object* (*view_of_viewport)(int viewport_nr) = nullptr;
    Zor_object* (*view_of_window)(void* viewport) = nullptr;
    void* (*viewport_of_view)(Zor_object* view) = nullptr;
    void (*viewport_to_world)(void* viewport, double x, double y, double out[6]) = nullptr;
    void (*world_to_viewport)(void* viewport, const double in[3], double out[2]) = nullptr;
    zor_boolean (*current_viewport_cursor)(Zor_object** view, double* x, double* y) = nullptr;
    // Per-layer display flags of a view: read and set (pick, show).
    zor_boolean (*view_layer_flags)(Zor_object* view, Zor_object* layer, zor_boolean* pick,
                                    zor_boolean* show) = nullptr;
    void (*set_view_layer_flags)(Zor_object* view, Zor_object* layer, zor_boolean pick,
                                 zor_boolean show) = nullptr;
    // Tells every view of the open viewports the display state of a layer.
    void (*set_layer_display_state)(Zor_object* layer, zor_boolean visible, zor_boolean selectable) = nullptr;
};

// The basic module's services for the bindings.
struct Pcl_basic_hooks {
    // User-defined actions run their script behaviour (uda_runs_script);
    // the running one; releasing its loaded script.
    zor_boolean (*uda_runs_script)(Zor_action* action, zor_boolean post_action) = nullptr;
    Zor_action* (*running_uda)() = nullptr;
    Zor_action* (*set_running_uda)(Zor_action* action) = nullptr;
    void (*uda_release_script)(Zor_action* action) = nullptr;
    // The remembered active layer of a model (none when unusable).
    Zor_basket_rec* (*model_active_layer)(Zor_object* model) = nullptr;
    // Function keys: removes the user's; defines one (key code, modifier
    // code, action node); true when the system list holds (key, modifier).
    void (*reset_user_fun_keys)() = nullptr;
    void (*define_user_fun_key)(int key, int modifier, zor_node_rec* action) = nullptr;
    zor_boolean (*system_fun_key_defined)(int key, int modifier) = nullptr;
    // The location tables as KEX values ("user" or "system").
    zor_boolean (*locator_table)(const char* which, Kex_symbol_rec* result) = nullptr;
    // Colour words of "Basic_color" values.
    zor_boolean (*color_of_value)(Kex_symbol_rec* cell, uint32_t* color) = nullptr;
    // The user record's colour word of a user object; setting it.
    zor_boolean (*user_color)(Zor_object* user, uint32_t* color) = nullptr;
    void (*set_user_color)(Zor_object* user, uint32_t color) = nullptr;
    // The locked flag of a user object's record.
    void (*set_user_locked)(Zor_object* user, zor_boolean locked) = nullptr;
    // Gives a user object a type (layer_is_a, udo_is_a): copies the values
    // and parameters of a closed temporary object of the node.
    zor_boolean (*set_user_type)(Zor_object* user, zor_node_rec* node, Zor_object* values) = nullptr;
    // Layer status of an external layer's file: check-out for writing and
    // release; false when refused.
    zor_boolean (*checkout_layer_file)(Zor_object* layer, zor_boolean for_write) = nullptr;
    // A new "selection_rec" value: the rectangle (x1, y1) - (x2, y2) in
    // pixels of viewport n.
    Zor_value* (*make_selection_value)(int viewport_nr, int x1, int y1, int x2, int y2) = nullptr;
    // File-name values: filling one for the file dialog (title, name
    // pattern, directory, path, access reason; any may be empty) and its
    // full name.
    void (*prepare_filename_value)(Zor_value* value, const char* title, const char* pattern,
                                   const char* directory, const char* path, const char* reason) = nullptr;
    zor_boolean (*filename_full_name)(Zor_value* value, Zor_dynstring* name) = nullptr;
    // The code of a language name in the basic module's language table.
    const char* (*language_code)(const char* language_name) = nullptr;
};

// Script attributes whose source lies above the bindings (settings of the
// program, windows and viewports, icons, help entries, records of user
// definitions): the layer that owns the source answers by the type's and
// the attribute's name; true when it answered (or accepted the value).
struct Pcl_attribute_hooks {
    zor_boolean (*get)(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                       Kex_symbol_rec* result) = nullptr;
    zor_boolean (*set)(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                       Kex_symbol_rec* value) = nullptr;
};

Pcl_dialog_hooks& pcl_dialog_hooks();
Pcl_attribute_hooks& pcl_attribute_hooks();
Pcl_frame_hooks& pcl_frame_hooks();
Pcl_basic_hooks& pcl_basic_hooks();

// The dialog windows exist.
zor_boolean pcl_gui_ready();
