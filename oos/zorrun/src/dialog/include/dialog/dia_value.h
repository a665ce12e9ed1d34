#pragma once

// Simple value input: one value asked by whatever its value node offers
// (a KEX expression typed into the frame's text window, positions picked in
// a viewport, a form the value builds), the value forms' builders and their
// remembered positions, the reading of a string, and the interpreter's read
// and error output in the dialog.
//
// Every operation gives back what it changed: the input mask, the text
// window's contents, the state's list of open value forms. An event the
// input cannot use stays pending for the dialog that called it.

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

#include <X11/Intrinsic.h>

#include <string>

struct zor_node_list_rec;

// The value as KEX literal text, as its forms show it; empty when it
// writes no value.
std::string dia_value_literal(Zor_value* value);

void dia_sub_select_simple_value(zor_node_rec* node, Zor_value* value, zor_boolean* ok, const char* title,
                                 zor_boolean use_title);

// Shows prompt and current value in the text window; answers the default
// text shown: the value's KEX literal, which evaluates back to the value.
Zor_dynstring dia_show_value_prompt(zor_node_rec* node, Zor_value* value, zor_boolean select, Zor_par* par,
                                    zor_boolean is_par, Zor_action* action, Zor_object* object, const char* title,
                                    zor_boolean use_title);
// The prompt of that rule with " : " appended, at most 255 characters; empty
// (and "No valid 'node'") for a node kind without a prompt.
std::string dia_value_prompt_text(zor_node_rec* node, Zor_par* par, zor_boolean is_par, Zor_action* action,
                                  Zor_object* object, const char* title, zor_boolean use_title);
zor_boolean dia_read_value_from_text(Zor_value* value, zor_boolean* ok);
// Appends the text quoted for evaluation (control bytes 1 to 22 as "@NNN")
// or for display ("@" doubled, a backslash doubled unless a double quote
// follows).
void dia_quote_text(Zor_dynstring* output, const char* text, zor_boolean for_display);

Widget dia_create_value_form(zor_node_rec* node, Zor_value* value, const char* title);
// Whether values of the node have an input form: one of their own, a part
// of a shared dialog, or one that a script program defines (which is such
// a part unless the node also has a form of its own).
zor_boolean dia_value_node_has_form(const zor_node_rec* node);
void dia_position_form(Widget form, int x, int y);
// Where a form opens at (x, y): x = -1 places it 15 right of and 40 below
// the working window's origin (ox, oy); y is not tested.
void dia_form_place(int x, int y, int ox, int oy, int* px, int* py);
void dia_close_form(Widget form, zor_node_rec* node);
void dia_clear_default_button();
// The losing-focus callbacks for a text field of a value form that texts
// are typed into: once the field loses the focus, the palette of special
// characters inserts where its cursor was.
XtCallbackList dia_text_field_focus_callbacks();
// The form most recently built (it stays set after the form is gone).
Widget dia_current_form();
void dia_set_current_form(Widget form);
// The remembered position of a node kind that keeps one; null otherwise.
int32_t* dia_node_form_position(zor_node_rec* node);

// The form of a value parameter: its value node's form, titled with the
// parameter's prompt, at the parameter node's remembered position. Widened
// to fit the title (6 pixels a byte of its compound string plus 30) unless
// switched off; a form of 10 pixels or less keeps its width.
Widget dia_create_par_value_form(zor_node_rec* par_node, Zor_value* value, Zor_par* par, zor_boolean is_par,
                                 Zor_action* action, Zor_object* object);
void dia_set_par_forms_fit_title(zor_boolean on);
int dia_par_form_width(int width, int title_length);

void dia_read_string_value(const char* prompt, char* buffer, int max_length, zor_boolean* ok);

// The interpreter's read: "prompt|default" gives a default answer; the
// argument is not changed. With an answer buffer (kex_read_buffer_size
// bytes) the text typed is read into it, cut to fit.
void dia_kex_read_function(char* prompt_and_default, char* answer);
// Answers the button pressed in the popup of a program file's error (1
// "Continue", 2 "Stop"), else 0.
int dia_kex_error_output(const char* file, int line, const char* message, const char* detail, zor_boolean wait,
                         int mes_class);
// The text of the error output: for a program file the "+++" header with the
// message, and the choice's labels after it (the header is what goes to
// standard output).
std::string dia_kex_error_header(const char* file, int line, const char* message, const char* detail);
// Installs both in the interpreter's host (null puts the console back).
void dia_install_kex_host(bool on);

// What the basic module's events carry that the dialog reads: the two
// viewport coordinates of a pick. The batch default has none.
struct zor_viewport_coord;
class Dia_value_events_interface {
public:
    static constexpr const char* interface_name = "dialog value events";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dia_value_events_interface() = default;
    // Copies the pick's coordinates out of a select event; false when it
    // carries none.
    virtual zor_boolean select_coordinates(Zor_event* /*event*/, zor_viewport_coord* /*first*/,
                                           zor_viewport_coord* /*second*/)
    {
        return false;
    }
    // The objects of a group value (none for a value that is no group) and
    // the object types a pick into it takes: those the user chose in the
    // group's form, else those its command accepts; none for any type.
    virtual Zor_group_rec* group_of(Zor_value* /*value*/) { return nullptr; }
    virtual zor_node_list_rec* group_pick_types(Zor_value* /*value*/) { return nullptr; }
};
Dia_value_events_interface& dia_value_events();
Dia_value_events_interface* dia_install_value_events(Dia_value_events_interface* events, const char* owner);
