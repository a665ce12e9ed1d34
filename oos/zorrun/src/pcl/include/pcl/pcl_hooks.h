#pragma once

// What the script bindings need of the layers above them, one interface
// each: the dialog manager (parameter input, selections, deleting and moving
// objects with their graphics), the application frame (windows, viewports,
// graphics, colours, keys), the basic module (function keys, location
// tables, user definitions, views) and the owners of script attributes.
// Each layer installs its subclass once at start-up.
//
// The base classes are the batch behaviour: model operations work, drawing
// is skipped, and functions that need the screen, the keyboard or a popup
// refuse with message 224 (refuses()). Routines marked "model-only" below
// do the model's part of what the dialog does with graphics.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_pick_coord.h"

#include <vector>

class Kex_symbol_rec;
struct zor_node_list_rec;


// The number of viewports of the viewport table.
constexpr int pcl_viewport_count = 10;

class Pcl_dialog_interface {
public:
    static constexpr const char* interface_name = "pcl dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Pcl_dialog_interface() = default;

    // The dialog windows exist (dia_is_gui_ready).
    virtual zor_boolean gui_ready() { return false; }
    // True (and message 224 reported for the function) when the dialog is
    // needed and there is none: batch mode, or no dialog windows.
    zor_boolean refuses(const char* function_name);

    // Asks the user for one parameter of an action (or property of an
    // object) and copies what was entered into `par`; true when confirmed.
    virtual zor_boolean ask_parameter(Zor_par*, zor_node_rec*, Zor_action*, Zor_object*) { return false; }
    // The pick position the dialog stored for an object parameter.
    virtual zor_boolean search_par_pick_pos(Zor_par*, zor_pick_coord*) { return false; }
    // The value dialog on a value of a node (dia_sub_select_simple_value);
    // true when confirmed.
    virtual zor_boolean select_simple_value(zor_node_rec* /*node*/, Zor_value* /*value*/, const char* /*title*/,
                                            zor_boolean /*title_given*/)
    {
        return false;
    }
    // The dialog's current action, and setting the executing action
    // (answers the previous); the base tells only the object system.
    virtual Zor_action* current_action() { return nullptr; }
    virtual Zor_action* set_zor_action(Zor_action* action);
    // Consumes a pending event of the basic module's node of that name
    // ("cancel_event", "up_event"); true when one was pending.
    virtual zor_boolean consume_pending_event(const char*) { return false; }

    // The checks, deletion marks, moves and journal; the graphics go
    // through the three hooks below, which do nothing here.
    virtual void delete_object(Zor_object* object);
    virtual void undo_delete_object(Zor_object* object);
    virtual void move_object_to_layer(Zor_object* object, Zor_object* layer, zor_boolean journal);
    // Graphics of a deletion, an undo and a move, called between the checks
    // and the change of the model.
    virtual void remove_object_graphics(Zor_object*) {}
    virtual void restore_object_graphics(Zor_object*) {}
    virtual void layer_change_graphics(Zor_object* /*object*/, Zor_object* /*old_layer*/, Zor_object* /*new_layer*/) {}
    // Removes an action or manipulator: the journal, the products' state
    // change, the freeing, the victims evaluated again and the products
    // deleted, with the graphics in the three steps below.
    void remove_action(Zor_action* action);
    // The victims of a removed action, un-evaluated and then evaluated
    // again (model-only: in the model), and a product of it marked deleted
    // (model-only: without graphics).
    virtual void uneval_victims(const std::vector<Zor_object*>& victims);
    virtual void reeval_victims(const std::vector<Zor_object*>& victims);
    virtual void remove_product(Zor_object* product);
    // model-only: the active basket; answers what dia_show_active_layer
    // answers.
    virtual int set_active_layer(Zor_basket_rec* basket);
    // model-only: close the object.
    virtual void close_and_draw_object(Zor_object* object);
    // model-only: un-evaluate in the model.
    virtual void uneval_object_graphics(Zor_object* object, zor_boolean full);
    // model-only: evaluate the action's products.
    virtual void redraw_action_family(Zor_action* action);
    // Outside batch mode: evaluates and draws a new object (model-only:
    // evaluates).
    virtual void draw_object_first_time(Zor_object* object);

    // Display words of the dialog: nothing happens without it.
    virtual void highlight_object(Zor_object*) {}
    virtual void show_object_after_change(Zor_object*) {}
    virtual void refresh_param_column() {}
    // The comment line; the base writes the text to standard output.
    virtual void comment_line(const char* text);

    // Interactive editing of one object (saved dialog state, "stop_edit").
    virtual void edit_object_dialog(Zor_object*) {}

