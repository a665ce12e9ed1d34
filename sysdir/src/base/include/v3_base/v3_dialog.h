#pragma once

// The calls of the V3 runtime into the V3 dialog.

#include "runtime/zor_interfaces.h"

#include <span>
#include <string>

struct v3_element;
struct v3_rule_node;
struct v3_value_slot;

// The runtime asks, tells and checks through this one interface. The base
// class is the batch behaviour: a question or message is printed and
// answered -1 (no answer), the status line shows nothing, a name passes and
// an access is checked by the access letters alone (ldir_check_access), a
// name request is cancelled, nothing is drawn and nothing is found on the
// screen. The interactive dialog installs its subclass.
class V3_dialog {
public:
    static constexpr const char* interface_name = "v3 dialog";
    // Optional until the interactive dialog exists: the batch answers are
    // a whole behaviour of their own.
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~V3_dialog() = default;

    // The modal confirmation: the chosen button (1 to 3), -1 when none
    // came, -2 when the popup was interrupted.
    virtual int confirm(const std::string& text);
    // The same at another position.
    virtual int message(const std::string& text);
    // Like message, waiting again after a redraw request.
    virtual int ask_choice(const std::string& text);

    virtual void show_status_text(const std::string&) {}
    virtual void clear_status_text() {}
    virtual void show_status_message(const std::string&) {}
    virtual void ring_bell(int /*volume*/) {}
    // The status line's text input: `text` holds a prompt, "|" and a
    // default answer; true when the user accepted, the answer then in
    // `text`. Without an input of its own questions go to the console.
    virtual bool has_text_input() const { return false; }
    virtual bool input_status_text(std::string& /*text*/) { return false; }
    // The status line's progress display: switched on or off (off clears
    // it) and a percentage shown; nothing without a display.
    virtual void switch_progress(bool /*on*/) {}
    virtual void show_progress(int /*percent*/) {}

    // The dialog's check of a model or file name.
    virtual bool name_is_acceptable(const std::string&) { return true; }
    // The dialog's access check of a file in mode 'r', 'w', 'a' or 'o';
    // the interactive dialog explains a refusal.
    virtual bool access_allowed(const std::string& path, char mode);
    // Asks for another file name; empty when cancelled.
    virtual std::string ask_file_name(const std::string& /*prompt*/, char /*mode*/) { return {}; }

    // The main window's width and height (the journal's header records them).
    virtual void main_window_size(int* width, int* height)
    {
        *width = 0;
        *height = 0;
    }
    // Asks the text window for a number: the window's answer (1 when given).
    virtual int ask_number(const std::string& /*prompt*/, double* /*value*/) { return -1; }
    // Asks for the parameters of an element that a program left to the
    // user ("$" arguments); false when they were not given (in batch always).
    virtual bool ask_parameters(v3_element* /*element*/) { return false; }
    // Binds the basic application's popups (bas_popup_init): nothing in batch.
    virtual void basic_popup_init() {}
    // Shows the pending message of a failed computation (dialog_finish_command).
    virtual void finish_command(v3_element*) {}
    // The next choice in the parameter menu of the user definition (its
    // position from 1); 0 for any other event, which ends the choosing
    // (in batch at once).
    virtual int choose_user_parameter() { return 0; }
    // True while the interactive dialog loop runs outside a command.
    virtual bool in_dialog_loop() const { return false; }
    // Draws an element (the applications' drawing operations through the dialog).
    virtual void draw(v3_element*) {}
    // The nearest element of a primitive at a screen point below a layer
    // whose distance is below `distance` (which then becomes its distance).
    virtual v3_element* nearest_element(v3_element* /*layer*/, v3_rule_node* /*primitive*/, double /*x*/,
                                        double /*y*/, double* /*distance*/)
    {
        return nullptr;
    }
    // The screen point of a world point in the current drawing state.
    virtual void world_to_screen(double x, double y, double* sx, double* sy)
    {
        *sx = x;
        *sy = y;
    }
    // The tables' list dialogs; in batch nothing is chosen (false, null).
    // A result column of the table file (names of sub-table columns
    // joined by '\n', at most `limit` characters with the NUL).
    virtual bool choose_table_column(const std::string& /*file*/, int /*wanted_kind*/, std::string& /*column*/,
                                     std::size_t /*limit*/)
    {
        return false;
    }
    // A row of the instance's table: the key column, mode and key, or a
    // reference element, written into the record (a row_index).
    virtual bool choose_table_row(v3_element* /*instance*/, void* /*record*/) { return false; }
    // Makes the typed-value parameter in the slot a formal parameter of the
    // model that holds the element. In batch the dialog does not take it
    // (false): the runtime makes it without asking (v3_reenter_parameter).
    virtual bool reenter_parameter(v3_element* /*element*/, v3_value_slot* /*slot*/) { return false; }
};

V3_dialog& v3_dialog();
// Null puts the batch behaviour back; answers the one installed before.
V3_dialog* v3_install_dialog(V3_dialog* dialog, const char* owner);

// "%% " + first (cut into pieces of 80 joined by " % ") + " : %" + second,
// at most 1024 characters, shown with confirm.
std::string v3_confirm_text(const std::string& first, const std::string& second);
int v3_dialog_confirm_with_text(const std::string& first, const std::string& second);
// Error text n of the basic application shown with confirm.
int v3_show_error_text(int number);

// The interfaces of the V3 base library (the dialog seam).
std::span<const Zor_interface_declaration> v3_base_interfaces();
