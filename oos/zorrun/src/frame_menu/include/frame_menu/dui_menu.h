#pragma once

// The main window's menu bar and the window commands of the menu programs.
//
// Every application may ship a KEX program "#/<application>/kex/menu_bar.kex"
// that builds its menus on one script form wrapped around the Motif main
// window; the programs see that form as the global name "menubar". Each
// program's area stays loaded for the rest of the process (the callbacks of
// its entries run in it) and is kept in the application array. The
// program's own code switches entries on and off by evaluating
// "change_enabled" statements in the basic module's program (index 0),
// whose entries carry the element names below.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

class Forms_Form;
class Kex_program_area;
class Zor_column_window;
class Zor_event;
class Zor_group_rec;
class Zor_object;
class Zor_viewport_window;
struct Kex_symbol_rec;
struct zor_node_rec;

// ---- the menu bar ---------------------------------------------------------
// The menu-bar builder of the X start-up: initialises the standard forms
// with dui_show_form, makes the form and its menu bar on the main window
// and runs every application's menu program. Answers the menu bar.
Widget dui_create_menu_bar(Widget main_window);
// Registers the menu programs' built-in table "kex_form_functions" (the window
// commands and add_function_key); the menu-bar builder does it first.
void dui_register_form_functions();
// The form and its menu bar; null before dui_create_menu_bar.
Forms_Form* dui_menu_form();
Widget dui_menu_bar_widget();
// The program area of the application's menu program; null when it has none.
Kex_program_area* dui_menu_program(int application_index);
// The lookup of the symbol source "kex_menu_source": "menubar" is the form.
void dui_get_global(const char* name, Kex_symbol_rec* result);

// ---- modal display of a form -----------------------------------------------
// Shows the form at (x, y) and dispatches events until *stop is set by one
// of the form's callbacks (true then). Ends with false, the form hidden,
// when one of the program's own messages arrives (it is put back for the
// main loop, undispatched) or when the window manager closes the form (the
// form's close action has run then, once).
zor_boolean dui_show_form(Widget form, unsigned char* stop, int x, int y);

// ---- menu entry switches ----------------------------------------------------
void dui_set_edit_uda_def_button(zor_boolean sensitive);
void dui_set_abort_uda_def_button(zor_boolean sensitive);
void dui_set_close_uda_def_button(zor_boolean sensitive);
void dui_set_init_uda_def_button(zor_boolean sensitive);
void dui_set_edit_udot_def_button(zor_boolean sensitive);
void dui_set_abort_udot_def_button(zor_boolean sensitive);
void dui_set_close_udot_def_button(zor_boolean sensitive);
void dui_set_init_udot_def_button(zor_boolean sensitive);
void dui_set_layer_status_button(zor_boolean sensitive);
// Runs the callback of the layer status entry.
void dui_call_layer_status_callback();

// The statements the switches evaluate, by element: the "true" and the
// "false" form (kept as data, exactly as the menu programs expect them).
struct Dui_menu_switch {
    const char* element;
    const char* statement_on;
    const char* statement_off;
};
extern const Dui_menu_switch dui_menu_switches[];
extern const int dui_menu_switch_count;
extern const char* const dui_layer_status_callback_statement;
// Evaluates one statement in the basic module's menu program; false when
// there is no such program.
zor_boolean dui_evaluate_in_basic_menu(const char* statement);

// ---- layer status -------------------------------------------------------------
// True while the layer status program runs.
extern zor_boolean glob_layer_status_form_is_shown;
// The button-press handler of the layer status line: button 3 runs the
// layer status entry's callback, with the entry switched off meanwhile.
void layer_button3_click_eh(Widget widget, XtPointer client_data, XEvent* event, Boolean* go_on);
// Installs that handler on the label of the layer status line, once the
// main window's areas exist (the start-up calls it after dui_create_areas);
// false while there is no layer status line.
zor_boolean dui_install_layer_status_click();

// ---- editing from the menu ------------------------------------------------------
// What the edit commands need of the dialog manager and the basic module.
// The base is a program without them: no object type is known and no event
// can be made, so nothing is posted.
class Frame_menu_dialog_interface {
public:
    static constexpr const char* interface_name = "frame menu dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_menu_dialog_interface() = default;
    // The object the dialog manager handled last.
    virtual Zor_object* last_object();
    // The object group and object type under which the browser shows the
    // object's main type; false when it shows none.
    virtual zor_boolean active_obj(Zor_object* /*object*/, zor_node_rec** /*group*/, zor_node_rec** /*type*/)
    {
        return false;
    }
    // The basic module's events; null when it is not there. The group
    // event takes the group.
    virtual Zor_event* make_edit_event() { return nullptr; }
    virtual Zor_event* make_objgr_event(zor_node_rec* /*group*/) { return nullptr; }
    virtual Zor_event* make_object_event(zor_node_rec* /*type*/) { return nullptr; }
    virtual Zor_event* make_group_event(Zor_group_rec* /*group*/) { return nullptr; }
};
Frame_menu_dialog_interface& frame_menu_dialog();
Frame_menu_dialog_interface* frame_install_menu_dialog(Frame_menu_dialog_interface* dialog, const char* owner);

// Posts the events that make the dialog manager edit the object: edit, the
// object group and type when known, and a group holding only the object.
void dui_post_edit_events(Zor_object* object);
// The last handled object: "No object was found", "This object is not in
// the active model", or its edit events.
void dui_edit_last_obj();
// Quick edit at the popup position, else at the pointer.
void dui_quick_edit_callback(Widget widget, XtPointer client_data, XtPointer call_data);
// Quick edit at a drawing-area position of the viewport: the first object
// picked there among the application's object types is edited.
void dui_quick_edit_at(Zor_viewport_window* viewport, int x, int y);
// The send routine of the object columns.
void dui_send_object_event(Zor_column_window* window, int pos);

// The built-ins of the menu programs.
void kex_layer_status(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
void kex_edit_last_obj(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);
void kex_quick_edit(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> frame_menu_interfaces();