    // Selections (picking). Each answers false when nothing was selected.
    // Single object, interactively or at a position (corners given).
    virtual zor_boolean select_single(zor_node_list_rec* /*types*/, const zor_viewport_coord* /*at*/,
                                      Zor_object** /*picked*/, zor_pick_coord* /*coord*/)
    {
        return false;
    }
    // Objects in a rectangle (two corners) or interactively (none), into
    // the group; the layer restricts a rectangle selection.
    virtual zor_boolean select_group(zor_node_list_rec* /*types*/, const zor_viewport_coord* /*corners*/,
                                     Zor_object* /*layer*/, Zor_group_rec* /*group*/, zor_pick_coord* /*coord*/)
    {
        return false;
    }
    // Multiple selection from a starting group for a node and type list;
    // answers whether it ended with a confirmation.
    virtual zor_boolean select_multiple(zor_node_rec*, zor_node_list_rec*, Zor_group_rec*) { return false; }
    // A click in a viewport (x, y in pixels, the view of its viewport).
    virtual zor_boolean pick_mouse(int*, int*, Zor_object**) { return false; }
    // The last pointer position in the current viewport and its view.
    virtual zor_boolean peek_cursor(int*, int*, Zor_object**) { return false; }
    // Selection by name of objects of a type in the first viewport of the
    // active model (the selection events taken out of the input mask);
    // false when the user did not confirm.
    virtual zor_boolean select_by_name(zor_node_rec*, Zor_group_rec*) { return false; }
    // The position read from a position argument (basic module's reader).
    virtual zor_boolean read_viewport_coord(Kex_symbol_rec*, zor_viewport_coord*) { return false; }
};

class Pcl_frame_interface {
public:
    static constexpr const char* interface_name = "pcl frame";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Pcl_frame_interface() = default;

    // The frame has its windows: it draws, reads keys and shows popups.
    virtual zor_boolean has_screen() { return false; }
    // True (and message 224 reported for the function) when the screen is
    // needed and there is none: batch mode, or no frame windows.
    zor_boolean refuses(const char* function_name);
    // Whether objects are drawn: outside batch mode, with a screen.
    zor_boolean draws();

    // Graphics of one object.
    virtual void reeval_object_if_drawable_and_not_deleted(Zor_object*) {}
    // The base only evaluates.
    virtual void draw_object_first_time_if_drawable(Zor_object* object);
    virtual void erase_object_if_drawable(Zor_object*) {}
    virtual zor_boolean is_drawn_in_viewport(Zor_object*, Zor_object*) { return false; }
    virtual void update_display() {}
    virtual void redraw_all() {}
    virtual void flush_all() {}
    virtual void synchronize(zor_boolean) {}
    virtual void process_pending_events() {}
    virtual void set_update_mode(zor_boolean) {}
    virtual void update_viewport(int) {}
    // Main window: 0 map, 1 iconify, 2 raise, 3 lower.
    virtual void window_operation(int) {}
    virtual zor_boolean main_window_position(int*, int*) { return false; }
    virtual void set_main_title(const char*) {}
    virtual const char* program_title() { return ""; }
    // Posts a framework event to the program's own window (takes it over;
    // the base drops it).
    virtual void post_own_event(Zor_event* event);
    // The next key that yields a character; -1 when none (peek: none pending).
    virtual int read_key(zor_boolean) { return -1; }
    // The choice popup: text with the choices in brackets; the answer.
    virtual int choice_popup(const char* /*text*/, int /*flag1*/, int /*flag2*/, int /*default_index*/,
                             int /*last*/)
    {
        return 0;
    }
    // Shows a percentage in the status window; false when it does not exist.
    virtual zor_boolean status_percent(int) { return false; }
    // Colours: the table's colour for red, green, blue (the base packs them
    // as 0xRRGGBB); colour number n.
    virtual uint32_t make_color(int red, int green, int blue);
    virtual zor_boolean color_by_number(int, uint32_t*) { return false; }
    // Viewports: the view shown in viewport n (none when it is not open),
    // the viewport of a view, conversions, the current viewport.
    virtual Zor_object* view_of_viewport(int) { return nullptr; }
    virtual Zor_object* view_of_window(void*) { return nullptr; }
    virtual void* viewport_of_view(Zor_object*) { return nullptr; }
    virtual void viewport_to_world(void* /*viewport*/, double /*x*/, double /*y*/, double /*out*/[6]) {}
    virtual void world_to_viewport(void* /*viewport*/, const double /*in*/[3], double /*out*/[2]) {}
    virtual zor_boolean current_viewport_cursor(Zor_object**, double*, double*) { return false; }
    // Per-layer display flags of a view: read and set (pick, show).
    virtual zor_boolean view_layer_flags(Zor_object* /*view*/, Zor_object* /*layer*/, zor_boolean* /*pick*/,
                                         zor_boolean* /*show*/)
    {
        return false;
    }
    virtual void set_view_layer_flags(Zor_object* /*view*/, Zor_object* /*layer*/, zor_boolean /*pick*/,
                                      zor_boolean /*show*/)
    {
    }
    // Tells every view of the open viewports the display state of a layer.
    virtual void set_layer_display_state(Zor_object* /*layer*/, zor_boolean /*visible*/,
                                         zor_boolean /*selectable*/)
    {
    }
};

