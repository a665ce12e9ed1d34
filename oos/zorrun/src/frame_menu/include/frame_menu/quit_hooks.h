#pragma once

// Leaving the program: the built-in "quit_application" of the menu
// programs. Every model, external layer, user-defined action and
// user-defined object type that the user holds write access to is offered
// for saving in one dialog, one row each (save, eval, keep write access,
// and for a never-stored element a file chosen with "->"). OK saves the
// chosen rows through the basic module's save actions and stops the
// program once all of them succeeded; Exit gives the reservations back
// without saving and stops; Cancel (or the window's close) goes back to
// work and remembers where the dialog stood. With nothing reserved the
// program stops at once. Stopping is the stop_event posted to the own
// window; the dialog manager's main loop ends on it.

#include "runtime/mem.h"
#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <cstdint>
#include <string>

class Zor_object;
class Zor_value;
class Zor_basket_rec;
struct Kex_symbol_rec;
struct zor_node_rec;

// What the dialog needs of the basic module beyond the object system. The
// base is a program without that module: no save action can be filled,
// so saving fails and only Exit and Cancel remain.
class Frame_quit_interface {
public:
    static constexpr const char* interface_name = "frame quit";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_quit_interface() = default;
    // The system settings ask models to be saved unevaluated.
    virtual zor_boolean save_unevaluated() { return false; }
    // The definition record of a user-defined action or object type says
    // it was last saved evaluated.
    virtual zor_boolean definition_saved_evaluated(zor_node_rec* /*definition*/) { return false; }
    // Makes the saved-element parameter's value of a save action name the
    // model or layer object, or else the definition node; false when it
    // cannot.
    virtual zor_boolean set_saved_element(Zor_value* /*value*/, Zor_object* /*model*/,
                                          zor_node_rec* /*definition*/)
    {
        return false;
    }
    // A new boolean value of the basic module; null when there is none.
    virtual Zor_value* new_boolean(zor_boolean /*on*/) { return nullptr; }
};
Frame_quit_interface& frame_quit();
Frame_quit_interface* frame_install_quit(Frame_quit_interface* quit, const char* owner);

// The kinds of elements, in the order of their row groups.
enum class Quit_element_kind : uint8_t { model, external_layer, uda, udot };

// One offered element, in the list in the order of the rows.
struct save_info_rec : public mem_base_class {
    zor_node_rec* blob_type = nullptr;  // model, external_layer, uda or udot kind
    union {
        Zor_object* model;  // a model or an external layer: its user object
        zor_node_rec* node;  // a user-defined action or object type
    } info_union{};
    Zor_basket_rec* basket_to_save = nullptr;  // the element's contents
    Widget save_wg = nullptr;
    Widget eval_wg = nullptr;
    Widget keep_write_access_wg = nullptr;
    Zor_value* symb_name = nullptr;  // the file chosen with "->", owned here
    Widget symb_name_wg = nullptr;
    Widget edit_button_wg = nullptr;
    save_info_rec* prev = nullptr;
    save_info_rec* next = nullptr;
    // The kind as the frame tells it (the kind nodes may be missing).
    Quit_element_kind kind = Quit_element_kind::model;
    // Who the element was when the list was made: a model closed while the
    // dialog is up may leave its address to another one.
    std::string seen_name;
    uint32_t seen_number = 0;
};

// The data of one shown dialog.
struct traverse_data_rec : public mem_base_class {
    Widget dialog = nullptr;
    Widget scrol_list = nullptr;
    Widget form = nullptr;     // the rows' form inside the scrolled window
    Widget prev_wg = nullptr;  // the widget the next row attaches below
    save_info_rec* save_list = nullptr;
};

// The built-in "quit_application" (no arguments).
void kex_quit_application(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result);

// The elements the user holds write access to, in the order of the rows:
// models, external layers, user-defined actions, user-defined object types.
// The caller owns the list (dui_quit_free_list).
save_info_rec* dui_quit_collect_elements();
void dui_quit_free_list(save_info_rec* list);
// The element's display name ("< blank >" when it has none).
const char* dui_quit_element_name(const save_info_rec* element);

// The dialog on the screen now; null when none is shown.
traverse_data_rec* dui_quit_dialog_data();
// Where Cancel left the dialog (-1, -1 before the first Cancel).
void dui_quit_remembered_position(int16_t* x, int16_t* y);
// The file last chosen with "->" (null when none).
Zor_value* dui_quit_last_symbolic_name();

// The callbacks of the dialog's buttons and toggles (client data: the
// dialog's traverse_data_rec).
void pressed_ok(Widget widget, XtPointer data, XtPointer call);
void pressed_cancel(Widget widget, XtPointer data, XtPointer call);
void pressed_exit(Widget widget, XtPointer data, XtPointer call);
void pressed_edit(Widget widget, XtPointer data, XtPointer call);
void toggled_on_off(Widget widget, XtPointer data, XtPointer call);