// The basic module's services for the bindings. Without the module the
// base answers what a program without it has (no colours, no types, no
// function keys of the user, no location tables) and says once per run and
// operation that the basic module did not answer it.
class Pcl_basic_interface {
public:
    static constexpr const char* interface_name = "pcl basic";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Pcl_basic_interface() = default;

    // Whether a basic module answers at all: without one, user types are
    // not given and view selections are not made.
    virtual zor_boolean connected() { return false; }
    // User-defined actions run their script behaviour (uda_runs_script);
    // the running one; setting it (answers the previous); releasing its
    // loaded script. Without the module there are no user-defined actions.
    virtual zor_boolean uda_runs_script(Zor_action*, zor_boolean) { return false; }
    virtual Zor_action* running_uda() { return nullptr; }
    virtual Zor_action* set_running_uda(Zor_action*) { return nullptr; }
    virtual void uda_release_script(Zor_action*) {}
    // The dialog ended an edit of a user-type object or of the result of a
    // user-defined action; without the module nothing follows.
    virtual void post_edit(Zor_object*) {}
    // The remembered active layer of a model (none when unusable).
    virtual Zor_basket_rec* model_active_layer(Zor_object*);
    // Function keys: removes the user's; defines one (key code, modifier
    // code, action node); true when the system list holds (key, modifier).
    virtual void reset_user_fun_keys();
    virtual void define_user_fun_key(int key, int modifier, zor_node_rec* action);
    virtual zor_boolean system_fun_key_defined(int, int) { return false; }
    // The location tables as KEX values ("user" or "system").
    virtual zor_boolean locator_table(const char* which, Kex_symbol_rec* result);
    // Colour words of "Basic_color" values.
    virtual zor_boolean color_of_value(Kex_symbol_rec* cell, uint32_t* color);
    // The user record's colour word of a user object; setting it.
    virtual zor_boolean user_color(Zor_object* object, uint32_t* color);
    virtual void set_user_color(Zor_object* object, uint32_t color);
    // The locked flag of a user object's record.
    virtual void set_user_locked(Zor_object* object, zor_boolean locked);
    // Gives a user object a type (layer_is_a, udo_is_a): copies the values
    // and parameters of a closed temporary object of the node.
    virtual zor_boolean set_user_type(Zor_object* object, zor_node_rec* node, Zor_object* values);
    // Layer status of an external layer's file: check-out for writing and
    // release; false when refused (the base refuses nothing).
    virtual zor_boolean checkout_layer_file(Zor_object* layer, zor_boolean to_write);
    // A new "selection_rec" value: the rectangle (x1, y1) - (x2, y2) in
    // pixels of viewport n.
    virtual Zor_value* make_selection_value(int viewport_nr, int x1, int y1, int x2, int y2);

protected:
    // "WARNING: the basic module does not answer  <operation>", once per
    // run and operation.
    static void not_answered(const char* operation);
};

// Script attributes whose source lies above the bindings (settings of the
// program, windows and viewports, icons, help entries, records of user
// definitions): the layer that owns the source answers by the type's and
// the attribute's name; true when it answered (or accepted the value).
class Pcl_attribute_interface {
public:
    static constexpr const char* interface_name = "pcl attributes";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Pcl_attribute_interface() = default;
    virtual zor_boolean get(const char* /*type*/, Kex_symbol_rec* /*object*/, const char* /*name*/,
                            const char* /*suffix*/, Kex_symbol_rec* /*result*/)
    {
        return false;
    }
    virtual zor_boolean set(const char* /*type*/, Kex_symbol_rec* /*object*/, const char* /*name*/,
                            const char* /*suffix*/, Kex_symbol_rec* /*value*/)
    {
        return false;
    }
};

// The installed interfaces, or the base ones.
// True when the layer or any layer inside it, at any depth, is locked.
zor_boolean pcl_has_locked_sub_layer(Zor_object* layer);
Pcl_dialog_interface& pcl_dialog();
Pcl_frame_interface& pcl_frame();
Pcl_basic_interface& pcl_basic();
Pcl_attribute_interface& pcl_attributes();
// Installers: null puts the base back; each answers the one installed before.
Pcl_dialog_interface* pcl_install_dialog(Pcl_dialog_interface* dialog, const char* owner);
Pcl_frame_interface* pcl_install_frame(Pcl_frame_interface* frame, const char* owner);
Pcl_basic_interface* pcl_install_basic(Pcl_basic_interface* basic, const char* owner);
Pcl_attribute_interface* pcl_install_attributes(Pcl_attribute_interface* attributes, const char* owner);

// The dialog windows exist.
zor_boolean pcl_gui_ready();

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> pcl_interfaces();
